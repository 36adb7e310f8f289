/*
 * Passes panel requests to the service they name and keeps the host's list of embedded panels in
 * step with them. CallPanelFunction adds an entry when a panel is docked, removes it when it is
 * closed, and records each call that reached a service in the transcript. CloseEmbeddedPanels
 * sends its closing requests through the same function.
 */
#include <ZarnHost/PanelFunctions.h>

#include <ZarnHost/Host.h>
#include <ZarnInterface/ZRXI.h>

namespace Zarn::Host {

namespace {

constexpr int kEmbeddedPanel = 1535;

// The panel number of a request: the second "-"-separated field of its function text.
int PanelNumber(const ZRXTemplate::FuncRequest& request)
{
    const std::string text = request.szFuncStr.c_str();
    const std::size_t first = text.find('-');
    if (first == std::string::npos)
        return 0;
    int number = 0;
    // "ZRXConfig,-1535-@" gives 1535; text with no dash, or no digit after it, gives 0. The loop
    // stops once the number reaches 100000, so it never exceeds 999999 and cannot overflow.
    for (std::size_t i = first + 1; i < text.size() && text[i] >= '0' && text[i] <= '9' && number < 100000; ++i)
        number = number * 10 + (text[i] - '0');
    return number;
}

} // namespace

std::optional<std::int32_t> CallPanelFunction(Host& host, const std::string& service, ZRXTemplate::FuncRequest& request,
                                              const Json::Value& account, const Json::Value& placement,
                                              const Json::Value& extra)
{
    auto target = host.Apis().Find<Zarn::Interface::ZRXI>(std::string(Zarn::Interface::kServicePrefix) + service);
    // An empty result means that no such service was found, which differs from a service that
    // answered 0.
    if (target == nullptr)
        return std::nullopt;
    const std::int32_t result = target->CallFunc(&request, account, placement, extra);
    if (PanelNumber(request) == kEmbeddedPanel) {
        auto& shown = host.EmbeddedPanels();
        // A closing request carries the panel's own window in hParent, so this matches the id
        // stored when the panel was docked.
        const auto own = HwndToId(request.hParent);
        // A non-zero result is stored as the new panel's window id; 0 adds nothing.
        if (request.nFuncNo == ZRXTemplate::FUNC_SHOW_DOCKED_PANEL && result != 0)
            shown.emplace_back(service, static_cast<std::uint32_t>(result));
        else if (request.nFuncNo == ZRXTemplate::FUNC_CLOSE_EMBEDDED_PANEL)
            std::erase_if(shown, [&](const auto& entry) { return entry.first == service && entry.second == own; });
    }
    Json::Value event;
    event["kind"] = "panelFunction";
    event["service"] = service;
    event["func"] = request.nFuncNo;
    event["funcStr"] = request.szFuncStr.c_str();
    event["result"] = result;
    host.GetTranscript().Record(std::move(event));
    return result;
}

void CloseEmbeddedPanels(Host& host)
{
    // A copy, because each closing call erases its entry from the host's list while this loop
    // runs.
    const auto shown = host.EmbeddedPanels();
    for (const auto& [service, window] : shown) {
        ZRXTemplate::FuncRequest request;
        request.hParent = HwndFromId(window);
        request.nFuncNo = ZRXTemplate::FUNC_CLOSE_EMBEDDED_PANEL;
        ZRXTemplate::SetRequestText(request.szFuncStr, "ZRXConfig,-" + std::to_string(kEmbeddedPanel) + "-@");
        CallPanelFunction(host, service, request, Json::Value(), Json::Value(), Json::Value());
    }
    // Drops what the calls left behind, such as entries whose service can no longer be found.
    host.EmbeddedPanels().clear();
}

} // namespace Zarn::Host
