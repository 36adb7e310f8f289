#include "TradingCore.h"

namespace Zarn::Host {

namespace {

std::string Text(const Json::Value& v, const char* key)
{
    return v.isObject() && v[key].isString() ? v[key].asString() : std::string();
}

} // namespace

const Contract* TradingCore::FromJson(const Json::Value& contract) const
{
    if (!contract.isObject())
        return nullptr;
    if (contract.isMember("ExchangeCode") && contract.isMember("ContractCode"))
        return Catalogue.Find(Text(contract, "ExchangeCode"), Text(contract, "ContractCode"));
    return Catalogue.Find(Text(contract, "54"), Text(contract, "63"));
}

const Contract* TradingCore::FromRecord(const Zarn::STKPTR& stk) const
{
    return stk.MarketID < 0 ? nullptr : Catalogue.FindByMarket(stk.MarketID, stk.ZRCode);
}

} // namespace Zarn::Host
