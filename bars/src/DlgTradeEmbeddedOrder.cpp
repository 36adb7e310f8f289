// The embedded panel's orders: buy and sell whose offset 自动, a chosen row or a chosen close side
// decides, the close side a double-click on a count chooses, 全平, 反手 and 全撤, the reset of the
// form and the pushes that reset it.
#include <ZarnBars/DlgTradeEmbedded.h>

#include <ZarnFrame/CodeTables.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnPanels/FamilyControls.h>
#include <ZarnPanels/FamilyHandlers.h>
#include <ZarnPanels/FamilyTradeButtons.h>
#include <ZarnPanels/OrderFamily.h>

using namespace Zarn::Interface;

bool CDlgTradeEmbedded::BuildOrder(Json::Value& order, char direction)
{
    order = OrderFamily::NewOrder(*this);
    if (PanelFamily::IsChecked(m_btnAuto)) {
        order["117"] = "3";
    } else if (!m_jsSelPosition.isNull() || m_iCloseSide == '0' || m_iCloseSide == '1') {
        // The row's own offset, else the configured close offset for a chosen side.
        order["117"] = std::string(1, OrderFamily::OneClickCloseOffset(*this));
    } else {
        order["117"] = "0";
    }
    order["112"] = std::string(1, direction);
    const std::string mode = OrderFamily::ShownPriceMode(m_editPrice);
    order["40"] = mode;

    if (!OrderFamily::SetBookPriceOfMarketMode(order, *this, mode, direction))
        order["129"] = OrderFamily::SentPrice(direction == '0' ? m_btnBuy : m_btnSell);

    // A close takes its "N%" from the openable quantity of the direction too.
    const int base = OrderFamily::PercentBase(OrderFamily::PercentRule::OpenableOfDirection, *this, '0', direction,
                                              direction == '0');
    OrderFamily::SetCommonMembers(order, *this, m_cmbTimeCondition);
    return OrderFamily::SetQuantityMember(order, m_editVolume, base);
}

void CDlgTradeEmbedded::Send(char direction, CWnd& button)
{
    Json::Value order;
    if (!BuildOrder(order, direction))
        return;
    // A failed submission leaves quantity, price and selection in place, so the user can try
    // again.
    if (OrderFamily::SendOrder(*this, order, button.GetSafeHwnd()))
        ResetInputs(1);
}

void CDlgTradeEmbedded::OnBtnBuy()
{
    Send('0', m_btnBuy);
}

void CDlgTradeEmbedded::OnBtnSell()
{
    Send('1', m_btnSell);
}

void CDlgTradeEmbedded::OnBtnAutoOpenClose()
{
    // Unticking starts a manual order afresh: the row is dropped and the default quantity set,
    // with 1 used when the default is 0. Ticking only refreshes the display.
    if (!PanelFamily::IsChecked(m_btnAuto)) {
        PanelFamily::ForgetPosition(*this);
        const int volume = OrderFamily::DefaultOpenQuantity(*this);
        PanelFamily::SetQuantity(m_editVolume, volume != 0 ? volume : 1);
    }
    UpdatePosition();
}

void CDlgTradeEmbedded::OnBuyMaxOpenClicked()
{
    PanelFamily::TakeOpenable(*this, m_iCloseSide, m_editVolume, m_iMaxOpenBuy);
}

void CDlgTradeEmbedded::OnSellMaxOpenClicked()
{
    PanelFamily::TakeOpenable(*this, m_iCloseSide, m_editVolume, m_iMaxOpenSell);
}

// The side names the position to close, not the order's direction. Double-clicking a short count
// of 4 passes '1' and 4, which leaves only the buy button enabled of the two. A refused choice
// changes no button.
void CDlgTradeEmbedded::ChooseCloseSide(char side, int closable)
{
    if (!PanelFamily::ChooseSide(*this, m_iCloseSide, side, closable, m_editVolume))
        return;
    // Buying closes the short side, selling the long one.
    Enable(m_btnBuy, side == '1');
    Enable(m_btnSell, side == '0');
    ShowTradeTitles(true);
    Enable(m_btnReverse, true);
}

void CDlgTradeEmbedded::OnShortClosableClicked()
{
    ChooseCloseSide('1', m_iCloseShort);
}

void CDlgTradeEmbedded::OnLongClosableClicked()
{
    ChooseCloseSide('0', m_iCloseLong);
}

void CDlgTradeEmbedded::ShowTradeTitles(bool closing)
{
    // With the automatic offset on, the order does not use the chosen side, so the titles stay
    // plain buy and sell even when closing is true.
    const bool byHand = closing && !PanelFamily::IsChecked(m_btnAuto);
    m_btnBuy.SetImageText(byHand ? "平空" : "买入");
    m_btnSell.SetImageText(byHand ? "平多" : "卖出");
    m_btnBuy.Invalidate();
    m_btnSell.Invalidate();
}

// The row, hedge flag and close side are reset in every mode; the mode only decides whether
// quantity, price mode and prices follow. Those three come first, so that the query and refresh
// below work with the default state.
void CDlgTradeEmbedded::ResetInputs(int mode)
{
    PanelFamily::ForgetPosition(*this);
    m_cHedgeFlag = m_cDefaultHedgeFlag;
    m_iCloseSide = -1;
    const OrderFamily::ResetParts reset = OrderFamily::PartsToReset(mode);
    if (reset.quantity)
        PanelFamily::SetQuantity(m_editVolume, OrderFamily::DefaultOpenQuantity(*this));
    if (reset.priceMode)
        OrderFamily::ShowDefaultPriceMode(*this, m_editPrice);
    if (reset.prices) {
        QueryMaxOpenVolume(true);
        UpdatePosition();
    }
    // Comes last because the list depends on the price box, which may just have returned to its
    // default mode.
    FillTimeConditionList();
}

void CDlgTradeEmbedded::OnBtnReset()
{
    ResetInputs(0);
}

void CDlgTradeEmbedded::OnBtnCloseAll()
{
    if (OrderFamily::CloseAllPositions(*this, OrderFamily::HedgedContractKey(*this), m_btnCloseAll.GetSafeHwnd()))
        ResetInputs(2);
}

void CDlgTradeEmbedded::OnBtnReverse()
{
    // The side to reverse comes from the selected row first, then from the chosen close side; with
    // neither, the key goes out without a side from this form.
    Json::Value item = OrderFamily::HedgedContractKey(*this);
    if (!m_jsSelPosition.isNull())
        item["112"] = m_jsSelPosition["112"];
    else if (m_iCloseSide == '0' || m_iCloseSide == '1')
        item["112"] = std::string(1, static_cast<char>(m_iCloseSide));
    if (OrderFamily::ReversePosition(*this, item, m_btnReverse.GetSafeHwnd()))
        ResetInputs(2);
}

void CDlgTradeEmbedded::OnBtnCancelAll()
{
    // The form keeps its inputs here; UpdateCancelItems later refreshes prices and button states.
    CancelAllOrderByStockWithConformProcess(OrderFamily::HedgedContractKey(*this), m_btnCancelAll.GetSafeHwnd());
}

bool CDlgTradeEmbedded::UpdateCancelItems(HWND hwnd, const Json::Value& data, const Json::Value& extra,
                                          const Json::Value& items, bool flag)
{
    // The base result is not used: prices and positions are refreshed and true is returned for
    // every update.
    CZrDlgOrderPanelBase::UpdateCancelItems(hwnd, data, extra, items, flag);
    RefreshPrices();
    UpdatePosition();
    return true;
}

bool CDlgTradeEmbedded::UpdateTradeItems(HWND hwnd, const Json::Value& data, const Json::Value& extra,
                                         const Json::Value& trade, bool flag)
{
    // The base class sees each fill first and decides whether it belongs to this panel; its answer
    // is also the return value, whether or not the form is reset.
    const bool mine = CZrDlgOrderPanelBase::UpdateTradeItems(hwnd, data, extra, trade, flag);
    // A closing fill returns the form to its defaults.
    if (mine && PanelFamily::IsClosingFill(trade))
        ResetInputs(0);
    return mine;
}

void CDlgTradeEmbedded::PositionListOrdered(const Json::Value& row)
{
    // Rows of other contracts are ignored, so an order made from them does not wipe what the user
    // has typed here.
    if (PanelFamily::IsOwnContractRow(*this, row))
        ResetInputs(2);
}

void CDlgTradeEmbedded::FillTimeConditionList()
{
    OrderFamily::FillTimeConditionList(m_cmbTimeCondition, m_editPrice, *this);
}

char CDlgTradeEmbedded::GetTimeCondition(char& timeCode) const
{
    // Both the return value and timeCode are filled from the list's current state, so the list
    // must be refilled whenever the price mode changes.
    return OrderFamily::ReadTimeCondition(m_cmbTimeCondition, timeCode);
}
