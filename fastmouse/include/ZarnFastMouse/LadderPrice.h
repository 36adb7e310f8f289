#pragma once
// The one rule by which a price in displayed units becomes a ladder key: price x scale cut
// towards zero, as the rows are keyed, but never below the value the price stands for. 2.30 x 100
// is 229.99999999999997 in binary and must be 230, not 229; a true fraction such as 3912.5
// still gives 3912. The ladder places its items by it and the panel acts on them by it, so an
// item is shown and acted on at the same row.
#include <cmath>
#include <cstdint>
#include <limits>

inline std::int32_t LadderScaledPrice(double price, std::int32_t scale)
{
    const double scaled = price * scale;
    if (!std::isfinite(scaled))
        return 0;
    const double magnitude = std::trunc(std::fabs(scaled) + 1e-6);
    // Far outside any ladder's limits either way: the item lands on no row.
    const double limit = std::numeric_limits<std::int32_t>::max();
    const double cut = std::fmin(magnitude, limit);
    return static_cast<std::int32_t>(scaled < 0 ? -cut : cut);
}
