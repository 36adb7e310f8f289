#pragma once
// The simulated market's book of one contract: ten levels a side, the last price and the day's
// totals. The trading engine takes liquidity from it; the random walk or a pushed quote
// rebuilds it.
#include <array>
#include <cstdint>
#include <vector>

#include <json/value.h>

#include <ZarnInterface/BaseQuoteDataSvcI.h>

#include "Contract.h"

namespace Zarn::Host {

enum class Side { Buy, Sell };

struct BookLevel {
    std::int64_t Price = 0; // scaled; 0 volume = empty level
    std::int64_t Volume = 0;

    friend bool operator==(const BookLevel&, const BookLevel&) = default;
};

struct Fill {
    std::int64_t Price = 0;
    std::int64_t Volume = 0;
};

class OrderBook {
public:
    static constexpr std::size_t kDepth = 10;

    explicit OrderBook(const Contract& contract);

    const Contract& GetContract() const noexcept { return *m_contract; }

    // The volume a taker on `side` could trade now at `limit` or better.
    std::int64_t AvailableAgainst(Side side, std::int64_t limit) const;
    // Takes up to `volume` from the opposite side at `limit` or better, best price first.
    std::vector<Fill> Take(Side side, std::int64_t limit, std::int64_t volume);

    // Best opposite price for a taker on `side`, 0 when that side is empty.
    std::int64_t BestAgainst(Side side) const;
    // Best price on the taker's own side (the queue price), 0 when empty.
    std::int64_t BestOwn(Side side) const;

    // Rebuilds the depth around `bid` / `bid + tick` with the given volumes.
    void Rebuild(std::int64_t bestBid, const std::array<std::int64_t, 2 * kDepth>& volumes);
    // A market trade at `price` (moves last, high, low, totals).
    void RecordTrade(std::int64_t price, std::int64_t volume);
    // A quote in display prices: {"LastPrice", "Bids": [[price, volume], ...], "Asks": [...],
    // "Volume", "OpenInterest"}; members left out keep their values. False, changing nothing,
    // for a price outside the limits or off the tick, a level volume that is not a whole
    // number from 0 to kMaxLevelVolume, or a member of the wrong type.
    bool Apply(const Json::Value& quote);
    // More lots than any exchange shows at one price; sums of the levels stay far inside 64 bits.
    static constexpr std::int64_t kMaxLevelVolume = 1'000'000'000'000;

    void FillSnapshot(Zarn::Interface::QuoteSnapshot& out) const;

    std::int64_t LastPrice() const noexcept { return m_last; }
    const std::array<BookLevel, kDepth>& Bids() const noexcept { return m_bids; }
    const std::array<BookLevel, kDepth>& Asks() const noexcept { return m_asks; }
    std::int64_t UpdateSerial() const noexcept { return m_serial; }
    void SetUpdateTime(std::int64_t ms) noexcept { m_updateMs = ms; }

private:
    bool ReadLevels(const Json::Value& levels, std::array<BookLevel, kDepth>& into) const;
    bool InRange(std::int64_t price) const;

    const Contract* m_contract;
    std::array<BookLevel, kDepth> m_bids{};
    std::array<BookLevel, kDepth> m_asks{};
    std::int64_t m_last = 0;
    std::int64_t m_open = 0;
    std::int64_t m_high = 0;
    std::int64_t m_low = 0;
    double m_volume = 0;
    double m_turnover = 0;
    double m_openInterest = 0;
    std::int64_t m_updateMs = 0;
    std::int64_t m_serial = 0;
};

} // namespace Zarn::Host
