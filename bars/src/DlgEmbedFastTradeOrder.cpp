// The embedded fast pad's orders and inputs: 买开 and 卖开 at the price their buttons show, 平多
// and 平空 with the chosen row's offset or the configured one, 反手, 全平 and 全撤, the prices on
// the buttons, the resets, the openable query, and the pad following its quote window's
// contract, pushed prices and the user settings.
#include <ZarnBars/DlgEmbedFastTrade.h>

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

// Turns clicks on the pad's buttons into orders and brings the inputs back to a known state
// afterwards. Most order clicks go through Send, where BuildOrder fills the JSON order and
// OrderFamily::SendOrder gets it if the quantity could be set; the inputs are reset after a
// successful send, so a refused order leaves them as they were. The prices on the buy and sell
// buttons are more than display, since BuildOrder takes the order price from them, so a change of
// the price box has to be followed by RefreshPrices. The chosen row, m_nCloseSide and m_cHedgeFlag
// are shared by the handlers and dropped together in ResetInputs.
bool CDlgEmbedFastTrade::BuildOrder(Json::Value& order, char direction, char offset)
{
    order = OrderFamily::NewOrder(*this);
    order["112"] = std::string(1, direction);
    const std::string mode = OrderFamily::ShownPriceMode(m_editPrice);
    order["40"] = mode;
    // The button's price is used when this call returns false. The button follows the direction
    // and not the offset: closing a long sells with direction '1', so its price comes from
    // m_btnSell.
    if (!OrderFamily::SetBookPriceOfMarketMode(order, *this, mode, direction))
        order["129"] = OrderFamily::SentPrice(direction == '0' ? m_btnBuy : m_btnSell);
    const int base = OrderFamily::PercentBase(OrderFamily::PercentRule::OpenableOfDirection, *this, offset, direction,
                                              direction == '0');
    OrderFamily::SetCommonMembers(order, *this, m_cmbTimeCondition);
    order["117"] = std::string(1, offset);
    // False leaves a partly filled order behind, which the caller must not send.
    return OrderFamily::SetQuantityMember(order, m_editVolume, base);
}

// Direction '0' buys and '1' sells; offset '0' opens. A false result covers both an order that
// could not be built and one that SendOrder did not send, and the handlers treat the two alike.
bool CDlgEmbedFastTrade::Send(char direction, char offset, HWND owner)
{
    Json::Value order;
    return BuildOrder(order, direction, offset) && OrderFamily::SendOrder(*this, order, owner);
}

void CDlgEmbedFastTrade::OnBtnBuy()
{
    if (Send('0', '0', m_btnBuy.GetSafeHwnd()))
        ResetInputs(1);
}

void CDlgEmbedFastTrade::OnBtnSell()
{
    // The confirmation stands by the buy button for both sides.
    if (Send('1', '0', m_btnBuy.GetSafeHwnd()))
        ResetInputs(1);
}

void CDlgEmbedFastTrade::OnBtnCloseLong()
{
    // A long is closed by selling, hence direction '1'. The reset has to come after the send,
    // because it drops the chosen row and side.
    if (Send('1', OrderFamily::OneClickCloseOffset(*this), m_btnCloseLong.GetSafeHwnd()))
        ResetInputs(2);
}

void CDlgEmbedFastTrade::OnBtnCloseShort()
{
    // A short is closed by buying, so this order carries direction '0' and the price of the buy
    // button.
    if (Send('0', OrderFamily::OneClickCloseOffset(*this), m_btnCloseShort.GetSafeHwnd()))
        ResetInputs(2);
}

void CDlgEmbedFastTrade::OnBtnReverse()
{
    // ReverseItem needs m_nCloseSide as the user left it, and ResetInputs puts it back to -1.
    if (OrderFamily::ReversePosition(*this, OrderFamily::ReverseItem(*this, m_nCloseSide), m_btnReverse.GetSafeHwnd()))
        ResetInputs(2);
}

void CDlgEmbedFastTrade::OnBtnCloseAll()
{
    if (OrderFamily::CloseAllPositions(*this, OrderFamily::HedgedContractKey(*this), m_btnCloseAll.GetSafeHwnd()))
        ResetInputs(2);
}

void CDlgEmbedFastTrade::OnBtnCancelAll()
{
    // Nothing is reset here; UpdateCancelItems refreshes the prices and the position when
    // cancelled items are reported.
    CancelAllOrderByStockWithConformProcess(OrderFamily::HedgedContractKey(*this), m_btnCancelAll.GetSafeHwnd());
}

// Clears first and fills in later, so an early return leaves the buttons without a price instead
// of with one of an earlier contract.
void CDlgEmbedFastTrade::RefreshPrices()
{
    m_btnBuy.SetMoneyText(OrderFamily::kNoPrice);
    m_btnSell.SetMoneyText(OrderFamily::kNoPrice);
    if (m_editPrice.GetSafeHwnd() == nullptr)
        return;
    // DBL_MAX stands for no price on a side of the box. It is set before the contract is tested,
    // so a pad without a contract loses the old prices too.
    m_editPrice.SetBuyPrice(DBL_MAX);
    m_editPrice.SetSellPrice(DBL_MAX);
    if (m_stkCur.MarketID < 0)
        return;
    // The pad has no protective box: the price box stands in for it and is never read as one.
    const OrderFamily::SidePrices prices = OrderFamily::ButtonPrices(*this, m_editPrice, m_editPrice, false);
    m_btnBuy.SetMoneyText(prices.buy);
    m_btnSell.SetMoneyText(prices.sell);

    // The side that closes is given last, so the box steps from the price that closes.
    OrderFamily::StepFromClosingSide(*this, m_editPrice, prices);
}

// The mode decides through PartsToReset whether prices, quantity and price mode go back; the
// chosen row, hedge flag and close side are dropped in all modes. The callers pass 1 after an
// opening order, 2 after a close or a reverse, and 0 for a new contract, changed settings or a
// closing fill.
void CDlgEmbedFastTrade::ResetInputs(int mode)
{
    PanelFamily::ForgetPosition(*this);
    m_cHedgeFlag = m_cDefaultHedgeFlag;
    m_nCloseSide = -1;
    const OrderFamily::ResetParts reset = OrderFamily::PartsToReset(mode);
    if (reset.prices) {
        m_btnBuy.SetMoneyText(OrderFamily::kNoPrice);
        m_btnSell.SetMoneyText(OrderFamily::kNoPrice);
    }
    if (reset.quantity)
        PanelFamily::SetQuantity(m_editVolume, OrderFamily::DefaultOpenQuantity(*this));
    if (reset.priceMode)
        OrderFamily::ShowDefaultPriceMode(*this, m_editPrice);
    // Comes after the price mode, because the list is filled with the price box as input.
    FillTimeConditionList();
    // With the controls bound this ends in RefreshPrices, which replaces the cleared button
    // prices. The row is already forgotten by now, so the open buttons are not blocked by it.
    UpdatePosition();
    QueryMaxOpenVolume(true);
}

// With resetLabels the old quantities give way to dashes before the query, so they do not stand
// beside a new contract. UpdatePosition passes false and leaves the labels as they are.
void CDlgEmbedFastTrade::QueryMaxOpenVolume(bool resetLabels)
{
    if (resetLabels) {
        SetLabel(m_stcOpenBuy, "买开 --");
        SetLabel(m_stcOpenSell, "卖开 --");
    }
    OrderFamily::QueryMaxOpenAt(*this, m_editPrice);
}

void CDlgEmbedFastTrade::InitPriceEdit()
{
    if (m_editPrice.GetSafeHwnd() == nullptr)
        return;
    OrderFamily::InitBarPriceBox(*this, m_editPrice, this);
}

void CDlgEmbedFastTrade::FillTimeConditionList()
{
    OrderFamily::FillTimeConditionList(m_cmbTimeCondition, m_editPrice, *this);
}

char CDlgEmbedFastTrade::GetTimeCondition(char& timeCode) const
{
    return OrderFamily::ReadTimeCondition(m_cmbTimeCondition, timeCode);
}

// Works in two stages: a change of contract resets the pad, then a double-clicked row of the
// current contract is taken over. False means the pad declined to follow; in the other cases the
// result is true, even if the base reported no change.
bool CDlgEmbedFastTrade::OnChangeStock(const Zarn::STKPTR& record, const Json::Value& options, bool keepText)
{
    const bool listClick = JsonGetBool(options, "ListDblClicked", false);
    const bool fromMarket = JsonGetBool(options, "ActivityFromMarket", false);
    const bool sameContract = PanelFamily::SameRecord(record, m_stkCur);
    // An invalid contract skips the follow test and reaches the base from any source. Otherwise a
    // double-click on another contract without ActivityFromMarket gives follow = false and the pad
    // stays, while a change of account without a list click passes.
    if (!JsonGetBool(options, "InvalidStk", false)) {
        // The pad trades its quote window's contract: a pick elsewhere does not move it.
        const bool follow = listClick ? (sameContract || fromMarket)
                                      : (fromMarket || JsonGetBool(options, "AccountChanged", false));
        if (!follow)
            return false;
    }

    // The price box is prepared before ResetInputs writes the default mode into it. The rates are
    // queried after the reset has settled the hedge flag they depend on.
    if (CZrDlgOrderPanelBase::OnChangeStock(record, options, keepText)) {
        InitPriceEdit();
        ResetInputs(0);
        QueryMarginRate();
        QueryCommissionRate();
    }

    const Json::Value row = JsonGetValue(options, "RowData", Json::Value());
    // A row of no known side cannot say which button closes it or what 反手 reverses.
    if (PanelFamily::SameRecord(record, m_stkCur) && !m_jsContract.isNull() && listClick &&
        (row.isNull() || PanelFamily::ClosingDirection(row))) {
        // The row is adopted before UpdatePosition, which then treats the other side as flat or
        // drops the row if its side has nothing to close.
        PanelFamily::AdoptRow(*this, row);
        UpdatePosition();
        const int closable = PanelFamily::RowInt(row, "137");
        if (m_editVolume.GetSafeHwnd() != nullptr && m_editVolume.GetValue() != closable)
            m_editVolume.SetValue(closable);
        Handle<ZRXConfigI> config = GetZRXConfigSvc();
        const std::string text = PriceModeText(config != nullptr ? config->GetListClickPriceType("期货") : "");
        if (m_editPrice.GetSafeHwnd() != nullptr && m_editPrice.GetText() != text) {
            m_editPrice.SetWindowText(text.c_str());
            // A hidden pad must not pull the keyboard focus away from the window in use.
            if (IsWindowVisible()) {
                ::SetFocus(m_editPrice.GetEditWnd());
                m_editPrice.SetSel(0, -1, FALSE);
            }
        }
        // The buttons show the list-click price they send from now on, not from the next tick.
        RefreshPrices();
    }
    ShowInfoLine();
    ShowCommissionText();
    return true;
}

void CDlgEmbedFastTrade::SyncPrice(const Json::Value& params)
{
    if (!PanelFamily::SameRecord(PanelFamily::PushedRecord(params), m_stkCur) || m_stkCur.MarketID < 0 ||
        m_editPrice.GetSafeHwnd() == nullptr)
        return;
    const int orderPrice = JsonGetInt(params, "OrderPrice", 0);
    std::string text = PriceModeText(m_strDefPriceMode);
    // An absent or zero OrderPrice leaves the default price mode in the box. Otherwise, units of
    // 35125 with a scale of 10 and one decimal become 3512.5. A scale of 0 also keeps the mode
    // text and avoids the division.
    if (orderPrice != 0) {
        Handle<AdvanceDataSvcI> advance = GetAdvanceDataSvc();
        const int units = advance != nullptr ? advance->ResolvePrice(orderPrice, 0) : orderPrice;
        if (m_iPriceScale != 0)
            text = DoubleToText(static_cast<double>(units) / m_iPriceScale, m_iDeci);
    }
    m_editPrice.SetWindowText(text.c_str());
    RefreshPrices();
    FillTimeConditionList();
}

void CDlgEmbedFastTrade::OnUserCfgChanged()
{
    // The base call may change the hedge flag, so the old one is kept to see whether the rates
    // have to be queried again.
    const char hedge = m_cHedgeFlag;
    CZrDlgOrderPanelBase::OnUserCfgChanged();
    if (m_cHedgeFlag != hedge) {
        QueryMarginRate();
        ShowInfoLine();
        QueryCommissionRate();
        ShowCommissionText();
    }
    Handle<ZRXConfigI> config = GetZRXConfigSvc();
    if (config != nullptr && m_editPrice.GetSafeHwnd() != nullptr)
        m_editPrice.SetWorkMode(config->GetPriceEditWorkMode());
    ResetInputs(0);
}

bool CDlgEmbedFastTrade::UpdateTradeItems(HWND hwnd, const Json::Value& data, const Json::Value& extra,
                                          const Json::Value& trade, bool flag)
{
    const bool taken = CZrDlgOrderPanelBase::UpdateTradeItems(hwnd, data, extra, trade, flag);
    const std::string offset = JsonGetString(trade, "117", "");
    // A closing fill brings the pad back to its defaults. An opening fill, offset '0', or a trade
    // without an offset leaves what the user is entering.
    if (taken && !offset.empty() && offset[0] != '0') {
        ResetInputs(0);
        ShowInfoLine();
    }
    return taken;
}

bool CDlgEmbedFastTrade::UpdateCancelItems(HWND hwnd, const Json::Value& data, const Json::Value& extra,
                                           const Json::Value& items, bool flag)
{
    CZrDlgOrderPanelBase::UpdateCancelItems(hwnd, data, extra, items, flag);
    RefreshPrices();
    UpdatePosition();
    ShowInfoLine();
    return true;
}

// An order placed from the position list on this contract's row gets the same reset as a close on
// the pad itself.
void CDlgEmbedFastTrade::PositionListOrdered(const Json::Value& row)
{
    if (PanelFamily::IsOwnContractRow(*this, row))
        ResetInputs(2);
}
