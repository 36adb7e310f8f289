#pragma once
// The side prices a panel shows and sends, computed from one contract's quote.
//
//     KVCtrls::PriceBook book = ...;                 // prices in integer units, 0 = none
//     double p = KVCtrls::SidePrice(book, '0', "", "1", 0x7FFFFFFF, 1, false);
//     if (p == DBL_MAX) ...                          // the buy side has no price
//
// Prices inside the book are integers in units of 1 / priceScale, as the host keeps them; the
// result is a price (divided by the scale), or DBL_MAX when the side has none.
#include <array>
#include <cstdint>
#include <string>

namespace KVCtrls {

struct PriceLevel {
    std::int32_t price = 0; // 0 = empty level
    double volume = 0.0;
};

struct PriceBook {
    std::int32_t priceScale = 1;
    double tick = 0.0; // in price units
    std::int32_t last = 0;
    std::int32_t upperLimit = 0;
    std::int32_t lowerLimit = 0;
    std::array<PriceLevel, 10> bids{};
    std::array<PriceLevel, 10> asks{};
};

// The code of the price mode whose text is `text` ("对手价" -> "1"); "" when none is.
std::string PriceModeOfText(const std::string& text);

// The price-mode code a panel means by (priceText, modeCode): the code when given, else "1"
// (对手价) for an empty text, else the code whose text is priceText. Empty when priceText is a
// typed number or a text that names no mode.
std::string ResolvePriceMode(const std::string& priceText, const std::string& modeCode);

// The price of one side ('0' buy, '1' sell) for a price mode, or the typed price itself. `maxLevels`
// bounds the depth walked (0 counts as 1) and `volume` is the quantity the price must cover; a
// side without a price gives DBL_MAX, or the last price when `fallbackToLast` is set and there is
// one. A text that is neither a number nor a mode's name gives DBL_MAX: it is no price.
double SidePrice(const PriceBook& book, char direction, const std::string& priceText,
                 const std::string& modeCode, std::int32_t maxLevels, std::int32_t volume,
                 bool fallbackToLast);

} // namespace KVCtrls
