#pragma once
// What the control library asks of the host's trading engine beyond the operations the panels
// call themselves: entering and cancelling orders, the answers of the order-panel base's
// queries, and the check of a re-entered trading password. The host's engine service implements
// it next to ZRXEngineI; the library reaches it with DynamicCast from the engine's handle.
//
//     Handle<OrderGatewayI> gateway = DynamicCast<OrderGatewayI>(engine);
//     Json::Value reply;
//     int verdict = gateway->InsertOrder(reply, account, order, owner);   // < 0: refused, reply["2"] says why
//
// Every reply carries the step reply header: "1" the result code (negative is a failure),
// "2" a message text and "5" the request number when a request was queued.
#include <cstdint>
#include <string>

#include <json/value.h>

#include <ZarnInterface/WinTypes.h>
#include <ZarnUtility/Shared.h>

namespace Zarn::Interface {

class OrderGatewayI : public virtual Zarn::Utility::Shared {
public:
    // One order JSON ("54", "63", "112", "117", "40", "129", "130", "119", "41", "42" ...).
    // Returns the result code: 0 or more when the engine took the order.
    virtual std::int32_t InsertOrder(Json::Value& reply, const Json::Value& account, const Json::Value& order,
                                     HWND owner) = 0;
    // One working order as QueryOrders returns it (at least "54", "63" and "65").
    virtual std::int32_t CancelOrder(Json::Value& reply, const Json::Value& account, const Json::Value& order,
                                     HWND owner) = 0;
    // Openable quantities for {"54", "63", "119", "129" price text, "40" price mode}:
    // reply {"MaxBuy": int, "MaxSell": int}; -1 where the engine cannot tell.
    virtual void QueryMaxOpen(Json::Value& reply, const Json::Value& account, const Json::Value& request) = 0;
    // Margin ratio of {"54", "63", "119"}: reply {"MarginRatio": double}.
    virtual void QueryMarginRate(Json::Value& reply, const Json::Value& account, const Json::Value& request) = 0;
    // Commission rates of {"54", "63", "119"}: reply {"OpenByVolume", "OpenByMoney", "CloseByVolume",
    // "CloseByMoney", "CloseTodayByVolume", "CloseTodayByMoney": double, "Show": bool}.
    virtual void QueryCommissionRate(Json::Value& reply, const Json::Value& account, const Json::Value& request) = 0;
    // True when `password` is the trading password of the account. The text is compared and
    // forgotten: the host keeps, logs and records none of it.
    virtual bool CheckTradePassword(const Json::Value& account, const std::string& password) = 0;
    // Every call of the order control, for the host's transcript: {"Call", "Request", "Owner",
    // "Flags", "Args", "Confirmed", "Sent", "Result"}. Nothing by default.
    virtual void OnOrderControlCall(const Json::Value&) {}
};

} // namespace Zarn::Interface
