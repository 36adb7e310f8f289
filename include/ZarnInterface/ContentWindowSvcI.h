#pragma once
// The host's content-window service: it builds windows by type, asking the registered
// providers for the types they list.
//
//     Handle<ContentWindowI> cw = svc->CreateContentWindow("FastMousePanelCW", {});
//     if (cw != nullptr) cw->Show(true);
#include <string>

#include <ZarnInterface/ContentWindowI.h>
#include <ZarnInterface/ContentWindowProviderI.h>
#include <ZarnInterface/ParamMap.h>
#include <ZarnInterface/ServiceInterfaceI.h>
#include <ZarnUtility/Handle.h>

namespace Zarn::Interface {

class ContentWindowSvcI : public virtual ServiceInterfaceI {
public:
    virtual void RegisterProvider(Zarn::Utility::Handle<ContentWindowProviderI> provider) = 0;
    virtual void UnregisterProvider(Zarn::Utility::Handle<ContentWindowProviderI> provider) = 0;
    // Empty when no provider builds the type.
    virtual Zarn::Utility::Handle<ContentWindowI> CreateContentWindow(const std::string& type,
                                                                     const ParamMap& params) = 0;
};

} // namespace Zarn::Interface
