#pragma once
// The host's instruct service: runs a named command of the host ("ZRXIShowLogin",
// "HideFrameCW", "OpenParaConfig", ...) or of a registered provider.
//
//     Json::Value result;
//     svc->Execute(result, "HideFrameCW", params, Json::Value());
#include <string>

#include <json/value.h>

#include <ZarnInterface/InstructProviderI.h>
#include <ZarnInterface/ParamMap.h>
#include <ZarnInterface/ServiceInterfaceI.h>
#include <ZarnUtility/Handle.h>

namespace Zarn::Interface {

class InstructSvcI : public virtual ServiceInterfaceI {
public:
    virtual void RegisterProvider(Zarn::Utility::Handle<InstructProviderI> provider, const ParamMap& options) = 0;
    virtual void UnregisterProvider(Zarn::Utility::Handle<InstructProviderI> provider, const ParamMap& options) = 0;
    // False when nobody offers the instruct; `result` is then null.
    virtual bool Execute(Json::Value& result, const std::string& name, const Json::Value& params,
                         const Json::Value& extra) = 0;
};

} // namespace Zarn::Interface
