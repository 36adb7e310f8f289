#include <ZarnHost/PanelFunctions.h>

#include <ZarnHost/Host.h>
#include <ZarnInterface/ZRXI.h>

namespace Zarn::Host {

std::optional<std::int32_t> CallPanelFunction(Host& host, const std::string& service, ZRXTemplate::FuncRequest& request,
                                              const Json::Value& account, const Json::Value& placement,
                                              const Json::Value& extra)
{
    auto target = host.Apis().Find<Zarn::Interface::ZRXI>(std::string(Zarn::Interface::kServicePrefix) + service);
    if (target == nullptr)
        return std::nullopt;
    const std::int32_t result = target->CallFunc(&request, account, placement, extra);
    Json::Value event;
    event["kind"] = "panelFunction";
    event["service"] = service;
    event["func"] = request.nFuncNo;
    event["funcStr"] = request.szFuncStr.c_str();
    event["result"] = result;
    host.GetTranscript().Record(std::move(event));
    return result;
}

} // namespace Zarn::Host
