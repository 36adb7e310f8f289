#pragma once
// A panel function of a component's service (ZRXI::CallFunc: show 1001, hide 1002, close 1003),
// called by the host and written to its transcript as
// {"kind": "panelFunction", "service", "func", "funcStr", "result"}.
#include <cstdint>
#include <optional>
#include <string>

#include <json/value.h>

#include <ZarnInterface/FuncRequest.h>

namespace Zarn::Host {

class Host;

// `service` is the part after "Zarn.Platform.Service."; nothing when no such service offers
// panel functions.
std::optional<std::int32_t> CallPanelFunction(Host& host, const std::string& service, ZRXTemplate::FuncRequest& request,
                                              const Json::Value& account, const Json::Value& placement,
                                              const Json::Value& extra);

// Closes the embedded panels (1535) that panel functions showed and that are still there, each
// by a close naming its own window, as the host does before it unloads their component.
void CloseEmbeddedPanels(Host& host);

} // namespace Zarn::Host
