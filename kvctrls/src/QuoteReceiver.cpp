/*
 * Keeps one quote subscription per receiver and passes its updates on. A QuoteReceiver owns a
 * QuoteHandler that points back to it; SetStock and Clear change the handler's record under
 * m_lock, then tell the quote service after releasing it. Updates come in through
 * QuoteHandler::OnDynData, which forwards them to the owner's OnDynData, an empty default here.
 * The receiver's destructor calls Detach, which ends the forwarding.
 */
#include <KVCtrls/QuoteReceiver.h>

#include <strings.h>

#include "HostServices.h"

namespace Zarn::Kernel {

namespace {

// A negative MarketID means no stock and matches nothing, not even another empty record. Codes
// compare without regard to case, so "ab1" equals "AB1" within one market.
bool SameStock(const Zarn::QuoteKey& a, const Zarn::QuoteKey& b)
{
    return a.MarketID >= 0 && a.MarketID == b.MarketID && strcasecmp(a.ZRCode.c_str(), b.ZRCode.c_str()) == 0;
}

} // namespace

void QuoteHandler::SetStock(const Zarn::STKPTR& record)
{
    Zarn::STKPTR old;
    {
        std::lock_guard<Zarn::Utility::RecursiveLock> lock(m_lock);
        // Once detached, the handler takes no new stock; setting the current stock again causes no
        // service call.
        if (m_owner == nullptr || SameStock(m_record, record))
            return;
        old = m_record;
        m_record = record.MarketID >= 0 ? record : Zarn::STKPTR();
    }
    // The service is called outside the lock: its unsubscribe waits for a call in progress,
    // which holds the lock.
    auto quotes = KVCtrls::Host::Quotes();
    if (quotes == nullptr)
        return;
    Zarn::Utility::Handle<Zarn::Interface::QuoteHandlerI> self(this);
    if (old.MarketID >= 0)
        quotes->UnsubscribeQuote(old, self);
    if (record.MarketID >= 0)
        quotes->SubscribeQuote(record, self);
}

void QuoteHandler::Clear()
{
    Zarn::STKPTR old;
    {
        std::lock_guard<Zarn::Utility::RecursiveLock> lock(m_lock);
        old = std::exchange(m_record, Zarn::STKPTR());
    }
    if (old.MarketID < 0)
        return;
    if (auto quotes = KVCtrls::Host::Quotes())
        quotes->UnsubscribeQuote(old, Zarn::Utility::Handle<Zarn::Interface::QuoteHandlerI>(this));
}

void QuoteHandler::Detach()
{
    Clear();
    // OnDynData holds this lock during the owner's call, so on another thread Detach waits for
    // that call to return before it drops the owner.
    std::lock_guard<Zarn::Utility::RecursiveLock> lock(m_lock);
    m_owner = nullptr;
}

Zarn::STKPTR QuoteHandler::Stock() const
{
    std::lock_guard<Zarn::Utility::RecursiveLock> lock(m_lock);
    return m_record;
}

void QuoteHandler::OnDynData(const Zarn::STKPTR& stk, const Json::Value& data)
{
    std::lock_guard<Zarn::Utility::RecursiveLock> lock(m_lock);
    // An update for the previous stock can still arrive after a switch; comparing with the current
    // record drops it.
    if (m_owner != nullptr && SameStock(m_record, stk))
        m_owner->OnDynData(stk, data);
}

QuoteReceiver::QuoteReceiver() : m_quoteHandler(new QuoteHandler(this)) {}

QuoteReceiver::~QuoteReceiver()
{
    m_quoteHandler->Detach();
}

void QuoteReceiver::OnDynData(const Zarn::STKPTR&, const Json::Value&) {}
void QuoteReceiver::OnDynDataEx(const Zarn::STKPTR&, const Json::Value&) {}
void QuoteReceiver::OnTickData(const Zarn::STKPTR&, const Json::Value&) {}
void QuoteReceiver::OnStatData(const Zarn::STKPTR&, const Json::Value&) {}
void QuoteReceiver::OnStatusData(const Zarn::STKPTR&, const Json::Value&) {}

} // namespace Zarn::Kernel
