// The lightning panel's radios, its 自动 check box and the buttons and messages the order-panel
// family shares: a price from a click, the price box's notifications, the hedge flag, lock, work
// mode, request for quote, draw-line panel and the focus.
#include <ZarnPanels/DlgTradeSpeed.h>

#include <ZarnPanels/FamilyControls.h>
#include <ZarnPanels/FamilyHandlers.h>
#include <ZarnPanels/FamilyTradeButtons.h>
#include <ZarnPanels/OrderFamily.h>

using PanelFamily::IsChecked;
using PanelFamily::SetChecked;

// Fills the volume box from the configured default for an open or a close, which
// QuantityOrLargerClosable may replace. The close-today radio is read during the call, so callers
// bring the radios to their final state first.
void CDlgTradeSpeed::ApplyOffsetQuantity(bool open)
{
    const int configured = OrderFamily::ConfiguredDefaultVolume(*this, open);
    PanelFamily::SetQuantity(m_editVolume,
                             OrderFamily::QuantityOrLargerClosable(*this, configured, open, IsChecked(m_btnCloseToday)));
}

void CDlgTradeSpeed::OnOffsetRadio()
{
    // The picked row is dropped first, so that UpdatePosition and the new quantity are worked out
    // from the radio and not from that row.
    PanelFamily::ForgetPosition(*this);
    UpdatePosition();
    const bool open = IsChecked(m_btnOpen);
    if (open)
        QueryMaxOpenVolume(false);
    ApplyOffsetQuantity(open);
}

// With 自动 on, GetOffsetFlag answers '3' without looking at the radios, so both sets are greyed out
// and cleared. Switching it off falls back to an open with its default volume.
void CDlgTradeSpeed::OnBtnAutoOpenClose()
{
    const bool automatic = IsAuto();
    for (CZrControlSet2* set : {&m_setOffsetA, &m_setOffsetB}) {
        set->Enable(!automatic);
        // Clearing runs in both directions. When 自动 goes off, the close-today radio is therefore
        // already unchecked when ApplyOffsetQuantity reads it.
        set->UncheckAll();
    }
    if (!automatic) {
        PanelFamily::ForgetPosition(*this);
        SetChecked(m_btnOpen, true);
        ApplyOffsetQuantity(true);
        QueryMaxOpenVolume(false);
    }
    UpdatePosition();
}

LRESULT CDlgTradeSpeed::OnPriceFromClick(WPARAM wParam, LPARAM lParam)
{
    if (!OrderFamily::TakeClickedPrice(wParam, lParam, m_editPrice))
        return 0;
    // The buttons show the price they send from now on, not from the next tick.
    RefreshPrices();
    return 0;
}

// wParam carries the window handle of the box that sent the notification.
LRESULT CDlgTradeSpeed::OnRefreshPrices(WPARAM wParam, LPARAM)
{
    OrderFamily::FollowPriceBoxChange(*this, reinterpret_cast<HWND>(wParam));
    return 0;
}

LRESULT CDlgTradeSpeed::OnRefreshPricesAndMaxOpen(WPARAM, LPARAM)
{
    // The protective mode is settled and the box's two side prices are zeroed before RefreshPrices
    // puts new prices on the buttons.
    UpdateProtectPriceMode();
    m_editPrice.SetBuyPrice(0);
    m_editPrice.SetSellPrice(0);
    // A close radio, or 自动 with its cleared radios, sends no query from here.
    if (IsChecked(m_btnOpen))
        QueryMaxOpenVolume(false);
    FillTimeConditionList();
    RefreshPrices();
    return 0;
}

LRESULT CDlgTradeSpeed::OnHedgeFlagMsgShared(WPARAM wParam, LPARAM)
{
    if (PanelFamily::TakeHedgeFlag(*this, m_cmbHedge, wParam))
        HedgeChanged();
    return 1;
}

LRESULT CDlgTradeSpeed::OnReloadSettingsShared(WPARAM, LPARAM)
{
    PanelFamily::ReloadWorkMode(*this);
    return 1;
}

LRESULT CDlgTradeSpeed::OnLockStateMsg(WPARAM wParam, LPARAM)
{
    PanelFamily::SetLock(*this, m_btnLock, wParam);
    return 0;
}

void CDlgTradeSpeed::OnBtnLock()
{
    PanelFamily::ToggleLock(*this, m_btnLock);
}

void CDlgTradeSpeed::OnBtnQueryMaxOpen()
{
    QueryMaxOpenVolume(false);
}

// Mode 0 also puts the default hedge flag back, which modes 1 and 2, used after a sent order,
// leave alone.
void CDlgTradeSpeed::OnBtnResetShared()
{
    ResetInputs(0);
}

void CDlgTradeSpeed::OnBtnRequestQuoteShared()
{
    PanelFamily::RequestForQuote(*this);
}

void CDlgTradeSpeed::OnBnClickedButtonDrawLineOrder()
{
    PanelFamily::OpenDrawLinePanel(m_jsAccount, "CDlgTradeSpeed");
}

void CDlgTradeSpeed::OnSetFocus(CWnd* oldWnd)
{
    CZrDlgOrderPanelBase::OnSetFocus(oldWnd);
    PanelFamily::FocusPicker(m_cmbContract);
}

void CDlgTradeSpeed::OnShowWindow(BOOL show, UINT status)
{
    CZrDlgOrderPanelBase::OnShowWindow(show, status);
    // Hiding leaves the inputs as they are; the full reset waits until the panel is shown again.
    if (!show)
        return;
    PanelFamily::FocusPicker(m_cmbContract);
    ResetInputs(0);
}

// These four callbacks have empty bodies: the panel changes nothing when they arrive.
void CDlgTradeSpeed::OnDynDataEx(const Zarn::STKPTR&, const Json::Value&) {}
void CDlgTradeSpeed::OnTickData(const Zarn::STKPTR&, const Json::Value&) {}
void CDlgTradeSpeed::OnStatData(const Zarn::STKPTR&, const Json::Value&) {}
void CDlgTradeSpeed::OnStatusData(const Zarn::STKPTR&, const Json::Value&) {}
