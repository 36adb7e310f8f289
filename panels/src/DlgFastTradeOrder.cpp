// The fast panel's orders and position actions: 买开 and 卖开 at the price their buttons show,
// 平多 and 平空 with the offset of the chosen row or the configured one, 反手, 全平, 全撤, the
// cloud condition order, lock, request for quote, reset and the openable query.
#include <ZarnPanels/DlgFastTrade.h>

#include <ZarnPanels/FamilyHandlers.h>
#include <ZarnPanels/FamilyTradeButtons.h>
#include <ZarnPanels/OrderFamily.h>

using namespace Zarn::Interface;

bool CDlgFastTrade::BuildOrder(Json::Value& order, char direction, char offset)
{
    order = OrderFamily::NewOrder(*this);
    order["112"] = std::string(1, direction);
    order["40"] = OrderFamily::ShownPriceMode(m_editPrice);
    // The order goes at the price the pressed side's button shows.
    order["129"] = OrderFamily::SentPrice(direction == '0' ? m_btnBuy : m_btnSell);
    const int base = OrderFamily::PercentBase(OrderFamily::PercentRule::OpenableOfDirection, *this, offset, direction,
                                              direction == '0');
    OrderFamily::SetCommonMembers(order, *this, m_cmbTimeCondition);
    order["117"] = std::string(1, offset);
    order["683"] = "0";
    return OrderFamily::SetQuantityMember(order, m_editVolume, base);
}

bool CDlgFastTrade::Send(char direction, char offset, HWND owner)
{
    Json::Value order;
    return BuildOrder(order, direction, offset) && OrderFamily::SendOrder(*this, order, owner);
}

void CDlgFastTrade::OnBtnBuy()
{
    if (Send('0', '0', m_btnBuy.GetSafeHwnd()))
        ResetInputs(1);
}

void CDlgFastTrade::OnBtnSell()
{
    // The confirmation stands by the buy button for both sides.
    if (Send('1', '0', m_btnBuy.GetSafeHwnd()))
        ResetInputs(1);
}

void CDlgFastTrade::OnBtnCloseLong()
{
    if (Send('1', OrderFamily::OneClickCloseOffset(*this), m_btnCloseLong.GetSafeHwnd()))
        ResetInputs(2);
}

void CDlgFastTrade::OnBtnCloseShort()
{
    if (Send('0', OrderFamily::OneClickCloseOffset(*this), m_btnCloseShort.GetSafeHwnd()))
        ResetInputs(2);
}

void CDlgFastTrade::OnBtnReverse()
{
    if (OrderFamily::ReversePosition(*this, OrderFamily::ReverseItem(*this, m_nCloseSide), m_btnReverse.GetSafeHwnd()))
        ResetInputs(2);
}

void CDlgFastTrade::OnBtnCloseAll()
{
    if (OrderFamily::CloseAllPositions(*this, OrderFamily::HedgedContractKey(*this), m_btnCloseAll.GetSafeHwnd()))
        ResetInputs(2);
}

void CDlgFastTrade::OnBtnCancelAll()
{
    CancelAllOrderByStockWithConformProcess(OrderFamily::HedgedContractKey(*this), m_btnCancelAll.GetSafeHwnd());
}

void CDlgFastTrade::OnBtnCloudCondition()
{
    // The condition-order editor starts from an opening buy, whatever the form shows.
    Json::Value order;
    BuildOrder(order, '0', '0');
    PanelFamily::OpenCloudCondition(*this, order);
}

void CDlgFastTrade::OnBtnLock()
{
    PanelFamily::ToggleLock(*this, m_btnLock);
}

void CDlgFastTrade::OnBtnRequestQuote()
{
    PanelFamily::RequestForQuote(*this);
}

void CDlgFastTrade::OnBtnReset()
{
    ResetInputs(0);
}

void CDlgFastTrade::OnBtnQueryMaxOpen()
{
    QueryMaxOpenVolume(false);
}
