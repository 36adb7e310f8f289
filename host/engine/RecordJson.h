#pragma once
// The boundary's JSON records of the engine's orders, trades, positions and funds. Keys are
// the decimal field identifiers the add-in reads; values are texts.
#include <json/value.h>

#include "TradingAccount.h"
#include "TradingTypes.h"

namespace Zarn::Host {

// {"54","63","65" order reference,"112","117","119","40","129","130","113","157" status text,
//  "159" time,"160" date,"41","42","OrderID","OrderStatus","EAccountID"}
Json::Value OrderRecord(const Order& order, const Json::Value& eaccountId);
// {"54","63","65","112","117","119","129","130","159","160","TradeID","Commission","CloseProfit"}
Json::Value TradeRecord(const Trade& trade, const Json::Value& eaccountId);
// Position rows of one position: where the exchange tells today from earlier positions one row
// per date ("742" "2" today, "1" earlier), else one row with "742" "0".
// {"54","63","112","119","135" held,"136" average price,"137" closable,"139","742",
//  "TodayVolume","YesterdayVolume","FrozenVolume","FloatProfit","Margin"}
void AppendPositionRows(Json::Value& rows, const Position& p, const MarketSimulator& market);
// {"7129" balance with the options' value,"1015" futures' floating profit,"99" margin,"182" close profit,"93" available, and the
//  same by name: "PreBalance","Balance","Available","Margin","FrozenMargin","FrozenCommission",
//  "Commission","CloseProfit","FloatProfit","Premium","Equity","EAccountID"}
Json::Value FundsRecord(const FundsView& funds, const Json::Value& eaccountId);

std::string StatusText(OrderStatus status);
// A text member of an object; "" when absent or not a text.
std::string TextMember(const Json::Value& v, const char* key);
// A member of an object or an element of an array, and null for anything else, so that records
// of any shape from outside are read without JsonCpp refusing the access.
const Json::Value& Member(const Json::Value& v, const char* key);
const Json::Value& Element(const Json::Value& v, Json::ArrayIndex i);
// The filter members "54","63","119","112" that are present must match.
bool MatchesFilter(const Json::Value& filter, const Contract& k, Side direction, char hedge);

} // namespace Zarn::Host
