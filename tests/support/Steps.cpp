#include "Steps.h"

#include <KVCtrls/OrderCallLog.h>

namespace TestSupport {

Json::Value OneLevelQuote(double bid, double ask, double last)
{
    // One side of the book is an array of [price, volume] pairs, here with a single pair: a bid of
    // 10.5 becomes [[10.5, 50]].
    auto level = [](double price) {
        Json::Value side(Json::arrayValue);
        Json::Value entry(Json::arrayValue);
        entry.append(price);
        entry.append(50);
        side.append(entry);
        return side;
    };
    Json::Value quote(Json::objectValue);
    quote["LastPrice"] = last;
    quote["Bids"] = level(bid);
    quote["Asks"] = level(ask);
    return quote;
}

bool PushQuote(Zarn::Host::Host& host, const std::string& exchange, const std::string& code, double bid, double ask,
               double last)
{
    return host.Trading()->PushQuote(exchange, code, OneLevelQuote(bid, ask, last));
}

Zarn::STKPTR ContractRecord(Zarn::Interface::ZRXContractI& contracts, const Json::Value& account,
                            const std::string& code)
{
    // The order is fixed, since each call reads what the one before it filled in: contract, then
    // info, then record.
    Zarn::STKPTR record;
    Json::Value contract;
    Json::Value info;
    contracts.FindContract(contract, account, code);
    contracts.GetContractInfo(info, contract);
    contracts.GetStockPtr(record, account, info);
    return record;
}

Json::Value LimitOrder(const std::string& exchange, const std::string& code, const std::string& side,
                       const std::string& price, int volume, const std::string& offset, const std::string& hedge)
{
    Json::Value order(Json::objectValue);
    order["54"] = exchange;
    order["63"] = code;
    order["112"] = side;
    order["117"] = offset;
    order["40"] = "0";
    order["129"] = price;
    // Volume travels as text just as the price does, so 3 is sent as "3".
    order["130"] = std::to_string(volume);
    order["119"] = hedge;
    order["41"] = "3";
    order["42"] = "1";
    return order;
}

Json::Value PositionRow(const std::string& exchange, const std::string& code, const char* side, const char* date,
                        const char* quantity)
{
    Json::Value row(Json::objectValue);
    row["54"] = exchange;
    row["63"] = code;
    row["112"] = side;
    row["742"] = date;
    row["119"] = "1";
    row["137"] = quantity;
    return row;
}

std::vector<Json::Value> CallsOf(const std::string& name)
{
    // Matches are copied in log order, so the result stays valid after the log is cleared.
    std::vector<Json::Value> calls;
    for (const Json::Value& call : KVCtrls::OrderCalls())
        if (call["Call"].asString() == name)
            calls.push_back(call);
    return calls;
}

std::vector<Json::Value> InsertedOrders()
{
    std::vector<Json::Value> orders;
    for (const Json::Value& call : CallsOf("InsertOrderWithConfirmProcess"))
        orders.push_back(call["Request"]);
    return orders;
}

std::string WindowText(HWND hwnd)
{
    // The zeroed buffer gives an empty string when no text is written; longer captions are cut to
    // 511 bytes.
    char buffer[512] = {};
    ::GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

POINT Middle(HWND hwnd)
{
    RECT rect{};
    ::GetClientRect(hwnd, &rect);
    // A client rectangle starts at 0,0, so right and bottom are its width and height: 101 by 20
    // gives (50, 10).
    return {rect.right / 2, rect.bottom / 2};
}

} // namespace TestSupport
