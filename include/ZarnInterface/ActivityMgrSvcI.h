#pragma once
// The host's registry of activities: content windows that take part in the host's
// activity (contract) linking while they exist.
#include <cstdint>

#include <ZarnInterface/ContentWindowI.h>
#include <ZarnInterface/ServiceInterfaceI.h>
#include <ZarnUtility/Handle.h>

namespace Zarn::Interface {

class ActivityMgrSvcI : public virtual ServiceInterfaceI {
public:
    // Callers pass (window, 1003, 0).
    virtual void RegisterActivity(Zarn::Utility::Handle<ContentWindowI> window, std::int32_t kind,
                                  std::int32_t flags) = 0;
    virtual void UnregisterActivity(Zarn::Utility::Handle<ContentWindowI> window, std::int32_t flags = 0) = 0;
};

} // namespace Zarn::Interface
