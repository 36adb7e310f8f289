#pragma once
// The standard controls of the window system. Each is a registered window class, present before
// the first dialog or control is made, that keeps real state, draws itself through Gdi.h, takes
// mouse and keyboard input and notifies its parent with WM_COMMAND / WM_NOTIFY as on Windows.
//
//     HWND box = CreateWindowEx(0, WC_COMBOBOX, "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST,
//                               10, 10, 120, 200, parent, reinterpret_cast<HMENU>(1705), nullptr, nullptr);
//     SendMessage(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("当日有效"));
#include <ZarnPlatform/ControlsCommon.h>
#include <ZarnPlatform/ControlsConstants.h>

// Class names (compared without regard to case).
inline constexpr const char* WC_BUTTON = "Button";
inline constexpr const char* WC_STATIC = "Static";
inline constexpr const char* WC_EDIT = "Edit";
inline constexpr const char* WC_COMBOBOX = "ComboBox";
inline constexpr const char* WC_LISTBOX = "ListBox";
inline constexpr const char* WC_SCROLLBAR = "ScrollBar";
// The drop-down list of a combo box: a pop-up list box owned by the combo.
inline constexpr const char* WC_COMBOLBOX = "ComboLBox";

namespace Zarn::Platform {

// Registers the standard control classes and the dialog class (idempotent; the platform calls
// it before creating dialogs; call it before CreateWindowEx of a control class otherwise).
void RegisterStandardControls();

} // namespace Zarn::Platform
