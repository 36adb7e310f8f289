// Orders against the simulated book: fills, time in force, cancellation, closes and the
// positions and funds they leave.
#include "EngineFixture.h"

namespace Zarn::Host::Testing {
namespace {

using EngineOrder = EngineFixture;

// The buy of 5 at 3121 walks up the asks: 3 at 3120, then 2 of the 4 at 3121. Each trade carries
// the price of its level, not the order's limit.
TEST_F(EngineOrder, AnOrderThatCrossesFillsAndIsAnnounced)
{
    SetBook("rb2505", {{3119, 5}}, {{3120, 3}, {3121, 4}}, 3120);
    Json::Value reply;
    ASSERT_EQ(engine->InsertOrder(reply, account, Order("SHFE", "rb2505", "0", "0", "3121", 5)), 0);
    EXPECT_EQ(reply["1"].asString(), "0");
    EXPECT_EQ(reply["Order"]["113"].asString(), "5");
    EXPECT_EQ(reply["Order"]["157"].asString(), "全部成交");
    auto trades = SentWith(58007023);
    ASSERT_EQ(trades.size(), 2u); // one per level taken
    EXPECT_EQ(trades[0]["129"].asString(), "3120");
    EXPECT_EQ(trades[0]["130"].asString(), "3");
    EXPECT_EQ(trades[1]["129"].asString(), "3121");
    EXPECT_EQ(trades[1]["117"].asString(), "0");
    EXPECT_FALSE(SentWith(58007072).empty());
    EXPECT_FALSE(SentWith(58007061).empty());
    EXPECT_EQ(engine->QueryOrders(account, Json::Value(), Json::Value())[0]["157"].asString(), "全部成交");
}

// The expected amounts are computed from the contract's own multiplier and rates, so a change in
// the catalogue's figures does not break the test.
TEST_F(EngineOrder, FundsAndPositionsAfterAFill)
{
    SetBook("rb2505", {{3119, 5}}, {{3120, 10}}, 3120);
    // The demo account holds positions from an earlier day: compare against where it started.
    Json::Value start = Funds();
    // "Available" here and "93" further down are compared as the same figure.
    double before = Money(start, "Available");
    Json::Value reply;
    ASSERT_EQ(engine->InsertOrder(reply, account, Order("SHFE", "rb2505", "0", "0", "3120", 2)), 0);
    const Contract& rb = K("rb2505");
    double margin = 3120 * rb.Multiplier * rb.MarginRate * 2;
    double fee = 3120 * rb.Multiplier * 2 * rb.Fees.OpenByMoney;
    Json::Value funds = Funds();
    // Margin is compared as a difference because positions from earlier days already tie some up.
    // Commission is compared outright, as it starts the test at zero.
    EXPECT_NEAR(Money(funds, "99") - Money(start, "99"), margin, 0.01);
    EXPECT_NEAR(Money(funds, "Commission"), fee, 0.01);
    // The position was opened at the last price and has no floating result yet, so the equity
    // falls by the fee alone.
    EXPECT_NEAR(Money(funds, "7129") - Money(start, "7129"), -fee, 0.01);
    EXPECT_NEAR(Money(funds, "93"), before - margin - fee, 0.02);

    Json::Value key(Json::objectValue);
    key["54"] = "SHFE";
    key["63"] = "rb2505";
    Json::Value rows = engine->QueryPositions(account, key);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["112"].asString(), "0");
    EXPECT_EQ(rows[0]["135"].asString(), "2");
    EXPECT_EQ(rows[0]["137"].asString(), "2");
    EXPECT_EQ(rows[0]["136"].asString(), "3120");
    EXPECT_EQ(rows[0]["742"].asString(), "2");

    // The market moves up ten: the long gains 2 x 10 x 10.
    SetBook("rb2505", {{3129, 5}}, {{3130, 10}}, 3130);
    // The account's figure also covers the earlier positions and needs a difference; the rb2505
    // row has only these two lots and shows 200.00 directly.
    EXPECT_NEAR(Money(Funds(), "1015") - Money(start, "1015"), 200, 0.01);
    EXPECT_EQ(engine->QueryPositions(account, key)[0]["FloatProfit"].asString(), "200.00");
}

// With a limit of 3121 only the 3 lots at 3120 are within reach; the 9 at 3125 are not. Of 5 lots,
// GFD keeps the remaining 2 working, FAK cancels them and FOK trades nothing, while an FOK of 3
// fills completely.
TEST_F(EngineOrder, TimeInForceDecidesWhatHappensToTheRest)
{
    struct Case {
        const char* tif;
        int volume;
        const char* status;
        int traded;
        bool rests;
    } cases[] = {
        {"GFD", 5, "部分成交", 3, true},
        {"FAK", 5, "部成部撤", 3, false},
        {"FOK", 5, "全部成交否则撤单：未能全部成交，已撤单", 0, false},
        {"FOK", 3, "全部成交", 3, false},
    };
    for (const Case& t : cases) {
        // A new engine for each case is needed: the GFD remainder would otherwise still be listed
        // as live and hold margin when the following cases are checked.
        SetUp();
        SetBook("rb2505", {{3119, 5}}, {{3120, 3}, {3125, 9}}, 3120);
        Json::Value reply;
        ASSERT_EQ(engine->InsertOrder(reply, account, Order("SHFE", "rb2505", "0", "0", "3121", t.volume, t.tif)), 0) << t.tif;
        EXPECT_EQ(reply["Order"]["157"].asString(), t.status) << t.tif << t.volume;
        EXPECT_EQ(reply["Order"]["113"].asString(), std::to_string(t.traded)) << t.tif << t.volume;
        Json::Value live(Json::objectValue);
        live["CanBeCancelled"] = true;
        EXPECT_EQ(engine->QueryOrders(account, Json::Value(), live).size(), t.rests ? 1u : 0u) << t.tif;
        // A cancelled remainder holds no money.
        if (!t.rests) {
            EXPECT_EQ(Funds()["FrozenMargin"].asString(), "0.00") << t.tif;
        }
    }
}

// Only 1 + 1 lots are offered up to 768.52, one short of the 3 wanted, so the order must be given
// up before it takes any of them.
TEST_F(EngineOrder, AnFokThatCannotFillLeavesBookFundsAndPositionsAlone)
{
    SetBook("au2506", {{768.48, 1}}, {{768.50, 1}, {768.52, 1}}, 768.5);
    Json::Value before = Funds();
    Json::Value reply;
    ASSERT_EQ(engine->InsertOrder(reply, account, Order("SHFE", "au2506", "0", "0", "768.52", 3, "FOK")), 0);
    EXPECT_EQ(reply["Order"]["113"].asString(), "0");
    EXPECT_TRUE(SentWith(58007023).empty());
    // Both lots are still on offer. ToScaled turns the display price into the units the book
    // compares in.
    EXPECT_EQ(market->Book(K("au2506"))->AvailableAgainst(Side::Buy, K("au2506").ToScaled(768.52)), 2);
    EXPECT_EQ(Funds()["93"], before["93"]);
}

// The buy at 2900 waits below the ask of 2906. When the asks become 1 at 2899 and 4 at 2900, it
// takes one lot from each level, which makes the two trades expected.
TEST_F(EngineOrder, ARestingOrderFillsWhenTheMarketComesToIt)
{
    SetBook("m2505", {{2904, 5}}, {{2906, 5}}, 2905);
    Json::Value reply;
    ASSERT_EQ(engine->InsertOrder(reply, account, Order("DCE", "m2505", "0", "0", "2900", 2)), 0);
    EXPECT_EQ(reply["Order"]["157"].asString(), "未成交");
    EXPECT_GT(Money(Funds(), "FrozenMargin"), 0);
    SetBook("m2505", {{2898, 5}}, {{2899, 1}, {2900, 4}}, 2899);
    sent.clear();
    // SetBook alone does not match waiting orders; this call lets the engine try them against the
    // new book.
    engine->OnMarketMoved({&K("m2505")});
    auto orders = SentWith(58007073);
    ASSERT_FALSE(orders.empty());
    EXPECT_EQ(orders.back()["157"].asString(), "全部成交");
    EXPECT_EQ(SentWith(58007023).size(), 2u);
    EXPECT_EQ(Funds()["FrozenMargin"].asString(), "0.00");
}

// A buy at 3100 under an ask of 3120 stays unfilled, so all the money it holds must return on
// cancellation.
TEST_F(EngineOrder, CancelReleasesWhatTheOrderHeld)
{
    SetBook("rb2505", {{3119, 5}}, {{3120, 5}}, 3120);
    double available = Money(Funds(), "93");
    Json::Value reply;
    ASSERT_EQ(engine->InsertOrder(reply, account, Order("SHFE", "rb2505", "0", "0", "3100", 4)), 0);
    EXPECT_LT(Money(Funds(), "93"), available);
    // The order record from the reply serves as the cancel request. It is copied out, so the
    // second attempt can use the same record.
    Json::Value working = reply["Order"];
    sent.clear();
    Json::Value cancel;
    ASSERT_EQ(engine->CancelOrders(cancel, account, working), 0);
    EXPECT_NEAR(Money(Funds(), "93"), available, 0.001);
    auto orders = SentWith(58007073);
    // Exactly one order record is announced by the cancellation, already in its final state; the
    // insert's own announcements were cleared above.
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0]["157"].asString(), "已撤单");
    EXPECT_FALSE(orders[0]["CanBeCancelled"].asBool());
    // A second cancel finds nothing to cancel.
    EXPECT_EQ(engine->CancelOrders(cancel, account, working), kNoSuchOrder);
}

// All three orders are priced to rest. The filter asks for exchange, contract and direction
// together, so the rb2505 sell and the rb2510 buy each fail one part and stay.
TEST_F(EngineOrder, CancelByFilterTakesOnlyTheMatchingOrders)
{
    SetBook("rb2505", {{3119, 5}}, {{3120, 5}}, 3120);
    Json::Value reply;
    engine->InsertOrder(reply, account, Order("SHFE", "rb2505", "0", "0", "3100", 1));
    engine->InsertOrder(reply, account, Order("SHFE", "rb2505", "1", "0", "3150", 1));
    engine->InsertOrder(reply, account, Order("SHFE", "rb2510", "0", "0", "3100", 1));
    Json::Value filter(Json::objectValue);
    filter["54"] = "SHFE";
    filter["63"] = "rb2505";
    filter["112"] = "0";
    ASSERT_EQ(engine->CancelOrders(reply, account, filter), 0);
    EXPECT_EQ(reply["Orders"].size(), 1u);
    // Something that is neither an order nor a filter cancels nothing.
    Json::Value strange(Json::arrayValue);
    strange.append("rb2505");
    strange.append(7);
    EXPECT_EQ(engine->CancelOrders(reply, account, strange), kNoSuchOrder);
    EXPECT_EQ(engine->CancelOrders(reply, account, Json::Value("x")), kNoSuchOrder);
    Json::Value live(Json::objectValue);
    live["CanBeCancelled"] = true;
    // The two orders outside the filter are still live, so the malformed requests did not act as
    // "cancel everything".
    EXPECT_EQ(engine->QueryOrders(account, Json::Value(), live).size(), 2u);
}

TEST_F(EngineOrder, CloseTodayOnShfeTakesOnlyTodaysPosition)
{
    // The demo account holds 2 au2508 from an earlier day; open 3 more today.
    SetBook("au2508", {{771.18, 20}}, {{771.20, 20}}, 771.2);
    Json::Value reply;
    ASSERT_EQ(engine->InsertOrder(reply, account, Order("SHFE", "au2508", "0", "0", "771.20", 3)), 0);
    Json::Value key(Json::objectValue);
    key["54"] = "SHFE";
    key["63"] = "au2508";
    Json::Value rows = engine->QueryPositions(account, key);
    // Today's lots and the earlier ones come back as separate rows.
    ASSERT_EQ(rows.size(), 2u);

    // The cases run in sequence on one position and must keep their order. The first two are
    // refused and change nothing, the next two close 3 of today's and 2 earlier lots, and the last
    // finds nothing left for today.
    struct Case { const char* offset; int volume; int verdict; } cases[] = {
        {"1", 3, kNoClosable},  // a plain close takes earlier positions only: 2 there
        {"2", 4, kNoClosable},  // today holds 3
        {"2", 3, kAccepted},
        {"1", 2, kAccepted},
        {"2", 1, kNoClosable},
    };
    for (const Case& t : cases) {
        Json::Value r;
        EXPECT_EQ(engine->InsertOrder(r, account, Order("SHFE", "au2508", "1", t.offset, "771.18", t.volume)), t.verdict)
            << t.offset << " " << t.volume << " " << r["2"].asString();
    }
    EXPECT_EQ(engine->QueryPositions(account, key).size(), 0u);
    // Closing today's lots paid the close-today rate; the earlier lots the close rate.
    const Contract& au = K("au2508");
    double expected = au.Fees.OpenByVolume * 3 + au.Fees.CloseTodayByVolume * 3 + au.Fees.CloseByVolume * 2;
    EXPECT_NEAR(Money(Funds(), "Commission"), expected, 0.001);
}

// The short grows from 5 earlier lots to 7 with the 2 sold today. Closing 6 uses up the 5 earlier
// lots and one of today's, so a single lot of today remains.
TEST_F(EngineOrder, ElsewhereACloseTakesEarlierPositionsFirst)
{
    // The demo account is short 5 m2505 from an earlier day.
    SetBook("m2505", {{2904, 20}}, {{2905, 20}}, 2905);
    Json::Value reply;
    ASSERT_EQ(engine->InsertOrder(reply, account, Order("DCE", "m2505", "1", "0", "2904", 2)), 0);
    ASSERT_EQ(engine->InsertOrder(reply, account, Order("DCE", "m2505", "0", "1", "2905", 6)), 0);
    Json::Value key(Json::objectValue);
    // Without "54" the contract code alone selects the rows.
    key["63"] = "m2505";
    Json::Value rows = engine->QueryPositions(account, key);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["742"].asString(), "0");
    EXPECT_EQ(rows[0]["135"].asString(), "1");
    EXPECT_EQ(rows[0]["TodayVolume"].asString(), "1");
    EXPECT_EQ(rows[0]["YesterdayVolume"].asString(), "0");
}

// The closing buy at 2800 rests under the ask of 2906. It reserves 3 of the 5 short lots, so "137"
// drops to 2 and a second close of 3 is refused, although the position itself is still whole.
TEST_F(EngineOrder, ARestingCloseFreezesItsVolume)
{
    SetBook("m2505", {{2904, 20}}, {{2906, 20}}, 2905);
    Json::Value reply;
    ASSERT_EQ(engine->InsertOrder(reply, account, Order("DCE", "m2505", "0", "1", "2800", 3)), 0);
    Json::Value key(Json::objectValue);
    key["63"] = "m2505";
    EXPECT_EQ(engine->QueryPositions(account, key)[0]["137"].asString(), "2");
    EXPECT_EQ(engine->InsertOrder(reply, account, Order("DCE", "m2505", "0", "1", "2800", 3)), kNoClosable);
    Json::Value cancel;
    // The position key also works as a cancel filter; taking the close back frees its 3 lots, and
    // "137" returns to 5.
    ASSERT_EQ(engine->CancelOrders(cancel, account, key), 0);
    EXPECT_EQ(engine->QueryPositions(account, key)[0]["137"].asString(), "5");
}

// Each request departs from an acceptable order in one respect, so the verdict points to the check
// that caught it. The code is returned and also repeated as text under "1".
TEST_F(EngineOrder, RefusalsSayWhy)
{
    SetBook("rb2505", {{3119, 5}}, {{3120, 5}}, 3120);
    struct Case {
        const char* what;
        Json::Value order;
        int verdict;
    } cases[] = {
        {"unknown contract", Order("SHFE", "zz0000", "0", "0", "1", 1), kUnknownContract},
        {"contract on another exchange", Order("DCE", "rb2505", "0", "0", "3120", 1), kUnknownContract},
        {"zero volume", Order("SHFE", "rb2505", "0", "0", "3120", 0), kBadVolume},
        {"empty price", Order("SHFE", "rb2505", "0", "0", "", 1), kBadPrice},
        {"price text", Order("SHFE", "rb2505", "0", "0", "12abc", 1), kBadPrice},
        {"off the tick", Order("SHFE", "rb2505", "0", "0", "3120.5", 1), kBadPrice},
        {"above the limit", Order("SHFE", "rb2505", "0", "0", "9999", 1), kPriceOutOfLimits},
        {"bad direction", Order("SHFE", "rb2505", "2", "0", "3120", 1), kBadRequest},
        {"bad offset", Order("SHFE", "rb2505", "0", "9", "3120", 1), kBadRequest},
        {"no funds", Order("SHFE", "rb2505", "0", "0", "3120", 99999), kNoFunds},
        {"nothing to close", Order("SHFE", "rb2505", "1", "1", "3120", 1), kNoClosable},
        {"GIS on SHFE", Order("SHFE", "rb2505", "0", "0", "3120", 1, "GIS"), kBadTimeInForce},
    };
    for (const Case& t : cases) {
        Json::Value reply;
        EXPECT_EQ(engine->InsertOrder(reply, account, t.order), t.verdict) << t.what;
        EXPECT_EQ(reply["1"].asString(), std::to_string(t.verdict)) << t.what;
        EXPECT_FALSE(reply["2"].asString().empty()) << t.what;
    }
    EXPECT_TRUE(SentWith(58007023).empty());
}

TEST_F(EngineOrder, OnlyALoggedInAccountTradesAndTheLockStopsEveryone)
{
    SetBook("rb2505", {{3119, 5}}, {{3120, 5}}, 3120);
    // A copy of the logged-in account with only the number changed, which shows that the engine
    // looks at the identifier and not just at the shape of the record.
    Json::Value other = account;
    other["EAccountID"]["AccountID"] = "880002";
    Json::Value reply;
    EXPECT_EQ(engine->InsertOrder(reply, other, Order("SHFE", "rb2505", "0", "0", "3120", 1)), kNotLoggedIn);
    EXPECT_EQ(engine->InsertOrder(reply, Json::Value(), Order("SHFE", "rb2505", "0", "0", "3120", 1)), kNotLoggedIn);
    engine->SetTradingLocked(true);
    EXPECT_EQ(engine->InsertOrder(reply, account, Order("SHFE", "rb2505", "0", "0", "3120", 1)), kTradingLocked);
    engine->SetTradingLocked(false);
    // The order just refused now goes through, so the lock was the only reason for the refusal and
    // releasing it takes full effect.
    EXPECT_EQ(engine->InsertOrder(reply, account, Order("SHFE", "rb2505", "0", "0", "3120", 1)), kAccepted);
}

// Bid 3119, last 3120 and ask 3121 all differ, so each mode's price can be told from the others. A
// buy at 3119 or 3120 stays below the ask and rests.
TEST_F(EngineOrder, PriceModesTakeTheirPriceFromTheBook)
{
    struct Case { const char* mode; const char* direction; const char* price; bool filled; } cases[] = {
        {"1", "0", "3121", true},  // the opponent's price
        {"1", "1", "3119", true},
        {"2", "0", "3122", true},  // one tick over: fills at the best level
        {"4", "0", "3119", false}, // the own side's queue price rests
        {"5", "0", "3120", false}, // last
        {"6", "0", "", true},      // market: up to the limit, never rests
    };
    for (const Case& t : cases) {
        // The book is set again for each case because the fills before it have taken lots away.
        SetBook("rb2505", {{3119, 50}, {3118, 50}}, {{3121, 50}, {3122, 50}}, 3120);
        // The price is left empty since the mode supplies it; under the default mode "0" an empty
        // price is refused. The market case goes in as FAK, so nothing of it can stay behind.
        Json::Value o = Order("SHFE", "rb2505", t.direction, "0", "", 1, t.mode[0] == '6' ? "FAK" : "GFD");
        o["40"] = t.mode;
        Json::Value reply;
        ASSERT_EQ(engine->InsertOrder(reply, account, o), 0) << t.mode << " " << reply["2"].asString();
        // An empty expectation means that only the fill is checked, as for the market order.
        if (t.price[0] != '\0') {
            EXPECT_EQ(reply["Order"]["129"].asString(), t.price) << t.mode;
        }
        EXPECT_EQ(reply["Order"]["113"].asString() == "1", t.filled) << t.mode;
    }
}

} // namespace
} // namespace Zarn::Host::Testing

namespace Zarn::Host::Testing {
namespace {

// The buyer's cash falls by the premium while the margin stays as it was; the seller receives the
// premium but has margin tied up.
TEST_F(EngineOrder, OptionBuyersPayThePremiumAndSellersPostMargin)
{
    const Contract& call = K("au2506C776");
    const Contract& au = K("au2506");
    // The underlying future needs a quote of its own, since the short option's margin below is
    // computed from its price of 768.5.
    SetBook("au2506", {{768.48, 50}}, {{768.50, 50}}, 768.5);
    SetBook("au2506C776", {{9.00, 20}}, {{9.10, 20}}, 9.1);
    Json::Value start = Funds();

    Json::Value reply;
    ASSERT_EQ(engine->InsertOrder(reply, account, Order("SHFE", "au2506C776", "0", "0", "9.10", 2)), 0);
    Json::Value bought = Funds();
    double premium = 9.10 * call.Multiplier * 2;
    double fee = call.Fees.OpenByVolume * 2;
    EXPECT_NEAR(Money(bought, "Premium") - Money(start, "Premium"), -premium, 0.01);
    // The balance leaves out the option's value, so it falls by the whole premium and the fee.
    EXPECT_NEAR(Money(bought, "Balance") - Money(start, "Balance"), -premium - fee, 0.01);
    EXPECT_NEAR(Money(bought, "99"), Money(start, "99"), 0.01); // a long option posts no margin
    // The option is worth what was paid at the last price: the equity lost only the fee.
    EXPECT_NEAR(Money(bought, "7129") - Money(start, "7129"), -fee, 0.01);

    // Selling one more opens a short (no closing offset): margin by the options rule.
    ASSERT_EQ(engine->InsertOrder(reply, account, Order("SHFE", "au2506C776", "1", "0", "9.00", 1)), 0);
    Json::Value sold = Funds();
    double underlying = 768.5, strike = 776;
    double a = au.Multiplier * underlying * call.MarginRate;
    // The call is out of the money by 776 - 768.5 = 7.5 per unit; times the multiplier, this is
    // the amount that eases the margin.
    double b = call.Multiplier * (strike - underlying);
    // The premium at the 9.00 sale price is added to the larger of two amounts: the underlying's
    // margin less half the out-of-the-money amount, or half that margin. The second is a floor, so
    // a far strike cannot bring the margin near zero.
    double margin = 9.00 * call.Multiplier + std::max(a - 0.5 * b, 0.5 * a);
    // Comparing with the state after the purchase leaves the short's own margin, free of what the
    // account held before.
    EXPECT_NEAR(Money(sold, "99") - Money(bought, "99"), margin, 0.01);
    EXPECT_NEAR(Money(sold, "Premium") - Money(bought, "Premium"), 9.00 * call.Multiplier, 0.01);
}

// The maximum must count the opening fee as well as the margin; with margin alone, the largest
// order would lack the money for its fee.
TEST_F(EngineOrder, MaxOpenFollowsTheAvailableFunds)
{
    SetBook("rb2505", {{3119, 5}}, {{3120, 5}}, 3120);
    const Contract& rb = K("rb2505");
    Json::Value request(Json::objectValue);
    request["54"] = "SHFE";
    request["63"] = "rb2505";
    request["129"] = "3120";
    request["40"] = "0";
    Json::Value max = engine->QueryMaxOpen(account, request);
    double perLot = 3120 * rb.Multiplier * (rb.MarginRate + rb.Fees.OpenByMoney);
    // The cast drops the fraction, as a part of a lot cannot be opened: funds for 7.9 lots give 7.
    std::int64_t expected = static_cast<std::int64_t>(Money(Funds(), "93") / perLot);
    EXPECT_EQ(max["MaxBuy"].asInt64(), expected);
    // One lot more than that is refused, the maximum itself is not.
    Json::Value reply;
    // The larger order has to be tried first. Its refusal leaves the funds untouched, whereas the
    // accepted one would use them up.
    EXPECT_EQ(engine->InsertOrder(reply, account, Order("SHFE", "rb2505", "0", "0", "3120", static_cast<int>(expected) + 1)), kNoFunds);
    // The ask offers only 5 lots, but that does not limit the order: a GFD remainder keeps
    // working, so funds alone decide.
    EXPECT_EQ(engine->InsertOrder(reply, account, Order("SHFE", "rb2505", "0", "0", "3120", static_cast<int>(expected))), kAccepted);
}

} // namespace
} // namespace Zarn::Host::Testing
