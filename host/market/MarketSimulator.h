#pragma once
// The simulated exchanges' market: one book per catalogue contract. In live mode a seeded random
// walk moves every book once per interval of the clock it is given; tests and scripts push
// quotes by hand instead. The clock is a function so a test drives time without sleeping.
//
//     MarketSimulator market(catalogue, [&] { return nowMs; }, 7);
//     market.SetLive(true);
//     nowMs += 1000;
//     for (const Contract* k : market.Advance()) ...   // books that moved
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "ContractCatalogue.h"
#include "OrderBook.h"

namespace Zarn::Host {

using ClockFn = std::function<std::int64_t()>; // milliseconds

class MarketSimulator {
public:
    MarketSimulator(const ContractCatalogue& catalogue, ClockFn clock, std::uint32_t seed,
                    std::int64_t intervalMs = 500);

    OrderBook* Book(const Contract& contract);
    const OrderBook* Book(const Contract& contract) const;

    void SetLive(bool live);
    bool IsLive() const noexcept { return m_live; }
    // In live mode, one walk step per whole interval elapsed since the last step (at most a
    // few, so a long pause does not stall the caller); the contracts whose books moved.
    std::vector<const Contract*> Advance();
    // One walk step of one book now, whatever the mode.
    void Step(const Contract& contract);
    // A hand-pushed quote (OrderBook::Apply); false when refused.
    bool Push(const Contract& contract, const Json::Value& quote);

    std::int64_t Now() const { return m_clock(); }
    const ContractCatalogue& Catalogue() const noexcept { return m_catalogue; }

private:
    void Seed(OrderBook& book, std::int64_t bestBid);
    std::array<std::int64_t, 2 * OrderBook::kDepth> RandomVolumes();

    const ContractCatalogue& m_catalogue;
    ClockFn m_clock;
    std::mt19937 m_rng;
    std::int64_t m_intervalMs;
    std::int64_t m_lastStepMs = 0;
    bool m_live = false;
    std::vector<std::unique_ptr<OrderBook>> m_books; // by contract serial
};

} // namespace Zarn::Host
