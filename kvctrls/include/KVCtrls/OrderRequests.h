#pragma once
// The orders the order control sends for a close, a reverse and a lock, built from the
// engine's position rows, and the lines of the confirmation that lists them.
//
//     Json::Value orders = KVCtrls::CloseOrders(positions, {"40": "1"});  // one per closable row
//     for (const std::string& line : KVCtrls::ConfirmLines(orders)) ...
#include <string>
#include <vector>

#include <json/value.h>

namespace KVCtrls {

// True when the position row matches the filter item: same "54" and "63", and the same "119",
// "112" and "742" (position date) where the item has them.
bool PositionMatches(const Json::Value& row, const Json::Value& item);

// One closing order per row with a closable quantity ("137" > 0): the other direction, offset
// from the row's position date ("2" today, else "1"), the whole closable quantity, the row's
// hedge flag and the price type of options "40" (default "1", the counterparty price).
Json::Value CloseOrders(const Json::Value& rows, const Json::Value& options);

// The close orders followed by one opening order per closed row, same side as the close and
// the same quantity, so the position ends on the other side.
Json::Value ReverseOrders(const Json::Value& rows, const Json::Value& options);

// One opening order per side held: the other direction for the held quantity ("135").
Json::Value LockOrders(const Json::Value& rows, const Json::Value& options);

// "买入 开仓 IF2312 3手 价格 3520.2 投机" and the like, one line per order.
std::vector<std::string> ConfirmLines(const Json::Value& orders);
// A working order as a line of a cancellation list: "撤单 IF2312 买入 开仓 3手 @3520.2".
std::string CancelLine(const Json::Value& order);

} // namespace KVCtrls
