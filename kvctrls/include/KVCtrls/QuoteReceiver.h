#pragma once
// The quote feed of an order panel. The receiver holds a quote handler that says which contract
// it follows; ticks of that contract reach the first callback, OnDynData(record, extra), on the
// panel's user-interface thread (the order-panel base posts them there).
//
//     Handle<QuoteHandler> h = GetQuoteHandler();
//     h->Clear();                // the panel has no contract: no more ticks until one is set
#include <atomic>
#include <mutex>

#include <json/value.h>

#include <ZarnInterface/StkPtr.h>
#include <ZarnUtility/Handle.h>
#include <ZarnUtility/Shared.h>

namespace Zarn::Kernel {

class QuoteHandler : public virtual Zarn::Utility::Shared {
public:
    // The contract whose ticks are wanted.
    void SetStock(const Zarn::STKPTR& record);
    // The clearing call: no contract, no ticks.
    void Clear();
    // The detaching call: the receiver is going away; no tick is accepted afterwards.
    void Detach();

    // True when a tick of `record` is for this handler. Any thread.
    bool Wants(const Zarn::QuoteKey& record) const;
    bool IsDetached() const { return m_detached.load(); }

private:
    mutable std::mutex m_lock;
    Zarn::STKPTR m_record;
    std::atomic<bool> m_detached{false};
};

class QuoteReceiver {
public:
    QuoteReceiver();
    virtual ~QuoteReceiver();
    QuoteReceiver(const QuoteReceiver&) = delete;
    QuoteReceiver& operator=(const QuoteReceiver&) = delete;

    // A new handle to the handler (one more reference).
    Zarn::Utility::Handle<QuoteHandler> GetQuoteHandler() const { return m_quoteHandler; }

    // A tick of the followed contract; extra is null for a refresh without a new tick.
    virtual void OnDynData(const Zarn::STKPTR& record, const Json::Value& extra);
    // Further feeds of the host (depth, ticks by trade, statistics, status); empty.
    virtual void OnDynDataEx(const Zarn::STKPTR& record, const Json::Value& extra);
    virtual void OnTickData(const Zarn::STKPTR& record, const Json::Value& extra);
    virtual void OnStatData(const Zarn::STKPTR& record, const Json::Value& extra);
    virtual void OnStatusData(const Zarn::STKPTR& record, const Json::Value& extra);

protected:
    Zarn::Utility::Handle<QuoteHandler> m_quoteHandler;
};

} // namespace Zarn::Kernel
