// The three-key panel's orders: the open buttons, the close button with the side and offset it
// closes, the order JSON at the price of the button that sends it, the time-in-force list, and
// the reset of the form after a sent order.
#include <ZarnPanels/DlgTradeThree.h>

#include <KVCtrls/ZRUI.h>
#include <ZarnFrame/CodeTables.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnPanels/FamilyContract.h>
#include <ZarnPanels/FamilyControls.h>
#include <ZarnPanels/FamilyHandlers.h>
#include <ZarnPanels/FamilyTradeButtons.h>
#include <ZarnPanels/OrderFamily.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

constexpr const char* kOpenable = "≤";

} // namespace

bool CDlgTradeThree::BuildOrder(Json::Value& order, char direction, char offset)
{
    order = OrderFamily::NewOrder(*this);
    order["112"] = std::string(1, direction);
    order["40"] = OrderFamily::ShownPriceMode(m_editPrice);
    const CZrTradeButton2& button = direction == '0' ? m_btnBuy : direction == '1' ? m_btnSell : m_btnClose;
    order["129"] = OrderFamily::SentPrice(button);
    // An open's percentage is of what the direction can open, a close's of what the close button
    // can close.
    const int base = offset == '0' ? (direction == '0' ? m_iMaxOpenBuy : m_iMaxOpenSell) : m_btnClose.GetMaxAmount();
    OrderFamily::SetCommonMembers(order, *this, m_cmbTimeCondition);
    order["117"] = std::string(1, offset);
    return OrderFamily::SetQuantityMember(order, m_editVolume, base);
}

void CDlgTradeThree::FillTimeConditionList()
{
    OrderFamily::FillTimeConditionList(m_cmbTimeCondition, m_editPrice, *this);
}

char CDlgTradeThree::GetTimeCondition(char& timeCode) const
{
    return OrderFamily::ReadTimeCondition(m_cmbTimeCondition, timeCode);
}

void CDlgTradeThree::WriteTradeLine() const
{
    if (Handle<LogServiceI> log = GetLogSvc())
        log->WriteTradeLog(10, 1, 0);
}

bool CDlgTradeThree::Send(const Json::Value& order, CZrTradeButton2& button)
{
    return OrderFamily::SendOrder(*this, order, button.GetSafeHwnd());
}

void CDlgTradeThree::OnBtnBuy()
{
    SendOpen('0', m_btnBuy);
}

void CDlgTradeThree::OnBtnSell()
{
    SendOpen('1', m_btnSell);
}

void CDlgTradeThree::SendOpen(char direction, CZrTradeButton2& button)
{
    WriteTradeLine();
    Json::Value order;
    if (BuildOrder(order, direction, '0') && Send(order, button))
        ResetInputs(1);
}

void CDlgTradeThree::OnBtnClose()
{
    WriteTradeLine();
    if (m_jsSelPosition.isNull() && m_iCloseLong > 0 && m_iCloseShort > 0) {
        ZRUI_MsgBox(this, "持仓锁仓中，请双击选择一条持仓记录", "提示", 0, 0x40);
        return;
    }
    const char direction = ClosingDirection();
    if (direction == '\0')
        return; // nothing held: nothing to close
    char offset = '1';
    if (!m_jsSelPosition.isNull()) {
        offset = PanelFamily::ClosingOffset(m_jsSelPosition);
    } else if (Handle<ZRXConfigI> config = GetZRXConfigSvc()) {
        offset = static_cast<char>(config->GetDefaultCloseOffset("期货"));
    }
    // The order goes at the price of the side that closes, which the close button shows as well.
    Json::Value order;
    if (BuildOrder(order, direction, offset) && Send(order, m_btnClose))
        ResetInputs(2);
}

void CDlgTradeThree::OnBtnCloudCondition()
{
    Json::Value order;
    if (BuildOrder(order, '0', '0'))
        PanelFamily::OpenCloudCondition(*this, order);
}

void CDlgTradeThree::ResetInputs(int mode)
{
    PanelFamily::ForgetPosition(*this);
    if (mode == 0)
        PanelFamily::ShowDefaultHedge(*this, m_cmbHedge);

    const OrderFamily::ResetParts reset = OrderFamily::PartsToReset(mode);
    if (reset.prices) {
        for (CZrTradeButton2* button : {&m_btnBuy, &m_btnClose, &m_btnSell}) {
            button->SetMoneyText(OrderFamily::kNoPrice);
            button->SetMaxAmount(-1, kOpenable);
        }
    }

    if (reset.quantity)
        PanelFamily::SetQuantity(m_editVolume, OrderFamily::ConfiguredDefaultVolume(*this, true));

    // A protective price belongs to the mode and contract it was asked for.
    if (reset.priceMode && OrderFamily::ShowDefaultPriceMode(*this, m_editPrice))
        UpdateProtectPriceMode();

    FillTimeConditionList();
    UpdatePosition();
    QueryMaxOpenVolume();
}
