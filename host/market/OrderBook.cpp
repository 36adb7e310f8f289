/*
 * Keeps the price levels of one contract in scaled integers, along with its last price and the
 * day's totals. Matching reads a side from index 0 and stops at the first empty level or
 * unreachable price, so it relies on levels being stored best first. Rebuild and Apply replace
 * levels, Take consumes them and passes each fill to RecordTrade, and FillSnapshot copies the
 * state out. Nothing here locks, so threads sharing a book have to serialise their calls.
 */
#include "OrderBook.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace Zarn::Host {

namespace {

// The limit itself is included: a buy at 101 reaches asks of 100 and 101 but not 102, a sell at
// 101 reaches bids of 101 and above.
bool Crosses(Side side, std::int64_t levelPrice, std::int64_t limit)
{
    return side == Side::Buy ? levelPrice <= limit : levelPrice >= limit;
}

} // namespace

OrderBook::OrderBook(const Contract& contract) : m_contract(&contract) {}

std::int64_t OrderBook::AvailableAgainst(Side side, std::int64_t limit) const
{
    const auto& levels = side == Side::Buy ? m_asks : m_bids;
    std::int64_t total = 0;
    for (const BookLevel& l : levels) {
        if (l.Volume <= 0 || !Crosses(side, l.Price, limit))
            break;
        total += l.Volume;
    }
    return total;
}

// With asks 100 x 3 and 101 x 5, buying 4 at limit 101 gives the fills 100 x 3 and 101 x 1, and
// leaves 101 x 4 as the best ask. What cannot be filled is simply missing from the result, which
// is empty when nothing crosses.
std::vector<Fill> OrderBook::Take(Side side, std::int64_t limit, std::int64_t volume)
{
    auto& levels = side == Side::Buy ? m_asks : m_bids;
    std::vector<Fill> fills;
    std::size_t used = 0;
    while (volume > 0 && used < kDepth) {
        BookLevel& l = levels[used];
        if (l.Volume <= 0 || !Crosses(side, l.Price, limit))
            break;
        std::int64_t n = std::min(volume, l.Volume);
        fills.push_back({l.Price, n});
        l.Volume -= n;
        volume -= n;
        RecordTrade(l.Price, n);
        if (l.Volume == 0)
            ++used;
    }
    if (used > 0) {
        // Emptied levels still carry their old price, so they are moved behind the remaining ones
        // and then blanked. Without this, index 0 would stay empty and the side would look
        // exhausted.
        std::rotate(levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(used), levels.end());
        for (std::size_t i = kDepth - used; i < kDepth; ++i)
            levels[i] = BookLevel{};
    }
    return fills;
}

std::int64_t OrderBook::BestAgainst(Side side) const
{
    const BookLevel& l = side == Side::Buy ? m_asks[0] : m_bids[0];
    return l.Volume > 0 ? l.Price : 0;
}

std::int64_t OrderBook::BestOwn(Side side) const
{
    const BookLevel& l = side == Side::Buy ? m_bids[0] : m_asks[0];
    return l.Volume > 0 ? l.Price : 0;
}

void OrderBook::Rebuild(std::int64_t bestBid, const std::array<std::int64_t, 2 * kDepth>& volumes)
{
    const std::int64_t tick = m_contract->TickUnits;
    for (std::size_t i = 0; i < kDepth; ++i) {
        // With a best bid of 500 and a tick of 5, the bids run 500, 495, 490 and the asks 505,
        // 510, 515. The first kDepth volumes belong to the bids, the rest to the asks, and a price
        // outside the contract's limits leaves its level empty.
        std::int64_t bid = bestBid - static_cast<std::int64_t>(i) * tick;
        std::int64_t ask = bestBid + static_cast<std::int64_t>(i + 1) * tick;
        m_bids[i] = InRange(bid) ? BookLevel{bid, volumes[i]} : BookLevel{};
        m_asks[i] = InRange(ask) ? BookLevel{ask, volumes[kDepth + i]} : BookLevel{};
    }
    ++m_serial;
}

void OrderBook::RecordTrade(std::int64_t price, std::int64_t volume)
{
    m_last = price;
    if (m_open == 0)
        m_open = price;
    m_high = m_high == 0 ? price : std::max(m_high, price);
    m_low = m_low == 0 ? price : std::min(m_low, price);
    m_volume += static_cast<double>(volume);
    // Turnover is in money, not scaled units: 2 lots at 100.5 with a multiplier of 10 add 2010.
    m_turnover += m_contract->ToPrice(price) * m_contract->Multiplier * static_cast<double>(volume);
    ++m_serial;
}

bool OrderBook::InRange(std::int64_t price) const
{
    // Without negative prices 0 is refused too, even if the lower limit would admit it.
    if (price <= 0 && !m_contract->NegativePriceAllowed)
        return false;
    return price >= m_contract->LowerLimitPrice && price <= m_contract->UpperLimitPrice;
}

bool OrderBook::ReadLevels(const Json::Value& levels, std::array<BookLevel, kDepth>& into) const
{
    // Filled apart from `into`, which stays untouched on failure. A list shorter than kDepth
    // leaves the remaining levels empty, so pushing three levels clears the other seven.
    std::array<BookLevel, kDepth> read{};
    if (!levels.isArray() || levels.size() > kDepth)
        return false;
    for (Json::ArrayIndex i = 0; i < levels.size(); ++i) {
        const Json::Value& l = levels[i];
        if (!l.isArray() || l.size() != 2 || !l[0].isNumeric() || !l[1].isInt64())
            return false;
        const std::optional<std::int64_t> price = m_contract->TryScaled(l[0].asDouble());
        const std::int64_t volume = l[1].asInt64();
        if (!price || !InRange(*price) || !m_contract->OnTick(*price) || volume < 0 || volume > kMaxLevelVolume)
            return false;
        read[i] = BookLevel{*price, volume};
    }
    into = read;
    return true;
}

bool OrderBook::Apply(const Json::Value& quote)
{
    if (!quote.isObject())
        return false;
    // Everything is checked against copies before a member is assigned, which is what lets a
    // refused quote change nothing. The copies start from the current levels, so a side left out
    // of the quote is kept.
    std::array<BookLevel, kDepth> bids = m_bids;
    std::array<BookLevel, kDepth> asks = m_asks;
    if (quote.isMember("Bids") && !ReadLevels(quote["Bids"], bids))
        return false;
    if (quote.isMember("Asks") && !ReadLevels(quote["Asks"], asks))
        return false;
    std::int64_t last = m_last;
    if (quote.isMember("LastPrice")) {
        const std::optional<std::int64_t> price =
            quote["LastPrice"].isNumeric() ? m_contract->TryScaled(quote["LastPrice"].asDouble()) : std::nullopt;
        if (!price || !InRange(*price) || !m_contract->OnTick(*price))
            return false;
        last = *price;
    }
    // The day's totals: finite and not negative.
    for (const char* total : {"Volume", "OpenInterest"})
        if (quote.isMember(total) &&
            (!quote[total].isNumeric() || !std::isfinite(quote[total].asDouble()) || quote[total].asDouble() < 0))
            return false;
    m_bids = bids;
    m_asks = asks;
    // Volume 0 moves the last, open, high and low prices without adding to the day's totals.
    if (last != m_last)
        RecordTrade(last, 0);
    if (quote.isMember("Volume"))
        m_volume = quote["Volume"].asDouble();
    if (quote.isMember("OpenInterest"))
        m_openInterest = quote["OpenInterest"].asDouble();
    // RecordTrade raises the serial as well, so one quote can add two. A different serial signals
    // an update, but the difference does not count quotes.
    ++m_serial;
    return true;
}

void OrderBook::FillSnapshot(Zarn::Interface::QuoteSnapshot& out) const
{
    const Contract& k = *m_contract;
    out = Zarn::Interface::QuoteSnapshot{};
    auto i32 = [](std::int64_t v) { return static_cast<std::int32_t>(v); };
    out.PreClosePrice = i32(k.PreClosePrice);
    out.PreSettlePrice = i32(k.PreSettlePrice);
    out.HighPrice = i32(m_high);
    out.LowPrice = i32(m_low);
    out.UpperLimitPrice = i32(k.UpperLimitPrice);
    out.LowerLimitPrice = i32(k.LowerLimitPrice);
    out.OpenPrice = i32(m_open);
    out.PriceScale = k.PriceScale;
    out.LastPrice = i32(m_last);
    out.TotalVolume = m_volume;
    out.OpenInterest = m_openInterest;
    out.Turnover = m_turnover;
    if (m_volume > 0)
        out.AveragePrice = i32(k.ToScaled(m_turnover / m_volume / k.Multiplier));
    out.UpdateTimeMs = m_updateMs;
    // Longer codes are cut, and the field's final byte is left as the reset above set it.
    std::strncpy(out.Code, k.Code.c_str(), sizeof out.Code - 1);
    for (std::size_t i = 0; i < kDepth; ++i) {
        if (m_bids[i].Volume > 0) {
            out.Levels[i].BidPrice = i32(m_bids[i].Price);
            out.Levels[i].BidVolume = static_cast<double>(m_bids[i].Volume);
        }
        if (m_asks[i].Volume > 0) {
            out.Levels[i].AskPrice = i32(m_asks[i].Price);
            out.Levels[i].AskVolume = static_cast<double>(m_asks[i].Volume);
        }
    }
}

} // namespace Zarn::Host
