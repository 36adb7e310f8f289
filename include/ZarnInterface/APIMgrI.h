#pragma once
// The service registry. Services are found by ServiceInterfaceI::GetName,
// "Zarn.Platform.Service." + name.
#include <cstdint>
#include <string>

#include <ZarnInterface/ServiceInterfaceI.h>
#include <ZarnUtility/Handle.h>
#include <ZarnUtility/Shared.h>

namespace Zarn::Interface {

class APIMgrI : public virtual Zarn::Utility::Shared {
public:
    // False for an empty handle or a name already registered.
    virtual bool RegisterService(Zarn::Utility::Handle<ServiceInterfaceI> service) = 0;
    // False when that object is not the one registered under its name.
    virtual bool UnregisterService(Zarn::Utility::Handle<ServiceInterfaceI> service) = 0;
    // `instance` is always 1. The service stays empty when nothing is registered under `id`.
    virtual void QueryService(Zarn::Utility::Handle<ServiceInterfaceI>& service, const std::string& id,
                              std::int32_t instance) = 0;
};

} // namespace Zarn::Interface
