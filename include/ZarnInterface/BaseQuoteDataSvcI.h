#pragma once
// Quotes of the host's contracts: the fixed 960-byte snapshot record and the per-contract quote
// entry. Prices in both are integers in units of 1 / price scale of the contract.
//
//     Zarn::Interface::QuoteSnapshot q;               // zeroed
//     if (quotes->GetQuoteSnapshot(stk, q, sizeof q)) // non-zero: filled
//         last = q.LastPrice;
#include <cstddef>
#include <cstdint>
#include <memory>

#include <json/value.h>

#include <ZarnInterface/ServiceInterfaceI.h>
#include <ZarnInterface/StkPtr.h>
#include <ZarnUtility/Handle.h>

namespace Zarn::Interface {

// One level of depth: 32 bytes, prices as int32 and volumes as doubles.
struct QuoteLevel {
    std::int32_t BidPrice = 0; // 0 = empty level
    std::int32_t Reserved0 = 0;
    double BidVolume = 0;
    std::int32_t AskPrice = 0;
    std::int32_t Reserved1 = 0;
    double AskVolume = 0;
};

// The snapshot callers read at fixed byte offsets; the layout is a contract with them.
struct QuoteSnapshot {
    std::int32_t PreClosePrice = 0;   // 0: reference price of the default rise/fall mode
    std::int32_t PreSettlePrice = 0;  // 4: reference price of mode 1; an option's underlying price
    std::int32_t HighPrice = 0;       // 8
    std::int32_t LowPrice = 0;        // 12
    std::int32_t ClosePrice = 0;      // 16
    std::int32_t SettlePrice = 0;     // 20
    std::int32_t UpperLimitPrice = 0; // 24, 0 = unset
    std::int32_t LowerLimitPrice = 0; // 28
    std::int32_t OpenPrice = 0;       // 32: reference price of mode 3
    std::int32_t AveragePrice = 0;    // 36
    std::int32_t PriceScale = 0;      // 40
    std::int32_t LastPrice = 0;       // 44, 0 = no trade yet
    double TotalVolume = 0;           // 48
    double OpenInterest = 0;          // 56
    double Turnover = 0;              // 64
    std::int64_t UpdateTimeMs = 0;    // 72
    char Code[32] = {};               // 80, NUL-terminated contract code
    std::uint8_t Reserved[48] = {};   // 112
    QuoteLevel Levels[10] = {};       // 160 + 32 i
    std::uint8_t Tail[480] = {};      // 480
};

static_assert(sizeof(QuoteLevel) == 32);
static_assert(offsetof(QuoteLevel, BidPrice) == 0 && offsetof(QuoteLevel, BidVolume) == 8);
static_assert(offsetof(QuoteLevel, AskPrice) == 16 && offsetof(QuoteLevel, AskVolume) == 24);
static_assert(sizeof(QuoteSnapshot) == 960);
static_assert(offsetof(QuoteSnapshot, PreClosePrice) == 0);
static_assert(offsetof(QuoteSnapshot, PreSettlePrice) == 4);
static_assert(offsetof(QuoteSnapshot, UpperLimitPrice) == 24);
static_assert(offsetof(QuoteSnapshot, LowerLimitPrice) == 28);
static_assert(offsetof(QuoteSnapshot, OpenPrice) == 32);
static_assert(offsetof(QuoteSnapshot, LastPrice) == 44);
static_assert(offsetof(QuoteSnapshot, Levels) == 160);
static_assert(offsetof(QuoteSnapshot, Levels) + 9 * sizeof(QuoteLevel) + offsetof(QuoteLevel, AskVolume) == 184 + 32 * 9);

// The quote entry of one contract; callers read the price scale at byte 80.
struct ContractQuote {
    char Code[32] = {};              // 0
    char Exchange[16] = {};          // 32
    std::int32_t MarketID = -1;      // 48
    std::int32_t Serial = -1;        // 52
    double Multiplier = 0;           // 56
    double PriceTick = 0;            // 64
    std::int32_t PriceDecimals = 0;  // 72
    std::int32_t Reserved76 = 0;     // 76
    std::int32_t PriceScale = 1;     // 80
    std::int32_t Reserved84 = 0;     // 84
};

static_assert(offsetof(ContractQuote, Multiplier) == 56);
static_assert(offsetof(ContractQuote, PriceScale) == 80);

// Told when a subscribed contract's quote changed, on the thread that moved the market.
class QuoteHandlerI : public virtual Zarn::Utility::Shared {
public:
    // data {"MarketID", "ZRCode", "Market", "Serial", "LastPrice" (scaled)}.
    virtual void OnDynData(const Zarn::STKPTR& stk, const Json::Value& data) = 0;
};

class BaseQuoteDataSvcI : public virtual ServiceInterfaceI {
public:
    // Subscribing twice means two calls per change.
    virtual void SubscribeQuote(const Zarn::STKPTR& stk, Zarn::Utility::Handle<QuoteHandlerI> handler) = 0;
    // Removes one subscription; returns once no call to that handler runs on another thread.
    virtual void UnsubscribeQuote(const Zarn::STKPTR& stk, Zarn::Utility::Handle<QuoteHandlerI> handler) = 0;
    // The contract's quote entry; false and an empty pointer when the host has no quotes for it.
    virtual bool FindContractQuote(std::shared_ptr<const ContractQuote>& entry, const Zarn::STKPTR& stk) = 0;
    // Fills `out` (whose size the caller passes) and returns non-zero; 0 for an unknown contract
    // or a size other than sizeof(QuoteSnapshot).
    virtual int GetQuoteSnapshot(const Zarn::STKPTR& stk, QuoteSnapshot& out, std::size_t size) = 0;
};

} // namespace Zarn::Interface
