#pragma once
// One trading account of the host, as the option pages and the condition-order dialogs use it.
//
//     Handle<EntityAccountI> acc;
//     if (mgr->GetAccount(acc, account["EAccountID"])) {
//         Json::Value out;
//         acc->SendStepRequest(out, Json::Value(6100), items, Json::Value());
//         pending = out["5"].asString();      // the reply arrives as step data 58007160
//     }
#include <string>

#include <json/value.h>

#include <ZarnInterface/ServiceInterfaceI.h>

namespace Zarn::Interface {

class EntityAccountI : public virtual Zarn::Utility::Shared {
public:
    // Condition orders of the account: {"Contracts": [{"ContractCode", "ExchangeCode"}]} selects by
    // contract, {"ConditionID": int} one order, anything else all. `out` := an array. Returns the count.
    virtual int QueryConditionOrders(Json::Value& out, const Json::Value& request, int reserved1, int reserved2) = 0;
    // `out` := an array of {"54" exchange, "52" trading code, "161" seat}.
    virtual int GetExchangeAccounts(Json::Value& out, const Json::Value& account) = 0;
    // A request by step identifier (a JSON integer) with its items (the non-null elements of an array,
    // or one object). `out` := {"5": request number text, "3", "1", "2"}. The reply comes as step data.
    // Returns the request number, or a negative value when the request is refused at once.
    virtual int SendStepRequest(Json::Value& out, const Json::Value& step, const Json::Value& items, const Json::Value& extra) = 0;
    // "" -> {"SeatNumber", "AccountID", "AccountName"}; "PlatformInfo" -> an array whose element 1
    // holds "813".
    virtual int GetAccountInfo(Json::Value& out, const std::string& what) = 0;
};

} // namespace Zarn::Interface
