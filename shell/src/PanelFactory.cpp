/*
 * Constructs trading and exercise dialogs by panel number or by type name, for those panels whose
 * headers the build can find. Each successful __has_include defines a macro, and the matching
 * branches of the functions below are compiled only under it. A result pairs the dialog with its
 * template id, and a request without a matching branch returns it as default-constructed. Callers
 * have to test the dialog pointer, not the id, because the id is set even when the allocation gave
 * null.
 */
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
#if __has_include(<ZarnOptions/DlgExerciseCombo.h>)
#include <ZarnOptions/DlgAutoHedge.h>
#include <ZarnOptions/DlgCancelExercise.h>
#include <ZarnOptions/DlgExercise.h>
#include <ZarnOptions/DlgExerciseCombo.h>
// One probe stands for four headers: where DlgExerciseCombo.h is found, the other three must exist
// too, or the build stops at their includes.
#define ZARN_HAS_EXERCISE_COMBO 1
#endif
#if __has_include(<ZarnPanels/DlgTradeThree.h>)
#include <ZarnPanels/DlgTradeThree.h>
#define ZARN_HAS_TRADE_THREE 1
#endif
#if __has_include(<ZarnPanels/DlgTradeComboEx.h>)
#include <ZarnPanels/DlgTradeComboEx.h>
#define ZARN_HAS_TRADE_COMBO 1
#endif
#if __has_include(<ZarnBars/DlgFutureMini.h>)
#include <ZarnBars/DlgFutureMini.h>
#define ZARN_HAS_FUTURE_MINI 1
#endif
#if __has_include(<ZarnBars/DlgTradeEmbedded.h>)
#include <ZarnBars/DlgTradeEmbedded.h>
#define ZARN_HAS_TRADE_EMBEDDED 1
#endif
#if __has_include(<ZarnBars/DlgEmbedFastTrade.h>)
#include <ZarnBars/DlgEmbedFastTrade.h>
#define ZARN_HAS_EMBED_FAST_TRADE 1
#endif

namespace Zarn::Shell {

// The panels of this build; a kind missing here gives no dialog, as a failed allocation would.
NewDialog NewDockedPanel(int panelNo, CWnd* parent, const Json::Value& account)
{
    NewDialog made;
    switch (panelNo) {
#ifdef ZARN_HAS_TRADE_SPEED
    // The account reaches only the normal panel and the three exercise and hedge panels; the
    // speed, three-key and mini panels are built without one, and the embedded panel gets an empty
    // value.
    case PANEL_TRADE_SPEED:
        // The nothrow form turns a lack of memory into a null pointer; an exception thrown by the
        // constructor itself would still leave the function.
        made.dialog = new (std::nothrow) CDlgTradeSpeed(2902, parent);
        made.templateId = 2902;
        break;
#endif
#ifdef ZARN_HAS_TRADE_THREE
    case PANEL_TRADE_THREE:
        made.dialog = new (std::nothrow) CDlgTradeThree(2903, parent);
        made.templateId = 2903;
        break;
#endif
#ifdef ZARN_HAS_TRADE_NORMAL
    case PANEL_TRADE_NORMAL:
        made.dialog = new (std::nothrow) CDlgTradeNormal(2905, parent, account);
        made.templateId = 2905;
        break;
#endif
#ifdef ZARN_HAS_EXERCISE_COMBO
    case PANEL_EXERCISE:
        made.dialog = new (std::nothrow) CDlgExercise(parent, account);
        made.templateId = 1701;
        break;
    case PANEL_CANCEL_EXERCISE:
        made.dialog = new (std::nothrow) CDlgCancelExercise(parent, account);
        made.templateId = 1608;
        break;
    case PANEL_AUTO_HEDGE:
        made.dialog = new (std::nothrow) CDlgAutoHedge(parent, account);
        made.templateId = 2809;
        break;
#endif
#ifdef ZARN_HAS_FUTURE_MINI
    case PANEL_FUTURE_MINI:
        made.dialog = new (std::nothrow) CDlgFutureMini(parent);
        made.templateId = IDD_FUTURE_MINI;
        break;
#endif
#ifdef ZARN_HAS_TRADE_EMBEDDED
    case PANEL_TRADE_EMBEDDED:
        made.dialog = new (std::nothrow) CDlgTradeEmbedded(parent, Json::Value());
        made.templateId = IDD_TRADE_EMBEDDED;
        break;
#endif
    // Known panel numbers whose header is absent arrive here as well. The casts keep both
    // parameters used in a build where the other cases are compiled out.
    default:
        (void)parent;
        (void)account;
        break;
    }
    return made;
}

// Gives the combo a parent but no content window, unlike the CWExerciseCombo branch of
// NewHostedDialog, which does the reverse.
NewDialog NewExerciseCombo(CWnd* parent)
{
    NewDialog made;
#ifdef ZARN_HAS_EXERCISE_COMBO
    made.dialog = new (std::nothrow) CDlgExerciseCombo(parent);
    made.templateId = 1604;
#else
    (void)parent;
#endif
    return made;
}

// Dialogs made here have no parent, and those that take an account get an empty one. The window
// argument is used by two types only, CWExerciseCombo and CWDlgTradeCombEx; for the others it has
// no effect.
NewDialog NewHostedDialog(const std::string& type, Zarn::Interface::ContentWindowI* window)
{
    NewDialog made;
#ifdef ZARN_HAS_EXERCISE_COMBO
    if (type == "CWExerciseCombo") {
        auto* combo = new (std::nothrow) CDlgExerciseCombo(nullptr);
        // The allocation may have given null, and a member call on it would be undefined.
        if (combo != nullptr)
            combo->SetContentWindow(window);
        made.dialog = combo;
        made.templateId = 1604;
        return made;
    }
    if (type == "CWAutoHedge") {
        made.dialog = new (std::nothrow) CDlgAutoHedge(nullptr, Json::Value());
        made.templateId = 2809;
        return made;
    }
#else
    (void)window;
#endif
#ifdef ZARN_HAS_TRADE_NORMAL
    // From here on the branches neither return nor use else; a string equals at most one of the
    // names, so no later branch can replace a dialog already made.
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
#ifdef ZARN_HAS_TRADE_THREE
    if (type == "CWDlgTradeThreePanel") {
        made.dialog = new (std::nothrow) CDlgTradeThree(2903, nullptr);
        made.templateId = 2903;
    }
#endif
#ifdef ZARN_HAS_TRADE_COMBO
    if (type == "CWDlgTradeCombEx") {
        // The dynamic cast yields null for a null window and for one that is not a Shared object,
        // in which case the panel is built without a settings window.
        auto* combo = new (std::nothrow) CDlgTradeComboEx();
        // The tab host and its panels keep their settings in the window's data; the handle is
        // given up when the window closes (OnPreDestroy), so the two do not hold each other.
        if (combo != nullptr)
            combo->m_hWndSettings = dynamic_cast<Zarn::Utility::Shared*>(window);
        made.dialog = combo;
        made.templateId = 2901;
    }
#endif
#ifdef ZARN_HAS_FUTURE_MINI
    if (type == "CWDlgTradeMini") {
        made.dialog = new (std::nothrow) CDlgFutureMini(nullptr);
        made.templateId = IDD_FUTURE_MINI;
    }
#endif
#ifdef ZARN_HAS_TRADE_EMBEDDED
    if (type == "CWDlgTradeEmbedded") {
        made.dialog = new (std::nothrow) CDlgTradeEmbedded(nullptr, Json::Value());
        made.templateId = IDD_TRADE_EMBEDDED;
    }
#endif
#ifdef ZARN_HAS_EMBED_FAST_TRADE
    // Like the combination panel above, the fast pad has no case in NewDockedPanel, so its type
    // name is the only way to get it from these functions.
    if (type == "CWDlgEmbeddedFastTrade") {
        made.dialog = new (std::nothrow) CDlgEmbedFastTrade(nullptr, Json::Value());
        made.templateId = IDD_EMBED_FAST_TRADE;
    }
#endif
    // Unmatched names end here with a null dialog, among them CWDlgTradeCombo and CWDlgTradePanel,
    // which the provider accepts as panel types.
    return made;
}

} // namespace Zarn::Shell
