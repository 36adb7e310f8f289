#pragma once
// The host kernel handed to CreateComponent: named objects, data units and the two centres.
//
//     Handle<Shared> object;
//     kernel->QueryObject(object, "Zarn.Platform.Service.APIMgr");
//     Handle<APIMgrI> apis = DynamicCast<APIMgrI>(object);   // empty when absent
#include <string>

#include <ZarnUtility/Handle.h>
#include <ZarnUtility/Shared.h>

namespace Zarn::Interface {

inline constexpr const char* kAPIMgrName = "Zarn.Platform.Service.APIMgr";

class KernelI : public virtual Zarn::Utility::Shared {
public:
    // The identifier is made by the caller (a new GUID text). False when it is taken or empty.
    virtual bool RegisterDataUnit(const std::string& id, Zarn::Utility::Handle<Zarn::Utility::Shared> unit) = 0;
    virtual bool UnregisterDataUnit(const std::string& id) = 0;
    // The registry under kAPIMgrName, or a data unit under its identifier; empty otherwise.
    virtual void QueryObject(Zarn::Utility::Handle<Zarn::Utility::Shared>& object, const std::string& name) = 0;
    // True when a looked-up handle may be kept for later calls.
    virtual bool IsCachingAllowed() = 0;
    virtual void QueryMsgCenter(Zarn::Utility::Handle<Zarn::Utility::Shared>& centre, const std::string& name) = 0;
};

} // namespace Zarn::Interface
