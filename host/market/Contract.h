#pragma once
// One listed contract of the simulated exchanges, as the catalogue file describes it. Prices
// are kept as integers in units of 1 / PriceScale (PriceScale = 10^PriceDecimals), the form in
// which they travel in quote snapshots.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace Zarn::Host {

enum class ContractKind { Future, Call, Put };

struct Commission {
    double OpenByVolume = 0;
    double OpenByMoney = 0;
    double CloseByVolume = 0;
    double CloseByMoney = 0;
    double CloseTodayByVolume = 0;
    double CloseTodayByMoney = 0;
};

struct Contract {
    std::string Exchange;
    std::string Code;
    std::string Name;
    std::string Product;
    std::string ProductName;
    ContractKind Kind = ContractKind::Future;
    std::string Underlying;        // options only
    std::int64_t StrikePrice = 0;  // scaled, options only
    std::int32_t MarketID = -1;    // the exchange's market id
    std::int32_t Serial = -1;      // position in the catalogue
    double PriceTick = 1;
    std::int32_t PriceDecimals = 0;
    std::int32_t PriceScale = 1;
    std::int64_t TickUnits = 1;    // the tick in scaled units
    double Multiplier = 1;
    std::int64_t PreSettlePrice = 0;
    std::int64_t PreClosePrice = 0;
    std::int64_t UpperLimitPrice = 0;
    std::int64_t LowerLimitPrice = 0;
    double MarginRate = 0;
    Commission Fees;
    bool CloseTodayDistinct = false; // SHFE, INE: close-today and close are separate instructions
    bool ArbitrageAllowed = false;
    bool AutoExercise = false;
    bool DceSelfHedge = false;
    bool NegativePriceAllowed = false;

    bool IsOption() const noexcept { return Kind != ContractKind::Future; }
    double ToPrice(std::int64_t scaled) const noexcept { return static_cast<double>(scaled) / PriceScale; }
    std::int64_t ToScaled(double price) const noexcept { return std::llround(price * PriceScale); }
    // ToScaled for a price from outside: nullopt for one that is not finite or too large to
    // scale (no listed price comes near).
    std::optional<std::int64_t> TryScaled(double price) const noexcept
    {
        const double scaled = price * PriceScale;
        if (!std::isfinite(scaled) || std::fabs(scaled) > 9.0e15)
            return std::nullopt;
        return std::llround(scaled);
    }
    bool OnTick(std::int64_t scaled) const noexcept { return TickUnits <= 0 || scaled % TickUnits == 0; }
};

} // namespace Zarn::Host
