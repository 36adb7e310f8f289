#include "ZarnFrame/TextFormat.h"

#include <gtest/gtest.h>

#include <locale>
#include <set>
#include <string>

namespace {

TEST(TextFormat, AScaledPriceIsCutTowardZeroWithoutLosingWhatBinaryCannotHold)
{
    struct Case {
        double price;
        int scale;
        std::int64_t units;
    } cases[] = {
        {351.2, 10, 3512},  {10.20, 100, 1020}, {2.30, 100, 230}, {0.29, 100, 29},
        {3912.5, 1, 3912},  {-351.2, 10, -3512}, {-3912.5, 1, -3912}, {0.0, 100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaledPriceUnits(c.price, c.scale), c.units) << c.price << " x " << c.scale;
}

TEST(TextFormatTest, FormatTextOfAnyLength)
{
    EXPECT_EQ(FormatText("可开≤%d ", 12), "可开≤12 ");
    EXPECT_EQ(FormatText(nullptr), "");
    EXPECT_EQ(FormatText("%s", ""), "");
    // Long enough to show that the result is not cut to a small fixed buffer.
    const std::string longText(5000, 'x');
    EXPECT_EQ(FormatText("[%s]", longText.c_str()), "[" + longText + "]");
    // A format built at run time, as the modify-price question is.
    const std::string format = FormatText("是否修改价格为 %%.%df，撤单后重新委托？", 2);
    // In the first pass %% becomes a single % and %d becomes 2, which leaves %.2f for the second
    // pass to fill.
    EXPECT_EQ(format, "是否修改价格为 %.2f，撤单后重新委托？");
    EXPECT_EQ(FormatText(format.c_str(), 3512.5), "是否修改价格为 3512.50，撤单后重新委托？");
}

TEST(TextFormatTest, NumbersToText)
{
    struct Case {
        double value;
        int precision;
        const char* text;
    };
    // A precision of -1 gives up to six significant digits without trailing zeros, so 123456789
    // turns into 1.23457e+08. Zero or more fixes the number of decimals: 1234.5 at 2 gives
    // 1234.50.
    const Case cases[] = {
        {0.2, -1, "0.2"},
        {1.0, -1, "1"},
        {1234.5, 2, "1234.50"},
        {0.00001, -1, "1e-05"},
        {123456789.0, -1, "1.23457e+08"},
        {3.14159, 0, "3"},
        {-2.5, 1, "-2.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DoubleToText(c.value, c.precision), c.text) << c.value << " at " << c.precision;
    // Written as a subtraction because 2147483648 does not fit in an int before the minus sign is
    // applied.
    EXPECT_EQ(IntToText(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(IntToText(0), "0");
}

// A process locale with a decimal comma must not turn prices into "0,2".
struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(TextFormatTest, NumbersIgnoreTheProcessLocale)
{
    // The locale owns the new facet and deletes it, so no delete is needed here.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    EXPECT_EQ(DoubleToText(0.2, -1), "0.2");
    EXPECT_DOUBLE_EQ(TextToDouble("12.5"), 12.5);
    // The global locale is shared by the whole process and would otherwise affect later tests.
    std::locale::global(previous);
}

TEST(TextFormatTest, TextToNumbers)
{
    struct Case {
        const char* text;
        int integer;
        double real;
    };
    // The longest numeric start of the text is used and the rest ignored, so "12.5%" gives 12 and
    // 12.5. Text without one gives 0, as do "inf" and "nan". Integers beyond the range stop at its
    // limits.
    const Case cases[] = {
        {"", 0, 0.0},
        {"abc", 0, 0.0},
        {"  42", 42, 42.0},
        {"+7x", 7, 7.0},
        {"-13.75", -13, -13.75},
        {"12.5%", 12, 12.5},
        {".5", 0, 0.5},
        {"-", 0, 0.0},
        {"inf", 0, 0.0},
        {"nan", 0, 0.0},
        {"99999999999", 2147483647, 99999999999.0},
        {"-99999999999", -2147483647 - 1, -99999999999.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextToInt(c.text), c.integer) << c.text;
        EXPECT_DOUBLE_EQ(TextToDouble(c.text), c.real) << c.text;
    }
}

TEST(TextFormatTest, IsNumericAcceptsDecimalNumbersOnly)
{
    struct Case {
        const char* text;
        bool numeric;
    };
    // At least one digit must stand before the point, so "7." passes and ".5" does not. Unlike
    // TextToDouble, spaces and trailing characters are refused.
    const Case cases[] = {
        {"12.5", true}, {"-3", true}, {"+3", true}, {"7.", true}, {"0", true}, {"3512.25", true},
        // Any character in place of the point must not pass: such a price would be sent.
        {"1x5", false}, {"1-5", false}, {"1,5", false}, {"1 5", false},
        {".5", false}, {"", false}, {"1.2.3", false}, {"-", false}, {"+.", false},
        {" 1", false}, {"1 ", false}, {"１２", false}, {"对手价", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNumeric(c.text), c.numeric) << c.text;
}

TEST(TextFormatTest, ParseSizeText)
{
    struct Case {
        const char* text;
        int base;
        int quantity;
    };
    // A percentage is taken of the base and truncated, with a minimum of 1: 50% of 7 is 3.5 and
    // gives 3. A bare number ignores the base, so "12" stays 12 even when the base is -1.
    const Case cases[] = {
        {"50%", 7, 3},
        {"10%", 3, 1},     // 0.3 truncates to 0, which becomes the minimum of 1
        {"100%", 0, 1},
        {"%", 10, 1},
        {"12.5%", 80, 10},
        {"33%", 10, 3},
        {"12", 100, 12},
        {"12", -1, 12},
        {"abc", 5, 0},
        {"", 5, 0},
        // An unknown maximum: a percentage is no quantity, never the bare number of lots.
        {"50%", -1, 0},
        {"100%", -5, 0},
        {"1e30%", 100, 2147483647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseSizeText(c.text, c.base), c.quantity) << c.text << " of " << c.base;
}

TEST(TextFormatTest, WideToNarrowCopiesUtf8)
{
    // A length of -1 copies up to the terminator; 3 stops after "abc".
    EXPECT_EQ(WideToNarrow("期货组件", -1), "期货组件");
    EXPECT_EQ(WideToNarrow("abcdef", 3), "abc");
    EXPECT_EQ(WideToNarrow(nullptr, -1), "");
    EXPECT_EQ(WideToNarrow("", -1), "");
}

TEST(TextFormatTest, NewGuidTextIsLowerCaseRpcFormAndFresh)
{
    // 8-4-4-4-12 lower-case hexadecimal digits.
    const auto wellFormed = [](const std::string& id) {
        if (id.size() != 36)
            return false;
        for (std::size_t i = 0; i < id.size(); ++i) {
            const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
            const char c = id[i];
            if (hyphen ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
                return false;
        }
        return true;
    };
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string id = NewGuidText();
        EXPECT_TRUE(wellFormed(id)) << id;
        // The insertion reports false for a repeat, so this fails if two of the fifty identifiers
        // are equal.
        EXPECT_TRUE(seen.insert(id).second) << id;
    }
}

} // namespace
