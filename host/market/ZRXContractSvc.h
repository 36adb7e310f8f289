#pragma once
// "Zarn.Platform.Service.ZRXContract": the catalogue as the panels read it.
#include <memory>

#include <ZarnInterface/ZRXContractI.h>

#include <ZarnHost/ServiceBase.h>
#include "../engine/TradingCore.h"

namespace Zarn::Host {

class ZRXContractSvc : public ServiceBase, public Zarn::Interface::ZRXContractI {
public:
    explicit ZRXContractSvc(std::shared_ptr<TradingCore> core);

    // The account argument of this and the other catalogue queries is not read: all accounts see
    // the same contracts.
    void GetExchangeMap(Zarn::Interface::TextMap& out, const Json::Value& account) override;
    void GetProductMap(Zarn::Interface::TextListMap& out, const Json::Value& account) override;
    // Keyed by the product keys that GetProductMap lists.
    void GetContractMap(Zarn::Interface::TextListMap& out, const Json::Value& account) override;
    bool FindContract(Json::Value& out, const Json::Value& account, const std::string& text) override;
    bool GetContractInfo(Json::Value& out, const Json::Value& contract) override;
    bool GetStockPtr(Zarn::STKPTR& out, const Json::Value& account, const Json::Value& contract) override;
    bool GetAccountContractInfo(Json::Value& out, const Json::Value& account, const Zarn::STKPTR& stk) override;
    // Null for an unknown contract, so test the pointer before use.
    std::shared_ptr<const Zarn::Interface::ContractDetail> GetContractDetail(const Zarn::STKPTR& stk) override;
    int GetQuoteSnapshot(const Zarn::STKPTR& stk, Zarn::Interface::QuoteSnapshot& out) override;
    bool AllowsNegativePrice(const Json::Value& contract) override;
    bool IsShfeStyleContract(const Json::Value& contract) override;
    bool IsIneContract(const Json::Value& contract) override;
    bool IsArbitrageAllowed(const Json::Value& contract) override;
    bool IsAutoExerciseOption(const Json::Value& contract) override;
    bool IsDceSelfHedgeContract(const Json::Value& contract) override;
    bool IsSameContract(const Json::Value& a, const Json::Value& b) override;
    // Never fails: a contract found neither by JSON nor by record is edited as a future.
    int GetPriceEditKind(const Json::Value& contract, const Zarn::STKPTR& stk) override;
    int GetContractState(const Zarn::STKPTR& stk) override;
    bool GetRelatedKey(Json::Value& out, const Zarn::STKPTR& stk) override;
    bool GetProductName(std::string& out, const Json::Value& eaccountId, int kind, const std::string& product) override;

    // {"ExchangeCode","ContractCode","ContractName","364","121","MarketID"}
    static Json::Value ContractValue(const Contract& k);
    // {"54","63","364","121","245","244","ContractName","ExchangeName","PriceDecimals","PriceScale",
    //  "OptionKind","StrikePrice"}
    Json::Value Details(const Contract& k) const;
    // Static, so the quote services can build the same record without holding this service.
    static Zarn::STKPTR RecordOf(const Contract& k);

private:
    // The first-level key of a contract's product: "au", or "au期权" for its options.
    static std::string ProductKey(const Contract& k);
    // Shared with the quote services, so the core lives as long as any of them.
    std::shared_ptr<TradingCore> m_core;
};

} // namespace Zarn::Host
