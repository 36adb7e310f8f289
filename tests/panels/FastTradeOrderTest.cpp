// The fast panel's orders and position actions as a person makes them: a button pressed, the
// confirmation answered, and what the order control was handed (the order JSON at the price the
// button showed, the owner window, the contract item of 反手, 全平 and 全撤), the engine's
// verdict and the reset after a sent order.
#include <ZarnFrame/TextFormat.h>
#include <ZarnInterface/WinTypes.h>

#include "../../host/engine/ZRXEngineSvc.h"
#include "FastPanelTesting.h"

namespace PanelTesting {
namespace {

class FastTradeOrder : public FastPanelTest {};

TEST_F(FastTradeOrder, EachTradeButtonOpensAtThePriceItShows)
{
    struct Case {
        int button;
        const char* direction;
        const char* price;
    };
    const Case cases[] = {{1901, "0", "3121"}, {1807, "1", "3119"}};
    confirmAnswer = IDCANCEL;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        KVCtrls::ClearOrderCalls();
        TypeQuantity("2");
        ClickControl(c.button);
        const std::vector<Json::Value> calls = InsertCalls();
        ASSERT_EQ(calls.size(), 1u);
        Json::Value expected(Json::objectValue);
        expected["54"] = "SHFE";
        expected["63"] = "rb2505";
        expected["112"] = c.direction;
        expected["40"] = "1";
        expected["129"] = c.price;
        expected["130"] = "2";
        expected["119"] = "1";
        expected["41"] = "3";
        expected["42"] = "1";
        expected["245"] = "1";
        expected["117"] = "0";
        expected["683"] = "0";
        EXPECT_EQ(calls[0]["Request"], expected) << calls[0]["Request"].toStyledString();
        // The confirmation stands by the buy button for both sides.
        EXPECT_EQ(calls[0]["Owner"].asInt64(), static_cast<Json::Int64>(HwndToId(Control(1901))));
        EXPECT_EQ(calls[0]["Flags"].asInt(), 0x10111);
        // Not confirmed: the form stays as it was.
        EXPECT_EQ(panel->m_editVolume.GetText(), "2");
    }
}

TEST_F(FastTradeOrder, AConfirmedOpenReachesTheEngineAndTheFormResets)
{
    TypeQuantity("2");
    ClickControl(1901);
    ASSERT_EQ(InsertCalls().size(), 1u);
    EXPECT_TRUE(InsertCalls()[0]["Confirmed"].asBool());
    EXPECT_EQ(InsertCalls()[0]["Result"].asInt(), 0);
    EXPECT_EQ(panel->m_iHoldLong, 2);
    EXPECT_EQ(panel->m_editVolume.GetText(), "1");
    EXPECT_EQ(Label(panel->m_stcLong), "持买2");
    // Now 平多 stands on the close place.
    EXPECT_TRUE(Visible(4020));
    EXPECT_FALSE(Visible(3006));
}

TEST_F(FastTradeOrder, CloseButtonsTakeTheRowsOffsetOrTheConfiguredOne)
{
    OpenPosition("SHFE", "rb2505", '0', 4, 3121);
    confirmAnswer = IDCANCEL;
    struct Case {
        const char* date;    // "742" of a double-clicked row; null: no row
        const char* setting; // "默认平仓开平标志"
        const char* offset;
    };
    const Case cases[] = {
        {"2", "1", "2"}, {"1", "2", "1"}, {nullptr, "1", "1"}, {nullptr, "2", "2"},
        // A setting naming an open (or no offset at all) must not turn a close button into an open.
        {nullptr, "0", "1"}, {nullptr, "x", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date != nullptr ? c.date : "-") + "/" + c.setting);
        SetFuturesSetting("默认平仓开平标志", c.setting);
        ClickControl(1804);
        if (c.date != nullptr)
            DoubleClickPositionRow("SHFE", "rb2505", "0", c.date, "4");
        KVCtrls::ClearOrderCalls();
        ASSERT_TRUE(Visible(4020));
        ClickControl(4020);
        ASSERT_EQ(Orders().size(), 1u);
        EXPECT_EQ(Orders()[0]["117"].asString(), c.offset);
        EXPECT_EQ(Orders()[0]["112"].asString(), "1");
        EXPECT_EQ(Orders()[0]["683"].asString(), "0");
        EXPECT_EQ(InsertCalls()[0]["Owner"].asInt64(), static_cast<Json::Int64>(HwndToId(Control(4020))));
    }
}

TEST_F(FastTradeOrder, APercentageOnACloseIsOfTheOpenableQuantityOfItsDirection)
{
    OpenPosition("SHFE", "rb2505", '1', 4, 3119);
    ASSERT_GT(panel->m_iMaxOpenBuy, 4);
    confirmAnswer = IDCANCEL;
    TypeQuantity("50%");
    ClickControl(4019);
    ASSERT_EQ(Orders().size(), 1u);
    EXPECT_EQ(Orders()[0]["112"].asString(), "0");
    EXPECT_EQ(Orders()[0]["130"].asString(), IntToText(ParseSizeText("50%", panel->m_iMaxOpenBuy)));

    // Before the openable quantity is known a percentage sends nothing.
    KVCtrls::ClearOrderCalls();
    panel->m_iMaxOpenBuy = -1;
    ClickControl(4019);
    EXPECT_TRUE(InsertCalls().empty());
}

TEST_F(FastTradeOrder, ReverseNamesTheSideChosenOrNone)
{
    OpenPosition("SHFE", "rb2505", '1', 3, 3119);
    confirmAnswer = IDCANCEL;
    struct Case {
        int label; // double-clicked before 反手; 0: a reset
        const char* side;
    };
    const Case cases[] = {{1903, "1"}, {0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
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
        if (c.side != nullptr)
            EXPECT_EQ(items[0]["112"].asString(), c.side);
        else
            EXPECT_FALSE(items[0].isMember("112"));
        EXPECT_EQ(calls[0]["Args"][0]["40"].asString(), "1");
        EXPECT_EQ(calls[0]["Args"][1].asInt(), 2);
        EXPECT_EQ(calls[0]["Owner"].asInt64(), static_cast<Json::Int64>(HwndToId(Control(3008))));
    }
}

TEST_F(FastTradeOrder, CloseAllAndCancelAllWorkOnTheContractAndHedgeFlag)
{
    OpenPosition("SHFE", "rb2505", '0', 3, 3121);
    // A sell resting above the ask makes 全撤 usable; today's position closes as today's.
    EXPECT_FALSE(Enabled(3003));
    SetFuturesSetting("默认平仓开平标志", "2");
    TypePrice("3150");
    ClickControl(4020);
    ASSERT_TRUE(Enabled(3003));

    KVCtrls::ClearOrderCalls();
    ClickControl(3003);
    const std::vector<Json::Value> cancels = CallsOf("CancelAllOrderByStockWithConformProcess");
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(cancels[0]["Request"]["63"].asString(), "rb2505");
    EXPECT_EQ(cancels[0]["Request"]["119"].asString(), "1");
    EXPECT_EQ(cancels[0]["Owner"].asInt64(), static_cast<Json::Int64>(HwndToId(Control(3003))));
    EXPECT_FALSE(Enabled(3003));

    TypeQuantity("2");
    ClickControl(3007);
    const std::vector<Json::Value> closes = CallsOf("ClosePositionByAvaliableWithConform");
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0]["Request"][0]["63"].asString(), "rb2505");
    EXPECT_EQ(closes[0]["Owner"].asInt64(), static_cast<Json::Int64>(HwndToId(Control(3007))));
    EXPECT_TRUE(closes[0]["Result"].asBool());
    // Sent: the form resets after a close.
    EXPECT_EQ(panel->m_editVolume.GetText(), "1");
}

TEST_F(FastTradeOrder, TheCloudConditionOrderIsAnOpeningBuyWhateverTheFormShows)
{
    OpenPosition("SHFE", "rb2505", '1', 3, 3119);
    DoubleClickControl(1903);
    ASSERT_EQ(panel->CloseSide(), '1');
    ClickControl(2509);
    const std::vector<Json::Value> opened = host->Trading()->EngineService().OpenedConditionEditors();
    ASSERT_EQ(opened.size(), 1u);
    const Json::Value& order = opened[0]["Order"];
    EXPECT_EQ(order["112"].asString(), "0");
    EXPECT_EQ(order["117"].asString(), "0");
    EXPECT_EQ(order["683"].asString(), "0");
    EXPECT_EQ(order["130"].asString(), "3");
    EXPECT_TRUE(Orders().empty());
}

TEST_F(FastTradeOrder, LockRequestForQuoteAndTheHostMessagesThePanelDoesNotTake)
{
    ClickControl(2003);
    EXPECT_TRUE(panel->m_bLocked);
    ClickControl(2003);
    EXPECT_FALSE(panel->m_bLocked);
    ClickControl(1805);
    ASSERT_EQ(engine->quoteRequests.size(), 1u);
    EXPECT_EQ(engine->quoteRequests[0]["63"].asString(), "rb2505");
    // 平仓 only holds the close place.
    ClickControl(3006);
    EXPECT_TRUE(KVCtrls::OrderCalls().empty());
}

} // namespace
} // namespace PanelTesting
