#pragma once
// The engine's own records. They turn into the boundary's JSON records in RecordJson.
#include <cstdint>
#include <string>

#include "../market/Contract.h"
#include "../market/OrderBook.h"

namespace Zarn::Host {

enum class Offset { Open, Close, CloseToday, CloseYesterday };
enum class TimeInForce { GFD, FAK, FOK, GIS };
enum class OrderStatus { Queued, PartTraded, AllTraded, Canceled, PartCanceled, Rejected };

struct Order {
    std::int64_t Id = 0;
    std::string AccountId;
    const Contract* Instrument = nullptr;
    Side Direction = Side::Buy;
    Offset OffsetFlag = Offset::Open;
    char OffsetCode = '0';     // as the order carried it
    char Hedge = '1';
    std::string PriceType;     // "40" as the order carried it
    std::int64_t Price = 0;    // scaled limit price
    bool Market = false;       // never rests: the remainder is cancelled
    std::int64_t Volume = 0;
    std::int64_t Traded = 0;
    TimeInForce Tif = TimeInForce::GFD;
    OrderStatus Status = OrderStatus::Queued;
    std::string StatusText;
    std::string InsertTime;    // "HH:MM:SS"
    std::string InsertDate;    // "YYYYMMDD"
    // What the order holds until it trades or ends.
    double FrozenMargin = 0;
    double FrozenCommission = 0;
    double FrozenPremium = 0;
    std::int64_t FrozenToday = 0;     // close orders: volume reserved from today's position
    std::int64_t FrozenYesterday = 0; // ... and from earlier positions

    bool IsLive() const noexcept { return Status == OrderStatus::Queued || Status == OrderStatus::PartTraded; }
    std::int64_t Remaining() const noexcept { return Volume - Traded; }
};

struct Trade {
    std::int64_t Id = 0;
    std::int64_t OrderId = 0;
    std::string AccountId;
    const Contract* Instrument = nullptr;
    Side Direction = Side::Buy;
    char OffsetCode = '0';
    char Hedge = '1';
    std::int64_t Price = 0;
    std::int64_t Volume = 0;
    double Commission = 0;
    double CloseProfit = 0;
    std::string TradeTime;
    std::string TradeDate;
};

// One side of one contract and hedge flag. Costs are sums of price x volume in display prices.
struct Position {
    const Contract* Instrument = nullptr;
    Side Direction = Side::Buy; // Buy = long
    char Hedge = '1';
    std::int64_t TodayVolume = 0;
    std::int64_t YesterdayVolume = 0;
    double TodayCost = 0;
    double YesterdayCost = 0;
    std::int64_t FrozenToday = 0;
    std::int64_t FrozenYesterday = 0;

    std::int64_t Volume() const noexcept { return TodayVolume + YesterdayVolume; }
    std::int64_t ClosableToday() const noexcept { return TodayVolume - FrozenToday; }
    std::int64_t ClosableYesterday() const noexcept { return YesterdayVolume - FrozenYesterday; }
    std::int64_t Closable() const noexcept { return ClosableToday() + ClosableYesterday(); }
    double AveragePrice() const noexcept
    {
        return Volume() > 0 ? (TodayCost + YesterdayCost) / static_cast<double>(Volume()) : 0;
    }
};

inline Side Opposite(Side s) noexcept { return s == Side::Buy ? Side::Sell : Side::Buy; }

} // namespace Zarn::Host
