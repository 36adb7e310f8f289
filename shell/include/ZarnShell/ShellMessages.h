#pragma once
// Centre messages and window messages the shell sends or answers.
#include <cstdint>
#include <string>

#include <ZarnInterface/ParamMap.h>
#include <ZarnInterface/WinTypes.h>

namespace Zarn::Shell {

inline constexpr std::uint32_t MSG_MAIN_WINDOW = 10000014;         // data: the host's main window
inline constexpr std::uint32_t MSG_REPORT_FRAME_STATE = 58007033;  // the host asks for frame states
inline constexpr std::uint32_t MSG_CLOSE_TRADE_WINDOWS = 58007063; // the host closes trading windows

inline constexpr UINT WM_PANEL_RELOAD_SETTINGS = 40002;
inline constexpr UINT WM_PANEL_SAVE_SETTINGS = 40003;
inline constexpr UINT WM_PANEL_SETTINGS_CHANGED = 40014;
inline constexpr UINT WM_POPUP_DESTROYED = 40105;

// MSG_FRAME_STATE {"CW": type, "State": "", "Opt": "ShowFrameCW" or "HideFrameCW"}.
void SendFrameState(const std::string& type, bool shown);

} // namespace Zarn::Shell

namespace Zarn::Interface {
class ContentWindowI;
}

namespace Zarn::Shell {

// Passes a non-empty "PersistentDataID", then a non-empty "TransientDataID" of the creation
// parameters to the window (with an empty map, which the setters do not read).
void ApplyDataIds(Zarn::Interface::ContentWindowI& window, const Zarn::Interface::ParamMap& params);

} // namespace Zarn::Shell
