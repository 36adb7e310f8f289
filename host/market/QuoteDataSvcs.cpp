/*
 * Answers questions about quotes, reference prices and options for catalogue contracts, and passes
 * market moves on to subscribers. A caller's record is first resolved to a Contract through
 * TradingCore::FromRecord, and a null result becomes the method's own "unknown" answer.
 * Subscriptions sit in a multimap keyed by contract serial: SubscribeQuote and UnsubscribeQuote
 * edit it under m_mutex, and Deliver copies from it under the same lock before calling out.
 * Deliver takes m_deliveryMutex first and m_mutex inside it, while UnsubscribeQuote releases
 * m_mutex before it waits for m_deliveryMutex; holding both there would invite a deadlock.
 */
#include "QuoteDataSvcs.h"

#include <cstring>

#include "../engine/TradingAccount.h"
#include "ZRXContractSvc.h"

namespace Zarn::Host {

using Zarn::Interface::ContractQuote;
using Zarn::Interface::QuoteHandlerI;
using Zarn::Interface::QuoteSnapshot;
using Zarn::Utility::Handle;

BaseQuoteDataSvc::BaseQuoteDataSvc(std::shared_ptr<TradingCore> core)
    : ServiceBase("BaseQuoteDataSvc"), m_core(std::move(core)) {}

bool BaseQuoteDataSvc::FindContractQuote(std::shared_ptr<const ContractQuote>& entry, const Zarn::STKPTR& stk)
{
    const Contract* k = m_core->FromRecord(stk);
    // Cleared before the null check, so an unknown contract leaves an empty pointer and not the
    // caller's earlier entry.
    entry.reset();
    if (k == nullptr)
        return false;
    auto q = std::make_shared<ContractQuote>();
    // The arrays start zeroed and the last byte is never written, so both texts stay
    // NUL-terminated; a code is cut after 31 characters and an exchange after 15.
    std::strncpy(q->Code, k->Code.c_str(), sizeof q->Code - 1);
    std::strncpy(q->Exchange, k->Exchange.c_str(), sizeof q->Exchange - 1);
    q->MarketID = k->MarketID;
    q->Serial = k->Serial;
    q->Multiplier = k->Multiplier;
    q->PriceTick = k->PriceTick;
    q->PriceDecimals = k->PriceDecimals;
    q->PriceScale = k->PriceScale;
    entry = q;
    return true;
}

int BaseQuoteDataSvc::GetQuoteSnapshot(const Zarn::STKPTR& stk, QuoteSnapshot& out, std::size_t size)
{
    const Contract* k = m_core->FromRecord(stk);
    if (k == nullptr || size != sizeof(QuoteSnapshot))
        return 0;
    // Held across the book lookup and the fill, so a change made under the engine's mutex cannot
    // land in the middle of the copy.
    std::lock_guard lock(m_core->Engine->Mutex());
    m_core->Market->Book(*k)->FillSnapshot(out);
    return 1;
}

void BaseQuoteDataSvc::SubscribeQuote(const Zarn::STKPTR& stk, Handle<QuoteHandlerI> handler)
{
    const Contract* k = m_core->FromRecord(stk);
    if (k == nullptr || handler == nullptr)
        return;
    std::lock_guard lock(m_mutex);
    // A multimap keeps equal keys in insertion order, which gives Deliver its subscription order;
    // the same handler added twice gets two entries.
    m_handlers.emplace(k->Serial, handler);
}

void BaseQuoteDataSvc::UnsubscribeQuote(const Zarn::STKPTR& stk, Handle<QuoteHandlerI> handler)
{
    const Contract* k = m_core->FromRecord(stk);
    if (k == nullptr)
        return;
    {
        std::lock_guard lock(m_mutex);
        auto [first, last] = m_handlers.equal_range(k->Serial);
        // Stops at the first match, so a handler subscribed twice keeps one entry. The break is
        // also needed because erase invalidates the iterator the loop would advance.
        for (auto it = first; it != last; ++it)
            if (it->second == handler) {
                m_handlers.erase(it);
                break;
            }
    }
    // Waits for a delivery running on another thread; from inside a delivery it returns at once.
    std::lock_guard wait(m_deliveryMutex);
}

void BaseQuoteDataSvc::Deliver(const std::vector<const Contract*>& moved)
{
    // Rounds started on different threads run one after another. The mutex is recursive, so a
    // handler may unsubscribe, or start another round, on the same thread.
    std::lock_guard delivery(m_deliveryMutex);
    for (const Contract* k : moved) {
        // A copy lets the handlers run without m_mutex, which is not recursive: a handler that
        // subscribes or unsubscribes would otherwise block on its own thread.
        std::vector<Handle<QuoteHandlerI>> handlers;
        {
            std::lock_guard lock(m_mutex);
            auto [first, last] = m_handlers.equal_range(k->Serial);
            for (auto it = first; it != last; ++it)
                handlers.push_back(it->second);
        }
        if (handlers.empty())
            continue;
        Zarn::STKPTR stk = ZRXContractSvc::RecordOf(*k);
        Json::Value data(Json::objectValue);
        data["MarketID"] = stk.MarketID;
        data["ZRCode"] = stk.ZRCode;
        data["Market"] = stk.Market;
        data["Serial"] = stk.Serial;
        data["LastPrice"] = static_cast<Json::Int64>(m_core->Engine->LastPrice(*k));
        for (const auto& h : handlers) {
            bool still = false;
            {
                // A handler removed by an earlier one in this round is not called.
                std::lock_guard lock(m_mutex);
                auto [first, last] = m_handlers.equal_range(k->Serial);
                for (auto it = first; it != last && !still; ++it)
                    still = it->second == h;
            }
            if (still)
                h->OnDynData(stk, data);
        }
    }
}

AdvanceDataSvc::AdvanceDataSvc(std::shared_ptr<TradingCore> core) : ServiceBase("AdvanceDataSvc"), m_core(std::move(core)) {}

// Only 0 counts as missing, so a negative price is kept: (0, 5200) gives 5200, (-30, 5200) gives
// -30.
std::int32_t AdvanceDataSvc::ResolvePrice(std::int32_t price, std::int32_t ref) { return price != 0 ? price : ref; }
std::int32_t AdvanceDataSvc::NormalizePrice(std::int32_t price, std::int32_t ref) { return price != 0 ? price : ref; }

bool AdvanceDataSvc::HasDerivedData(const Zarn::STKPTR& stk)
{
    // Every listed futures and option contract settles daily.
    return m_core->FromRecord(stk) != nullptr;
}

std::int32_t AdvanceDataSvc::GetDefaultPrice(const Zarn::STKPTR& stk)
{
    const Contract* k = m_core->FromRecord(stk);
    return k != nullptr ? static_cast<std::int32_t>(k->PreSettlePrice) : 0;
}

OptionsDataSvc::OptionsDataSvc(std::shared_ptr<TradingCore> core) : ServiceBase("OptionsDataSvc"), m_core(std::move(core)) {}

// The filter the other option methods share: a future gives null just as an unknown record does.
const Contract* OptionsDataSvc::Option(const Zarn::STKPTR& stk) const
{
    const Contract* k = m_core->FromRecord(stk);
    return k != nullptr && k->IsOption() ? k : nullptr;
}

bool OptionsDataSvc::IsOptionContract(const Zarn::STKPTR& stk) { return Option(stk) != nullptr; }

bool OptionsDataSvc::GetOptionRecord(std::shared_ptr<Zarn::STKPTR>& underlying, const Zarn::STKPTR& option)
{
    const Contract* k = Option(option);
    // The underlying is found by its code alone. If the catalogue lacks it, the result is false
    // with an empty pointer, even though the option itself is known.
    const Contract* u = k != nullptr ? m_core->Catalogue.FindByCode(k->Underlying) : nullptr;
    underlying = u != nullptr ? std::make_shared<Zarn::STKPTR>(ZRXContractSvc::RecordOf(*u)) : nullptr;
    return u != nullptr;
}

std::int32_t OptionsDataSvc::GetStrikePrice(const Zarn::STKPTR& option)
{
    const Contract* k = Option(option);
    return k != nullptr ? static_cast<std::int32_t>(k->StrikePrice) : 0;
}

int OptionsDataSvc::GetOptionKind(const Zarn::STKPTR& option)
{
    const Contract* k = Option(option);
    if (k == nullptr)
        return 0;
    // A call gives -1 and any other option kind 1, which leaves 0 for records that are not
    // options.
    return k->Kind == ContractKind::Call ? -1 : 1;
}

void OptionsDataSvc::GetOptionValuation(const Zarn::STKPTR& option, int& valuation)
{
    const Contract* k = Option(option);
    const Contract* u = k != nullptr ? m_core->Catalogue.FindByCode(k->Underlying) : nullptr;
    // Covers an unknown record, a future and an option whose underlying is not in the catalogue;
    // the caller's valuation then keeps its old value.
    if (u == nullptr)
        return;
    std::int64_t last = m_core->Engine->LastPrice(*u);
    // A last price of 0 means no trade yet, so the previous settlement price stands in.
    double underlying = u->ToPrice(last != 0 ? last : u->PreSettlePrice);
    double strike = k->ToPrice(k->StrikePrice);
    // With the underlying at 512 and a strike of 500, a call has 12 inside and yields 1, a put has
    // -12 and yields -1. The 1e-9 margin lets equal prices yield 0 despite rounding in the
    // doubles.
    double inside = k->Kind == ContractKind::Call ? underlying - strike : strike - underlying;
    valuation = inside > 1e-9 ? 1 : (inside < -1e-9 ? -1 : 0);
}

void OptionsDataSvc::QueryOptionList(std::vector<Zarn::STKPTR>& options, const Json::Value& key)
{
    options.clear();
    // isObject is tested first because a JSON value of another type may not be indexed by name. A
    // missing or non-string "54" leaves the exchange empty, which matches every exchange, while
    // the underlying must match exactly.
    std::string exchange = key.isObject() && key["54"].isString() ? key["54"].asString() : "";
    std::string underlying = key.isObject() && key["121"].isString() ? key["121"].asString() : "";
    for (const Contract& k : m_core->Catalogue.Contracts())
        if (k.IsOption() && k.Underlying == underlying && (exchange.empty() || k.Exchange == exchange))
            options.push_back(ZRXContractSvc::RecordOf(k));
}

ActiveStkSvc::ActiveStkSvc() : ServiceBase("ActiveStkService") {}

void ActiveStkSvc::GetActiveStock(Zarn::STKPTR& stk)
{
    std::lock_guard lock(m_mutex);
    if (m_active.MarketID >= 0)
        stk = m_active;
}

void ActiveStkSvc::SetActiveStock(const Zarn::STKPTR& stk)
{
    std::lock_guard lock(m_mutex);
    // GetActiveStock ignores a stored record with a negative MarketID, so setting such a record
    // clears the active contract.
    m_active = stk;
}

} // namespace Zarn::Host
