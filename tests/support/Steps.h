#pragma once
// Steps the tests take on the stand-in host and the window system outside any fixture: a quote
// pushed, an order's or a position row's fields, the order control's calls, a control's text
// and middle.
#include <string>
#include <vector>

#include <json/value.h>

#include <ZarnHost/Host.h>
#include <ZarnInterface/ZRXContractI.h>
#include <ZarnPlatform/Windows.h>

namespace TestSupport {

// A book of one level each side (50 lots), in display prices.
Json::Value OneLevelQuote(double bid, double ask, double last);
// The quote pushed to the stand-in trading system; false when it does not know the contract.
bool PushQuote(Zarn::Host::Host& host, const std::string& exchange, const std::string& code, double bid, double ask,
               double last);

// The record of a contract in `contracts`, as the quote window hands one to a panel.
Zarn::STKPTR ContractRecord(Zarn::Interface::ZRXContractI& contracts, const Json::Value& account,
                            const std::string& code);

// A limit order's fields as the engine takes them: `side` "0" buy, "1" sell; `offset` "0" open,
// "2" close; `hedge` "1" speculation.
Json::Value LimitOrder(const std::string& exchange, const std::string& code, const std::string& side,
                       const std::string& price, int volume, const std::string& offset = "0",
                       const std::string& hedge = "1");

// A row of the host's position list: side "112", date "742", closable "137", speculation.
Json::Value PositionRow(const std::string& exchange, const std::string& code, const char* side, const char* date,
                        const char* quantity);

// The order control's calls of one operation since the log was last cleared, and the orders
// of its inserts (InsertOrderWithConfirmProcess).
std::vector<Json::Value> CallsOf(const std::string& name);
std::vector<Json::Value> InsertedOrders();

std::string WindowText(HWND hwnd);
POINT Middle(HWND hwnd);

} // namespace TestSupport
