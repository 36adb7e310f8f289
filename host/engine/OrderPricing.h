#pragma once
// How an order JSON's price mode ("40"), price text ("129") and time in force ("41"/"42")
// become a limit price and a time in force, and which times in force a price mode allows.
#include <optional>
#include <string>

#include "TradingTypes.h"

namespace Zarn::Host {

struct ResolvedPrice {
    std::int64_t Price = 0; // scaled
    bool Market = false;    // a market price mode: the remainder never rests
    std::optional<TimeInForce> ForcedTif;
};

enum class PriceError { None, Invalid, OutOfLimits, OffTick };

// The price of an order on `side`. Modes that name a price of the book ('1' opponent, '4'
// queue, '5' last, 'd' upper limit, ...) take it from the book; "0" and the other priced
// modes take the text.
std::optional<ResolvedPrice> ResolvePrice(const Contract& k, const OrderBook& book, Side side,
                                          const std::string& mode, const std::string& text, PriceError* error);

// "41"/"42": ("3","1") GFD, ("1","1") FAK, ("1","3") FOK, ("2","1") GIS; absent gives GFD.
std::optional<TimeInForce> ParseTimeInForce(const std::string& timeCondition, const std::string& volumeCondition);
int TimeInForceBit(TimeInForce tif);
// Bits 1 GFD, 2 FAK, 4 FOK, 8 GIS for a price mode on a contract.
int TimeConditionMask(const Contract& k, const std::string& mode);
bool IsMarketMode(char mode);

// A decimal price or volume text; nullopt for anything that is not wholly a number.
std::optional<double> ParseNumber(const std::string& text);
// A volume text of at most nine digits (kMaxOrderVolume).
std::optional<std::int64_t> ParseVolume(const std::string& text);
constexpr std::int64_t kMaxOrderVolume = 999'999'999;
std::string PriceText(const Contract& k, std::int64_t scaled);
std::string MoneyText(double value);

} // namespace Zarn::Host
