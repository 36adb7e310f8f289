// The traditional panel's buttons and messages that the order-panel family shares: request for
// quote, work mode, lock, the price box's notification, cloud condition order, draw-line panel,
// the quantity labels and the focus.
#include <ZarnPanels/DlgTradeNormal.h>

#include <ZarnPanels/FamilyHandlers.h>

LRESULT CDlgTradeNormal::OnReloadSettingsShared(WPARAM, LPARAM)
{
    PanelFamily::ReloadWorkMode(*this);
    return 1;
}

LRESULT CDlgTradeNormal::OnLockStateMsg(WPARAM wParam, LPARAM)
{
    m_bLocked = wParam != 0;
    PanelFamily::ShowLockFace(m_btnLock, m_bLocked);
    return 0;
}

LRESULT CDlgTradeNormal::OnRefreshPrices(WPARAM, LPARAM)
{
    // The user set the price: quote ticks leave it alone until the next reset.
    m_bKeepPrice = true;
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
    m_bLocked = !m_bLocked;
    PanelFamily::ShowLockFace(m_btnLock, m_bLocked);
    PanelFamily::ReportLock(*this);
}

void CDlgTradeNormal::OnBnClickedButtonDrawLineOrder()
{
    PanelFamily::OpenDrawLinePanel(m_jsAccount, "CDlgTradeNormal");
}

void CDlgTradeNormal::OnBtnCloudCondition()
{
    Json::Value order;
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
    if (quantity < 1)
        return;
    SetQuantity(quantity);
    SetChecked(m_btnClose, false);
    SetChecked(m_btnCloseToday, false);
    SetChecked(m_btnOpen, true);
}

void CDlgTradeNormal::OnClosableClicked()
{
    const int quantity = IsChecked(m_btnBuy) ? m_iCloseShort : m_iCloseLong;
    if (quantity <= 0)
        return;
    SetChecked(m_btnOpen, false);
    SetChecked(m_btnCloseToday, false);
    SetChecked(m_btnClose, true);
    SetQuantity(quantity);
}

void CDlgTradeNormal::OnSetFocus(CWnd* oldWnd)
{
    CZrDlgOrderPanelBase::OnSetFocus(oldWnd);
    if (m_cmbContract.GetSafeHwnd() != nullptr)
        m_cmbContract.SetFocus();
}

void CDlgTradeNormal::OnShowWindow(BOOL show, UINT status)
{
    CZrDlgOrderPanelBase::OnShowWindow(show, status);
    if (!show)
        return;
    if (m_cmbContract.GetSafeHwnd() != nullptr)
        m_cmbContract.SetFocus();
    ResetInputs(0);
}

void CDlgTradeNormal::OnDynDataEx(const Zarn::STKPTR&, const Json::Value&) {}
void CDlgTradeNormal::OnTickData(const Zarn::STKPTR&, const Json::Value&) {}
void CDlgTradeNormal::OnStatData(const Zarn::STKPTR&, const Json::Value&) {}
void CDlgTradeNormal::OnStatusData(const Zarn::STKPTR&, const Json::Value&) {}
