// Orders from the ladder: a double click on the bid or ask cell orders at the row's price with
// the panel's form, own orders dragged to another row move there, a position dragged onto the
// other side's column closes. What is sent passes the order control's confirmation and reaches
// the stand-in engine.
#include <KVCtrls/ZRUI.h>
#include <ZarnFastMouse/GridCallback.h>

#include "LadderTesting.h"

namespace {

using FastMouseTesting::LadderFixture;
using FastMouseTesting::Compact;
using FastMouseTesting::ParseJson;

class LadderOrders : public LadderFixture {
protected:
    void SetUp() override
    {
        LadderFixture::SetUp();
        if (HasFatalFailure())
            return;
        engine->maskAnswer = 15; // GFD, FAK, FOK and GIS offered
        panel->FillTimeConditionList();
    }
    void ChooseTimeCondition(const std::string& text)
    {
        panel->m_cmbTimeCondition.SetCurSel(panel->m_cmbTimeCondition.FindExact(text));
    }
};

TEST_F(LadderOrders, ADoubleClickOnTheBidCellBuysAtTheRowsPriceOnceConfirmed)
{
    DoubleClickCell(Cell(kColBid, 3100));
    ASSERT_EQ(Orders().size(), 1u);
    EXPECT_EQ(Compact(Orders()[0]), Compact(ParseJson(R"({"54": "SHFE", "63": "rb2505", "117": "0", "112": "0", "40": "0",
                                         "129": "3100", "130": "1", "119": "1", "41": "3", "42": "1",
                                         "245": "1"})")));
    const Json::Value call = Calls("InsertOrderWithConfirmProcess")[0];
    EXPECT_EQ(call["Flags"], 0x10111);
    EXPECT_EQ(call["Args"], ParseJson("[1, true]"));
    EXPECT_EQ(modals.size(), 1u); // the confirmation
    EXPECT_EQ(Working(), (std::vector<std::string>{"0@3100x1"}));

    // The ask cell sells; a refused confirmation sends nothing.
    confirmAnswer = IDCANCEL;
    DoubleClickCell(Cell(kColAsk, 3140));
    ASSERT_EQ(Orders().size(), 2u);
    EXPECT_EQ(Orders()[1]["112"], "1");
    EXPECT_EQ(Orders()[1]["129"], "3140");
    EXPECT_EQ(Working(), (std::vector<std::string>{"0@3100x1"}));

    // With the panel's no-confirm flag the order goes without the question.
    confirmAnswer = IDOK;
    modals.clear();
    panel->m_bNoConfirm = true;
    DoubleClickCell(Cell(kColAsk, 3140));
    EXPECT_EQ(Calls("InsertOrderWithConfirmProcess").back()["Flags"], 0x10011);
    EXPECT_TRUE(modals.empty());
    EXPECT_EQ(Working(), (std::vector<std::string>{"0@3100x1", "1@3140x1"}));
}

TEST_F(LadderOrders, TheFormGivesOffsetTimeInForceAndQuantity)
{
    struct Case {
        const char* name;
        bool automatic, open, close;
        const char* timeCondition;
        const char* quantity;
        int maxBuy;
        const char* offset; // "117", "41", "42", "130" expected
        const char* tif;
        const char* vc;
        const char* volume;
    } cases[] = {
        {"open GFD", false, true, false, "GFD", "2", 10, "0", "3", "1", "2"},
        {"automatic", true, true, false, "GFD", "1", 10, "3", "3", "1", "1"},
        {"nothing chosen", false, false, false, "GFD", "1", 10, "x", "3", "1", "1"},
        {"FAK", false, true, false, "FAK", "1", 10, "0", "1", "1", "1"},
        {"FOK", false, true, false, "FOK", "1", 10, "0", "1", "3", "1"},
        {"GIS", false, true, false, "GIS", "1", 10, "0", "2", "1", "1"},
        {"half of 7", false, true, false, "GFD", "50%", 7, "0", "3", "1", "3"},
        {"1% of 10", false, true, false, "GFD", "1%", 10, "0", "3", "1", "1"},
    };
    for (const Case& c : cases) {
        Tick(panel->m_btnAuto, c.automatic);
        Tick(panel->m_btnOpen, c.open);
        Tick(panel->m_btnClose, c.close);
        ChooseTimeCondition(c.timeCondition);
        SetQuantity(c.quantity);
        panel->m_iMaxOpenBuy = c.maxBuy;
        KVCtrls::ClearOrderCalls();
        panel->OnRowBuy(Row(3100));
        ASSERT_EQ(Orders().size(), 1u) << c.name;
        const Json::Value order = Orders()[0];
        EXPECT_EQ(order["117"], c.offset) << c.name;
        EXPECT_EQ(order["41"], c.tif) << c.name;
        EXPECT_EQ(order["42"], c.vc) << c.name;
        EXPECT_EQ(order["130"], c.volume) << c.name;
    }
}

TEST_F(LadderOrders, APercentageOfAMaximumNotYetKnownSendsNothing)
{
    // Not 50 lots: the text is a share of a quantity the panel does not know yet.
    SetQuantity("50%");
    panel->m_iMaxOpenBuy = -1;
    panel->OnRowBuy(Row(3100));
    EXPECT_TRUE(Orders().empty());
    EXPECT_TRUE(Working().empty());
}

TEST_F(LadderOrders, APlainCloseNeedsAPositionOnTheOtherSide)
{
    Tick(panel->m_btnOpen, false);
    Tick(panel->m_btnClose, true);
    panel->OnRowBuy(Row(3100));
    panel->OnRowSell(Row(3140));
    EXPECT_TRUE(Orders().empty());
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "没有持有空单！");
    EXPECT_EQ(boxes[1].text, "没有持有多单！");
    EXPECT_EQ(boxes[0].title, "提示");
    EXPECT_EQ(boxes[0].buttons, ZRUI_MB_OK);

    // On m2505 the trader holds 5 short: the buy closes, the sell is still refused.
    PushQuote("DCE", "m2505", 2904, 2906, 2905);
    GiveContract("m2505");
    // A contract change resets the form to opening.
    Tick(panel->m_btnOpen, false);
    Tick(panel->m_btnClose, true);
    boxes.clear();
    KVCtrls::ClearOrderCalls();
    panel->OnRowBuy(Row(2900));
    panel->OnRowSell(Row(2910));
    ASSERT_EQ(Orders().size(), 1u);
    EXPECT_EQ(Orders()[0]["117"], "1");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "没有持有多单！");

    // Another close code is not tested against the positions.
    SetFuturesSetting("默认平仓开平标志", "y");
    panel->OnRowSell(Row(2910));
    ASSERT_EQ(Orders().size(), 2u);
    EXPECT_EQ(Orders()[1]["117"], "y");
}

TEST_F(LadderOrders, WithCancelSameSideTheSidesOrdersAreWithdrawnBeforeTheNewOne)
{
    Tick(panel->m_chkCancelSameSide, true);
    // With nothing of the side working the order still takes that road, and goes in.
    panel->OnRowSell(Row(3140));
    EXPECT_TRUE(Orders().empty());
    EXPECT_EQ(Calls("ModifyOrderWithConformProcess").size(), 1u);
    EXPECT_EQ(Working(), (std::vector<std::string>{"1@3140x1"}));

    PlaceOrder("SHFE", "rb2505", '0', "3100");
    PlaceOrder("SHFE", "rb2505", '0', "3101", 2);
    PlaceOrder("SHFE", "rb2505", '0', "3102", 1, '3'); // another hedge flag is not the panel's
    KVCtrls::ClearOrderCalls();
    panel->OnRowBuy(Row(3105));
    EXPECT_TRUE(Orders().empty());
    const auto modify = Calls("ModifyOrderWithConformProcess");
    ASSERT_EQ(modify.size(), 1u);
    EXPECT_EQ(modify[0]["Request"]["Prompt"], "是否撤销同向委托，并以价格 3105 重新下单？");
    EXPECT_EQ(modify[0]["Request"]["Orders"], ParseJson(R"([{"54": "SHFE", "63": "rb2505", "112": "0", "119": "1"}])"));
    EXPECT_EQ(modify[0]["Request"]["NewOrder"]["129"], "3105");
    EXPECT_EQ(modify[0]["Args"], ParseJson(R"([{"ReorderAfterAllCancelled": true}, 1])"));
    EXPECT_EQ(modify[0]["Flags"], 0x10111);
    EXPECT_EQ(Working(), (std::vector<std::string>{"0@3102x1", "0@3105x1", "1@3140x1"}));

    // Refused at the confirmation: everything stays as it was.
    confirmAnswer = IDCANCEL;
    panel->OnRowBuy(Row(3090));
    EXPECT_EQ(Working(), (std::vector<std::string>{"0@3102x1", "0@3105x1", "1@3140x1"}));
}

TEST_F(LadderOrders, OwnOrdersDraggedToAnotherRowMoveThere)
{
    PlaceOrder("SHFE", "rb2505", '0', "3100");
    PlaceOrder("SHFE", "rb2505", '0', "3100", 2);
    PlaceOrder("SHFE", "rb2505", '0', "3101");
    Refill();
    Drag(kColBuyPending, 3100, kColBuyPending, 3095);
    const auto modify = Calls("ModifyOrderWithConformProcess");
    ASSERT_EQ(modify.size(), 1u);
    EXPECT_EQ(modify[0]["Request"]["Prompt"], "是否修改价格为 3095，撤单后重新委托？");
    ASSERT_EQ(modify[0]["Request"]["Orders"].size(), 2u);
    EXPECT_EQ(modify[0]["Request"]["NewOrder"], ParseJson(R"({"129": "3095"})"));
    EXPECT_EQ(modify[0]["Args"], ParseJson(R"([{"ApplyToEveryOrder": true}, 1])"));
    EXPECT_EQ(Working(), (std::vector<std::string>{"0@3095x1", "0@3095x2", "0@3101x1"}));

    // Onto its own row, or from a row without own orders: nothing.
    Refill();
    panel->OnDragBuyHang(Row(3095), Row(3095));
    FastMouseGridRow empty = *Row(3090);
    panel->OnDragBuyHang(&empty, Row(3080));
    FastMouseGridRow flagged = empty;
    flagged.flags[3] = 1; // shown as holding own orders, though none works there
    panel->OnDragBuyHang(&flagged, Row(3080));
    EXPECT_EQ(Calls("ModifyOrderWithConformProcess").size(), 1u);
}

TEST_F(LadderOrders, AnOrderAtAPriceNotExactInBinaryIsFoundOnItsRow)
{
    // 2.30 x 100 is 229.99... in binary: the order is still the one on the row 230.
    PushQuote("SHFE", "au2506C760", 2.00, 2.50, 2.20);
    GiveContract("au2506C760");
    ASSERT_EQ(panel->m_iPriceScale, 100);
    PlaceOrder("SHFE", "au2506C760", '0', "2.30");
    Refill();
    ASSERT_TRUE(Row(2.30)->flags[3]);
    panel->OnDragBuyHang(Row(2.30), Row(1.14));
    ASSERT_EQ(Calls("ModifyOrderWithConformProcess").size(), 1u);
    EXPECT_EQ(Calls("ModifyOrderWithConformProcess")[0]["Request"]["Prompt"], "是否修改价格为 1.14，撤单后重新委托？");
    EXPECT_EQ(Working(), (std::vector<std::string>{"0@1.14x1"}));
}

TEST_F(LadderOrders, APositionDraggedOntoTheOtherSideClosesItsClosableQuantityThere)
{
    // m2505 (DCE): the trader holds 5 short from before.
    PushQuote("DCE", "m2505", 2904, 2906, 2905);
    GiveContract("m2505");
    Refill();
    ChooseTimeCondition("FAK"); // a drag closes as a day order whatever the box shows
    SetQuantity("1");
    const FastMouseGridRow* source = nullptr;
    for (const FastMouseGridRow& row : grid().m_rows)
        if (row.flags[8])
            source = &row;
    ASSERT_NE(source, nullptr);
    Drag(kColShortPosition, source->priceValue, kColBid, 2900);
    ASSERT_EQ(Orders().size(), 1u);
    EXPECT_EQ(Compact(Orders()[0]), Compact(ParseJson(R"({"54": "DCE", "63": "m2505", "119": "1", "40": "0", "129": "2900",
                                         "130": "5", "41": "3", "42": "1", "112": "0", "117": "1"})")));
    EXPECT_EQ(Calls("InsertOrderWithConfirmProcess")[0]["Args"], ParseJson("[1, false]"));
    EXPECT_EQ(Working(), (std::vector<std::string>{"0@2900x5"}));

    // A long dragged sells; the drop row is not needed to hold anything.
    OpenPosition("DCE", "m2505", '0', 3, 2906);
    Refill();
    FastMouseGridRow* longRow = nullptr;
    for (FastMouseGridRow& row : grid().m_rows)
        if (row.flags[2])
            longRow = &row;
    ASSERT_NE(longRow, nullptr);
    panel->OnDragBuyPosition(longRow, Row(2950));
    ASSERT_EQ(Orders().size(), 2u);
    EXPECT_EQ(Orders()[1]["112"], "1");
    EXPECT_EQ(Orders()[1]["130"], "3");
    EXPECT_EQ(Orders()[1]["129"], "2950");
}

TEST_F(LadderOrders, ADropPriceOfMoreThanSixDigitsIsNotRounded)
{
    PushQuote("SHFE", "au2506C760", 2.00, 2.50, 2.20);
    GiveContract("au2506C760");
    OpenPosition("SHFE", "au2506C760", '0', 1, 2.50);
    FastMouseGridRow source{};
    source.flags[2] = 1;
    source.longClosable = 1;
    FastMouseGridRow drop{};
    drop.priceValue = 12345.67;
    panel->OnDragBuyPosition(&source, &drop);
    ASSERT_EQ(Orders().size(), 1u);
    EXPECT_EQ(Orders()[0]["129"], "12345.67");
}

} // namespace
