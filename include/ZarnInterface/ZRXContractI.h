#pragma once
// The host's contract catalogue: the picker's three levels, lookups between contract codes,
// contract values ({"ExchangeCode", "ContractCode", ...}), contract details ({"54", "63", ...})
// and contract records, and the exchange rules the panels branch on.
//
//     Json::Value contract, info;  Zarn::STKPTR stk;
//     contracts->FindContract(contract, account, "au2506");      // null when unknown
//     contracts->GetContractInfo(info, contract);                  // {"54", "63", "245", "244", ...}
//     contracts->GetStockPtr(stk, account, info);                  // stk.MarketID < 0: not found
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include <ZarnInterface/BaseQuoteDataSvcI.h>
#include <ZarnInterface/ServiceInterfaceI.h>
#include <ZarnInterface/StkPtr.h>

namespace Zarn::Interface {

using TextMap = std::map<std::string, std::string>;
using TextListMap = std::map<std::string, std::vector<std::string>>;

// What the catalogue knows of one contract beyond its record.
struct ContractDetail {
    std::string Exchange;
    std::string Code;
    std::string Name;
    std::int32_t PriceDecimals = 0;
    std::int32_t PriceScale = 1;
    double PriceTick = 0;
    double Multiplier = 0;
};

// GetPriceEditKind answers.
inline constexpr int kPriceEditFuture = 0;
inline constexpr int kPriceEditOption = 1;
inline constexpr int kPriceEditNegative = 2;

class ZRXContractI : public virtual ServiceInterfaceI {
public:
    // Level 1: key -> caption. Futures under the exchange code ("SHFE"), options under the code
    // followed by "期权" ("SHFE期权").
    virtual void GetExchangeMap(TextMap& out, const Json::Value& account) = 0;
    // Level 2: level-1 key -> its product keys ("au"; options "au期权").
    virtual void GetProductMap(TextListMap& out, const Json::Value& account) = 0;
    // Level 3: product key -> its contract codes.
    virtual void GetContractMap(TextListMap& out, const Json::Value& account) = 0;

    // A contract value {"ExchangeCode", "ContractCode", "ContractName", "364", "121"}, found by
    // code (case-insensitive) or by "EXCHANGE.code"; null when unknown.
    virtual bool FindContract(Json::Value& out, const Json::Value& account, const std::string& text) = 0;
    // Contract details {"54", "63", "364", "121", "245", "244", "ContractName", ...} of a contract
    // value or key; null when unknown.
    virtual bool GetContractInfo(Json::Value& out, const Json::Value& contract) = 0;
    // The record of a contract value or details; MarketID -1 when unknown.
    virtual bool GetStockPtr(Zarn::STKPTR& out, const Json::Value& account, const Json::Value& contract) = 0;
    // The details of a record as the account's catalogue holds them; null when unknown.
    virtual bool GetAccountContractInfo(Json::Value& out, const Json::Value& account, const Zarn::STKPTR& stk) = 0;
    virtual std::shared_ptr<const ContractDetail> GetContractDetail(const Zarn::STKPTR& stk) = 0;
    // Non-zero when filled.
    virtual int GetQuoteSnapshot(const Zarn::STKPTR& stk, QuoteSnapshot& out) = 0;

    // The rules below take a contract value, details or a contract key.
    virtual bool AllowsNegativePrice(const Json::Value& contract) = 0;
    // Exchanges that tell closing today's positions from closing earlier ones (SHFE, INE).
    virtual bool IsShfeStyleContract(const Json::Value& contract) = 0;
    virtual bool IsIneContract(const Json::Value& contract) = 0;
    virtual bool IsArbitrageAllowed(const Json::Value& contract) = 0;
    virtual bool IsAutoExerciseOption(const Json::Value& contract) = 0;
    virtual bool IsDceSelfHedgeContract(const Json::Value& contract) = 0;
    // Same exchange and contract code; each side may be a row, a key or a contract value.
    virtual bool IsSameContract(const Json::Value& a, const Json::Value& b) = 0;
    // kPriceEditFuture, kPriceEditOption or kPriceEditNegative.
    virtual int GetPriceEditKind(const Json::Value& contract, const Zarn::STKPTR& stk) = 0;
    // Non-zero when the contract is listed and trading.
    virtual int GetContractState(const Zarn::STKPTR& stk) = 0;
    // The key of the options family of a contract (for OptionsDataSvcI::QueryOptionList):
    // {"54", "121" underlying, "364" product}; null when it has none.
    virtual bool GetRelatedKey(Json::Value& out, const Zarn::STKPTR& stk) = 0;
    // kind 0: the option product's name, 1: the futures product's name.
    virtual bool GetProductName(std::string& out, const Json::Value& eaccountId, int kind, const std::string& product) = 0;
};

} // namespace Zarn::Interface
