#pragma once
// What the host knows of the add-in's service "Zarn.Platform.Service.ZRXAddinFuture": its
// docked panels by number, and the request block and placement of a panel function.
#include <span>
#include <string>

#include <json/value.h>

#include <ZarnInterface/FuncRequest.h>
#include <ZarnInterface/ZRXEngineI.h>
#include <ZarnInterface/ZRXI.h>
#include <ZarnUtility/Handle.h>

namespace Zarn::Host {

class Host;

struct DockedPanel {
    int number;
    const char* name;
    int width;  // the client size its frame starts with, pixels at 96 dots per inch;
    int height; // 0 for the panels that need no frame of their own
};

// The service's name after "Zarn.Platform.Service.".
inline constexpr const char* kAddinService = "ZRXAddinFuture";
inline constexpr int kEmbeddedPanel = 1535;
inline constexpr int kExerciseContainer = 1515;

// In the order of the host's 面板 menu.
std::span<const DockedPanel> DockedPanels();
const DockedPanel* FindDockedPanel(int number);

// The request of a panel function: function text "ZRXConfig,-<panel>-@".
ZRXTemplate::FuncRequest PanelRequest(HWND parent, std::int32_t function, int panel, const std::string& menuName);
// {"L", "T", "R", "B"}.
Json::Value Placement(int left, int top, int right, int bottom);

Zarn::Utility::Handle<Zarn::Interface::ZRXI> AddinService(Host& host);
Zarn::Utility::Handle<Zarn::Interface::ZRXEngineI> EngineService(Host& host);

} // namespace Zarn::Host
