/*
 * Turns the one-character codes of orders, positions and prices into Chinese texts and classifies
 * some of them. The tables are private and read through Lookup, so a new code needs only a new
 * row. A letter means nothing without its table: 'a' is 融资买入 as a direction but 一档剩转限 as a price
 * mode.
 */
#include "ZarnFrame/CodeTables.h"

#include "ZarnFrame/Utf8.h"

namespace {

struct CodeText {
    char32_t code;
    const char* text;
};

// Codes are unique here but texts are not ('e' and 's' are both 对手方最优), so a text cannot be turned
// back into its code.
constexpr CodeText kPriceTypes[] = {
    {U'1', "市价"},
    {U'3', "最优价"},
    {U'G', "五档价"},
    {U'a', "最优5档剩余即撤"},
    {U'b', "最优5档剩余转限"},
    {U'c', "立即成交剩余撤单"},
    {U'd', "全部成交否则撤单"},
    {U'e', "对手方最优"},
    {U'f', "本方最优"},
    {U'o', "市价剩余转限GFD"},
    {U'p', "市价IOC剩余即撤"},
    {U'q', "限价FOK"},
    {U'r', "市价FOK"},
    {U's', "对手方最优"},
    {U't', "本方最优"},
    {U'u', "即时成交剩余撤销"},
    {U'v', "最优五档即时成交剩余撤销"},
    {U'w', "全额成交或撤销(深圳)"},
};

constexpr CodeText kDirections[] = {
    {U'0', "买入"},
    {U'1', "卖出"},
    {U'a', "融资买入"},
    {U'b', "融券卖出"},
    {U'c', "买券还券"},
    {U'd', "卖券还款"},
    {U'e', "直接还券"},
    {U'f', "直接还款"},
    {U'g', "担保品买入"},
    {U'h', "担保品卖出"},
    {U'i', "担保品划入"},
    {U'j', "担保品划出"},
};

constexpr CodeText kOffsetFlags[] = {
    {U'0', "开仓"},
    {U'1', "平仓"},
    {U'2', "平今"},
    {U'3', "净仓"},
    {U'4', "强平"},
    {U'5', "平昨"},
    {U'6', "平仓"},
    {U'7', "交割"},
    {U'a', "开/平"},
    {U'b', "开/平今"},
    {U'c', "平/开"},
    {U'd', "平/平今"},
    {U'e', "平今/开"},
    {U'f', "平今/平"},
    {U'y', "平今优先"},
    {U'z', "平昨优先"},
};

constexpr CodeText kHedgeFlags[] = {
    {U'1', "投机"},
    {U'2', "套利"},
    {U'3', "保值"},
};

constexpr CodeText kExerciseActions[] = {
    {U'1', "执行"},
    {U'2', "放弃"},
    {U'3', "锁定"},
    {U'4', "解锁"},
};

constexpr CodeText kPriceModes[] = {
    {U'1', "对手价"},
    {U'2', "对手价超一"},
    {U'3', "对手价超二"},
    {U'4', "挂单价"},
    {U'5', "最新价"},
    {U'6', "市价"},
    {U'7', "即时成交撤销"},
    {U'8', "即时成交剩余转限价"},
    {U'9', "一档剩撤"},
    {U'a', "一档剩转限"},
    {U'b', "五档剩撤"},
    {U'c', "五档剩转限"},
    {U'd', "涨停价"},
    {U'e', "跌停价"},
    {U'g', "止损价"},
    {U'h', "止盈价"},
    {U'i', "停板价"},
    {U'j', "挂单价超一"},
    {U'o', "市价剩余转限价"},
    {U'p', "市价剩余撤销"},
    {U'q', "限价FOK"},
    {U'r', "市价FOK"},
    {U's', "对手方最优"},
    {U't', "本方最优"},
    {U'u', "即时成交剩余撤销"},
    {U'v', "最优五档即时成交剩余撤销"},
    {U'w', "全额成交或撤销(深圳)"},
};

// Scans the rows in order and returns the first match. `fallback` becomes a std::string, so it
// must not be null.
template <std::size_t N>
std::string Lookup(const CodeText (&table)[N], char32_t code, const char* fallback = "")
{
    for (const CodeText& entry : table)
        if (entry.code == code)
            return entry.text;
    return fallback;
}

} // namespace

// A code without a row, '2' for example, reads as 限价; the other lookups give an empty text
// instead.
std::string PriceTypeText(char32_t code)
{
    return Lookup(kPriceTypes, code, "限价");
}

std::string DirectionText(char32_t code)
{
    return Lookup(kDirections, code);
}

std::string OffsetFlagText(char32_t code)
{
    return Lookup(kOffsetFlags, code);
}

std::string HedgeFlagText(char32_t code)
{
    return Lookup(kHedgeFlags, code);
}

std::string ExerciseActionText(const std::string& code)
{
    if (code.size() != 1)
        return {};
    // The cast keeps a byte above 127 from widening as a negative number.
    return Lookup(kExerciseActions, static_cast<unsigned char>(code[0]));
}

std::string PriceModeText(const std::string& mode)
{
    if (mode.empty())
        return {};
    // There is no length check as in ExerciseActionText: what follows the first code point is
    // ignored.
    return Lookup(kPriceModes, FirstCodePoint(mode));
}

std::string OppositeDirection(const std::string& direction)
{
    // Only a leading '0' gives "1"; empty text and letters such as 'a' give "0".
    return !direction.empty() && direction[0] == '0' ? "1" : "0";
}

std::string CloseFlagForPosition(const std::string& positionDate)
{
    // A leading digit decides alone; without one, only the exact text 今仓 gives "2", and empty text
    // gives "1".
    if (!positionDate.empty() && positionDate[0] >= '0' && positionDate[0] <= '9')
        return positionDate[0] == '2' ? "2" : "1";
    return positionDate == "今仓" ? "2" : "1";
}

bool IsMarketPriceMode(char32_t code)
{
    switch (code) {
    case U'6': case U'7': case U'8': case U'9': case U'a': case U'b': case U'c':
        return true;
    default:
        return code >= U'o' && code <= U'w';
    }
}

// Takes kPriceTypes codes, not price modes: '1' is true here and false in IsMarketPriceMode.
bool IsMarketPriceType(char32_t code)
{
    return code == U'1' || code == U'3' || code == U'G';
}
