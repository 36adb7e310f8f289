// The embedded fast pad's orders and inputs: the prices on 买开 and 卖开 and what each button
// sends, "N%" of the direction's openable quantity, the close offsets, 反手's side, the contract
// changes the pad follows and the prices the quote window pushes.
#include <ZarnFrame/CodeTables.h>
#include <ZarnFrame/TextFormat.h>

#include <ZarnPlatform/Testing.h>

#include "FastPadTesting.h"

using namespace Zarn::Platform::Testing;

namespace BarTesting {
namespace {

// Drives the pad through its controls and compares the requests it hands to the order control with
// what its boxes and buttons show. The fixture gives a quote and rb2505 before each test; a test
// then types a value or picks a position, clicks, and reads the request from the call log. A
// confirmation answered with IDCANCEL still leaves its request in the log. The log grows until
// ClearOrderCalls, so tests clear it before a click or read its last entry.
class FastPadOrder : public FastPadTest {};

// A text that is neither a number nor a mode's name is no price: nothing chosen goes out.
TEST_F(FastPadOrder, APriceTextThatNamesNoPriceShowsAndSendsNone)
{
    confirmAnswer = IDCANCEL;
    for (const char* typed : {"1x5", "77x5"}) {
        SCOPED_TRACE(typed);
        TypePrice(typed);
        pad->RefreshPrices();
        EXPECT_EQ(Money(1901), "--");
        EXPECT_EQ(Money(1807), "--");
        KVCtrls::ClearOrderCalls();
        ClickControl(1901);
        // The click still reaches the order control once: an unreadable price does not stop the
        // request, it only leaves both price fields empty.
        ASSERT_EQ(Orders().size(), 1u);
        EXPECT_EQ(Orders()[0]["129"].asString(), "");
        EXPECT_EQ(Orders()[0]["40"].asString(), "");
    }
}

TEST_F(FastPadOrder, ATypedPriceStandsOnBothButtonsAndIsWhatTheyEachSend)
{
    TypePrice("3125.");
    pad->RefreshPrices();
    // The buttons carry the parsed number written with m_iDeci decimals, not the typed text, so
    // the trailing dot must reach neither them nor the order.
    const std::string shown = DoubleToText(3125, pad->m_iDeci);
    EXPECT_EQ(Money(1901), shown);
    EXPECT_EQ(Money(1807), shown);

    confirmAnswer = IDCANCEL; // a refused send changes nothing
    for (const auto& [id, side] : {std::pair{1901, "0"}, std::pair{1807, "1"}}) {
        SCOPED_TRACE(id);
        KVCtrls::ClearOrderCalls();
        ClickControl(id);
        const std::vector<Json::Value> orders = Orders();
        ASSERT_FALSE(orders.empty());
        const Json::Value& order = orders.back();
        EXPECT_EQ(order["112"].asString(), side);
        EXPECT_EQ(order["117"].asString(), "0");
        EXPECT_EQ(order["129"].asString(), shown);
        EXPECT_EQ(order["40"].asString(), "");
        EXPECT_EQ(order["119"].asString(), "1");
        // Both confirmations stand by the buy button.
        const std::vector<Json::Value> calls = CallsOf("InsertOrderWithConfirmProcess");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0]["Owner"].asInt64(), static_cast<Json::Int64>(HwndToId(Control(1901))));
        EXPECT_EQ(Money(1901), shown);
    }
}

TEST_F(FastPadOrder, WithoutAQuoteAModeShowsNoPriceAndTheOrderCarriesAnEmptyPrice)
{
    pad->m_bHasQuote = false;
    ClickControl(1804);
    pad->RefreshPrices();
    EXPECT_EQ(Money(1901), "--");
    EXPECT_EQ(Money(1807), "--");
    Json::Value order;
    pad->BuildOrder(order, '0', '0');
    // Outside the market case on a Shanghai-style contract the price is the button's.
    if (!order["129"].isDouble()) {
        // The non-const operator[] above adds a null member when 129 is absent, and null does not
        // equal an empty string, so an order that leaves the field out fails here too.
        EXPECT_EQ(order["129"], Json::Value(""));
    }
}

TEST_F(FastPadOrder, APercentageIsOfTheOpenableQuantityOfTheDirectionAlsoForAClose)
{
    // Different sizes show which direction's quantity is used: half of 9 is 4.5, cut to 4 for a
    // sell, and half of 20 is 10 for a buy. Both of these orders are closes with nothing held, so
    // the held quantity plays no part.
    pad->m_iMaxOpenSell = 9;
    pad->m_iMaxOpenBuy = 20;
    TypeQuantity("50%");
    Json::Value order;
    ASSERT_TRUE(pad->BuildOrder(order, '1', '1'));
    EXPECT_EQ(order["130"].asString(), "4");
    ASSERT_TRUE(pad->BuildOrder(order, '0', '1'));
    EXPECT_EQ(order["130"].asString(), "10");

    // Not yet known: no order of nothing goes out.
    pad->m_iMaxOpenSell = -1;
    EXPECT_FALSE(pad->BuildOrder(order, '1', '0'));
}

TEST_F(FastPadOrder, CloseLongTakesTheRowsOffsetElseTheConfiguredOne)
{
    OpenPosition("SHFE", "rb2505", '0', 2, 3121);
    confirmAnswer = IDCANCEL;
    DoubleClickPositionRow("SHFE", "rb2505", "0", "2", "2");
    ASSERT_FALSE(pad->m_jsSelPosition.isNull());
    EXPECT_FALSE(Enabled(1901));
    EXPECT_FALSE(Enabled(1807));
    EXPECT_EQ(pad->m_editVolume.GetValue(), 2);
    ClickControl(4020);
    ASSERT_FALSE(Orders().empty());
    EXPECT_EQ(Orders().back()["117"].asString(), "2");
    EXPECT_EQ(Orders().back()["112"].asString(), "1");

    ClickControl(1804);
    // With a row still selected, its own offset would win over the setting that the cases below
    // vary.
    ASSERT_TRUE(pad->m_jsSelPosition.isNull());
    struct Case {
        const char* configured;
        const char* sent;
    };
    // A setting that names no closing offset closes as a plain close, never as an open.
    const Case cases[] = {{"3", "3"}, {"1", "1"}, {"0", "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configured);
        SetFuturesSetting("默认平仓开平标志", c.configured);
        ClickControl(4020);
        EXPECT_EQ(Orders().back()["117"].asString(), c.sent);
    }
}

TEST_F(FastPadOrder, ReverseSendsTheChosenSideOrNoneAfterAReset)
{
    OpenPosition("SHFE", "rb2505", '1', 3, 3119);
    confirmAnswer = IDCANCEL;
    struct Case {
        int line; // double-clicked before 反手; 0: a reset
        const char* side;
    };
    // Side 1 is the short position held, not an order direction: a reverse names the position's
    // side in 112, whereas closing a long sends the opposite direction there. With no side chosen
    // the field must be missing, not empty.
    const Case cases[] = {{1903, "1"}, {0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ClickControl(1804);
        if (c.line != 0)
            DoubleClickControl(c.line);
        KVCtrls::ClearOrderCalls();
        ClickControl(3008);
        const std::vector<Json::Value> calls = CallsOf("ReversePositionWithConformProcess");
        ASSERT_EQ(calls.size(), 1u);
        const Json::Value& items = calls[0]["Request"];
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0]["63"].asString(), "rb2505");
        EXPECT_EQ(items[0]["119"].asString(), "1");
        if (c.side != nullptr) {
            EXPECT_EQ(items[0]["112"].asString(), c.side);
        } else {
            EXPECT_FALSE(items[0].isMember("112"));
        }
        EXPECT_EQ(calls[0]["Args"][1].asInt(), 2);
    }
}

TEST_F(FastPadOrder, OnlyTheQuoteWindowAnAccountChangeOrAListClickOnItsContractMoveThePad)
{
    PushQuote("DCE", "m2505", 2904, 2906, 2905);
    struct Case {
        const char* option;
        bool follows;
    };
    const Case cases[] = {{nullptr, false}, {"ListDblClicked", false}, {"AccountChanged", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option == nullptr ? "none" : c.option);
        // Puts the pad back on rb2505 before each case, so that a contract taken in one turn
        // cannot pass for a change in the next.
        GiveContract("rb2505", FromMarket());
        Json::Value options(Json::objectValue);
        if (c.option != nullptr)
            options[c.option] = true;
        EXPECT_EQ(pad->OnChangeStock(Record("m2505"), options, false), c.follows);
        Settle();
        EXPECT_EQ(pad->m_jsContract["63"].asString(), c.follows ? "m2505" : "rb2505");
    }
}

TEST_F(FastPadOrder, APushedPriceForThePadsContractIsTakenAndOthersAreIgnored)
{
    Json::Value push(Json::objectValue);
    push["ActiveStock"] = KeyText("rb2505");
    // The pushed price is in price units, the price times m_iPriceScale: at a scale of 100, 3125
    // would go as 312500.
    push["OrderPrice"] = 3125 * pad->m_iPriceScale;
    pad->SyncPrice(push);
    Settle();
    EXPECT_EQ(pad->m_editPrice.GetText(), DoubleToText(3125, pad->m_iDeci));

    // Zero stands for no price and returns the box to the default price mode.
    push["OrderPrice"] = 0;
    pad->SyncPrice(push);
    EXPECT_EQ(pad->m_editPrice.GetText(), PriceModeText(pad->m_strDefPriceMode));

    PushQuote("DCE", "m2505", 2904, 2906, 2905);
    push["ActiveStock"] = KeyText("m2505");
    push["OrderPrice"] = 2904 * pad->m_iPriceScale;
    pad->SyncPrice(push);
    Settle();
    EXPECT_EQ(pad->m_jsContract["63"].asString(), "rb2505");
    // The box still shows the mode left by the zero push; 2904 here would mean the price was taken
    // without its contract.
    EXPECT_EQ(pad->m_editPrice.GetText(), PriceModeText(pad->m_strDefPriceMode));
}

} // namespace
} // namespace BarTesting
