/*
 * Turns an order's one-character price mode and its texts into a scaled price with flags, and
 * scaled prices and money back into text. ResolvePrice has three paths: a price of the book or
 * contract, a market mode priced at the day's limit, and a typed price. The first two end in a
 * clamp, while a typed price returns early and is refused instead of being moved. IsMarketMode
 * steers both ResolvePrice and TimeConditionMask, so a change there alters prices and allowed
 * times in force together.
 */
#include "OrderPricing.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Zarn::Host {

bool IsMarketMode(char mode)
{
    switch (mode) {
    case '6': case '7': case '8': case '9': case 'a': case 'b': case 'c':
        return true;
    default:
        // 'q' lies inside the range but takes its price from the text and forces FOK in
        // ResolvePrice; counted as market it would lose that price to the day's limit.
        return mode >= 'o' && mode <= 'w' && mode != 'q';
    }
}

std::optional<double> ParseNumber(const std::string& text)
{
    if (text.empty() || text.size() > 32)
        return std::nullopt;
    char* end = nullptr;
    // strtod sets errno only on failure, so an old value has to be cleared first.
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    // "12.5x" stops strtod at offset 4 of 5 and is refused. "inf" and "nan" parse without an
    // error, hence the check for a finite value.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<std::int64_t> ParseVolume(const std::string& text)
{
    // Nine digits give at most 999999999, so the sum below cannot overflow. A sign is refused as a
    // non-digit, but "0" passes as zero.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::string PriceText(const Contract& k, std::int64_t scaled)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", k.PriceDecimals, k.ToPrice(scaled));
    return buf;
}

std::string MoneyText(double value)
{
    char buf[48];
    // Without this, -0.003 would print as "-0.00".
    std::snprintf(buf, sizeof buf, "%.2f", std::fabs(value) < 0.005 ? 0.0 : value);
    return buf;
}

std::optional<ResolvedPrice> ResolvePrice(const Contract& k, const OrderBook& book, Side side,
                                          const std::string& mode, const std::string& text, PriceError* error)
{
    // Writes the error only on failure; after a success *error keeps what the caller put there.
    auto fail = [&](PriceError e) -> std::optional<ResolvedPrice> {
        if (error != nullptr)
            *error = e;
        return std::nullopt;
    };
    const std::int64_t tick = k.TickUnits;
    const std::int64_t toward = side == Side::Buy ? tick : -tick; // a worse price for the taker
    const std::int64_t limit = side == Side::Buy ? k.UpperLimitPrice : k.LowerLimitPrice;
    const std::int64_t last = book.LastPrice() != 0 ? book.LastPrice() : k.PreSettlePrice;
    // A zero from the book means no price on that side, and the last price, or failing that the
    // previous settlement, stands in.
    auto orLast = [&](std::int64_t p) { return p != 0 ? p : last; };

    ResolvedPrice r;
    char m = mode.empty() ? '0' : mode[0];
    // A mode of more than one character counts as '0', a typed price.
    if (mode.size() > 1)
        m = '0';
    switch (m) {
    case '1': r.Price = orLast(book.BestAgainst(side)); break;
    // With a tick of 2 and a best opposite price of 100, a buy gets 102 here and 104 in mode '3';
    // a sell gets 98 and 96.
    case '2': r.Price = orLast(book.BestAgainst(side)) + toward; break;
    case '3': r.Price = orLast(book.BestAgainst(side)) + 2 * toward; break;
    case '4': r.Price = orLast(book.BestOwn(side)); break;
    case 'j': r.Price = orLast(book.BestOwn(side)) + toward; break;
    case '5': r.Price = last; break;
    case 'd': r.Price = k.UpperLimitPrice; break;
    case 'e': r.Price = k.LowerLimitPrice; break;
    case 'i': r.Price = limit; break;
    default:
        if (IsMarketMode(m)) {
            r.Price = limit;
            r.Market = true;
            r.ForcedTif = m == 'r' ? TimeInForce::FOK : TimeInForce::FAK;
            break;
        }
        {
            std::optional<double> v = ParseNumber(text);
            if (!v)
                return fail(PriceError::Invalid);
            r.Price = k.ToScaled(*v);
            // Converting back shows what scaling lost, such as surplus decimals. The tolerance
            // grows with the price: 0.000005 at 5000.
            if (std::fabs(k.ToPrice(r.Price) - *v) > 1e-9 * std::max(1.0, std::fabs(*v)))
                return fail(PriceError::OffTick);
            if (m == 'q')
                r.ForcedTif = TimeInForce::FOK;
        }
        if (r.Price < k.LowerLimitPrice || r.Price > k.UpperLimitPrice)
            return fail(PriceError::OutOfLimits);
        if (!k.OnTick(r.Price))
            return fail(PriceError::OffTick);
        return r;
    }
    // Prices taken from the book stay inside the day's limits.
    r.Price = std::clamp(r.Price, k.LowerLimitPrice, k.UpperLimitPrice);
    return r;
}

std::optional<TimeInForce> ParseTimeInForce(const std::string& timeCondition, const std::string& volumeCondition)
{
    // Each text defaults separately: ("1", "") gives FAK, but ("", "3") becomes ("3", "3"), which
    // matches no pair.
    const std::string t = timeCondition.empty() ? "3" : timeCondition;
    const std::string v = volumeCondition.empty() ? "1" : volumeCondition;
    if (t == "3" && v == "1")
        return TimeInForce::GFD;
    if (t == "1" && v == "1")
        return TimeInForce::FAK;
    if (t == "1" && v == "3")
        return TimeInForce::FOK;
    if (t == "2" && v == "1")
        return TimeInForce::GIS;
    return std::nullopt;
}

int TimeInForceBit(TimeInForce tif)
{
    switch (tif) {
    case TimeInForce::GFD: return 1;
    case TimeInForce::FAK: return 2;
    case TimeInForce::FOK: return 4;
    case TimeInForce::GIS: return 8;
    }
    return 0;
}

int TimeConditionMask(const Contract& k, const std::string& mode)
{
    char m = mode.empty() ? '0' : mode[0];
    if (IsMarketMode(m))
        return 2 | 4; // a market price never rests
    if (m == 'q')
        return 4;
    // The bits are those of TimeInForceBit: 7 here, 15 once GIS is added.
    int mask = 1 | 2 | 4;
    // Orders good for the trading session only: the financial and Zhengzhou exchanges.
    if (!k.IsOption() && (k.Exchange == "CFFEX" || k.Exchange == "CZCE"))
        mask |= 8;
    return mask;
}

} // namespace Zarn::Host
