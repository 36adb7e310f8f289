// The catalogue file and the books of the simulated market.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>
#include <json/reader.h>

#include "../../host/market/ContractCatalogue.h"
#include "../../host/market/MarketSimulator.h"

namespace Zarn::Host {
namespace {

// Loads the shipped contract catalogue and checks its prices, rules and lookups, then feeds small
// broken files to the loader. The book tests build a simulator on that catalogue with a clock they
// set by hand. They push quotes as JSON, with prices as people write them, and read the book back
// in whole units of the contract's price scale. Taking volume, filling a snapshot and stepping the
// random walk all work on that same book.
Json::Value Parse(const char* text)
{
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value v;
    std::string error;
    EXPECT_TRUE(reader->parse(text, text + std::strlen(text), &v, &error)) << text;
    return v;
}

// The path is relative, so the tests have to run from the directory that contains data. A failed
// load is reported here, with the loader's own error text.
ContractCatalogue LoadCatalogue()
{
    ContractCatalogue c;
    std::string error;
    EXPECT_TRUE(c.LoadFile("data/contracts.json", &error)) << error;
    return c;
}

TEST(MarketCatalogue, EveryExchangeListsFuturesAndOptionsWithSoundPrices)
{
    ContractCatalogue c = LoadCatalogue();
    for (const char* exchange : {"SHFE", "INE", "DCE", "CZCE", "CFFEX", "GFEX"}) {
        int futures = 0, options = 0;
        for (const Contract& k : c.Contracts()) {
            if (k.Exchange != exchange)
                continue;
            (k.IsOption() ? options : futures)++;
            EXPECT_TRUE(k.OnTick(k.PreSettlePrice)) << k.Code;
            EXPECT_LT(k.LowerLimitPrice, k.PreSettlePrice) << k.Code;
            EXPECT_GT(k.UpperLimitPrice, k.PreSettlePrice) << k.Code;
            EXPECT_GT(k.Multiplier, 0) << k.Code;
            if (k.IsOption()) {
                // An option's underlying must be listed in the same catalogue and must itself be a
                // future, not another option.
                const Contract* u = c.FindByCode(k.Underlying);
                ASSERT_NE(u, nullptr) << k.Code;
                EXPECT_FALSE(u->IsOption());
                EXPECT_GT(k.StrikePrice, 0);
            }
        }
        // Counting both kinds keeps an exchange with no contracts from passing, since the checks
        // in the loop would then never run.
        EXPECT_GT(futures, 0) << exchange;
        EXPECT_GT(options, 0) << exchange;
    }
}

TEST(MarketCatalogue, CloseTodayRuleFollowsTheExchange)
{
    ContractCatalogue c = LoadCatalogue();
    // There is one contract for each of the six exchanges. Among them, only those of SHFE and INE
    // treat closing today's position separately.
    struct Case { const char* code; bool distinct; } cases[] = {
        {"au2506", true}, {"sc2506", true}, {"m2505", false}, {"SR505", false}, {"IF2504", false}, {"si2505", false}};
    for (const Case& t : cases)
        EXPECT_EQ(c.FindByCode(t.code)->CloseTodayDistinct, t.distinct) << t.code;
}

TEST(MarketCatalogue, PriceScaleFollowsTheTick)
{
    ContractCatalogue c = LoadCatalogue();
    // The tick in whole units, divided by the scale, gives the price tick: 2 / 100 = 0.02 for
    // au2506, 5 / 1000 = 0.005 for T2506 and 5 / 10 = 0.5 for i2505.
    struct Case { const char* code; int decimals; int scale; std::int64_t tickUnits; } cases[] = {
        {"au2506", 2, 100, 2}, {"rb2505", 0, 1, 1}, {"IF2504", 1, 10, 2}, {"T2506", 3, 1000, 5}, {"i2505", 1, 10, 5}};
    for (const Case& t : cases) {
        const Contract* k = c.FindByCode(t.code);
        ASSERT_NE(k, nullptr) << t.code;
        EXPECT_EQ(k->PriceDecimals, t.decimals) << t.code;
        EXPECT_EQ(k->PriceScale, t.scale) << t.code;
        EXPECT_EQ(k->TickUnits, t.tickUnits) << t.code;
    }
}

TEST(MarketCatalogue, LookupIgnoresCaseButChecksTheExchange)
{
    ContractCatalogue c = LoadCatalogue();
    EXPECT_NE(c.FindByCode("AU2506"), nullptr);
    EXPECT_NE(c.Find("SHFE", "au2506"), nullptr);
    // The code exists, but under SHFE, so naming the wrong exchange finds nothing.
    EXPECT_EQ(c.Find("DCE", "au2506"), nullptr);
    EXPECT_EQ(c.FindByCode("xx9999"), nullptr);
}

TEST(MarketCatalogue, RefusesBrokenFiles)
{
    // In "twice" the codes "a" and "A" differ only in case and still clash, because lookup ignores
    // case. In "orphan option" the underlying "b" is not listed.
    struct Case { const char* what; const char* json; } cases[] = {
        {"unknown exchange", R"({"Exchanges":[],"Contracts":[{"Exchange":"SHFE","Code":"a","PriceTick":1}]})"},
        {"twice", R"({"Exchanges":[{"Code":"X"}],"Contracts":[{"Exchange":"X","Code":"a","PriceTick":1},{"Exchange":"X","Code":"A","PriceTick":1}]})"},
        {"no tick", R"({"Exchanges":[{"Code":"X"}],"Contracts":[{"Exchange":"X","Code":"a"}]})"},
        {"orphan option", R"({"Exchanges":[{"Code":"X"}],"Contracts":[{"Exchange":"X","Code":"a","PriceTick":1,"Kind":"Call","Underlying":"b"}]})"},
        {"fees not a list", R"({"Exchanges":[{"Code":"X"}],"Contracts":[{"Exchange":"X","Code":"a","PriceTick":1,"Commission":{"a":1}}]})"},
    };
    for (const Case& t : cases) {
        // The pointer difference is the index of the case and gives each its own file. It works
        // because t is a reference into the array, not a copy.
        std::string path = ::testing::TempDir() + "/contracts-" + std::to_string(&t - cases) + ".json";
        // The temporary stream is destroyed at the end of this statement, so the file is complete
        // before it is loaded.
        std::ofstream(path) << t.json;
        ContractCatalogue c;
        std::string error;
        EXPECT_FALSE(c.LoadFile(path, &error)) << t.what;
        EXPECT_FALSE(error.empty()) << t.what;
        std::remove(path.c_str());
    }
}

struct BookTest : ::testing::Test {
    // Members are initialised in order of declaration, so the catalogue must come before the
    // market and the contract reference that depend on it.
    ContractCatalogue catalogue = LoadCatalogue();
    std::int64_t now = 1000;
    // The clock reads the field now, so a test moves time by changing it. The last argument is the
    // interval between moves, in the clock's units.
    MarketSimulator market{catalogue, [this] { return now; }, 42, 500};
    const Contract& rb = *catalogue.FindByCode("rb2505");
};

TEST_F(BookTest, TakingWalksTheLevelsAndRemovesEmptiedOnes)
{
    Json::Value q = Parse(R"({"Bids":[[3119,5]],"Asks":[[3120,2],[3121,3],[3123,10]],"LastPrice":3120})");
    ASSERT_TRUE(market.Push(rb, q));
    OrderBook& book = *market.Book(rb);
    // Asks up to 3121 count, 2 + 3 = 5; the 10 lots at 3123 lie beyond the limit.
    EXPECT_EQ(book.AvailableAgainst(Side::Buy, 3121), 5);
    // Four lots take both at 3120 and two of the three at 3121. The emptied level goes, one lot
    // stays at 3121, and that price becomes the last one.
    std::vector<Fill> fills = book.Take(Side::Buy, 3121, 4);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].Price, 3120);
    EXPECT_EQ(fills[0].Volume, 2);
    EXPECT_EQ(fills[1].Price, 3121);
    EXPECT_EQ(fills[1].Volume, 2);
    EXPECT_EQ(book.BestAgainst(Side::Buy), 3121);
    EXPECT_EQ(book.Asks()[0].Volume, 1);
    EXPECT_EQ(book.Asks()[1].Price, 3123);
    EXPECT_EQ(book.LastPrice(), 3121);
    // Nothing crosses a limit below the best ask.
    EXPECT_TRUE(book.Take(Side::Buy, 3120, 5).empty());
}

TEST_F(BookTest, PushedQuotesOutsideTheLimitsOrOffTheTickAreRefused)
{
    const Contract& au = *catalogue.FindByCode("au2506");
    // With a tick of 0.02, 768.52 is 38426 ticks, but 768.51 falls between two. The others fail on
    // the price limit, on a volume given as text and on a list of eleven bid levels.
    struct Case { const char* json; bool ok; } cases[] = {
        {R"({"LastPrice":768.52})", true},
        {R"({"LastPrice":768.51})", false},
        {R"({"LastPrice":9999})", false},
        {R"({"Bids":[[768.50,"x"]]})", false},
        {R"({"Bids":[[768.5,1],[768.48,2],[768.46,3],[768.44,4],[768.42,5],[768.4,6],[768.38,7],[768.36,8],[768.34,9],[768.32,1],[768.3,1]]})", false},
    };
    for (const Case& t : cases) {
        Json::Value q = Parse(t.json);
        EXPECT_EQ(market.Push(au, q), t.ok) << t.json;
    }
}

TEST_F(BookTest, SnapshotCarriesTheFieldsAtTheirOffsets)
{
    Json::Value q = Parse(R"({"Bids":[[3119,5],[3118,7]],"Asks":[[3120,2]],"LastPrice":3120})");
    ASSERT_TRUE(market.Push(rb, q));
    Zarn::Interface::QuoteSnapshot s;
    market.Book(rb)->FillSnapshot(s);
    // Reading raw bytes at fixed offsets, not named members, catches a change in the layout.
    // Copying with memcpy avoids alignment and aliasing trouble.
    auto at = [&](std::size_t offset) {
        std::int32_t v;
        std::memcpy(&v, reinterpret_cast<const char*>(&s) + offset, sizeof v);
        return v;
    };
    auto dbl = [&](std::size_t offset) {
        double v;
        std::memcpy(&v, reinterpret_cast<const char*>(&s) + offset, sizeof v);
        return v;
    };
    EXPECT_EQ(at(4), rb.PreSettlePrice);
    EXPECT_EQ(at(24), rb.UpperLimitPrice);
    EXPECT_EQ(at(28), rb.LowerLimitPrice);
    EXPECT_EQ(at(44), 3120);
    EXPECT_EQ(at(160), 3119);
    EXPECT_EQ(dbl(168), 5.0);
    EXPECT_EQ(at(176), 3120);
    EXPECT_EQ(dbl(184), 2.0);
    // Levels lie 32 bytes apart, so the second bid is at 192. The second ask, at 208, was never
    // pushed and must read as zero.
    EXPECT_EQ(at(160 + 32), 3118);
    EXPECT_EQ(at(176 + 32), 0);
}

TEST_F(BookTest, TheWalkMovesOnlyWhenLiveAndAnIntervalPassed)
{
    EXPECT_TRUE(market.Advance().empty()); // not live
    market.SetLive(true);
    // At 1499 the interval of 500 is one short; at 1500 it has passed, and each contract in the
    // catalogue moves once.
    now += 499;
    EXPECT_TRUE(market.Advance().empty());
    now += 1;
    EXPECT_EQ(market.Advance().size(), catalogue.Contracts().size());
    // The walk never leaves the day's limits and keeps both sides ordered.
    for (int i = 0; i < 2000; ++i)
        market.Step(rb);
    const OrderBook& book = *market.Book(rb);
    EXPECT_GE(book.LastPrice(), rb.LowerLimitPrice);
    EXPECT_LE(book.LastPrice(), rb.UpperLimitPrice);
    EXPECT_LT(book.Bids()[0].Price, book.Asks()[0].Price);
}

TEST_F(BookTest, TheSameSeedGivesTheSameMarket)
{
    // Both simulators get the same arguments but keep separate books, so equal results after fifty
    // steps come from the walk itself.
    MarketSimulator other{catalogue, [this] { return now; }, 42, 500};
    for (int i = 0; i < 50; ++i) {
        market.Step(rb);
        other.Step(rb);
    }
    EXPECT_EQ(market.Book(rb)->LastPrice(), other.Book(rb)->LastPrice());
    // The volume of the fourth ask level is compared too, so the depth must repeat as well as the
    // price.
    EXPECT_EQ(market.Book(rb)->Asks()[3].Volume, other.Book(rb)->Asks()[3].Volume);
}

} // namespace
} // namespace Zarn::Host
