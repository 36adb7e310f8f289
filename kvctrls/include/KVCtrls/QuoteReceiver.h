#pragma once
// The quote feed of an order panel. The receiver's quote handler is what the host's quote
// service calls for the one contract the panel follows; it forwards each change to the
// receiver's OnDynData on the host's thread (the order-panel base takes it over to its window).
//
//     Handle<QuoteHandler> h = GetQuoteHandler();
//     h->SetStock(record);   // subscribes the contract, dropping the previous one
//     h->Clear();            // the clearing call: no contract, no more calls
#include <mutex>

#include <json/value.h>

#include <ZarnInterface/BaseQuoteDataSvcI.h>
#include <ZarnInterface/StkPtr.h>
#include <ZarnUtility/Handle.h>
#include <ZarnUtility/RecursiveLock.h>

namespace Zarn::Kernel {

class QuoteReceiver;

class QuoteHandler : public Zarn::Interface::QuoteHandlerI {
public:
    explicit QuoteHandler(QuoteReceiver* owner) : m_owner(owner) {}

    // Follows `record` at the host's quote service (a record with MarketID < 0 follows nothing).
    void SetStock(const Zarn::STKPTR& record);
    // The clearing call: follows nothing.
    void Clear();
    // The detaching call: follows nothing and never calls the receiver again; waits for a call
    // in progress.
    void Detach();
    Zarn::STKPTR Stock() const;

    // From the host's quote service, on its thread.
    void OnDynData(const Zarn::STKPTR& stk, const Json::Value& data) override;

private:
    mutable Zarn::Utility::RecursiveLock m_lock; // held across each forwarding call
    QuoteReceiver* m_owner;
    Zarn::STKPTR m_record;
};

class QuoteReceiver {
public:
    QuoteReceiver();
    virtual ~QuoteReceiver();
    QuoteReceiver(const QuoteReceiver&) = delete;
    QuoteReceiver& operator=(const QuoteReceiver&) = delete;

    // A new handle to the handler (one more reference).
    Zarn::Utility::Handle<QuoteHandler> GetQuoteHandler() const { return m_quoteHandler; }

    // A change of the followed contract's quote; extra is null for a refresh without a tick.
    virtual void OnDynData(const Zarn::STKPTR& record, const Json::Value& extra);
    // Further feeds (depth, ticks by trade, statistics, status); empty.
    virtual void OnDynDataEx(const Zarn::STKPTR& record, const Json::Value& extra);
    virtual void OnTickData(const Zarn::STKPTR& record, const Json::Value& extra);
    virtual void OnStatData(const Zarn::STKPTR& record, const Json::Value& extra);
    virtual void OnStatusData(const Zarn::STKPTR& record, const Json::Value& extra);

protected:
    Zarn::Utility::Handle<QuoteHandler> m_quoteHandler;
};

} // namespace Zarn::Kernel
