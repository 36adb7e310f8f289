#include <ZarnShell/PanelFactory.h>

#include <new>

#if __has_include(<ZarnPanels/DlgTradeNormal.h>)
#include <ZarnPanels/DlgTradeNormal.h>
#define ZARN_HAS_TRADE_NORMAL 1
#endif
#if __has_include(<ZarnPanels/DlgTradeSpeed.h>)
#include <ZarnPanels/DlgTradeSpeed.h>
#define ZARN_HAS_TRADE_SPEED 1
#endif

namespace Zarn::Shell {

// The panels of this build; a kind missing here gives no dialog, as a failed allocation would.
NewDialog NewDockedPanel(int panelNo, CWnd* parent, const Json::Value& account)
{
    NewDialog made;
    switch (panelNo) {
#ifdef ZARN_HAS_TRADE_SPEED
    case PANEL_TRADE_SPEED:
        made.dialog = new (std::nothrow) CDlgTradeSpeed(2902, parent);
        made.templateId = 2902;
        break;
#endif
#ifdef ZARN_HAS_TRADE_NORMAL
    case PANEL_TRADE_NORMAL:
        made.dialog = new (std::nothrow) CDlgTradeNormal(2905, parent, account);
        made.templateId = 2905;
        break;
#endif
    default:
        (void)parent;
        (void)account;
        break;
    }
    return made;
}

NewDialog NewExerciseCombo(CWnd*)
{
    return NewDialog{};
}

NewDialog NewHostedDialog(const std::string& type, Zarn::Interface::ContentWindowI* window)
{
    (void)window;
    NewDialog made;
    (void)type;
#ifdef ZARN_HAS_TRADE_NORMAL
    if (type == "CWDlgTradeNormalPanel") {
        made.dialog = new (std::nothrow) CDlgTradeNormal(2905, nullptr, Json::Value());
        made.templateId = 2905;
    }
#endif
#ifdef ZARN_HAS_TRADE_SPEED
    if (type == "CWDlgTradeSpeedPanel") {
        made.dialog = new (std::nothrow) CDlgTradeSpeed(2902, nullptr);
        made.templateId = 2902;
    }
#endif
    return made;
}

} // namespace Zarn::Shell
