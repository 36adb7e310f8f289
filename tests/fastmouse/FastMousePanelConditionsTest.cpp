// The ladder's condition-order bulk operations: a side's live orders deleted from the totals
// cell, a side's orders at one price moved by a drag, the editor's automatic-stop question.
// The panel's condition columns stay hidden, so the ladder's callbacks drive them here.
#include <ZarnFastMouse/FastMousePanelDlg.h>

#include "CloudFixture.h"
#include "FastMousePanelFixture.h"

namespace CloudTesting {
namespace {

// Runs the bulk operations on a panel made as a plain object, with its account and contract fields
// filled by hand instead of by a host. A test adds orders, calls the ladder's callback with a row
// or totals it built itself, and reads the effect in three places: engine->controls for deletes,
// engine->cloudCalls for inserts and modifications, and the book for status and trigger. Both
// recordings grow through a test, so setup steps have to be cleared or counted before the call
// under test.
class PanelConditions : public CloudFixture {
protected:
    void SetUp() override
    {
        CloudFixture::SetUp();
        panel = std::make_unique<CFastMousePanelDlg>();
        panel->SetAccountID(account);
        SetContract("SHFE", "rb2505", 1.0);
        // Orders at 3100 and 3120 lie on either side of this last price, so they wait in the book
        // instead of firing as soon as they are added.
        PushLast("SHFE", "rb2505", 3110, 1);
        PushLast("DCE", "m2505", 2950, 1);
    }

    void TearDown() override
    {
        // The panel goes first, while what the fixture set up for it still exists.
        panel.reset();
        CloudFixture::TearDown();
    }

    void SetContract(const char* exchange, const char* code, double tick)
    {
        panel->m_stkCur = Record(code);
        // Starts from an empty object so that nothing of an earlier contract stays behind.
        // Exchange and code are stored under their names and again under 54 and 63, and both pairs
        // have to agree.
        panel->m_jsContract = Json::Value(Json::objectValue);
        panel->m_jsContract["ExchangeCode"] = exchange;
        panel->m_jsContract["ContractCode"] = code;
        panel->m_jsContract["54"] = exchange;
        panel->m_jsContract["63"] = code;
        panel->m_bContractValid = true;
        panel->m_dbPriceTick = tick;
    }

    // A condition order on the panel's contract; answers its id.
    int Add(char direction, double trigger, bool close, int amount = 1, bool autoStop = false, bool todayFirst = false)
    {
        ConditionOrderParam p = Param(direction, trigger, amount, close);
        p.bAutoStopLoss = autoStop;
        p.bCloseTodayFirst = todayFirst;
        DoConditionInsert(owner, panel->m_stkCur, account, p);
        // The new order is taken to be the last one in the book. An empty book records a failure
        // and gives -1, which keeps the index below from wrapping round.
        const Json::Value book = Book();
        EXPECT_FALSE(book.empty());
        return book.empty() ? -1 : book[book.size() - 1]["ConditionID"].asInt();
    }

    Json::Value Stored(int id) const
    {
        // An id that is not in the book gives a null value, which Status reads as an empty text
        // and Trigger as 0; a wrong id therefore shows up as a failed comparison and not as an
        // exception.
        for (const Json::Value& order : Book())
            if (order["ConditionID"] == id)
                return order;
        return Json::Value();
    }
    std::string Status(int id) const { return Stored(id)["Status"].asString(); }
    double Trigger(int id) const { return Stored(id)["ConditionList"][0]["Price"]["Value"].asDouble(); }

    std::vector<int> Deleted() const
    {
        std::vector<int> out;
        for (const auto& c : engine->controls) {
            // Operation 2 is the delete; the pause used in the tests is 1. A pause left in the
            // recording would fail here, so tests that pause an order clear the recording
            // afterwards.
            EXPECT_EQ(c.op, 2);
            out.push_back(c.conditionId);
        }
        return out;
    }
    std::vector<std::string> ModifiedIds() const
    {
        std::vector<std::string> out;
        for (const auto& call : engine->cloudCalls)
            if (call.name == "ModifyConditionOrder")
                out.push_back(call.id);
        return out;
    }

    static FastMouseGridRow Row(double price, bool longConditions, bool shortConditions)
    {
        // Flag 0 marks long-side condition orders at the price and flag 10 short-side ones. They
        // are set freely here, so a test can let a row's flags disagree with the book.
        FastMouseGridRow row;
        row.priceValue = price;
        row.flags[0] = longConditions ? 1 : 0;
        row.flags[10] = shortConditions ? 1 : 0;
        return row;
    }

    // Calls go through the interface, the way the ladder reaches its panel.
    IGridCallback& Ladder() { return *panel; }

    std::unique_ptr<CFastMousePanelDlg> panel;
};

TEST_F(PanelConditions, ATotalsClickDeletesTheLiveOrdersOfItsSideAfterAYes)
{
    // The sides go by the position and not by the direction: opening buys and closing sells belong
    // to the buy side, opening sells and closing buys to the sell side. A paused order counts as
    // live and is deleted with the rest.
    const int openBuy = Add('0', 3100, false);
    const int closeSell = Add('1', 3120, true);
    const int openSell = Add('1', 3120, false);
    const int closeBuy = Add('0', 3100, true);
    const int paused = Add('0', 3090, false);
    ASSERT_EQ(engine->ControlConditionOrder(account, 1, paused, nullptr), 0);
    // Another contract's order is not the panel's.
    PushLast("SHFE", "au2506", 770, 0.02);
    DoConditionInsert(owner, Record("au2506"), account, Param('0', 760, 1));
    // Removes the pause from the recording, so that Deleted sees just what the totals click sends.
    engine->controls.clear();

    boxAnswer = IDYES;
    FastMouseGridTotals totals;
    Ladder().OnSumBuyCondition(&totals);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "提示");
    EXPECT_EQ(boxes[0].text, "是否删除所有买入条件单？");
    EXPECT_EQ(boxes[0].buttons, 0x40024u);
    EXPECT_EQ(Deleted(), (std::vector<int>{openBuy, closeSell, paused}));
    EXPECT_EQ(Status(openBuy), "26");
    EXPECT_EQ(Status(openSell), "22");
    EXPECT_EQ(Status(closeBuy), "22");

    const auto logs = Logs(16);
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back()["text1"], "CFastMousePanelDlg::OnSumBuyCondition,varCondOrders");
    EXPECT_EQ(logs.back()["module"], "期货组件");
    // Five orders, while three are deleted: the log holds the contract's orders of both sides,
    // before the choice by side. The au2506 order is not among them.
    EXPECT_EQ(Parse(logs.back()["text2"].asString()).size(), 5u);

    engine->controls.clear();
    Ladder().OnSumSellCondition(&totals);
    EXPECT_EQ(boxes.back().text, "是否删除所有卖出条件单？");
    EXPECT_EQ(Deleted(), (std::vector<int>{openSell, closeBuy}));
    EXPECT_EQ(Logs(16).back()["text1"], "CFastMousePanelDlg::OnSumSellCondition,varCondOrders");
}

TEST_F(PanelConditions, ANoDeletesNothing)
{
    const int id = Add('0', 3100, false);
    const std::size_t logs = Logs(16).size();
    boxAnswer = IDNO;
    // Null totals are accepted, as the callback works from the book and not from the cell's
    // figures. The unchanged log count shows that nothing is logged after a No.
    Ladder().OnSumBuyCondition(nullptr);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(engine->controls.empty());
    EXPECT_EQ(Status(id), "22");
    EXPECT_EQ(Logs(16).size(), logs);
}

TEST_F(PanelConditions, WithoutAnEngineTheDeleteEndsQuietly)
{
    const int id = Add('0', 3100, false);
    // Taken away after the order is in, so the question is still asked and the callback then has
    // to cope with having no engine. The test's own `engine` stays usable for reading the status.
    RemoveService("ZRXEngine");
    boxAnswer = IDYES;
    EXPECT_NO_THROW(Ladder().OnSumBuyCondition(nullptr));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Status(id), "22");
}

TEST_F(PanelConditions, OnlyLiveOrdersOfTheCloudsOwnTypeAreDeleted)
{
    const int deleted = Add('0', 3100, false);
    ASSERT_EQ(engine->ControlConditionOrder(account, 2, deleted, nullptr), 0);
    // The market comes to the trigger: the order fires and is done.
    const int fired = Add('0', 3120, false);
    PushLast("SHFE", "rb2505", 3120, 1);
    EXPECT_NE(Status(fired), "22");
    // An order the host keeps under another type.
    Json::Value wrapper = engine->cloudCalls.back().wrapper;
    wrapper["type"] = "2";
    Json::Value doc = Parse(wrapper["conditionValue"].asString());
    // The copied trigger of 3120 has already been reached. With a price of 3000 and <=, a market
    // at 3120 leaves the order waiting, so its type is the one reason left for passing it over.
    doc["ConditionList"][0]["Price"]["Value"] = 3000;
    doc["ConditionList"][0]["Price"]["Operator"] = "<=";
    wrapper["conditionValue"] = JsonToCompactText(doc);
    Json::Value reply;
    ASSERT_EQ(engine->CloudRequest(account, "AddConditionOrder", wrapper, "", Json::Value(), nullptr, reply), 0);
    const int otherType = reply["ConditionID"].asInt();
    ASSERT_EQ(Status(otherType), "22");
    const int live = Add('0', 3090, false);
    engine->controls.clear();

    boxAnswer = IDYES;
    Ladder().OnSumBuyCondition(nullptr);
    EXPECT_EQ(Deleted(), std::vector<int>{live});
    EXPECT_EQ(Status(otherType), "22");
}

TEST_F(PanelConditions, ADragMovesTheSidesOrdersAtTheSourcePriceToTheDropPrice)
{
    // Six orders, of which two may move: the opening buy and the closing sell at 3100. The others
    // fail one condition each: 3100.5 is half a tick off, openSell belongs to the other side, 3095
    // is another price, and the last is already deleted.
    const int openBuy = Add('0', 3100, false, 2);
    const int closeSell = Add('1', 3100, true, 3);
    const int halfTickAway = Add('0', 3100.5, false);
    const int openSell = Add('1', 3100, false);
    const int elsewhere = Add('0', 3095, false);
    const int deleted = Add('0', 3100, false);
    ASSERT_EQ(engine->ControlConditionOrder(account, 2, deleted, nullptr), 0);
    // Marks where the inserts end, so the two modifications are the entries at sent and sent + 1.
    const std::size_t sent = engine->cloudCalls.size();

    FastMouseGridRow from = Row(3100, true, false);
    FastMouseGridRow to = Row(3092, false, false);
    Ladder().OnDragBuyCondition(&from, &to);
    EXPECT_EQ(ModifiedIds(), (std::vector<std::string>{std::to_string(openBuy), std::to_string(closeSell)}));
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(Trigger(openBuy), 3092);
    EXPECT_EQ(Trigger(closeSell), 3092);
    EXPECT_EQ(Trigger(halfTickAway), 3100.5);
    EXPECT_EQ(Trigger(openSell), 3100);
    EXPECT_EQ(Trigger(elsewhere), 3095);

    // Each keeps its direction, quantity and offset.
    ASSERT_EQ(engine->cloudCalls.size(), sent + 2);
    const Json::Value buy = OrderOf(Parse(engine->cloudCalls[sent].wrapper["conditionValue"].asString()));
    EXPECT_EQ(buy["Direction"], "0");
    EXPECT_EQ(buy["OffsetFlag"], "0");
    EXPECT_EQ(buy["Volume"], 2);
    const Json::Value sell = OrderOf(Parse(engine->cloudCalls[sent + 1].wrapper["conditionValue"].asString()));
    EXPECT_EQ(sell["Direction"], "1");
    EXPECT_EQ(sell["OffsetFlag"], "6");
    EXPECT_EQ(sell["Volume"], 3);
    EXPECT_EQ(sell["ExtRawData"]["119"], "1");
}

TEST_F(PanelConditions, ADragOfTheSellSideMovesOpeningSellsAndClosingBuys)
{
    const int openSell = Add('1', 3100, false);
    const int closeBuy = Add('0', 3100, true);
    const int openBuy = Add('0', 3100, false);

    FastMouseGridRow from = Row(3100, true, false);
    FastMouseGridRow to = Row(3104, false, false);
    // The row has no sell-side orders by the ladder's flags: nothing happens.
    Ladder().OnDragSellCondition(&from, &to);
    // The book does hold sell-side orders at 3100, but the row's flag is checked first and ends
    // the drag.
    EXPECT_TRUE(ModifiedIds().empty());

    from = Row(3100, false, true);
    // The closing buy moves with the opening sell because it works on a short; the opening buy at
    // the same price stays.
    Ladder().OnDragSellCondition(&from, &to);
    EXPECT_EQ(ModifiedIds(), (std::vector<std::string>{std::to_string(openSell), std::to_string(closeBuy)}));
    EXPECT_EQ(Trigger(openBuy), 3100);
    EXPECT_EQ(Trigger(closeBuy), 3104);
}

TEST_F(PanelConditions, AMovedOrderKeepsItsAutomaticStopAndCloseTodayPriorityWhereTheExchangeHasOne)
{
    SetAutoStop("rb2505", "0", Parse(R"({"StopLoss":10})"));
    SetAutoStop("m2505", "0", Parse(R"({"StopLoss":10})"));
    const int rebar = Add('0', 3100, false, 1, true, true);
    // Confirms that the close-today priority was stored as offset 6, so that finding 6 again after
    // the drag means it was carried over.
    ASSERT_EQ(Stored(rebar)["PresetStopOrder"]["PositionStop"]["OffsetFlag"], "6");

    FastMouseGridRow from = Row(3100, true, false);
    FastMouseGridRow to = Row(3098, false, false);
    Ladder().OnDragBuyCondition(&from, &to);
    Json::Value doc = LastDocument();
    EXPECT_EQ(doc["PresetStopPosition"], true);
    EXPECT_EQ(doc["PresetStopOrder"]["PositionStop"]["OffsetFlag"], "6");

    // Dalian does not tell today's positions apart: the stored priority is not carried.
    SetContract("DCE", "m2505", 1.0);
    const int meal = Add('0', 2940, false, 1, true, true);
    // The insert stores 6 for m2505 as well. It is the move that turns it into 3, since the
    // panel's exchange is now DCE.
    ASSERT_EQ(Stored(meal)["PresetStopOrder"]["PositionStop"]["OffsetFlag"], "6");
    from = Row(2940, true, false);
    to = Row(2938, false, false);
    Ladder().OnDragBuyCondition(&from, &to);
    doc = LastDocument();
    // Ties the document to the modification of this order; the insert before it would have given
    // the same kind of document.
    EXPECT_EQ(engine->cloudCalls.back().id, std::to_string(meal));
    EXPECT_EQ(doc["PresetStopOrder"]["PositionStop"]["OffsetFlag"], "3");
    EXPECT_EQ(Trigger(meal), 2938);
}

TEST_F(PanelConditions, ADragWithoutALoggedInAccountMovesNothing)
{
    const int id = Add('0', 3100, false);
    // Cleared after the order is in, so there is something to move and the missing login is what
    // stops the drag. The box texts have the form title:text.
    panel->m_jsAccount = Json::Value(Json::objectValue);
    FastMouseGridRow from = Row(3100, true, false);
    FastMouseGridRow to = Row(3092, false, false);
    Ladder().OnDragBuyCondition(&from, &to);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"提示:必须登录至少一个交易账号！"});
    EXPECT_TRUE(ModifiedIds().empty());
    EXPECT_EQ(Trigger(id), 3100);
}

TEST_F(PanelConditions, TheEditorAsksThePanelForAutomaticStopParameters)
{
    SetAutoStop("rb2505", "1", Parse(R"({"StopLoss":10})"));
    IFastMouseback& back = *panel;
    // Parameters were stored for rb2505 under direction 1 alone, so 1 finds them and 0 does not.
    // After the change to m2505 the same question gives false, so the answer follows the panel's
    // current contract.
    EXPECT_TRUE(back.CheckAutoStopParam('1'));
    EXPECT_FALSE(back.CheckAutoStopParam('0'));
    SetContract("DCE", "m2505", 1.0);
    EXPECT_FALSE(back.CheckAutoStopParam('1'));
}

} // namespace
} // namespace CloudTesting

namespace FastMouseTesting {
namespace {

// The same operations on a live panel, whose ladder shows what the host keeps.
class LivePanelConditions : public FastMousePanelFixture {
protected:
    int Add(char direction, double trigger, bool close)
    {
        ConditionOrderParam p;
        p.iAmount = 1;
        p.iDestDirect = direction;
        p.fRealPrice = trigger;
        p.bClosePosition = close;
        p.chHedgeFlag = u'1';
        // The live panel itself is passed as the owner, where the tests above pass the fixture's
        // `owner`. Settle follows so that the ladder's flags can be read right after Add returns.
        DoConditionInsert(panel, Record("rb2505"), account, p);
        Settle();
        const Json::Value book = Book();
        return book.empty() ? -1 : book[book.size() - 1]["ConditionID"].asInt();
    }
    Json::Value Book() const
    {
        Json::Value list;
        // An empty request sets no contract filter, unlike a query that lists Contracts.
        engine->QueryRecords(list, account, Json::Value("ConditionOrder"), Json::Value(Json::objectValue));
        return list;
    }
    Json::Value Stored(int id) const
    {
        for (const Json::Value& order : Book())
            if (order["ConditionID"] == id)
                return order;
        return Json::Value();
    }
    bool LongConditionsAt(double price) const
    {
        const FastMouseGridRow* row = Row(price);
        // A price outside the ladder gives false, the same as a row without long conditions, so a
        // false answer alone does not prove that the row exists.
        return row != nullptr && row->flags[0] != 0;
    }
};

TEST_F(LivePanelConditions, ADragOnTheLadderMovesTheOrderAndTheLadderFollows)
{
    const int id = Add('0', 3100, false);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(LongConditionsAt(3100));
    ASSERT_FALSE(LongConditionsAt(3095));

    IGridCallback& ladder = *panel;
    // These are the ladder's own rows with the flags it worked out from the host's orders. The
    // same two prices are read again after Settle to see the mark go from 3100 to 3095.
    ladder.OnDragBuyCondition(Row(3100), Row(3095));
    Settle();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Stored(id)["ConditionList"][0]["Price"]["Value"].asDouble(), 3095);
    EXPECT_FALSE(LongConditionsAt(3100));
    EXPECT_TRUE(LongConditionsAt(3095));
}

TEST_F(LivePanelConditions, TheTotalsDeleteAsksFromThePanelAndEmptiesTheColumn)
{
    const int openBuy = Add('0', 3100, false);
    const int openSell = Add('1', 3130, false);
    ASSERT_TRUE(LongConditionsAt(3100));

    boxAnswer = IDYES;
    IGridCallback& ladder = *panel;
    ladder.OnSumBuyCondition(&grid().m_totals);
    Settle();
    ASSERT_EQ(boxes.size(), 1u);
    // The question belongs to the panel's window, which can be checked here because this panel has
    // a real one.
    EXPECT_EQ(boxes[0].owner, panel->GetSafeHwnd());
    EXPECT_EQ(Stored(openBuy)["Status"], "26");
    EXPECT_EQ(Stored(openSell)["Status"], "22");
    // The flag goes once the order's status has become 26, though no row was touched by the test;
    // the ladder took the change from the host.
    EXPECT_FALSE(LongConditionsAt(3100));
}

} // namespace
} // namespace FastMouseTesting
