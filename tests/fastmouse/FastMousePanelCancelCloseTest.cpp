// Cancels and closes from the ladder: the own-order cells withdraw the orders at their price,
// the totals cells those of the whole side; the position cells close the positions shown at
// their price, the totals cells the whole side. The questions are the panel's, the confirmation
// the order control's, and what is withdrawn or closed is the stand-in engine's state.
#include <KVCtrls/ZRUI.h>
#include <ZarnFastMouse/GridCallback.h>

#include "LadderTesting.h"

namespace {

using FastMouseTesting::Compact;
using FastMouseTesting::LadderFixture;
using FastMouseTesting::ParseJson;

// Withdraws working orders through the ladder's callbacks, from a row at one price or from the
// totals cell. The tests start from the same rb2505 book: buys of 1 and 2 lots at 3100 and 1 at
// 3101, a hedge buy at 3100 and a sell at 3140, with questions answered Yes. Calls shows what was
// handed to the order control, Working what is left.
class LadderCancels : public LadderFixture {
protected:
    void SetUp() override
    {
        LadderFixture::SetUp();
        // A fatal failure in the base SetUp ends just that function, so without this check the
        // orders would be placed on a half-built panel.
        if (HasFatalFailure())
            return;
        boxAnswer = IDYES;
        PlaceOrder("SHFE", "rb2505", '0', "3100");
        PlaceOrder("SHFE", "rb2505", '0', "3100", 2);
        PlaceOrder("SHFE", "rb2505", '0', "3101");
        PlaceOrder("SHFE", "rb2505", '0', "3100", 1, '3'); // hedge, not the panel's flag
        PlaceOrder("SHFE", "rb2505", '1', "3140");
        Refill();
    }
    void NoCancelQuestion()
    {
        // Tests set this with the panel already open and cancel right after, so the panel has to
        // read the option when a cancel starts.
        Json::Value section(Json::objectValue);
        section["默认"]["撤单无需确认"] = true;
        host->Config().SetSection("账户设置", section);
    }
    bool Logged(const std::string& text) const
    {
        // Searches the log from its start, so a text written by an earlier step of the same test
        // is found as well.
        for (const std::string& line : host->Log().Lines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(LadderCancels, ADoubleClickOnOwnOrdersWithdrawsTheSidesOrdersAtThatPrice)
{
    DoubleClickCell(Cell(kColBuyPending, 3100));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "是否确认撤销选中的委托？");
    EXPECT_EQ(boxes[0].title, "提示");
    EXPECT_EQ(boxes[0].buttons, ZRUI_MB_YESNO_TOPMOST);
    const auto cancels = Calls("CancelOrderByFilterWithConformProcess");
    ASSERT_EQ(cancels.size(), 1u);
    // The 1-lot and 2-lot buys at 3100. The buy at 3101 is left out by its price and the hedge buy
    // at 3100 by its flag, so five orders become three.
    EXPECT_EQ(cancels[0]["Request"].size(), 2u);
    EXPECT_EQ(cancels[0]["Flags"], 0x10011);
    EXPECT_EQ(Working(), (std::vector<std::string>{"0@3100x1", "0@3101x1", "1@3140x1"})); // the hedge order stays

    // The sell side's own cell: answered No, nothing is withdrawn.
    boxAnswer = IDNO;
    DoubleClickCell(Cell(kColSellPending, 3140));
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(Calls("CancelOrderByFilterWithConformProcess").size(), 1u);
    EXPECT_EQ(Working(), (std::vector<std::string>{"0@3100x1", "0@3101x1", "1@3140x1"}));

    // "撤单无需确认" skips the panel's question.
    NoCancelQuestion();
    // The box answer is still No here, so the withdrawal of the sell at 3140 shows that no
    // question was put.
    panel->OnRowSellHang(Row(3140));
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(Working(), (std::vector<std::string>{"0@3100x1", "0@3101x1"}));
}

TEST_F(LadderCancels, ARowWithoutOwnOrdersOfTheSideWithdrawsNothing)
{
    // Flagged by hand as holding orders, but none of the side works there.
    FastMouseGridRow row = *Row(3140);
    row.flags[3] = 1;
    panel->OnRowBuyHang(&row);
    panel->OnRowBuyHang(Row(3090)); // not flagged
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(Calls("CancelOrderByFilterWithConformProcess").empty());
}

TEST_F(LadderCancels, TheTotalsCellWithdrawsEveryOrderOfTheSideAndHedgeFlag)
{
    DoubleClickCell(TotalsCell(kColBuyPending));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "是否撤销当前合约所有买入（投机）可撤委托？");
    EXPECT_EQ(boxes[0].buttons, ZRUI_MB_YESNO);
    EXPECT_EQ(Working(), (std::vector<std::string>{"0@3100x1", "1@3140x1"}));
    EXPECT_TRUE(Logged("CFastMousePanelDlg::OnSumBuyHang"));

    boxAnswer = IDNO;
    panel->OnSumSellHang(&grid().m_totals);
    // The line is logged even though the question was answered No.
    EXPECT_TRUE(Logged("CFastMousePanelDlg::OnSumSellHang"));
    EXPECT_EQ(Working(), (std::vector<std::string>{"0@3100x1", "1@3140x1"}));

    // A side with nothing cancellable asks nothing.
    NoCancelQuestion();
    // With the question off, this call withdraws the sell at 3140, which leaves the sell side
    // empty for the call after the clear.
    panel->OnSumSellHang(&grid().m_totals);
    boxes.clear();
    panel->OnSumSellHang(&grid().m_totals);
    EXPECT_TRUE(boxes.empty());
    // One call for the buy side's Yes and one for the sell side without a question; the No and the
    // empty side add none.
    EXPECT_EQ(Calls("CancelOrderByFilterWithConformProcess").size(), 2u);
}

TEST_F(LadderCancels, AnOrderAtAPriceNotExactInBinaryIsWithdrawnFromItsRow)
{
    PushQuote("SHFE", "au2506C760", 2.00, 2.50, 2.20);
    GiveContract("au2506C760");
    PlaceOrder("SHFE", "au2506C760", '0', "2.30");
    PlaceOrder("SHFE", "au2506C760", '0', "0.58");
    Refill();
    // As doubles, 2.30 * 100 is slightly under 230 and 0.58 * 100 slightly under 58, so cutting
    // off the fraction would give 229 and 57. The row's order is still found, and the one at 0.58
    // stays because its price differs.
    panel->OnRowBuyHang(Row(2.30));
    EXPECT_EQ(Working(), (std::vector<std::string>{"0@0.58x1"}));
}

TEST_F(LadderCancels, NoTradeConnectionOrNoContractWithdrawsNothing)
{
    panel->m_bContractValid = false;
    panel->OnSumBuyHang(&grid().m_totals);
    panel->OnRowBuyHang(Row(3100));
    // Made valid again so that the second half stops on the account alone. Row 3100 does hold buy
    // orders, and both checks come before any question.
    panel->m_bContractValid = true;
    panel->m_jsOrderAccount["EAccountID"] = "nobody"; // an account not logged in: not connected
    panel->OnSumBuyHang(&grid().m_totals);
    panel->OnRowBuyHang(Row(3100));
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(Calls("CancelOrderByFilterWithConformProcess").empty());
}

// Closes positions through the ladder's callbacks, from a price row or a totals cell. The m2505
// short gives one side with something to close and a long side with nothing; tests on other
// contracts open their own positions. Calls holds the close requests and Held the positions left,
// in the form direction/date:volume@price.
class LadderCloses : public LadderFixture {
protected:
    void SetUp() override
    {
        LadderFixture::SetUp();
        if (HasFatalFailure())
            return;
        // m2505 (DCE): the trader holds 5 short from before.
        PushQuote("DCE", "m2505", 2904, 2906, 2905);
        GiveContract("m2505");
        Refill();
    }
    // The pointer goes into the ladder's own rows, so it is good until those are rebuilt.
    FastMouseGridRow* HeldRow(int flag)
    {
        for (FastMouseGridRow& row : grid().m_rows)
            if (row.flags[flag])
                return &row;
        ADD_FAILURE() << "no row holds flag " << flag;
        return nullptr;
    }
    std::vector<std::string> OperationLines() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : host->Log().Lines())
            if (line.find("WriteOperationLog") != std::string::npos)
                lines.push_back(line);
        return lines;
    }
};

TEST_F(LadderCloses, ADoubleClickOnAPositionClosesThePositionsShownAtThatPrice)
{
    FastMouseGridRow* row = HeldRow(8);
    ASSERT_NE(row, nullptr);
    DoubleClickCell(Cell(kColShortPosition, row->priceValue));
    const auto closes = Calls("ClosePositionByAvaliableWithConform");
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(Compact(closes[0]["Request"]),
              Compact(ParseJson(R"([{"54": "DCE", "63": "m2505", "119": "1", "112": "1", "742": "0"}])")));
    EXPECT_EQ(Compact(closes[0]["Args"]), Compact(ParseJson(R"([{"40": "1"}, 2])")));
    EXPECT_EQ(closes[0]["Flags"], 0x10111);
    EXPECT_EQ(closes[0]["Result"], true);
    EXPECT_TRUE(Held().empty()); // bought back against the ask
    const auto lines = OperationLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("快鼠单向价格平仓"), std::string::npos);
    // The object closes right after 63, so the log leaves out the 742 that the request carries.
    // The backslashes are part of the logged text.
    EXPECT_NE(lines[0].find(R"({\"112\":\"1\",\"119\":\"1\",\"54\":\"DCE\",\"63\":\"m2505\"})"), std::string::npos)
        << lines[0];
}

TEST_F(LadderCloses, ARowWherePositionsAreNotShownClosesNothingAndSaysSo)
{
    // The short side does hold lots, but at another price, which brings the notice. A side without
    // positions, as in the long case below, brings none.
    FastMouseGridRow row = *Row(2950);
    row.flags[8] = 1;
    panel->OnRowSellPosition(&row);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "没有符合条件的持仓，平仓操作终止。");
    EXPECT_EQ(boxes[0].buttons, ZRUI_MB_OK);
    EXPECT_TRUE(Calls("ClosePositionByAvaliableWithConform").empty());
    const auto lines = OperationLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("快鼠单向价格平仓：没有符合条件的持仓，平仓操作终止。"), std::string::npos);

    // No long held at all: nothing, not even the notice.
    boxes.clear();
    row.flags[2] = 1;
    panel->OnRowBuyPosition(&row);
    panel->OnSumBuyPosition(&grid().m_totals);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(Calls("ClosePositionByAvaliableWithConform").empty());
}

TEST_F(LadderCloses, APositionHalfATickFromTwoRowsBelongsToTheHigherOne)
{
    // IF2504: tick 0.2, price scale 10. Two lots at 3912.4 and 3912.6 average 3912.5.
    PushQuote("CFFEX", "IF2504", 3912.0, 3912.4, 3912.2);
    GiveContract("IF2504");
    OpenPosition("CFFEX", "IF2504", '0', 1, 3912.4);
    // Lifts the ask to 3912.6 so that the second lot is bought there and the average comes to
    // (3912.4 + 3912.6) / 2 = 3912.5.
    PushQuote("CFFEX", "IF2504", 3912.0, 3912.6, 3912.4);
    OpenPosition("CFFEX", "IF2504", '0', 1, 3912.6);
    ASSERT_EQ(Held(), (std::vector<std::string>{"0/0:2@3912.5"}));
    confirmAnswer = IDCANCEL; // only which rows take the position is looked at
    // At scale 10 the average is 39125, midway between the rows 39124 and 39126; rounding up gives
    // it to 3912.6 alone.
    struct Case {
        double row;
        bool falls;
    } cases[] = {{3912.6, true}, {3912.4, false}, {3912.8, false}, {3912.2, false}};
    for (const Case& c : cases) {
        boxes.clear();
        // Cleared so that the count is per row. The flag is set by hand for each row, so the price
        // comparison alone decides; a row the position does not fall on shows the notice instead
        // of a close.
        KVCtrls::ClearOrderCalls();
        FastMouseGridRow row = *Row(c.row);
        row.flags[2] = 1;
        panel->OnRowBuyPosition(&row);
        EXPECT_EQ(Calls("ClosePositionByAvaliableWithConform").size(), c.falls ? 1u : 0u) << c.row;
        EXPECT_EQ(boxes.size(), c.falls ? 0u : 1u) << c.row;
    }
}

// A host's engine whose position prices carry one more decimal than the contract's tick.
class FinerPositionPrices : public PanelTesting::RecordingEngine {
public:
    using RecordingEngine::RecordingEngine;
    std::string from, to;
    int QueryPositions(Json::Value& out, const Json::Value& a, const Json::Value& f, const Json::Value& o) override
    {
        const int n = RecordingEngine::QueryPositions(out, a, f, o);
        for (Json::Value& position : out)
            if (position["136"] == from)
                position["136"] = to;
        return n;
    }
};

// An average price half a scaled unit above a row: the ladder cuts it to that row, and the
// close at a price acts by the same rule, on the row that shows the position.
TEST_F(LadderCloses, APositionIsClosedFromTheRowThatShowsIt)
{
    // IF2504: tick 0.2, price scale 10; the position's price reads 3912.45.
    PushQuote("CFFEX", "IF2504", 3912.0, 3912.4, 3912.2);
    GiveContract("IF2504");
    OpenPosition("CFFEX", "IF2504", '0', 1, 3912.4);
    Zarn::Utility::Handle<FinerPositionPrices> finer(new FinerPositionPrices(engine));
    finer->from = "3912.4";
    finer->to = "3912.45";
    host->Apis().UnregisterService(engine);
    host->Apis().RegisterService(finer);
    ReleaseServiceCaches();
    Refill();
    FastMouseGridRow* shown = HeldRow(2);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->price, 39124);
    confirmAnswer = IDCANCEL; // only which row takes the position is looked at
    struct Case {
        double row;
        bool closes;
    } cases[] = {{3912.4, true}, {3912.6, false}};
    for (const Case& c : cases) {
        boxes.clear();
        KVCtrls::ClearOrderCalls();
        FastMouseGridRow row = *Row(c.row);
        row.flags[2] = 1;
        panel->OnRowBuyPosition(&row);
        EXPECT_EQ(Calls("ClosePositionByAvaliableWithConform").size(), c.closes ? 1u : 0u) << c.row;
        EXPECT_EQ(boxes.size(), c.closes ? 0u : 1u) << c.row;
    }
    host->Apis().UnregisterService(finer);
    host->Apis().RegisterService(engine);
    ReleaseServiceCaches();
}

TEST_F(LadderCloses, OnlyThePositionRowOfThatPriceIsClosedNotTheOtherDates)
{
    // au2508 (SHFE keeps today's and earlier positions apart): 2 long from before, 1 bought today.
    PushQuote("SHFE", "au2508", 779.98, 780.00, 780.00);
    GiveContract("au2508");
    OpenPosition("SHFE", "au2508", '0', 1, 780.00);
    Refill();
    const std::vector<std::string> before = Held();
    ASSERT_EQ(before.size(), 2u);
    // Entries start with direction and position date, so 0/2 is the long bought today; the same 2
    // has to turn up under 742 in the request.
    ASSERT_EQ(before[1], "0/2:1@780.00");
    panel->OnRowBuyPosition(Row(780.00));
    const auto closes = Calls("ClosePositionByAvaliableWithConform");
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0]["Request"][0]["742"], "2");
    ASSERT_EQ(closes[0]["Sent"].size(), 1u);
    EXPECT_EQ(closes[0]["Sent"][0]["117"], "2"); // close today
    EXPECT_EQ(Held(), (std::vector<std::string>{before[0]}));
}

TEST_F(LadderCloses, TheTotalsCellClosesTheWholeSide)
{
    DoubleClickCell(TotalsCell(kColShortPosition));
    const auto closes = Calls("ClosePositionByAvaliableWithConform");
    ASSERT_EQ(closes.size(), 1u);
    // Unlike the close from a price row, the request carries no 742, so it names the side and not
    // one position date.
    EXPECT_EQ(Compact(closes[0]["Request"]),
              Compact(ParseJson(R"([{"54": "DCE", "63": "m2505", "119": "1", "112": "1"}])")));
    EXPECT_EQ(Compact(closes[0]["Args"]), Compact(ParseJson(R"([{"40": "1"}, 2])")));
    EXPECT_TRUE(Held().empty());
    const auto lines = OperationLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("快鼠单向持仓平仓"), std::string::npos);

    // The configured close price type goes with the close.
    SetFuturesSetting("平仓价格类型", "4");
    OpenPosition("DCE", "m2505", '0', 2, 2906);
    // Cancelled so that the 2 long stay and just the arguments are checked: 40 was 1 before the
    // setting and is 4 after it. Calls were not cleared, so this close is at index 1.
    confirmAnswer = IDCANCEL;
    panel->OnSumBuyPosition(&grid().m_totals);
    ASSERT_EQ(Calls("ClosePositionByAvaliableWithConform").size(), 2u);
    EXPECT_EQ(Calls("ClosePositionByAvaliableWithConform")[1]["Args"][0]["40"], "4");
    EXPECT_EQ(Held(), (std::vector<std::string>{"0/0:2@2906"}));
}

} // namespace
