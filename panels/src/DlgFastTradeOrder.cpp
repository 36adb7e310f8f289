// The fast panel's orders and position actions: 买开 and 卖开 at the price their buttons show,
// 平多 and 平空 with the offset of the chosen row or the configured one, 反手, 全平, 全撤, the
// cloud condition order, lock, request for quote, reset and the openable query.
#include <ZarnPanels/DlgFastTrade.h>

#include <ZarnFrame/CodeTables.h>
#include <ZarnFrame/ContractKey.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnPanels/FamilyControls.h>
#include <ZarnPanels/FamilyHandlers.h>
#include <ZarnPanels/FamilyTradeButtons.h>
#include <ZarnPanels/OrderFamily.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

bool CDlgFastTrade::BuildOrder(Json::Value& order, char direction, char offset)
{
    order = OrderFamily::NewOrder(*this);
    order["112"] = std::string(1, direction);
    order["40"] = m_editPrice.GetSafeHwnd() != nullptr ? m_editPrice.GetCurData() : std::string();
    // The order goes at the price the pressed side's button shows.
    order["129"] = OrderFamily::SentPrice(direction == '0' ? m_btnBuy : m_btnSell);
    const std::string quantityText = m_editVolume.GetSafeHwnd() != nullptr ? m_editVolume.GetText() : std::string();
    const int base = OrderFamily::PercentBase(OrderFamily::PercentRule::OpenableOfDirection, *this, offset, direction,
                                              direction == '0');
    const int quantity = ParseSizeText(quantityText, base);
    order["130"] = IntToText(quantity);
    OrderFamily::SetCommonMembers(order, *this, m_cmbTimeCondition);
    order["117"] = std::string(1, offset);
    order["683"] = "0";
    return !OrderFamily::IsUnknownPercentage(quantityText, quantity);
}

bool CDlgFastTrade::Send(char direction, char offset, HWND owner)
{
    Json::Value order;
    if (!BuildOrder(order, direction, offset))
        return false;
    return InsertOrderWithConfirmProcess(order, owner, 1, OrderFamily::kSendFlags, false) == 0;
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

char CDlgFastTrade::CloseOffset() const
{
    if (!m_jsSelPosition.isNull())
        return PanelFamily::ClosingOffset(m_jsSelPosition);
    Handle<ZRXConfigI> config = GetZRXConfigSvc();
    const int code = config != nullptr ? config->GetDefaultCloseOffset("期货") : '1';
    // A setting that names no offset flag closes as a plain close.
    return code >= '1' && code <= '4' ? static_cast<char>(code) : '1';
}

void CDlgFastTrade::OnBtnCloseLong()
{
    if (Send('1', CloseOffset(), m_btnCloseLong.GetSafeHwnd()))
        ResetInputs(2);
}

void CDlgFastTrade::OnBtnCloseShort()
{
    if (Send('0', CloseOffset(), m_btnCloseShort.GetSafeHwnd()))
        ResetInputs(2);
}

Json::Value CDlgFastTrade::ContractItem() const
{
    Json::Value item = OrderFamily::NewOrder(*this);
    item["119"] = std::string(1, m_cHedgeFlag);
    return item;
}

Json::Value CDlgFastTrade::PositionActionOptions() const
{
    Json::Value options(Json::objectValue);
    if (Handle<ZRXConfigI> config = GetZRXConfigSvc())
        options["40"] = config->GetClosePriceType("期货");
    return options;
}

void CDlgFastTrade::OnBtnReverse()
{
    Json::Value item = ContractItem();
    if (!m_jsSelPosition.isNull() && m_jsSelPosition.isMember("112"))
        item["112"] = m_jsSelPosition["112"];
    else if (m_jsSelPosition.isNull() && (m_nCloseSide == '0' || m_nCloseSide == '1'))
        item["112"] = std::string(1, static_cast<char>(m_nCloseSide));
    Json::Value items(Json::arrayValue);
    items.append(item);
    if (ReversePositionWithConformProcess(items, PositionActionOptions(), 2, m_btnReverse.GetSafeHwnd(),
                                          OrderFamily::kSendFlags) == 0)
        ResetInputs(2);
}

void CDlgFastTrade::OnBtnCloseAll()
{
    Json::Value items(Json::arrayValue);
    items.append(ContractItem());
    if (ClosePositionByAvaliableWithConform(items, PositionActionOptions(), 2, m_btnCloseAll.GetSafeHwnd(),
                                            OrderFamily::kSendFlags))
        ResetInputs(2);
}

void CDlgFastTrade::OnBtnCancelAll()
{
    CancelAllOrderByStockWithConformProcess(ContractItem(), m_btnCancelAll.GetSafeHwnd());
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
