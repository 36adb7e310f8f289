#pragma once
// What the trading services share: the catalogue, the market, the engine and the condition
// orders. Each service holds the core by shared pointer, so a service handle that outlives the
// host's trading system still answers (from the last state) instead of reaching freed memory.
#include <functional>
#include <memory>

#include "../cloud/ConditionOrderBook.h"
#include "../market/ContractCatalogue.h"
#include "../market/MarketSimulator.h"
#include "TradingEngine.h"

namespace Zarn::Host {

struct TradingCore {
    ContractCatalogue Catalogue;
    std::unique_ptr<MarketSimulator> Market;
    std::unique_ptr<TradingEngine> Engine;
    std::unique_ptr<ConditionOrderBook> Conditions;
    // Told of each request that reaches the services from outside; set before the services
    // are used.
    std::function<void(Json::Value)> Recorder;

    void Record(Json::Value event) const
    {
        if (Recorder)
            Recorder(std::move(event));
    }
    // A request by step identifier, as it reached `via`; its reply comes as step data (58007160),
    // which the centre records.
    void RecordStepRequest(const char* via, const Json::Value& account, const Json::Value& step,
                           const Json::Value& items) const
    {
        if (!Recorder)
            return;
        Json::Value event;
        event["kind"] = "stepRequest";
        event["via"] = via;
        event["account"] = account;
        event["step"] = step;
        event["items"] = items;
        Recorder(std::move(event));
    }

    // Contract lookups shared by the services: a contract value ("ExchangeCode"/"ContractCode"),
    // details or a key ("54"/"63"), or a record.
    const Contract* FromJson(const Json::Value& contract) const;
    const Contract* FromRecord(const Zarn::STKPTR& stk) const;
};

} // namespace Zarn::Host
