// The lightning panel's order: the order JSON at the price the pressed button shows, the offset
// from the radios or 自动, the time-in-force list, the send and the reset of the form after it.
#include <ZarnPanels/DlgTradeSpeed.h>

#include <KVCtrls/ZRUI.h>
#include <ZarnFrame/CodeTables.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnPanels/FamilyContract.h>
#include <ZarnPanels/FamilyControls.h>
#include <ZarnPanels/FamilyHandlers.h>
#include <ZarnPanels/FamilyTradeButtons.h>
#include <ZarnPanels/OrderFamily.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;
using PanelFamily::IsChecked;
using PanelFamily::SetChecked;

bool CDlgTradeSpeed::BuildOrder(Json::Value& order, char direction)
{
    order = OrderFamily::NewOrder(*this);
    order["117"] = std::string(1, GetOffsetFlag());
    order["112"] = std::string(1, direction);
    order["40"] = OrderFamily::ShownPriceMode(m_editPrice);
    // The order goes at the price the pressed button shows, and a percentage is of its amount.
    const CZrTradeButton2& button = direction == '0' ? m_btnBuy : m_btnSell;
    order["129"] = OrderFamily::SentPrice(button);
    OrderFamily::SetCommonMembers(order, *this, m_cmbTimeCondition);
    return OrderFamily::SetQuantityMember(order, m_editVolume, button.GetMaxAmount());
}

char CDlgTradeSpeed::GetOffsetFlag()
{
    if (IsAuto())
        return '3';
    // The first checked radio wins; the others are cleared so the form shows what is sent.
    struct Choice {
        CZrButton2* radio;
        char code;
    };
    const Choice choices[] = {{&m_btnOpen, '0'}, {&m_btnClose, '1'}, {&m_btnCloseToday, '2'}};
    for (const Choice& choice : choices) {
        if (!IsChecked(*choice.radio))
            continue;
        for (const Choice& other : choices)
            if (other.radio != choice.radio)
                SetChecked(*other.radio, false);
        return choice.code;
    }
    return '0';
}

void CDlgTradeSpeed::FillTimeConditionList()
{
    OrderFamily::FillTimeConditionList(m_cmbTimeCondition, m_editPrice, *this);
}

char CDlgTradeSpeed::GetTimeCondition(char& timeCode) const
{
    return OrderFamily::ReadTimeCondition(m_cmbTimeCondition, timeCode);
}

void CDlgTradeSpeed::OnBtnBuy()
{
    SendFrom('0', m_btnBuy);
}

void CDlgTradeSpeed::OnBtnSell()
{
    SendFrom('1', m_btnSell);
}

void CDlgTradeSpeed::SendFrom(char direction, CZrTradeButton2& button)
{
    Json::Value order;
    if (!BuildOrder(order, direction))
        return;
    if (!OrderFamily::SendOrder(*this, order, button.GetSafeHwnd()))
        return;
    ResetInputs(GetOffsetFlag() == '0' ? 1 : 2);
}

void CDlgTradeSpeed::OnBtnCloudCondition()
{
    Json::Value order;
    if (!BuildOrder(order, '0'))
        return;
    // The condition-order editor knows no automatic offset: it gets an open.
    const std::string offset = order["117"].isString() ? order["117"].asString() : std::string("0");
    if (offset.starts_with('3'))
        order["117"] = "0";
    PanelFamily::OpenCloudCondition(*this, order);
}

void CDlgTradeSpeed::ResetInputs(int mode)
{
    PanelFamily::ForgetPosition(*this);
    if (mode == 0)
        PanelFamily::ShowDefaultHedge(*this, m_cmbHedge);

    const OrderFamily::ResetParts reset = OrderFamily::PartsToReset(mode);
    if (reset.prices) {
        m_btnBuy.SetMoneyText(OrderFamily::kNoPrice);
        m_btnSell.SetMoneyText(OrderFamily::kNoPrice);
        EnableTradeButtons(true, true);
        ShowOffsetRadios();
        if (!IsAuto()) {
            SetChecked(m_btnOpen, true);
            SetChecked(m_btnClose, false);
            SetChecked(m_btnCloseToday, false);
        }
    }

    UpdatePosition();

    if (reset.quantity) {
        // 自动 may open: the open default is asked for, yet without 开仓 the close rule applies.
        const int configured = OrderFamily::ConfiguredDefaultVolume(*this, IsChecked(m_btnOpen) || IsAuto());
        PanelFamily::SetQuantity(m_editVolume,
                                 OrderFamily::QuantityOrLargerClosable(*this, configured, IsChecked(m_btnOpen),
                                                                       IsChecked(m_btnCloseToday)));
    }

    if (reset.priceMode && OrderFamily::ShowDefaultPriceMode(*this, m_editPrice)) {
        // A protective price belongs to the mode and contract it was asked for, and the buttons
        // show the price they send from now on, not from the next tick.
        UpdateProtectPriceMode();
        RefreshPrices();
    }

    FillTimeConditionList();
    QueryMaxOpenVolume(true);
}
