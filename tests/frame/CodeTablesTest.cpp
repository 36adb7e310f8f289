/*
 * Checks, row by row, the functions that turn price, direction, offset, hedge and exercise codes
 * into Chinese text, other codes or yes/no answers. Each test holds a table of inputs with exact
 * expected results and loops over it with EXPECT macros, so one wrong row does not hide the rows
 * after it. Some functions take a single code point and others take text, and the rows pin down
 * how much of that text counts.
 */
#include "ZarnFrame/CodeTables.h"

#include "ZarnFrame/Utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Entry {
    char32_t code;
    const char* text;
};

// Every code of every table with its exact text, and codes just outside each table.
TEST(CodeTablesTest, SingleCharacterTables)
{
    struct Table {
        const char* name;
        std::string (*text)(char32_t);
        std::vector<Entry> entries;
    };
    // Unknown codes differ by table: price type falls back to "限价", even for zero and U'今', while
    // the other three give an empty string. Texts are not unique, as 'e' and 's' both give
    // "对手方最优", so a text cannot be mapped back to its code.
    const Table tables[] = {
        {"price type", PriceTypeText,
            {{U'1', "市价"}, {U'3', "最优价"}, {U'G', "五档价"}, {U'a', "最优5档剩余即撤"},
                {U'b', "最优5档剩余转限"}, {U'c', "立即成交剩余撤单"}, {U'd', "全部成交否则撤单"},
                {U'e', "对手方最优"}, {U'f', "本方最优"}, {U'o', "市价剩余转限GFD"},
                {U'p', "市价IOC剩余即撤"}, {U'q', "限价FOK"}, {U'r', "市价FOK"}, {U's', "对手方最优"},
                {U't', "本方最优"}, {U'u', "即时成交剩余撤销"}, {U'v', "最优五档即时成交剩余撤销"},
                {U'w', "全额成交或撤销(深圳)"}, {U'0', "限价"}, {U'2', "限价"}, {U'g', "限价"},
                {U'x', "限价"}, {U'\0', "限价"}, {U'今', "限价"}}},
        {"direction", DirectionText,
            {{U'0', "买入"}, {U'1', "卖出"}, {U'a', "融资买入"}, {U'b', "融券卖出"}, {U'c', "买券还券"},
                {U'd', "卖券还款"}, {U'e', "直接还券"}, {U'f', "直接还款"}, {U'g', "担保品买入"},
                {U'h', "担保品卖出"}, {U'i', "担保品划入"}, {U'j', "担保品划出"}, {U'2', ""},
                {U'k', ""}, {U'\0', ""}}},
        {"offset flag", OffsetFlagText,
            {{U'0', "开仓"}, {U'1', "平仓"}, {U'2', "平今"}, {U'3', "净仓"}, {U'4', "强平"},
                {U'5', "平昨"}, {U'6', "平仓"}, {U'7', "交割"}, {U'a', "开/平"}, {U'b', "开/平今"},
                {U'c', "平/开"}, {U'd', "平/平今"}, {U'e', "平今/开"}, {U'f', "平今/平"},
                {U'y', "平今优先"}, {U'z', "平昨优先"}, {U'8', ""}, {U'g', ""}, {U'\0', ""}}},
        {"hedge flag", HedgeFlagText,
            {{U'1', "投机"}, {U'2', "套利"}, {U'3', "保值"}, {U'0', ""}, {U'4', ""}}},
    };
    // The code is printed as a number because it may be zero or outside ASCII: U'今' shows as
    // 20170.
    for (const Table& table : tables)
        for (const Entry& entry : table.entries)
            EXPECT_EQ(table.text(entry.code), entry.text)
                << table.name << " " << static_cast<std::uint32_t>(entry.code);
}

TEST(CodeTablesTest, PriceModes)
{
    struct Case {
        const char* mode;
        const char* text;
        bool market;
    };
    // The market flag does not follow from the text: "q" reads "限价FOK" yet counts as market. Only
    // the first character decides, so "1x" equals "1". Letters differ from the price type table,
    // where 'x' is "限价" but here it is empty.
    const Case cases[] = {
        {"1", "对手价", false}, {"2", "对手价超一", false}, {"3", "对手价超二", false},
        {"4", "挂单价", false}, {"5", "最新价", false}, {"6", "市价", true},
        {"7", "即时成交撤销", true}, {"8", "即时成交剩余转限价", true}, {"9", "一档剩撤", true},
        {"a", "一档剩转限", true}, {"b", "五档剩撤", true}, {"c", "五档剩转限", true},
        {"d", "涨停价", false}, {"e", "跌停价", false}, {"f", "", false}, {"g", "止损价", false},
        {"h", "止盈价", false}, {"i", "停板价", false}, {"j", "挂单价超一", false},
        {"o", "市价剩余转限价", true}, {"p", "市价剩余撤销", true}, {"q", "限价FOK", true},
        {"r", "市价FOK", true}, {"s", "对手方最优", true}, {"t", "本方最优", true},
        {"u", "即时成交剩余撤销", true}, {"v", "最优五档即时成交剩余撤销", true},
        {"w", "全额成交或撤销(深圳)", true}, {"x", "", false}, {"n", "", false}, {"0", "", false},
        {"", "", false}, {"1x", "对手价", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PriceModeText(c.mode), c.text) << c.mode;
        EXPECT_EQ(IsMarketPriceMode(FirstCodePoint(c.mode)), c.market) << c.mode;
    }
}

TEST(CodeTablesTest, MarketPriceTypes)
{
    // Not interchangeable with IsMarketPriceMode: '1' is market here but not as a mode, and 'a' is
    // the reverse.
    for (char32_t code : {U'1', U'3', U'G'})
        EXPECT_TRUE(IsMarketPriceType(code)) << static_cast<char>(code);
    for (char32_t code : {U'0', U'2', U'4', U'g', U'a', U'e', U'\0'})
        EXPECT_FALSE(IsMarketPriceType(code)) << static_cast<char>(code);
}

TEST(CodeTablesTest, WholeTextCodes)
{
    struct Case {
        const char* code;
        const char* exercise;
        const char* opposite;
        const char* closeFlag;
    };
    // The three functions read the same code differently. ExerciseActionText needs the whole text
    // to match, so "01" gives nothing. OppositeDirection looks at the first character: "0" and
    // "01" give "1", the rest "0". CloseFlagForPosition gives "2" for a leading '2' or for exactly
    // "今仓", and "1" otherwise, also for "今仓x".
    const Case cases[] = {
        {"1", "执行", "0", "1"},
        {"2", "放弃", "0", "2"},
        {"3", "锁定", "0", "1"},
        {"4", "解锁", "0", "1"},
        {"0", "", "1", "1"},
        {"9", "", "0", "1"},
        {"", "", "0", "1"},
        {"01", "", "1", "1"},
        {"21", "", "0", "2"},
        {"11", "", "0", "1"},
        {"今仓", "", "0", "2"},
        {"昨仓", "", "0", "1"},
        {"今仓x", "", "0", "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExerciseActionText(c.code), c.exercise) << c.code;
        EXPECT_EQ(OppositeDirection(c.code), c.opposite) << c.code;
        EXPECT_EQ(CloseFlagForPosition(c.code), c.closeFlag) << c.code;
    }
}

} // namespace
