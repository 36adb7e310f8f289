#pragma once
// The quote services of the simulated market: "BaseQuoteDataSvc" (snapshots, quote entries and
// quote subscriptions), "AdvanceDataSvc" (derived prices), "OptionsDataSvc" (option data) and
// "ActiveStkService" (the host's active contract). One close group: all read the same books.
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <ZarnInterface/ActiveStkServiceI.h>
#include <ZarnInterface/AdvanceDataSvcI.h>
#include <ZarnInterface/BaseQuoteDataSvcI.h>
#include <ZarnInterface/OptionsDataSvcI.h>

#include <ZarnHost/ServiceBase.h>
#include "../engine/TradingCore.h"

namespace Zarn::Host {

class BaseQuoteDataSvc : public ServiceBase, public Zarn::Interface::BaseQuoteDataSvcI {
public:
    explicit BaseQuoteDataSvc(std::shared_ptr<TradingCore> core);

    bool FindContractQuote(std::shared_ptr<const Zarn::Interface::ContractQuote>& entry, const Zarn::STKPTR& stk) override;
    int GetQuoteSnapshot(const Zarn::STKPTR& stk, Zarn::Interface::QuoteSnapshot& out, std::size_t size) override;
    void SubscribeQuote(const Zarn::STKPTR& stk, Zarn::Utility::Handle<Zarn::Interface::QuoteHandlerI> handler) override;
    void UnsubscribeQuote(const Zarn::STKPTR& stk, Zarn::Utility::Handle<Zarn::Interface::QuoteHandlerI> handler) override;

    // Calls the handlers subscribed to the contracts that moved, in subscription order.
    void Deliver(const std::vector<const Contract*>& moved);

private:
    std::shared_ptr<TradingCore> m_core;
    // Held while handlers run, so that an unsubscribe from another thread waits the call out.
    std::recursive_mutex m_deliveryMutex;
    std::mutex m_mutex;
    std::multimap<int, Zarn::Utility::Handle<Zarn::Interface::QuoteHandlerI>> m_handlers; // by serial
};

class AdvanceDataSvc : public ServiceBase, public Zarn::Interface::AdvanceDataSvcI {
public:
    explicit AdvanceDataSvc(std::shared_ptr<TradingCore> core);

    std::int32_t ResolvePrice(std::int32_t price, std::int32_t ref) override;
    std::int32_t NormalizePrice(std::int32_t price, std::int32_t ref) override;
    bool HasDerivedData(const Zarn::STKPTR& stk) override;
    std::int32_t GetDefaultPrice(const Zarn::STKPTR& stk) override;

private:
    std::shared_ptr<TradingCore> m_core;
};

class OptionsDataSvc : public ServiceBase, public Zarn::Interface::OptionsDataSvcI {
public:
    explicit OptionsDataSvc(std::shared_ptr<TradingCore> core);

    bool IsOptionContract(const Zarn::STKPTR& stk) override;
    bool GetOptionRecord(std::shared_ptr<Zarn::STKPTR>& underlying, const Zarn::STKPTR& option) override;
    std::int32_t GetStrikePrice(const Zarn::STKPTR& option) override;
    int GetOptionKind(const Zarn::STKPTR& option) override;
    void GetOptionValuation(const Zarn::STKPTR& option, int& valuation) override;
    void QueryOptionList(std::vector<Zarn::STKPTR>& options, const Json::Value& key) override;

private:
    const Contract* Option(const Zarn::STKPTR& stk) const;
    std::shared_ptr<TradingCore> m_core;
};

class ActiveStkSvc : public ServiceBase, public Zarn::Interface::ActiveStkServiceI {
public:
    ActiveStkSvc();

    void GetActiveStock(Zarn::STKPTR& stk) override;
    void SetActiveStock(const Zarn::STKPTR& stk) override;

private:
    std::mutex m_mutex;
    Zarn::STKPTR m_active;
};

} // namespace Zarn::Host
