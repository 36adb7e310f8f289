// The traditional order panel: the window, its set-up, theme and keyboard, and the handlers of
// its own radios. Orders and resets: DlgTradeNormalOrder.cpp; contract, quotes and texts:
// DlgTradeNormalContract.cpp; the family's shared handlers: DlgTradeNormalHandlers.cpp.
#include <ZarnPanels/DlgTradeNormal.h>

#include <KVCtrls/ZRUI.h>
#include <KVCtrls/ZRXCtrlConfig2.h>
#include <ZarnFrame/Dpi.h>
#include <ZarnFrame/Theme.h>
#include <ZarnPanels/FamilyControls.h>
#include <ZarnPanels/FamilyHandlers.h>
#include <ZarnPanels/OrderFamily.h>
#include <ZarnPanels/PanelWindowMessages.h>

using PanelFamily::IsChecked;
using PanelFamily::SetChecked;

IMPLEMENT_DYNAMIC(CDlgTradeNormal, CZrDlgOrderPanelBase)

CDlgTradeNormal::CDlgTradeNormal(UINT templateId, CWnd* parent, const Json::Value& account)
    : CZrDlgOrderPanelBase(templateId, parent, account)
{
}

CDlgTradeNormal::~CDlgTradeNormal() = default;

const AFX_MSGMAP* CDlgTradeNormal::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    using T = CDlgTradeNormal;
    // The two settings messages share one handler, as do both order buttons, the direction radios
    // and the offset radios; those handlers must read the controls to learn the state. The ids
    // have to agree with DoDataExchange.
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnWm<WM_CREATE, &CZrDlgOrderPanelBase::OnCreate>(),
        OnMessage<WM_PANEL_RELOAD_SETTINGS, &T::OnReloadSettingsShared>(),
        OnMessage<WM_PANEL_SETTINGS_CHANGED, &T::OnReloadSettingsShared>(),
        OnMessage<WM_PANEL_SET_LOCK, &T::OnLockStateMsg>(),
        OnMessage<WM_PANEL_SET_HEDGE, &T::OnSetHedge>(),
        OnMessage<WM_PANEL_REFRESH_TIF_PRICE, &T::OnRefreshPrices>(),
        OnCbnEditChange<1609, &T::OnContractEditChange>(),
        OnCbnSelChange<1609, &T::OnContractSelChange>(),
        OnBnClicked<1504, &T::OnDirectionRadio>(),
        OnBnClicked<1602, &T::OnDirectionRadio>(),
        OnBnClicked<1304, &T::OnOffsetRadio>(),
        OnBnClicked<1401, &T::OnOffsetRadio>(),
        OnBnClicked<1407, &T::OnOffsetRadio>(),
        OnBnClicked<1901, &T::OnBtnOrder>(),
        OnBnClicked<1807, &T::OnBtnOrder>(),
        OnBnClicked<1803, &T::OnBtnQueryMaxOpen>(),
        OnBnClicked<1804, &T::OnBtnReset>(),
        OnBnClicked<2003, &T::OnBtnLock>(),
        OnBnClicked<2508, &T::OnBnClickedButtonDrawLineOrder>(),
        OnBnClicked<2509, &T::OnBtnCloudCondition>(),
        OnBnClicked<1805, &T::OnBtnRequestQuoteShared>(),
        OnCbnSelChange<3445, &T::OnHedgeSelChange>(),
        OnWm<WM_SETFOCUS, &T::OnSetFocus>(),
        OnWm<WM_SHOWWINDOW, &T::OnShowWindow>(),
        OnStnDblClk<1902, &T::OnMaxOpenClicked>(),
        OnStnDblClk<1906, &T::OnClosableClicked>(),
    };
    static constexpr AFX_MSGMAP map{&CZrDlgOrderPanelBase::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

void CDlgTradeNormal::DoDataExchange(CDataExchange* dx)
{
    CZrDlgOrderPanelBase::DoDataExchange(dx);
    DDX_Control(dx, 1504, m_btnBuy);
    DDX_Control(dx, 1901, m_btnOrderBuy);
    DDX_Control(dx, 3112, m_stcCommission);
    DDX_Control(dx, 1602, m_btnSell);
    DDX_Control(dx, 1304, m_btnOpen);
    DDX_Control(dx, 1609, m_cmbContract);
    DDX_Control(dx, 1807, m_btnOrderSell);
    DDX_Control(dx, 2003, m_btnLock);
    DDX_Control(dx, 1401, m_btnClose);
    DDX_Control(dx, 1804, m_btnReset);
    DDX_Control(dx, 1803, m_btnQueryMaxOpen);
    DDX_Control(dx, 1902, m_stcMaxOpen);
    DDX_Control(dx, 1906, m_stcClosable);
    DDX_Control(dx, 3106, m_stcMargin);
    DDX_Control(dx, 1407, m_btnCloseToday);
    DDX_Control(dx, 2509, m_btnCloudCondition);
    DDX_Control(dx, 2508, m_btnDrawLine);
    DDX_Control(dx, 3445, m_cmbHedge);
    DDX_Control(dx, 1805, m_btnRequestQuote);
    DDX_Control(dx, 1705, m_cmbTimeCondition);
    // Set last, when every member above has its window, so that code which may run earlier can
    // test it before touching a control.
    m_bControlsBound = true;
}

BOOL CDlgTradeNormal::OnInitDialog()
{
    CZrDlgOrderPanelBase::OnInitDialog();
    PanelFamily::ReadTraditionalMode(*this);
    PanelFamily::FocusPicker(m_cmbContract);
    return FALSE; // the panel set the focus
}

// The price and volume boxes are not bound from the dialog template: they are created here with an
// empty rectangle and laid over controls 1802 and 1709 near the end. They must exist before
// anything reads or places them.
void CDlgTradeNormal::InitUI()
{
    m_editPrice.Create("", WS_CHILD | WS_VISIBLE, CRect(), this, 1202, 1204);
    m_editVolume.EnableSetting(true);
    m_editVolume.EnablePercent(true);
    m_editVolume.Create(WS_CHILD | WS_VISIBLE, CRect(), this, 1203, 2709);
    // One lot is the smallest quantity the box is set to take.
    m_editVolume.SetMin(1);

    m_btnOrderBuy.SetImageText("买入");
    m_btnOrderSell.SetImageText("卖出");
    for (CZrTradeButton2* button : {&m_btnOrderBuy, &m_btnOrderSell}) {
        button->SetSplitRate(0.0, 0.0);
        button->SetTextColor(0xFFFFFF);
    }

    FillContractCombo(m_jsAccount);

    // The form starts as an opening buy. The radios are set before ShowOrderButtons, which reads
    // them to decide which order button is visible.
    SetChecked(m_btnOpen, true);
    SetChecked(m_btnBuy, true);
    ShowOrderButtons();

    // The order of the handles matters: the pair takes the first two, open and close, and the
    // triple takes all three. Putting close-today earlier would bring it into the pair.
    const HWND offsets[] = {m_btnOpen.GetSafeHwnd(), m_btnClose.GetSafeHwnd(), m_btnCloseToday.GetSafeHwnd()};
    m_setOffsetPair.Initialize(offsets, 2);
    m_setOffsetTriple.Initialize(offsets, 3);
    // The three-radio set stands until ShowOffsetRadios chooses by contract.
    m_setOffsetTriple.Show();

    FillHedgeCombo();

    PanelFamily::PlaceOver(*this, m_editPrice, 1802);
    PanelFamily::PlaceOver(*this, m_editVolume, 1709);

    AdjustChildStyles(GetSafeHwnd());
}

void CDlgTradeNormal::LoadTheme()
{
    CZrDlgOrderPanelBase::LoadTheme();
    m_editPrice.SetBackColor(m_clrBackGround, 0xFFFFFF);
    m_editVolume.SetBackColor(m_clrBackGround);
    m_editVolume.SetFont(GetFont(), TRUE);
    m_cmbHedge.SetBkColor(CZRXCtrlConfig2::m_sclrBackGround);
    // The radios sit on the panel's colour.
    for (CZrButton2* radio : {&m_btnBuy, &m_btnSell, &m_btnOpen, &m_btnClose, &m_btnCloseToday})
        radio->SetBkColor(m_clrBackGround);

    ZRUI_InitBtnWithImage2_Ex(&m_btnOrderBuy, "传统下单", "买入按钮", 4, 0);
    ZRUI_InitBtnWithImage2_Ex(&m_btnOrderSell, "传统下单", "卖出按钮", 4, 0);
    // The lock button's face depends on the lock state, so it is kept out of the loop that gives
    // the plain buttons their common image.
    PanelFamily::ShowLockFace(m_btnLock, m_bLocked);
    for (CZrImageButton2* button : {&m_btnReset, &m_btnQueryMaxOpen, &m_btnCloudCondition, &m_btnDrawLine,
                                    &m_btnRequestQuote})
        ZRUI_InitBtnWithImage2(button, "系统公共", "直角按钮", 1);

    // White and light grey are the starting values handed to the theme lookup, for enabled and
    // disabled text.
    COLORREF text = 0xFFFFFF;
    COLORREF disabled = 0xC0C0C0;
    ThemeColor(text, "交易下单按钮文字颜色");
    ThemeColor(disabled, "交易下单按钮禁用态文字颜色");
    for (CZrTradeButton2* button : {&m_btnOrderBuy, &m_btnOrderSell}) {
        button->SetTextColor(text);
        button->SetDisableTextColor(disabled);
    }
}

// Tab and Enter move the focus round the contract, volume and price boxes. The result is 1 when
// the focus moved and 0 when the key was not used, which covers other keys and a focus for which
// the ring has no next box.
int CDlgTradeNormal::KeyUpOrDown(UINT key)
{
    if (key != VK_TAB && key != VK_RETURN)
        return 0;
    const HWND target =
        PanelFamily::NextInFocusRing(::GetFocus(), m_cmbContract, m_editVolume.GetEditWnd(), m_editPrice.GetEditWnd());
    if (target == nullptr)
        return 0;
    ::SetFocus(target);
    return 1;
}

// The contract decides between the pair and the triple of offset radios, so this has to run again
// whenever the contract changes.
void CDlgTradeNormal::ShowOffsetRadios()
{
    PanelFamily::ShowOffsetSets(m_setOffsetPair, m_setOffsetTriple, m_jsContract);
}

// A new direction makes the chosen position and a held price stale. Both are dropped before the
// prices, the openable quantity and the position are worked out again, and the default volume
// comes last because it depends on the direction and the refreshed state.
void CDlgTradeNormal::OnDirectionRadio()
{
    ShowOrderButtons();
    PanelFamily::ForgetPosition(*this);
    PanelFamily::ClearSelection(m_editPrice);
    // Cleared ahead of RefreshPrices, so the refresh does not run with the flag left over from the
    // other direction.
    m_bKeepPrice = false;
    RefreshPrices();
    QueryMaxOpenVolume(false);
    UpdatePosition();
    ApplyDefaultVolume();
}

void CDlgTradeNormal::OnOffsetRadio()
{
    PanelFamily::ForgetPosition(*this);
    UpdatePosition();
    // The openable quantity matters to opening orders, so no query is made for the two closing
    // offsets.
    if (IsChecked(m_btnOpen))
        QueryMaxOpenVolume(false);
    ApplyDefaultVolume();
}

// The quantity follows from the radios as they stand, so callers run this after the radios and the
// position are settled. It replaces whatever the volume box held.
void CDlgTradeNormal::ApplyDefaultVolume()
{
    PanelFamily::SetQuantity(m_editVolume, OrderFamily::DefaultQuantity(*this, IsChecked(m_btnOpen),
                                                                        IsChecked(m_btnCloseToday), GetDirection()));
}

// Each order button follows its own direction radio, so with one radio checked one button is
// visible. The window checks allow a call before the buttons are bound.
void CDlgTradeNormal::ShowOrderButtons()
{
    if (m_btnOrderBuy.GetSafeHwnd() != nullptr)
        m_btnOrderBuy.ShowWindow(IsChecked(m_btnBuy) ? SW_SHOW : SW_HIDE);
    if (m_btnOrderSell.GetSafeHwnd() != nullptr)
        m_btnOrderSell.ShowWindow(IsChecked(m_btnSell) ? SW_SHOW : SW_HIDE);
}

// Both buttons are switched, the hidden one too, so a later change of direction shows a button in
// the right state.
void CDlgTradeNormal::EnableOrderButtons(bool enable)
{
    for (CZrTradeButton2* button : {&m_btnOrderBuy, &m_btnOrderSell})
        if (button->GetSafeHwnd() != nullptr)
            button->EnableWindow(enable ? TRUE : FALSE);
}
