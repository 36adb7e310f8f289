#include <KVCtrls/PriceBook.h>

#include <ZarnFrame/CodeTables.h>
#include <ZarnFrame/TextFormat.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace KVCtrls {

namespace {

// Every code the price edit offers, for finding a code by its text.
constexpr std::string_view kModeCodes = "123456789abcdeghijopqrstuvw";

// The level whose cumulated volume first reaches `volume`, among at most `maxLevels` levels;
// the deepest priced level looked at when none does. 0 when the side is empty.
std::int32_t WalkDepth(const std::array<PriceLevel, 10>& side, std::int32_t maxLevels, std::int32_t volume)
{
    std::size_t levels = maxLevels <= 0 ? 1 : std::min<std::size_t>(static_cast<std::size_t>(maxLevels), side.size());
    double covered = 0.0;
    std::int32_t deepest = 0;
    for (std::size_t i = 0; i < levels; ++i) {
        if (side[i].price == 0)
            break;
        deepest = side[i].price;
        covered += side[i].volume;
        if (covered >= static_cast<double>(volume))
            return side[i].price;
    }
    return deepest;
}

} // namespace

std::string PriceModeOfText(const std::string& text)
{
    if (text.empty())
        return {};
    for (char code : kModeCodes)
        if (PriceModeText(std::string(1, code)) == text)
            return std::string(1, code);
    return {};
}

std::string ResolvePriceMode(const std::string& priceText, const std::string& modeCode)
{
    if (!modeCode.empty())
        return modeCode;
    if (priceText.empty())
        return "1";
    // A text that names no mode ("1x5") is no mode: it must not become the counterparty price.
    return PriceModeOfText(priceText);
}

double SidePrice(const PriceBook& book, char direction, const std::string& priceText,
                 const std::string& modeCode, std::int32_t maxLevels, std::int32_t volume,
                 bool fallbackToLast)
{
    const std::string mode = ResolvePriceMode(priceText, modeCode);
    if (mode.empty())
        return IsNumeric(priceText) ? std::strtod(priceText.c_str(), nullptr) : DBL_MAX;

    const bool buy = direction == '0';
    const double scale = book.priceScale > 0 ? book.priceScale : 1;
    const double tickUnits = std::round(book.tick * scale);
    const std::int32_t need = volume < 1 ? 1 : volume;
    const std::int32_t bid = WalkDepth(book.bids, maxLevels, need);
    const std::int32_t ask = WalkDepth(book.asks, maxLevels, need);

    // The price in integer units and how many ticks it moves away from the book (towards the
    // other side for the 超 modes, so the order is more likely to trade).
    std::int32_t units = 0;
    double ticks = 0.0;
    switch (mode[0]) {
    case '1': units = buy ? ask : bid; break;
    case '2': units = buy ? ask : bid; ticks = 1; break;
    case '3': units = buy ? ask : bid; ticks = 2; break;
    case '4': units = buy ? bid : ask; break;
    case 'j': units = buy ? bid : ask; ticks = 1; break;
    case '5': units = book.last; break;
    case 'd': units = book.upperLimit; break;
    case 'e': units = book.lowerLimit; break;
    default:
        if (mode[0] == 'i' || IsMarketPriceMode(static_cast<unsigned char>(mode[0])))
            units = buy ? book.upperLimit : book.lowerLimit;
        break;
    }
    if (units == 0) {
        if (!fallbackToLast || book.last == 0)
            return DBL_MAX;
        units = book.last;
        ticks = 0;
    }
    double price = units + (buy ? ticks : -ticks) * tickUnits;
    // A move past the limits is clamped: the exchange refuses prices outside them.
    if (book.upperLimit != 0 && price > book.upperLimit)
        price = book.upperLimit;
    if (book.lowerLimit != 0 && price < book.lowerLimit)
        price = book.lowerLimit;
    return price / scale;
}

} // namespace KVCtrls
