// The traditional panel's order: the order JSON from the form, the time-in-force list, the send
// and the reset of the form after it.
#include <ZarnPanels/DlgTradeNormal.h>

#include <KVCtrls/ZRUI.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnPanels/FamilyContract.h>
#include <ZarnPanels/FamilyControls.h>
#include <ZarnPanels/OrderFamily.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;
using PanelFamily::IsChecked;
using PanelFamily::SetChecked;

bool CDlgTradeNormal::BuildOrder(Json::Value& order, char direction)
{
    order = OrderFamily::NewOrder(*this);
    const char offset = GetOffsetFlag();
    order["117"] = std::string(1, offset);
    order["112"] = std::string(1, direction);
    order["40"] = "0";
    order["129"] = m_editPrice.GetSafeHwnd() != nullptr ? m_editPrice.GetText() : std::string();

    const int base = OrderFamily::PercentBase(*this, offset, direction, IsChecked(m_btnBuy));
    const bool known = OrderFamily::SetQuantityMember(order, m_editVolume, base);
    OrderFamily::SetCommonMembers(order, *this, m_cmbTimeCondition);

    // An order without an offset or a direction would reach the engine with a NUL code.
    if (offset == '\0' || (direction != '0' && direction != '1'))
        return false;
    return known;
}

char CDlgTradeNormal::GetOffsetFlag() const
{
    if (IsChecked(m_btnOpen))
        return '0';
    if (IsChecked(m_btnClose))
        return '1';
    if (IsChecked(m_btnCloseToday))
        return '2';
    return '\0';
}

char CDlgTradeNormal::GetDirection() const
{
    if (IsChecked(m_btnBuy))
        return '0';
    if (IsChecked(m_btnSell))
        return '1';
    return '\0';
}

void CDlgTradeNormal::FillTimeConditionList()
{
    OrderFamily::FillTimeConditionList(m_cmbTimeCondition, m_editPrice, *this);
}

char CDlgTradeNormal::GetTimeCondition(char& timeCode) const
{
    return OrderFamily::ReadTimeCondition(m_cmbTimeCondition, timeCode);
}

void CDlgTradeNormal::OnBtnOrder()
{
    Json::Value order;
    if (!BuildOrder(order, GetDirection()))
        return;
    // Both buttons lie on one place; the order's owner is always the buy button.
    if (!OrderFamily::SendOrder(*this, order, m_btnOrderBuy.GetSafeHwnd()))
        return;
    ResetInputs(order["117"].asString() == "0" ? 1 : 2);
    RefreshPrices();
}

void CDlgTradeNormal::ResetInputs(int mode)
{
    PanelFamily::ForgetPosition(*this);
    const bool fullReset = mode == 0 || mode == 3;
    if (fullReset)
        PanelFamily::ShowDefaultHedge(*this, m_cmbHedge);

    // A reset for a new contract (3) is a full reset that keeps the chosen direction.
    const OrderFamily::ResetParts reset = OrderFamily::PartsToReset(fullReset ? 0 : mode);
    if (reset.prices) {
        m_stcMaxOpen.Clear();
        m_stcClosable.Clear();
        SetChecked(m_btnOpen, true);
        SetChecked(m_btnClose, false);
        SetChecked(m_btnCloseToday, false);
        if (mode == 0) {
            SetChecked(m_btnBuy, true);
            SetChecked(m_btnSell, false);
        }
        ShowOrderButtons();
        if (IsChecked(m_btnBuy))
            m_btnOrderBuy.EnableWindow(TRUE);
        else if (IsChecked(m_btnSell))
            m_btnOrderSell.EnableWindow(TRUE);
        ShowOffsetRadios();
    }

    if (reset.priceMode) {
        PanelFamily::ClearSelection(m_editPrice);
        m_bKeepPrice = false;
        RefreshPrices();
    }

    if (reset.quantity)
        ApplyDefaultVolume();

    FillTimeConditionList();
    QueryMaxOpenVolume(true);
    UpdatePosition();
}
