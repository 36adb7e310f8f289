// The embedded panel's counts, button states and information line: the placeholders, the
// closable forms of a close-today contract, which buttons the holdings enable, a chosen row
// that runs out, and the newest cancellable order or the margin on the bottom line.
#include <functional>

#include <KVCtrls/OrderCallLog.h>
#include <ZarnFrame/Theme.h>

#include "TradeEmbeddedFixture.h"

namespace BarTesting {
namespace {

class TradeEmbeddedPosition : public TradeEmbeddedFixture {
protected:
    // A working limit order far from the book, so it stays cancellable.
    void PlaceWorkingOrder(const char* direction, double price, int volume)
    {
        SendOrder(TestSupport::LimitOrder("SHFE", "rb2505", direction, std::to_string(price), volume));
    }
    std::string Line() const { return panel->m_stcInfo.GetFullText(); }
};

// Whether the contract went away or the panel never had one: the placeholders, and no button
// that could send an order without a contract.
TEST_F(TradeEmbeddedPosition, WithoutAContractTheCountsShowPlaceholdersAndNothingCanBeSent)
{
    struct Way {
        const char* name;
        std::function<void()> leave;
    };
    const Way ways[] = {
        {"contract dropped",
         [this] {
             Json::Value options(Json::objectValue);
             options["InvalidStk"] = true;
             panel->OnChangeStock(Zarn::STKPTR(), options, false);
         }},
        {"never had one",
         [this] {
             DropPanel();
             ASSERT_TRUE(MakePanel());
             panel->ShowWindow(SW_SHOW);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        way.leave();
        Settle();
        EXPECT_EQ(Count(panel->m_stcOpenBuy), "买开 --");
        EXPECT_EQ(Count(panel->m_stcOpenSell), "卖开 --");
        EXPECT_EQ(Count(panel->m_stcCloseShort), "可平 --");
        EXPECT_EQ(Count(panel->m_stcCloseLong), "可平 -- ");
        for (const int id : {1901, 1807, 3008, 3007, 3003}) {
            SCOPED_TRACE(id);
            EXPECT_FALSE(Enabled(id));
        }
        EXPECT_EQ(Line(), "每手保证金约：--");
        KVCtrls::ClearOrderCalls();
        ClickControl(1901);
        EXPECT_TRUE(InsertCalls().empty());
    }
}

TEST_F(TradeEmbeddedPosition, TheHoldingsSetTheCountsAndWhichButtonsWork)
{
    struct Case {
        int longs;
        int shorts;
        const char* shortCount;
        const char* longCount;
        bool reverse;
        bool closeAll;
    };
    const Case cases[] = {
        {0, 0, "可平/今 0/0", "可平/今 0/0", false, false},
        {2, 0, "可平/今 0/0", "可平/今 2/2", true, true},
        {2, 2, "可平/今 2/2", "可平/今 2/2", false, true},
    };
    int heldLong = 0;
    int heldShort = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.longs) + "/" + std::to_string(c.shorts));
        if (c.longs > heldLong)
            OpenPosition("SHFE", "rb2505", '0', c.longs - heldLong, 3121);
        if (c.shorts > heldShort)
            OpenPosition("SHFE", "rb2505", '1', c.shorts - heldShort, 3119);
        heldLong = c.longs;
        heldShort = c.shorts;
        ClickControl(1803);
        EXPECT_EQ(Count(panel->m_stcCloseShort), c.shortCount);
        EXPECT_EQ(Count(panel->m_stcCloseLong), c.longCount);
        EXPECT_EQ(Count(panel->m_stcOpenBuy), "买开≤" + std::to_string(panel->m_iMaxOpenBuy) + " ");
        EXPECT_EQ(Enabled(3008), c.reverse);
        EXPECT_EQ(Enabled(3007), c.closeAll);
        EXPECT_TRUE(Enabled(1901));
    }
    // A contract without the close-today distinction shows the plain form.
    PushQuote("DCE", "m2505", 2904, 2906, 2905);
    FollowContract("m2505");
    EXPECT_EQ(Count(panel->m_stcCloseLong), "可平 0");
}

TEST_F(TradeEmbeddedPosition, AChosenRowThatRunsOutIsDropped)
{
    OpenPosition("SHFE", "rb2505", '0', 2, 3121);
    SetAuto(false);
    DoubleClickPositionRow("SHFE", "rb2505", "0", "2", "2");
    ASSERT_FALSE(panel->m_jsSelPosition.isNull());
    ASSERT_EQ(Title(1901), "平空");
    // The long position is closed elsewhere.
    SendOrder(TestSupport::LimitOrder("SHFE", "rb2505", "1", "3119", 2, "2"));
    EXPECT_TRUE(panel->m_jsSelPosition.isNull());
    EXPECT_EQ(Title(1901), "买入");
    EXPECT_EQ(Title(1807), "卖出");
    EXPECT_TRUE(Enabled(1901));
}

// 10.20 x 100 is 1019.99... in binary: a limit price equal to the last price must still read
// flat, not as below it.
TEST_F(TradeEmbeddedPosition, ALimitPriceEqualToTheLastPriceReadsFlatAlsoWhenBinaryCannotHoldIt)
{
    PushQuote("SHFE", "au2506C768", 10.16, 10.28, 10.20);
    FollowContract("au2506C768");
    ASSERT_EQ(panel->m_iPriceScale, 100);
    ASSERT_LT(10.20 * panel->m_iPriceScale, 1020.0);
    ASSERT_EQ(panel->m_iLastPrice, 1020);
    SendOrder(TestSupport::LimitOrder("SHFE", "au2506C768", "0", "10.20", 1));
    ASSERT_TRUE(panel->OrderShown());
    EXPECT_EQ(panel->m_stcInfo.GetPartText(2), "10.20 ");
    COLORREF flat = 0x202020;
    ThemeColor(flat, "价格平颜色");
    EXPECT_EQ(panel->m_stcInfo.GetPartColor(2), flat);
}

TEST_F(TradeEmbeddedPosition, TheLineShowsTheNewestCancellableOrderElseTheMargin)
{
    EXPECT_FALSE(panel->OrderShown());
    EXPECT_EQ(panel->m_stcInfo.GetPartText(0).rfind("每手保证金约：", 0), 0u);

    PlaceWorkingOrder("0", 3000, 2);
    ASSERT_TRUE(panel->OrderShown());
    EXPECT_EQ(panel->m_stcInfo.GetPartText(0), " 买 ");
    EXPECT_EQ(panel->m_stcInfo.GetPartText(1), "开仓 ");
    EXPECT_EQ(panel->m_stcInfo.GetPartText(2), "3000 ");
    EXPECT_EQ(panel->m_stcInfo.GetPartText(3), "2手 ");
    EXPECT_TRUE(Enabled(3003));
    // Below the last price: the falling colour.
    COLORREF down = 0x008000;
    ThemeColor(down, "价格跌颜色");
    EXPECT_EQ(panel->m_stcInfo.GetPartColor(2), down);

    // A tick does not put the margin over the order.
    PushQuote("SHFE", "rb2505", 3119, 3121, 3122);
    EXPECT_EQ(panel->m_stcInfo.GetPartText(0), " 买 ");

    // All cancelled: the margin comes back.
    Json::Value filter(Json::objectValue);
    filter["54"] = "SHFE";
    filter["63"] = "rb2505";
    Json::Value options(Json::objectValue);
    options["CanBeCancelled"] = true;
    Json::Value orders;
    engine->QueryOrders(orders, account, filter, options);
    ASSERT_EQ(orders.size(), 1u);
    Json::Value reply;
    engine->CancelOrder(reply, account, orders[0], nullptr);
    Settle();
    EXPECT_FALSE(panel->OrderShown());
    EXPECT_EQ(panel->m_stcInfo.GetPartText(0).rfind("每手保证金约：", 0), 0u);
    EXPECT_EQ(panel->m_stcInfo.GetPartText(1), "");
    EXPECT_FALSE(Enabled(3003));
}

} // namespace
} // namespace BarTesting
