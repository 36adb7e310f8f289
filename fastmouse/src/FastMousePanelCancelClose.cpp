// Ladder cancels and closes: clicks on the own-order and position columns, at one price or for a
// whole side.
#include <ZarnFastMouse/FastMousePanelDlg.h>

#include <string>

#include <KVCtrls/ZRUI.h>
#include <ZarnFrame/CodeTables.h>
#include <ZarnFrame/FieldIds.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/Log.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

constexpr int kCancelFlags = 0x10011;
constexpr int kCloseFlags = 0x10111;
// Tested as a bit of the cancel call's result, so it is found even when other bits are set beside
// it.
constexpr int kSomeNotCancellable = 4;
constexpr int kAnswerYes = 6;

constexpr const char* kOperationModule = "快鼠下单";

} // namespace

// Without a log service the entry is dropped silently and the caller's action goes on.
void CFastMousePanelDlg::LogOperation(const std::string& action, const std::string& detail) const
{
    if (Handle<LogServiceI> log = GetLogSvc())
        log->WriteOperationLog(m_jsAccount, 40, 14, kOperationModule, action, detail);
}

void CFastMousePanelDlg::OnSumBuyHang(FastMouseGridTotals*)
{
    WriteLog(14, m_jsAccount, "CFastMousePanelDlg::OnSumBuyHang", "", "快鼠下单板");
    CancelSideHang('0');
}

void CFastMousePanelDlg::OnSumSellHang(FastMouseGridTotals*)
{
    WriteLog(14, m_jsAccount, "CFastMousePanelDlg::OnSumSellHang", "", "快鼠下单板");
    CancelSideHang('1');
}

// The row's pending flag is checked before any query, so a click on a cell without own orders ends
// here, with no question asked.
void CFastMousePanelDlg::OnRowBuyHang(FastMouseGridRow* row)
{
    if (row != nullptr && row->flags[kRowBuyPending])
        CancelHangAtPrice('0', row);
}

void CFastMousePanelDlg::OnRowSellHang(FastMouseGridRow* row)
{
    if (row != nullptr && row->flags[kRowSellPending])
        CancelHangAtPrice('1', row);
}

void CFastMousePanelDlg::OnSumBuyPosition(FastMouseGridTotals*)
{
    CloseSidePosition('0');
}

void CFastMousePanelDlg::OnSumSellPosition(FastMouseGridTotals*)
{
    CloseSidePosition('1');
}

void CFastMousePanelDlg::OnRowBuyPosition(FastMouseGridRow* row)
{
    if (row != nullptr && row->flags[kRowLongPosition])
        ClosePositionAtPrice('0', row);
}

void CFastMousePanelDlg::OnRowSellPosition(FastMouseGridRow* row)
{
    if (row != nullptr && row->flags[kRowShortPosition])
        ClosePositionAtPrice('1', row);
}

// A null value stands for no connection, no valid contract or no contract key alike, which is why
// callers test isArray() before they look at the content.
Json::Value CFastMousePanelDlg::SideCancellableOrders(char side)
{
    if (!IsTradeConnected(GetSafeHwnd()) || !m_bContractValid)
        return Json::Value();
    const Json::Value filter = SideFilter(side);
    return filter.isNull() ? Json::Value() : CancellableOrders(filter);
}

// Without a config service the answer is false, so the user is still asked.
bool CFastMousePanelDlg::CancelNeedsNoQuestion()
{
    Handle<ZRXConfigI> config = GetZRXConfigSvc();
    return config != nullptr && config->GetAccountFlag(m_jsAccount, "撤单无需确认");
}

void CFastMousePanelDlg::CancelSelected(const Json::Value& orders)
{
    if ((CancelOrderByFilterWithConformProcess(orders, GetSafeHwnd(), kCancelFlags) & kSomeNotCancellable) != 0)
        ZRUI_MsgBox(GetSafeHwnd(), "部分委托撤单失败，委托处于不可撤状态。", "提示", 0, ZRUI_MB_OK);
}

void CFastMousePanelDlg::CancelSideHang(char side)
{
    // The list is taken before the question and the same list is cancelled afterwards; an order
    // placed while the box is open is not in it.
    const Json::Value orders = SideCancellableOrders(side);
    if (!orders.isArray() || orders.empty())
        return;
    if (!CancelNeedsNoQuestion()) {
        const std::string question = FormatText("是否撤销当前合约所有%s（%s）可撤委托？", DirectionText(side).c_str(),
                                                HedgeFlagText(m_cHedgeFlag).c_str());
        if (ZRUI_MsgBox(GetSafeHwnd(), question, "提示", 0, ZRUI_MB_YESNO) != kAnswerYes)
            return;
    }
    CancelSelected(orders);
}

// Narrows the side's cancellable orders to those the clicked row shows, and ends without a
// question if none is left.
void CFastMousePanelDlg::CancelHangAtPrice(char side, FastMouseGridRow* row)
{
    const Json::Value orders = SideCancellableOrders(side);
    if (row == nullptr || !orders.isArray() || orders.empty())
        return;
    Json::Value selected(Json::arrayValue);
    // The price is matched through the grid's own placing of prices on rows, not by equality, so
    // what is cancelled agrees with what the row displays.
    for (const Json::Value& order : orders)
        if (JsonGetString(order, FID_DIRECTION, "") == std::string(1, side) && ShownOnRow(order, FID_PRICE, *row))
            selected.append(order);
    if (selected.empty())
        return;
    if (!CancelNeedsNoQuestion() &&
        ZRUI_MsgBox(GetSafeHwnd(), "是否确认撤销选中的委托？", "提示", 0, ZRUI_MB_YESNO_TOPMOST) != kAnswerYes)
        return;
    CancelSelected(selected);
}

// Without a config service the result is an empty object, not null, and names no price type.
Json::Value CFastMousePanelDlg::CloseOptions()
{
    Json::Value options(Json::objectValue);
    if (Handle<ZRXConfigI> config = GetZRXConfigSvc())
        options[FID_PRICE_TYPE] = config->GetClosePriceType("期货");
    return options;
}

void CFastMousePanelDlg::CloseSidePosition(char side)
{
    const Json::Value filter = SideFilter(side);
    if (!m_bContractValid || filter.isNull())
        return;
    // The positions only show that there is something to close; their records are not passed on.
    const Json::Value positions = SidePositions(filter);
    if (!positions.isArray() || positions.empty())
        return;
    // One item, the filter itself, covers the whole side: contract, direction and hedge flag, with
    // no position date.
    Json::Value items(Json::arrayValue);
    items.append(filter);
    const Json::Value options = CloseOptions();
    // Logged before the close call, so the entry exists even if that call returns false and the
    // inputs stay as they are.
    LogOperation("快鼠单向持仓平仓", JsonToCompactText(filter));
    if (ClosePositionByAvaliableWithConform(items, options, 2, GetSafeHwnd(), kCloseFlags))
        ResetInputs(2);
}

// Unlike the whole-side close, this sends one item per position shown on the row: two matching
// positions out of five give two items.
void CFastMousePanelDlg::ClosePositionAtPrice(char side, FastMouseGridRow* row)
{
    const Json::Value filter = SideFilter(side);
    if (row == nullptr || !m_bContractValid || filter.isNull())
        return;
    const Json::Value positions = SidePositions(filter);
    if (!positions.isArray() || positions.empty())
        return;
    Json::Value items(Json::arrayValue);
    for (const Json::Value& position : positions)
        if (ShownOnRow(position, FID_POSITION_PRICE, *row)) {
            // A fresh copy of the filter for each position keeps one position's date out of the
            // next item. The date is all that is added; the row's price only selects.
            Json::Value item = filter;
            item[FID_POSITION_DATE] = JsonGetString(position, FID_POSITION_DATE, "");
            items.append(item);
        }
    // Reachable although the click handler saw the row's position flag, because the positions are
    // queried anew here and may no longer match the row.
    if (items.empty()) {
        ZRUI_MsgBox(GetSafeHwnd(), "没有符合条件的持仓，平仓操作终止。", "提示", 0, ZRUI_MB_OK);
        LogOperation("快鼠单向价格平仓：没有符合条件的持仓，平仓操作终止。", "");
        return;
    }
    const Json::Value options = CloseOptions();
    // The entry holds the side's filter, not the dates or the number of items selected.
    LogOperation("快鼠单向价格平仓", JsonToCompactText(filter));
    if (ClosePositionByAvaliableWithConform(items, options, 2, GetSafeHwnd(), kCloseFlags))
        ResetInputs(2);
}
