// The three-key panel's messages and the buttons the order-panel family shares: a price from a
// click, the price box's notifications, the hedge flag and list, the margin and commission
// lines, the user settings, lock, work mode, request for quote, draw-line panel and the focus.
#include <ZarnPanels/DlgTradeThree.h>

#include <ZarnFrame/ServiceAccess.h>
#include <ZarnPanels/FamilyContract.h>
#include <ZarnPanels/FamilyControls.h>
#include <ZarnPanels/FamilyHandlers.h>
#include <ZarnPanels/FamilyTradeButtons.h>
#include <ZarnPanels/OrderFamily.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

LRESULT CDlgTradeThree::OnPriceFromClick(WPARAM wParam, LPARAM lParam)
{
    // The buttons show the price they send from now on, not from the next tick.
    if (OrderFamily::TakeClickedPrice(wParam, lParam, m_editPrice))
        RefreshPrices();
    return 0;
}

LRESULT CDlgTradeThree::OnRefreshPrices(WPARAM wParam, LPARAM)
{
    OrderFamily::FollowPriceBoxChange(*this, reinterpret_cast<HWND>(wParam));
    return 0;
}

// The protective mode is settled first, because RefreshPrices checks whether a protective price is
// showing when it chooses the close button's price.
LRESULT CDlgTradeThree::OnRefreshPricesAndMaxOpen(WPARAM, LPARAM)
{
    UpdateProtectPriceMode();
    RefreshPrices();
    FillTimeConditionList();
    QueryMaxOpenVolume();
    return 0;
}

// The follow-up queries run only if TakeHedgeFlag reports that it took the flag; the message is
// answered with 1 in both cases.
LRESULT CDlgTradeThree::OnHedgeFlagMsgShared(WPARAM wParam, LPARAM)
{
    if (PanelFamily::TakeHedgeFlag(*this, m_cmbHedge, wParam))
        HedgeChanged();
    return 1;
}

// Rebuilt on each contract change, since the arbitrage entry depends on the contract.
void CDlgTradeThree::FillHedgeCombo()
{
    PanelFamily::FillHedgeList(m_cmbHedge, m_jsContract, m_cHedgeFlag);
}

void CDlgTradeThree::OnHedgeSelChange()
{
    const char hedge = PanelFamily::SelectedHedge(m_cmbHedge);
    // With nothing selected there is no code to store, so the current flag stays and no queries go
    // out.
    if (hedge == '\0')
        return;
    m_cHedgeFlag = hedge;
    HedgeChanged();
}

// Rates, openable amounts and holdings are all fetched again for the new flag. The margin and
// commission lines are drawn at once from what is known, then again by MarginRateCB and
// OnCommissionRate when the replies arrive.
void CDlgTradeThree::HedgeChanged()
{
    QueryMarginRate();
    ShowMarginText();
    QueryMaxOpenVolume();
    UpdatePosition();
    QueryCommissionRate();
    ShowCommissionText();
}

void CDlgTradeThree::ShowMarginText()
{
    OrderFamily::ShowMarginLine(m_stcMargin, *this);
}

void CDlgTradeThree::MarginRateCB()
{
    ShowMarginText();
}

// The line is redrawn only for a reply the base class accepts, yet the result is true regardless.
bool CDlgTradeThree::OnCommissionRate(const Json::Value& request, const Json::Value& reply)
{
    if (CZrDlgOrderPanelBase::OnCommissionRate(request, reply))
        ShowCommissionText();
    return true;
}

void CDlgTradeThree::ShowCommissionText()
{
    OrderFamily::ShowCommissionLine(m_stcCommission, *this);
}

void CDlgTradeThree::OnUserCfgChanged()
{
    // Kept from before the base class runs, so that TakeUserSettings receives the earlier flag
    // even if that call changes the member.
    const char hedge = m_cHedgeFlag;
    CZrDlgOrderPanelBase::OnUserCfgChanged();
    PanelFamily::TakeUserSettings(*this, hedge, m_stcMargin, m_stcCommission, m_editPrice);
    // Mode 0 ends by showing the default hedge flag, so a flag chosen by hand does not outlast a
    // settings change.
    ResetInputs(0);
}

LRESULT CDlgTradeThree::OnReloadSettingsShared(WPARAM, LPARAM)
{
    PanelFamily::ReloadWorkMode(*this);
    return 1;
}

// wParam carries the lock state to apply, whereas OnBtnLock toggles whatever state there is.
LRESULT CDlgTradeThree::OnLockStateMsg(WPARAM wParam, LPARAM)
{
    PanelFamily::SetLock(*this, m_btnLock, wParam);
    return 0;
}

void CDlgTradeThree::OnBtnLock()
{
    PanelFamily::ToggleLock(*this, m_btnLock);
}

void CDlgTradeThree::OnBtnQueryMaxOpen()
{
    QueryMaxOpenVolume();
}

void CDlgTradeThree::OnBtnResetShared()
{
    ResetInputs(0);
}

void CDlgTradeThree::OnBtnRequestQuoteShared()
{
    PanelFamily::RequestForQuote(*this);
}

void CDlgTradeThree::OnBnClickedButtonDrawLineOrder()
{
    PanelFamily::OpenDrawLinePanel(m_jsAccount, "CDlgTradeThree");
}

void CDlgTradeThree::OnSetFocusShared(CWnd* oldWnd)
{
    // The base class handles the focus first; moving it to the picker beforehand would let that
    // handling run after the move.
    CZrDlgOrderPanelBase::OnSetFocus(oldWnd);
    PanelFamily::FocusPicker(m_cmbContract);
}

void CDlgTradeThree::OnShowWindow(BOOL show, UINT status)
{
    CZrDlgOrderPanelBase::OnShowWindow(show, status);
    // A hidden panel keeps its inputs. The picker's focus and the full reset belong to showing it.
    if (!show)
        return;
    PanelFamily::FocusPicker(m_cmbContract);
    ResetInputs(0);
}

// Nothing is done in these four callbacks; prices, margin and commission are redrawn in OnDynData.
void CDlgTradeThree::OnDynDataEx(const Zarn::STKPTR&, const Json::Value&) {}
void CDlgTradeThree::OnTickData(const Zarn::STKPTR&, const Json::Value&) {}
void CDlgTradeThree::OnStatData(const Zarn::STKPTR&, const Json::Value&) {}
void CDlgTradeThree::OnStatusData(const Zarn::STKPTR&, const Json::Value&) {}
