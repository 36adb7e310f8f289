/*
 * Resolves a contract from either JSON key style or from a market record to its catalogue entry,
 * with null for a value that is not an object.
 */
#include "TradingCore.h"

#include "RecordJson.h"

namespace Zarn::Host {

const Contract* TradingCore::FromJson(const Json::Value& contract) const
{
    if (!contract.isObject())
        return nullptr;
    if (contract.isMember("ExchangeCode") && contract.isMember("ContractCode"))
        return Catalogue.Find(TextMember(contract, "ExchangeCode"), TextMember(contract, "ContractCode"));
    return Catalogue.Find(TextMember(contract, "54"), TextMember(contract, "63"));
}

const Contract* TradingCore::FromRecord(const Zarn::STKPTR& stk) const
{
    // A negative market ID gives null without a search.
    return stk.MarketID < 0 ? nullptr : Catalogue.FindByMarket(stk.MarketID, stk.ZRCode);
}

} // namespace Zarn::Host
