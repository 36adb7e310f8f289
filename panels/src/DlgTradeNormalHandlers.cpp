// The traditional panel's buttons and messages that the order-panel family shares: request for
// quote, work mode, lock, the price box's notification, cloud condition order, draw-line panel,
// the quantity labels and the focus.
#include <ZarnPanels/DlgTradeNormal.h>

#include <ZarnPanels/FamilyControls.h>
#include <ZarnPanels/FamilyHandlers.h>

using PanelFamily::IsChecked;
using PanelFamily::SetChecked;

// Links the buttons and window messages to the shared PanelFamily helpers or to the panel's own
// reset, query and order methods. A price set by the user raises m_bKeepPrice, which stops quote
// ticks from replacing it until a reset clears it. Clicking a quantity label copies that amount
// into the volume box and sets the offset radios to match. Showing the window resets the form.
LRESULT CDlgTradeNormal::OnReloadSettingsShared(WPARAM, LPARAM)
{
    PanelFamily::ReloadWorkMode(*this);
    return 1;
}

LRESULT CDlgTradeNormal::OnLockStateMsg(WPARAM wParam, LPARAM)
{
    PanelFamily::SetLock(*this, m_btnLock, wParam);
    return 0;
}

LRESULT CDlgTradeNormal::OnRefreshPrices(WPARAM, LPARAM)
{
    // The user set the price: quote ticks leave it alone until the next reset.
    m_bKeepPrice = true;
    // The choices depend on the price box, so they are rebuilt when the price changes.
    FillTimeConditionList();
    return 1;
}

void CDlgTradeNormal::OnBtnQueryMaxOpen()
{
    QueryMaxOpenVolume(false);
}

void CDlgTradeNormal::OnBtnReset()
{
    ResetInputs(0);
}

void CDlgTradeNormal::OnBtnLock()
{
    PanelFamily::ToggleLock(*this, m_btnLock);
}

void CDlgTradeNormal::OnBnClickedButtonDrawLineOrder()
{
    PanelFamily::OpenDrawLinePanel(m_jsAccount, "CDlgTradeNormal");
}

void CDlgTradeNormal::OnBtnCloudCondition()
{
    Json::Value order;
    // Nothing opens if BuildOrder fails, as it does when no offset or direction is checked.
    if (!BuildOrder(order, GetDirection()))
        return;
    PanelFamily::OpenCloudCondition(*this, order);
}

void CDlgTradeNormal::OnBtnRequestQuoteShared()
{
    PanelFamily::RequestForQuote(*this);
}

void CDlgTradeNormal::OnMaxOpenClicked()
{
    const int quantity = IsChecked(m_btnBuy) ? m_iMaxOpenBuy : m_iMaxOpenSell;
    // Zero or a negative amount, such as one not yet known, changes neither the volume nor the
    // radios.
    if (quantity < 1)
        return;
    PanelFamily::SetQuantity(m_editVolume, quantity);
    SetChecked(m_btnClose, false);
    SetChecked(m_btnCloseToday, false);
    SetChecked(m_btnOpen, true);
}

void CDlgTradeNormal::OnClosableClicked()
{
    // Buying closes a short position and selling closes a long one. With 4 short closable and buy
    // checked, a click enters 4.
    const int quantity = IsChecked(m_btnBuy) ? m_iCloseShort : m_iCloseLong;
    if (quantity <= 0)
        return;
    SetChecked(m_btnOpen, false);
    // The label's click chooses plain close, even if close today was checked before.
    SetChecked(m_btnCloseToday, false);
    SetChecked(m_btnClose, true);
    PanelFamily::SetQuantity(m_editVolume, quantity);
}

void CDlgTradeNormal::OnSetFocus(CWnd* oldWnd)
{
    CZrDlgOrderPanelBase::OnSetFocus(oldWnd);
    PanelFamily::FocusPicker(m_cmbContract);
}

void CDlgTradeNormal::OnShowWindow(BOOL show, UINT status)
{
    CZrDlgOrderPanelBase::OnShowWindow(show, status);
    // Hiding leaves the form as it is; showing it drops a selected position and any kept price.
    if (!show)
        return;
    PanelFamily::FocusPicker(m_cmbContract);
    ResetInputs(0);
}

// These four do nothing on purpose of the price flow: this panel refreshes its prices and its
// margin and commission lines in OnDynData.
void CDlgTradeNormal::OnDynDataEx(const Zarn::STKPTR&, const Json::Value&) {}
void CDlgTradeNormal::OnTickData(const Zarn::STKPTR&, const Json::Value&) {}
void CDlgTradeNormal::OnStatData(const Zarn::STKPTR&, const Json::Value&) {}
void CDlgTradeNormal::OnStatusData(const Zarn::STKPTR&, const Json::Value&) {}
