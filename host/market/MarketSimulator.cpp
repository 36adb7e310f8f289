/*
 * Keeps one order book per contract and moves them by a seeded random walk or by pushed quotes.
 * The constructor builds the books from the catalogue, which must be loaded by then and outlive
 * this object. Advance turns elapsed clock time into Step calls, and each Step rebuilds a book and
 * records a trade. All random draws share one generator, so adding or reordering draws changes the
 * whole sequence for a given seed.
 */
#include "MarketSimulator.h"

#include <algorithm>

namespace Zarn::Host {

MarketSimulator::MarketSimulator(const ContractCatalogue& catalogue, ClockFn clock, std::uint32_t seed,
                                 std::int64_t intervalMs)
    : m_catalogue(catalogue), m_clock(std::move(clock)), m_rng(seed), m_intervalMs(std::max<std::int64_t>(intervalMs, 1))
{
    for (const Contract& k : m_catalogue.Contracts()) {
        auto book = std::make_unique<OrderBook>(k);
        // The day opens at the settlement price, one tick either side.
        std::int64_t bid = std::max(k.PreSettlePrice - k.TickUnits, k.LowerLimitPrice);
        Seed(*book, bid);
        // Zero volume sets last, open, high and low without adding to the day's totals.
        book->RecordTrade(k.PreSettlePrice, 0);
        m_books.push_back(std::move(book));
    }
    m_lastStepMs = m_clock();
}

OrderBook* MarketSimulator::Book(const Contract& contract)
{
    // An unset serial of -1 becomes a huge index here and so yields null.
    auto i = static_cast<std::size_t>(contract.Serial);
    return i < m_books.size() ? m_books[i].get() : nullptr;
}

const OrderBook* MarketSimulator::Book(const Contract& contract) const
{
    auto i = static_cast<std::size_t>(contract.Serial);
    return i < m_books.size() ? m_books[i].get() : nullptr;
}

void MarketSimulator::SetLive(bool live)
{
    m_live = live;
    // Restarting the timer keeps time spent out of live mode from being caught up as steps.
    m_lastStepMs = m_clock();
}

std::array<std::int64_t, 2 * OrderBook::kDepth> MarketSimulator::RandomVolumes()
{
    std::uniform_int_distribution<std::int64_t> volume(1, 60);
    std::array<std::int64_t, 2 * OrderBook::kDepth> v{};
    for (auto& x : v)
        x = volume(m_rng);
    return v;
}

void MarketSimulator::Seed(OrderBook& book, std::int64_t bestBid)
{
    book.Rebuild(bestBid, RandomVolumes());
    book.SetUpdateTime(m_clock());
}

void MarketSimulator::Step(const Contract& contract)
{
    OrderBook* book = Book(contract);
    if (book == nullptr)
        return;
    // The mid moves at most one tick; the walk leans back towards the settlement price so a
    // long session stays inside the limits.
    std::int64_t last = book->LastPrice() != 0 ? book->LastPrice() : contract.PreSettlePrice;
    std::uniform_int_distribution<int> move(-1, 1);
    std::int64_t step = move(m_rng);
    std::int64_t drift = contract.PreSettlePrice - last;
    // A third of the draws are 0, and a quarter of those turn towards settlement: 5/12 towards it,
    // 4/12 away, 3/12 unmoved.
    if (step == 0 && drift != 0 && std::uniform_int_distribution<int>(0, 3)(m_rng) == 0)
        step = drift > 0 ? 1 : -1;
    // Staying one tick inside the limits leaves room for a bid and an ask around the new price.
    std::int64_t next = std::clamp(last + step * contract.TickUnits, contract.LowerLimitPrice + contract.TickUnits,
                                   contract.UpperLimitPrice - contract.TickUnits);
    // The trade price lands on the bid or on the ask with equal chance.
    std::int64_t bid = std::uniform_int_distribution<int>(0, 1)(m_rng) == 0 ? next : next - contract.TickUnits;
    Seed(*book, bid);
    book->RecordTrade(next, std::uniform_int_distribution<std::int64_t>(1, 20)(m_rng));
}

std::vector<const Contract*> MarketSimulator::Advance()
{
    std::vector<const Contract*> moved;
    if (!m_live)
        return moved;
    std::int64_t now = m_clock();
    int steps = 0;
    // Whole intervals are consumed and the remainder is kept: at 500 ms, 1300 ms elapsed gives 2
    // steps and carries 300 ms over.
    while (now - m_lastStepMs >= m_intervalMs && steps < 4) {
        m_lastStepMs += m_intervalMs;
        ++steps;
    }
    // After four steps, a backlog of a full interval or more is dropped, so a long pause is not
    // replayed over later calls.
    if (now - m_lastStepMs >= m_intervalMs)
        m_lastStepMs = now;
    if (steps == 0)
        return moved;
    for (int s = 0; s < steps; ++s)
        for (const Contract& k : m_catalogue.Contracts())
            Step(k);
    // Each contract is reported once, however many steps ran.
    for (const Contract& k : m_catalogue.Contracts())
        moved.push_back(&k);
    return moved;
}

bool MarketSimulator::Push(const Contract& contract, const Json::Value& quote)
{
    OrderBook* book = Book(contract);
    if (book == nullptr || !book->Apply(quote))
        return false;
    book->SetUpdateTime(m_clock());
    return true;
}

} // namespace Zarn::Host
