// The lightning panel: the window, its set-up, theme, size and keyboard. Orders and resets:
// DlgTradeSpeedOrder.cpp; contract, prices and quantities: DlgTradeSpeedContract.cpp; the radios,
// the check box and the messages: DlgTradeSpeedHandlers.cpp.
#include <ZarnPanels/DlgTradeSpeed.h>

#include <KVCtrls/ZRUI.h>
#include <KVCtrls/ZRXCtrlConfig2.h>
#include <ZarnFrame/Dpi.h>
#include <ZarnPanels/FamilyControls.h>
#include <ZarnPanels/FamilyHandlers.h>
#include <ZarnPanels/FamilyTradeButtons.h>
#include <ZarnPanels/PanelWindowMessages.h>

// Builds the panel and binds its controls and messages to the handlers. DoDataExchange attaches
// the dialog's controls and then sets m_bControlsBound, which Resize waits for. InitUI creates the
// entry boxes, fills the lists and sets up the offset radios, and LoadTheme colours them all. The
// small methods at the end give the contract and order code one way to read the auto box and to
// change the trade buttons.
IMPLEMENT_DYNAMIC(CDlgTradeSpeed, CZrDlgOrderPanelBase)

// The account given here is not the panel's: a creator that wants one sets it with SetAccountID.
CDlgTradeSpeed::CDlgTradeSpeed(UINT templateId, CWnd* parent, const Json::Value&)
    : CZrDlgOrderPanelBase(templateId, parent, Json::Value())
{
}

CDlgTradeSpeed::~CDlgTradeSpeed() = default;

// Gives the message table of this class. Both tables are static, so the returned pointer stays
// valid after the call.
const AFX_MSGMAP* CDlgTradeSpeed::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    using T = CDlgTradeSpeed;
    // The ids must agree with those in DoDataExchange: 1901 is the buy button in both places. The
    // three offset radios 1304, 1401 and 1407 share one handler, and two settings messages share
    // another.
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnWm<WM_SETFOCUS, &T::OnSetFocus>(),
        OnWm<WM_SHOWWINDOW, &T::OnShowWindow>(),
        OnMessage<WM_PANEL_RELOAD_SETTINGS, &T::OnReloadSettingsShared>(),
        OnMessage<WM_PANEL_SETTINGS_CHANGED, &T::OnReloadSettingsShared>(),
        OnMessage<WM_PANEL_SET_LOCK, &T::OnLockStateMsg>(),
        OnMessage<WM_PANEL_SET_PRICE, &T::OnPriceFromClick>(),
        OnMessage<WM_PANEL_SET_HEDGE, &T::OnHedgeFlagMsgShared>(),
        OnMessage<WM_PANEL_REFRESH_TIF_PRICE, &T::OnRefreshPrices>(),
        OnMessage<WM_PANEL_REFRESH_TIF_PRICE_MAXOPEN, &T::OnRefreshPricesAndMaxOpen>(),
        OnCbnSelChange<1609, &T::CallOwnVirtualShared>(),
        OnCbnEditChange<1609, &T::OnContractEditChange>(),
        OnCbnSelChange<3445, &T::OnHedgeSelChange>(),
        OnBnClicked<1901, &T::OnBtnBuy>(),
        OnBnClicked<1807, &T::OnBtnSell>(),
        OnBnClicked<1304, &T::OnOffsetRadio>(),
        OnBnClicked<1401, &T::OnOffsetRadio>(),
        OnBnClicked<1407, &T::OnOffsetRadio>(),
        OnBnClicked<1707, &T::OnBtnAutoOpenClose>(),
        OnBnClicked<1803, &T::OnBtnQueryMaxOpen>(),
        OnBnClicked<1804, &T::OnBtnResetShared>(),
        OnBnClicked<1805, &T::OnBtnRequestQuoteShared>(),
        OnBnClicked<2003, &T::OnBtnLock>(),
        OnBnClicked<2508, &T::OnBnClickedButtonDrawLineOrder>(),
        OnBnClicked<2509, &T::OnBtnCloudCondition>(),
    };
    // The link to the base map lets messages without an entry here reach the base class. The entry
    // count is taken from the array, so it follows when a line is added.
    static constexpr AFX_MSGMAP map{&CZrDlgOrderPanelBase::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

// Ties each control id to its member. The price, protective price and volume boxes have no line
// here because InitUI creates them.
void CDlgTradeSpeed::DoDataExchange(CDataExchange* dx)
{
    CZrDlgOrderPanelBase::DoDataExchange(dx);
    DDX_Control(dx, 1901, m_btnBuy);
    DDX_Control(dx, 1304, m_btnOpen);
    DDX_Control(dx, 1807, m_btnSell);
    DDX_Control(dx, 2003, m_btnLock);
    DDX_Control(dx, 1609, m_cmbContract);
    DDX_Control(dx, 1401, m_btnClose);
    DDX_Control(dx, 1804, m_btnReset);
    DDX_Control(dx, 1803, m_btnQueryMaxOpen);
    DDX_Control(dx, 1707, m_btnAuto);
    DDX_Control(dx, 1407, m_btnCloseToday);
    DDX_Control(dx, 2509, m_btnCloudCondition);
    DDX_Control(dx, 2508, m_btnDrawLine);
    DDX_Control(dx, 3445, m_cmbHedge);
    DDX_Control(dx, 3106, m_stcMargin);
    DDX_Control(dx, 3112, m_stcCommission);
    DDX_Control(dx, 1805, m_btnRequestQuote);
    DDX_Control(dx, 1705, m_cmbTimeCondition);
    // Set last, so that a true value means every control above is attached.
    m_bControlsBound = true;
}

BOOL CDlgTradeSpeed::OnInitDialog()
{
    // The base set-up runs first because the picker has to be attached before it can take the
    // focus.
    CZrDlgOrderPanelBase::OnInitDialog();
    PanelFamily::ReadTraditionalMode(*this);
    PanelFamily::FocusPicker(m_cmbContract);
    return FALSE; // the panel set the focus
}

// Creates and fills what the dialog template does not supply.
void CDlgTradeSpeed::InitUI()
{
    m_btnBuy.SetImageText("买 入");
    m_btnSell.SetImageText("卖 出");
    for (CZrTradeButton2* button : {&m_btnBuy, &m_btnSell}) {
        button->SetSplitRate(0.35, 0.4);
        button->ShowWindow(SW_SHOW);
    }

    // Later steps such as LoadTheme, RefreshPrices and the focus ring work on these boxes.
    OrderFamily::CreateEntryBoxes(*this, m_editPrice, m_editProtectPrice, m_editVolume);

    FillContractCombo(m_jsAccount);

    // The order of the handles matters. The first set takes two of them, open and close; the
    // second takes all three and so adds close today.
    const HWND offsets[] = {m_btnOpen.GetSafeHwnd(), m_btnClose.GetSafeHwnd(), m_btnCloseToday.GetSafeHwnd()};
    m_setOffsetA.Initialize(offsets, 2);
    m_setOffsetB.Initialize(offsets, 3);
    // The set with three radios is shown at the start; ShowOffsetRadios chooses between the sets
    // once it is called for a contract.
    m_setOffsetB.Show();

    FillHedgeCombo();

    AdjustChildStyles(GetSafeHwnd());
}

// Applies colours, fonts and button images. State that shows in the looks, such as the lock and
// the protective price mode, is drawn again from its current value.
void CDlgTradeSpeed::LoadTheme()
{
    CZrDlgOrderPanelBase::LoadTheme();
    OrderFamily::ThemeEntryBoxes(*this, m_editPrice, m_editProtectPrice, m_editVolume);
    m_cmbHedge.SetBkColor(CZRXCtrlConfig2::m_sclrBackGround);
    // The face is taken from m_bLocked, so a theme change does not make a locked panel look
    // unlocked.
    PanelFamily::ShowLockFace(m_btnLock, m_bLocked);
    UpdateProtectPriceMode();

    OrderFamily::ThemeTradeButtons({{&m_btnBuy, "买入交易下单按钮文字颜色"}, {&m_btnSell, "卖出交易下单按钮文字颜色"}}, ScaleX,
                                   m_fontAmount);
    for (CZrImageButton2* button : {&m_btnReset, &m_btnQueryMaxOpen, &m_btnCloudCondition, &m_btnDrawLine,
                                    &m_btnRequestQuote})
        ZRUI_InitBtnWithImage2(button, "系统公共", "直角按钮", 1);

    for (CZrButton2* radio : {&m_btnOpen, &m_btnClose, &m_btnCloseToday}) {
        radio->InitDefaultBmps();
        radio->SetTransparent(true);
    }
    m_btnAuto.InitDefaultBmps();
    // Redraws once after all the parts have their new looks.
    RedrawWindow();
}

void CDlgTradeSpeed::Resize(UINT type, int cx, int cy)
{
    // Before the controls are bound there is nothing to lay out.
    if (m_bControlsBound)
        CZrDlgOrderPanelBase::Resize(type, cx, cy);
}

// Moves the focus between the picker, the volume box and the price box. For the two boxes the
// inner edit windows are passed.
int CDlgTradeSpeed::KeyUpOrDown(UINT key)
{
    return PanelFamily::KeyInFocusRing(key, m_cmbContract, m_editVolume.GetEditWnd(), m_editPrice.GetEditWnd());
}

// Chooses the set with or without close today according to m_jsContract, so it has to run again
// after the contract changes.
void CDlgTradeSpeed::ShowOffsetRadios()
{
    PanelFamily::ShowOffsetSets(m_setOffsetA, m_setOffsetB, m_jsContract);
}

// Reads the check box itself; no copy of the state is kept that could fall out of step.
bool CDlgTradeSpeed::IsAuto() const
{
    return PanelFamily::IsChecked(m_btnAuto);
}

// Puts one amount on each trade button with a prefix that says what it counts. Callers pass -1
// while an amount is not known.
void CDlgTradeSpeed::SetAmounts(int buy, int sell, const char* prefix)
{
    m_btnBuy.SetMaxAmount(buy, prefix);
    m_btnSell.SetMaxAmount(sell, prefix);
}

// Each button is switched on its own, because a selected position row leaves just one of them
// usable.
void CDlgTradeSpeed::EnableTradeButtons(bool buy, bool sell)
{
    // The window handle is tested since the call may come before the button exists.
    if (m_btnBuy.GetSafeHwnd() != nullptr)
        m_btnBuy.EnableWindow(buy ? TRUE : FALSE);
    if (m_btnSell.GetSafeHwnd() != nullptr)
        m_btnSell.EnableWindow(sell ? TRUE : FALSE);
}
