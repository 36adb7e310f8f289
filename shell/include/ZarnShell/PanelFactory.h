#pragma once
// Which dialog class stands behind a docked panel number or a content-window type. A kind whose
// dialog this build does not have yields null, as a failed allocation would.
#include <string>

#include <json/value.h>

#include <KVCtrls/ZrDlgOperate2.h>

namespace Zarn::Interface {
class ContentWindowI;
}

namespace Zarn::Shell {

// Panel numbers of the docked panels.
inline constexpr int PANEL_TRADE_SPEED = 1501;
inline constexpr int PANEL_TRADE_THREE = 1502;
inline constexpr int PANEL_TRADE_NORMAL = 1503;
inline constexpr int PANEL_EXERCISE_COMBO = 1515;
inline constexpr int PANEL_EXERCISE = 1516;
inline constexpr int PANEL_CANCEL_EXERCISE = 1517;
inline constexpr int PANEL_AUTO_HEDGE = 1518;
inline constexpr int PANEL_FUTURE_MINI = 1529;
inline constexpr int PANEL_TRADE_EMBEDDED = 1535;

// A new, not yet created singleton panel of `panelNo`, and the template to create it from.
struct NewDialog {
    CZrDlgOperate2* dialog = nullptr;
    UINT templateId = 0;
};
NewDialog NewDockedPanel(int panelNo, CWnd* parent, const Json::Value& account);

// The exercise container, run modally by panel number 1515.
NewDialog NewExerciseCombo(CWnd* parent);

// The dialog a panel-wrapping content window of `type` hosts; `window` is that content window,
// for the dialogs that read their settings through it.
NewDialog NewHostedDialog(const std::string& type, Zarn::Interface::ContentWindowI* window);

} // namespace Zarn::Shell
