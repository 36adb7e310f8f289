// The side prices of each price mode, from one book.
#include <KVCtrls/PriceBook.h>

#include <gtest/gtest.h>

#include <cfloat>

namespace {

using KVCtrls::PriceBook;
using KVCtrls::SidePrice;

// Prices in units of 1/10: bid 3520.0 x2, 3519.8 x5; ask 3520.2 x1, 3520.4 x4; tick 0.2.
PriceBook Book()
{
    PriceBook book;
    book.priceScale = 10;
    book.tick = 0.2;
    book.last = 35201;
    book.upperLimit = 37000;
    book.lowerLimit = 33000;
    book.bids[0] = {35200, 2};
    book.bids[1] = {35198, 5};
    book.asks[0] = {35202, 1};
    book.asks[1] = {35204, 4};
    return book;
}

TEST(PriceBook, EachModeGivesItsSidePrice)
{
    struct Case {
        const char* mode;
        double buy;
        double sell;
    } cases[] = {
        {"1", 3520.2, 3520.0}, // counterparty
        {"2", 3520.4, 3519.8}, // counterparty plus one tick
        {"3", 3520.6, 3519.6},
        {"4", 3520.0, 3520.2}, // own side
        {"j", 3520.2, 3520.0}, // own side plus one tick
        {"5", 3520.1, 3520.1}, // last
        {"d", 3700.0, 3700.0}, // upper limit
        {"e", 3300.0, 3300.0}, // lower limit
        {"i", 3700.0, 3300.0}, // the limit of the side
        {"6", 3700.0, 3300.0}, // market modes take the limit of the side
        {"q", 3700.0, 3300.0},
    };
    const PriceBook book = Book();
    for (const Case& c : cases) {
        EXPECT_NEAR(SidePrice(book, '0', "", c.mode, 0x7FFFFFFF, 1, false), c.buy, 1e-9) << c.mode;
        EXPECT_NEAR(SidePrice(book, '1', "", c.mode, 0x7FFFFFFF, 1, false), c.sell, 1e-9) << c.mode;
    }
}

TEST(PriceBook, ModeFromTextOrDefault)
{
    const PriceBook book = Book();
    // No code: the mode named by the text; no text either: the counterparty price.
    EXPECT_NEAR(SidePrice(book, '0', "最新价", "", 0, 1, false), 3520.1, 1e-9);
    EXPECT_NEAR(SidePrice(book, '0', "", "", 0, 1, false), 3520.2, 1e-9);
    // A typed price is the price.
    EXPECT_NEAR(SidePrice(book, '1', "3518.6", "", 0, 1, false), 3518.6, 1e-9);
    EXPECT_EQ(KVCtrls::ResolvePriceMode("3518.6", ""), "");
    EXPECT_EQ(KVCtrls::ResolvePriceMode("对手价超一", ""), "2");
    EXPECT_EQ(KVCtrls::ResolvePriceMode("最新价", "4"), "4");
    // A text that is neither a number nor a mode's name is no price, not the counterparty price,
    // even where the last price would stand in for a missing side.
    for (const char* text : {"1x5", "77x5", "对手", ".5"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(KVCtrls::ResolvePriceMode(text, ""), "");
        EXPECT_EQ(SidePrice(book, '0', text, "", 0, 1, true), DBL_MAX);
        EXPECT_EQ(SidePrice(book, '1', text, "", 0, 1, false), DBL_MAX);
    }
}

TEST(PriceBook, VolumeWalksTheDepthWithinTheLevels)
{
    const PriceBook book = Book();
    // 3 lots need the second ask level; with one level allowed the first level is the answer.
    EXPECT_NEAR(SidePrice(book, '0', "", "1", 0x7FFFFFFF, 3, false), 3520.4, 1e-9);
    EXPECT_NEAR(SidePrice(book, '0', "", "1", 0, 3, false), 3520.2, 1e-9);
    // More than the book holds: the deepest priced level.
    EXPECT_NEAR(SidePrice(book, '1', "", "1", 0x7FFFFFFF, 100, false), 3519.8, 1e-9);
}

TEST(PriceBook, MissingSideGivesNoneOrTheLast)
{
    PriceBook book = Book();
    book.asks = {};
    EXPECT_EQ(SidePrice(book, '0', "", "1", 0, 1, false), DBL_MAX);
    EXPECT_NEAR(SidePrice(book, '0', "", "1", 0, 1, true), 3520.1, 1e-9);
    book.last = 0;
    EXPECT_EQ(SidePrice(book, '0', "", "1", 0, 1, true), DBL_MAX);
    // An unknown book (no quote yet) prices nothing.
    EXPECT_EQ(SidePrice(PriceBook{}, '1', "", "5", 0, 1, true), DBL_MAX);
}

TEST(PriceBook, TickMovesStopAtTheLimits)
{
    PriceBook book = Book();
    book.asks[0] = {37000, 1};
    EXPECT_NEAR(SidePrice(book, '0', "", "3", 0, 1, false), 3700.0, 1e-9);
    book.bids[0] = {33000, 1};
    EXPECT_NEAR(SidePrice(book, '1', "", "2", 0, 1, false), 3300.0, 1e-9);
}

} // namespace
