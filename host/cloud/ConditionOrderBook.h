#pragma once
// Cloud condition orders: a document that waits for a price condition on the last price and
// then enters its order through the trading engine. Kept per account; every change is
// announced with 58007047 carrying the account's "EAccountID".
//
//     ConditionOrderBook book(engine);
//     Json::Value reply;
//     book.Add(account, wrapper, reply);          // wrapper {"conditionValue": compact document, "bindID", ...}
//     book.Control(account, 1, reply["ConditionID"].asInt());   // pause
//     book.OnPrice(contract);                      // triggers the running orders whose condition holds
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include <json/value.h>

#include "../engine/TradingEngine.h"

namespace Zarn::Host {

// "Status" codes of a condition order.
enum ConditionStatus : int {
    kConditionNew = 20,
    kConditionRunning = 22,
    kConditionPaused = 23,
    kConditionTriggered = 24,
    kConditionCompleted = 25,
    kConditionDeleted = 26,
    kConditionFailed = 27,
};

class ConditionOrderBook {
public:
    explicit ConditionOrderBook(TradingEngine& engine);

    // The binding text under which the cloud knows an account ("" when not logged in).
    std::string BindingOf(const Json::Value& eaccountId) const;

    // Returns 0 and {"1": "0", "ConditionID": id} in `reply`, or a negative code and "2" the reason.
    int Add(const Json::Value& account, const Json::Value& wrapper, Json::Value& reply);
    int Modify(const Json::Value& account, const Json::Value& wrapper, int conditionId, Json::Value& reply);
    // op 0 start, 1 pause, 2 delete.
    int Control(const Json::Value& account, int op, int conditionId);
    // {"Contracts": [{"ContractCode", "ExchangeCode"}]}, {"ConditionID": int}, or anything else for all.
    Json::Value Query(const Json::Value& account, const Json::Value& request) const;

    // Triggers the running orders on the contract whose price condition the last price meets.
    void OnPrice(const Contract& contract);

private:
    struct Entry {
        std::string AccountId;
        Json::Value EAccountId;
        Json::Value Record;      // the document plus "ConditionID", "Type", "Status", "StatusMsg"
        const Contract* Instrument = nullptr;
    };

    int Validate(const Json::Value& account, const Json::Value& wrapper, Json::Value& document,
                 const Contract** contract, std::string* why) const;
    bool ConditionHolds(const Entry& e) const;
    Json::Value OrderOf(const Entry& e) const;
    void Announce(const Json::Value& eaccountId);

    TradingEngine& m_engine;
    mutable std::recursive_mutex m_mutex;
    std::map<int, Entry> m_entries;
    int m_nextId = 1;
};

} // namespace Zarn::Host
