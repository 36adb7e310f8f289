// The embedded panel's orders as a person makes them: the offset 自动, a chosen close side or a
// chosen row gives, the price of a market order, the quantity of a percentage, 反手 and 全平 with
// their contract item, and the resets after a sent order and after a closing fill.
#include <ZarnFrame/TextFormat.h>
#include <ZarnInterface/WinTypes.h>

#include "TradeEmbeddedFixture.h"

namespace BarTesting {
namespace {

// Drives the panel through its controls and checks the requests that come out. Holdings and the
// form are prepared first, a button is clicked, and Orders, InsertCalls or CallsOf then give what
// was recorded. A confirmation answered with IDCANCEL still leaves its request on record, so its
// fields can be read while the form keeps its state. The record grows until ClearOrderCalls, so
// indexes count from the last clearing. The closing-fill test needs no click and hands a trade
// record straight to the panel.
class TradeEmbeddedOrder : public TradeEmbeddedFixture {};

TEST_F(TradeEmbeddedOrder, AutomaticSendsAutoOffsetWhateverSideIsChosen)
{
    OpenPosition("SHFE", "rb2505", '1', 4, 3119);
    confirmAnswer = IDCANCEL;
    ASSERT_TRUE(Checked(1707));
    DoubleClickControl(3004);
    // The side must really be chosen here, else the offset "3" below would not show that 自动
    // overrides it.
    ASSERT_EQ(panel->CloseSide(), '1');
    // Under 自动 the buttons keep their own titles.
    EXPECT_EQ(Title(1901), "买入");
    EXPECT_EQ(Title(1807), "卖出");
    KVCtrls::ClearOrderCalls();
    ClickControl(1901);
    ASSERT_EQ(Orders().size(), 1u);
    EXPECT_EQ(Orders()[0]["117"].asString(), "3");
    EXPECT_EQ(Orders()[0]["112"].asString(), "0");
    // The quantity was never typed: the 4 comes from the short holding when its count is
    // double-clicked.
    EXPECT_EQ(Orders()[0]["130"].asString(), "4");
    EXPECT_EQ(InsertCalls()[0]["Owner"].asInt64(), static_cast<Json::Int64>(HwndToId(Control(1901))));
}

TEST_F(TradeEmbeddedOrder, ADoubleClickOnTheShortCountPreparesABuyThatClosesIt)
{
    OpenPosition("SHFE", "rb2505", '1', 4, 3119);
    // The setting is what 117 carries once 自动 is off and a side is chosen: "2" here, "2" in the
    // order below.
    SetFuturesSetting("默认平仓开平标志", "2");
    SetAuto(false);
    confirmAnswer = IDCANCEL;
    DoubleClickControl(3004);
    EXPECT_TRUE(Enabled(1901));
    // A short is closed by buying, so only the buy button stays usable; 反手 is enabled too, as the
    // side to reverse is now known.
    EXPECT_FALSE(Enabled(1807));
    EXPECT_TRUE(Enabled(3008));
    EXPECT_EQ(Title(1901), "平空");
    EXPECT_EQ(Title(1807), "平多");
    KVCtrls::ClearOrderCalls();
    ClickControl(1901);
    ASSERT_EQ(Orders().size(), 1u);
    // The whole object is compared, so an extra or missing field fails as well. The limit price is
    // text, "3121", the ask of the quote pushed in SetUp.
    Json::Value expected(Json::objectValue);
    expected["54"] = "SHFE";
    expected["63"] = "rb2505";
    expected["117"] = "2";
    expected["112"] = "0";
    expected["40"] = "1";
    expected["129"] = "3121";
    expected["130"] = "4";
    expected["119"] = "1";
    expected["245"] = "1";
    expected["41"] = "3";
    expected["42"] = "1";
    EXPECT_EQ(Orders()[0], expected) << Orders()[0].toStyledString();

    // Nothing to close on the long side: the double-click is ignored.
    DoubleClickControl(3005);
    EXPECT_EQ(panel->CloseSide(), '1');
    // A double-click on an openable count gives up the side.
    DoubleClickControl(1808);
    EXPECT_EQ(panel->CloseSide(), -1);
    EXPECT_EQ(panel->m_editVolume.GetText(), std::to_string(panel->m_iMaxOpenBuy));
    EXPECT_EQ(Title(1901), "买入");
}

TEST_F(TradeEmbeddedOrder, TheOffsetGoesByRowThenCloseSideThenOpen)
{
    OpenPosition("SHFE", "rb2505", '0', 3, 3121);
    // The setting differs from the row's own offset "2", so the "2" in the second order can only
    // have come from the row.
    SetFuturesSetting("默认平仓开平标志", "1");
    SetAuto(false);
    confirmAnswer = IDCANCEL;
    KVCtrls::ClearOrderCalls();
    // Sent before any row or side is chosen, this sell is an open with offset "0"; the record is
    // not cleared in between, so it stays at index 0.
    ClickControl(1807);
    DoubleClickPositionRow("SHFE", "rb2505", "0", "2", "3");
    // The row's own direction is closed by the other button.
    EXPECT_FALSE(Enabled(1901));
    EXPECT_TRUE(Enabled(1807));
    EXPECT_EQ(Title(1807), "平多");
    ClickControl(1807);
    ASSERT_EQ(Orders().size(), 2u);
    EXPECT_EQ(Orders()[0]["117"].asString(), "0");
    EXPECT_EQ(Orders()[1]["117"].asString(), "2");
    EXPECT_EQ(Orders()[1]["130"].asString(), "3");
}

TEST_F(TradeEmbeddedOrder, APercentageIsOfTheOpenableQuantityEvenWhenClosing)
{
    OpenPosition("SHFE", "rb2505", '1', 4, 3119);
    SetAuto(false);
    // With exactly 4 openable, 50% would be 2 of either quantity; more than 4 makes the openable
    // and the held quantity different bases.
    ASSERT_GT(panel->m_iMaxOpenBuy, 4);
    confirmAnswer = IDCANCEL;
    DoubleClickControl(3004);
    TypeQuantity("50%");
    KVCtrls::ClearOrderCalls();
    ClickControl(1901);
    ASSERT_EQ(Orders().size(), 1u);
    EXPECT_EQ(Orders()[0]["130"].asString(), IntToText(ParseSizeText("50%", panel->m_iMaxOpenBuy)));

    // Before the openable quantity is known a percentage sends nothing.
    KVCtrls::ClearOrderCalls();
    // -1 stands for not yet known. The cancelled order left the side and "50%" in place, so this
    // is the only thing changed before the next click.
    panel->m_iMaxOpenBuy = -1;
    ClickControl(1901);
    EXPECT_TRUE(InsertCalls().empty());
}

TEST_F(TradeEmbeddedOrder, AMarketOrderOnAShanghaiContractGoesAtTheBooksPriceAsANumber)
{
    confirmAnswer = IDCANCEL;
    TypePrice("市价");
    ASSERT_FALSE(panel->m_editPrice.GetCurData().empty());
    ClickControl(1901);
    ClickControl(1807);
    ASSERT_EQ(Orders().size(), 2u);
    // A limit order carries its price as text; here it must be a number, the ask 3121 for the buy
    // and the bid 3119 for the sell.
    ASSERT_TRUE(Orders()[0]["129"].isDouble());
    EXPECT_DOUBLE_EQ(Orders()[0]["129"].asDouble(), 3121.0);
    EXPECT_DOUBLE_EQ(Orders()[1]["129"].asDouble(), 3119.0);

    // An empty price box leaves "--" on the button, and the order carries the empty text.
    KVCtrls::ClearOrderCalls();
    PushQuote("DCE", "m2505", 2904, 2906, 2905);
    FollowContract("m2505");
    TypePrice("");
    ClickControl(1901);
    ASSERT_EQ(Orders().size(), 1u);
    // A JSON null is not equal to an empty string, so the field must be present and hold text.
    EXPECT_EQ(Orders()[0]["129"], Json::Value(""));
}

TEST_F(TradeEmbeddedOrder, ASentOrderResetsTheFormARefusedOneDoesNot)
{
    // The panel starts with 自动 on, so switching it off lets the last check see whether a reset
    // touches it.
    SetAuto(false);
    TypeQuantity("2");
    TypePrice("3125");
    confirmAnswer = IDCANCEL;
    ClickControl(1901);
    EXPECT_EQ(panel->m_editVolume.GetText(), "2");
    confirmAnswer = IDOK;
    ClickControl(1901);
    // Both clicks are on record, the cancelled one at index 0 and the accepted one at index 1.
    ASSERT_EQ(InsertCalls().size(), 2u);
    EXPECT_EQ(InsertCalls()[1]["Result"].asInt(), 0);
    EXPECT_EQ(panel->m_editVolume.GetText(), "1");
    // 自动 is never reset.
    ClickControl(1804);
    EXPECT_FALSE(Checked(1707));
    EXPECT_EQ(panel->m_editPrice.GetCurData(), panel->m_strDefPriceMode);
}

TEST_F(TradeEmbeddedOrder, ReverseNamesTheSideChosenOrNone)
{
    OpenPosition("SHFE", "rb2505", '1', 3, 3119);
    SetAuto(false);
    confirmAnswer = IDCANCEL;
    struct Case {
        int label; // double-clicked before 反手; 0: a reset
        const char* side;
    };
    const Case cases[] = {{3004, "1"}, {0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Resetting first drops the side chosen by the previous case, so the second one really
        // starts with none.
        ClickControl(1804);
        if (c.label != 0)
            DoubleClickControl(c.label);
        KVCtrls::ClearOrderCalls();
        ClickControl(3008);
        const std::vector<Json::Value> calls = CallsOf("ReversePositionWithConformProcess");
        ASSERT_EQ(calls.size(), 1u);
        const Json::Value& items = calls[0]["Request"];
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0]["63"].asString(), "rb2505");
        EXPECT_EQ(items[0]["119"].asString(), "1");
        // Here 112 names the held side, "1" for the short, and not the direction of the order that
        // closes it, which is "0". With no side chosen the field is absent rather than empty.
        if (c.side != nullptr)
            EXPECT_EQ(items[0]["112"].asString(), c.side);
        else
            EXPECT_FALSE(items[0].isMember("112"));
    }
}

TEST_F(TradeEmbeddedOrder, CloseAllAndCancelAllWorkOnTheHedgedContract)
{
    OpenPosition("SHFE", "rb2505", '0', 2, 3121);
    confirmAnswer = IDCANCEL;
    ClickControl(3007);
    const std::vector<Json::Value> closes = CallsOf("ClosePositionByAvaliableWithConform");
    ASSERT_EQ(closes.size(), 1u);
    ASSERT_EQ(closes[0]["Request"].size(), 1u);
    EXPECT_EQ(closes[0]["Request"][0]["63"].asString(), "rb2505");
    EXPECT_EQ(closes[0]["Request"][0]["119"].asString(), "1");
    // The owner is the clicked button's window handle turned into an id, not the panel's.
    EXPECT_EQ(closes[0]["Owner"].asInt64(), static_cast<Json::Int64>(HwndToId(Control(3007))));
}

TEST_F(TradeEmbeddedOrder, AClosingFillResetsTheFormAnOpeningOneDoesNot)
{
    OpenPosition("SHFE", "rb2505", '0', 2, 3121);
    struct Case {
        const char* offset;
        bool reset;
    };
    const Case cases[] = {{"0", false}, {"1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        // Typed again for each case, so 7 staying or turning into 1 depends on that case's fill
        // alone.
        TypeQuantity("7");
        Json::Value trade(Json::objectValue);
        trade["54"] = "SHFE";
        trade["63"] = "rb2505";
        trade["117"] = c.offset;
        trade["119"] = "1";
        // Only the record's 117 differs between the cases: "0" leaves the form alone and "1"
        // resets the quantity to 1.
        panel->UpdateTradeItems(panel->GetSafeHwnd(), trade, Json::Value(), trade, false);
        Settle();
        EXPECT_EQ(panel->m_editVolume.GetText(), c.reset ? "1" : "7");
    }
}

} // namespace
} // namespace BarTesting
