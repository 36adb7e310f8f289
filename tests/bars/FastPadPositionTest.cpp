// The embedded fast pad's positions and bottom line: the held quantities with their floating
// profit and its colour, the close column arranged by what is held, a side chosen on its line, a
// stale row dropped, and the newest cancellable order or the margin on the bottom line.
#include <cmath>

#include <ZarnFrame/CodeTables.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnFrame/Theme.h>

#include "FastPadTesting.h"

namespace BarTesting {
namespace {

class FastPadPosition : public FastPadTest {
protected:
    static COLORREF Theme(const char* item)
    {
        COLORREF colour = 0x123456;
        ThemeColor(colour, item);
        return colour;
    }
    // A working order far from the market, so that it rests.
    void RestOrder(const char* side, const char* price, int volume)
    {
        SendOrder(TestSupport::LimitOrder("SHFE", "rb2505", side, price, volume));
    }
    std::string Info() const
    {
        std::string text;
        for (int part = 0; part < 5; ++part)
            text.append(pad->m_stcInfo.GetPartText(part));
        return text;
    }
};

TEST_F(FastPadPosition, TheLinesShowTheHeldQuantitiesAndTheirFloatingProfitInItsColour)
{
    EXPECT_EQ(Part(pad->m_stcLong, 0), "持买 --");
    EXPECT_EQ(Part(pad->m_stcLong, 1), " --");
    EXPECT_EQ(Part(pad->m_stcShort, 0), "持卖 --");

    OpenPosition("SHFE", "rb2505", '0', 2, 3121);
    OpenPosition("SHFE", "rb2505", '1', 1, 3119);
    ASSERT_EQ(pad->m_iHoldLong, 2);
    ASSERT_EQ(pad->m_iHoldShort, 1);
    const int multiplier = std::atoi(pad->m_jsContractInfo["244"].asString().c_str());
    ASSERT_GT(multiplier, 0);

    const std::string up10 = FormatText(" +%.2f", 10.0 * 2 * multiplier);
    PushQuote("SHFE", "rb2505", 3130, 3132, 3131);
    pad->ShowPositionText();
    EXPECT_EQ(Part(pad->m_stcLong, 0), "持买2");
    EXPECT_EQ(Part(pad->m_stcLong, 1), up10);
    EXPECT_EQ(pad->m_stcLong.GetPartColor(1), Theme("价格涨颜色"));
    EXPECT_EQ(Part(pad->m_stcShort, 0), "持卖1");
    EXPECT_EQ(Part(pad->m_stcShort, 1), FormatText(" %.2f", -12.0 * multiplier));
    EXPECT_EQ(pad->m_stcShort.GetPartColor(1), Theme("价格跌颜色"));

    PushQuote("SHFE", "rb2505", 3118, 3120, 3119);
    pad->ShowPositionText();
    EXPECT_EQ(Part(pad->m_stcShort, 1), " 0.00");
    EXPECT_EQ(pad->m_stcShort.GetPartColor(1), Theme("价格平颜色"));
}

TEST_F(FastPadPosition, TheCloseColumnFollowsWhatIsHeld)
{
    // Nothing held: the disabled 平仓 and 反手 hold the places, the opens are offered.
    EXPECT_TRUE(Visible(3006));
    EXPECT_TRUE(Visible(3008));
    EXPECT_FALSE(Enabled(3006));
    EXPECT_FALSE(Enabled(3008));
    EXPECT_FALSE(Enabled(3007));
    EXPECT_TRUE(Enabled(1901));
    EXPECT_TRUE(Enabled(1807));

    OpenPosition("SHFE", "rb2505", '0', 2, 3121);
    EXPECT_TRUE(Visible(4020));
    EXPECT_EQ(PanelRect(Control(4020)), PanelRect(Control(3006)));
    EXPECT_TRUE(Visible(3008));
    EXPECT_TRUE(Enabled(3008));
    EXPECT_FALSE(Visible(3006));
    EXPECT_FALSE(Visible(4019));

    // Long and short: 平空 on top, 平多 where 反手 stood, no 反手.
    OpenPosition("SHFE", "rb2505", '1', 1, 3119);
    EXPECT_TRUE(Visible(4019));
    EXPECT_TRUE(Visible(4020));
    EXPECT_EQ(PanelRect(Control(4020)), PanelRect(Control(3008)));
    EXPECT_FALSE(Visible(3008));
    EXPECT_TRUE(Enabled(3007));

    // A long row taken from the host's list: the short side counts as flat, only closing offered.
    DoubleClickPositionRow("SHFE", "rb2505", "0", "2", "2");
    EXPECT_TRUE(Visible(4020));
    EXPECT_TRUE(Visible(3008));
    EXPECT_FALSE(Visible(4019));
    EXPECT_FALSE(Enabled(1901));
    EXPECT_FALSE(Enabled(1807));
}

TEST_F(FastPadPosition, ADoubleClickOnALineChoosesThatSideAndItsHeldQuantity)
{
    DoubleClickControl(1809); // nothing held: nothing happens
    EXPECT_EQ(pad->CloseSide(), -1);

    OpenPosition("SHFE", "rb2505", '0', 3, 3121);
    OpenPosition("SHFE", "rb2505", '1', 2, 3119);
    DoubleClickControl(1903);
    EXPECT_EQ(pad->CloseSide(), '1');
    EXPECT_EQ(pad->m_editVolume.GetValue(), 2);
    EXPECT_TRUE(Visible(4019));
    EXPECT_TRUE(Visible(3008));
    EXPECT_FALSE(Visible(4020));
    EXPECT_FALSE(Enabled(1901));

    DoubleClickControl(1809);
    EXPECT_EQ(pad->CloseSide(), '0');
    EXPECT_EQ(pad->m_editVolume.GetValue(), 3);
    EXPECT_TRUE(Visible(4020));
    EXPECT_EQ(PanelRect(Control(4020)), PanelRect(Control(3006)));
    EXPECT_FALSE(Visible(4019));
}

TEST_F(FastPadPosition, ARowOfNoKnownSideIsNotTaken)
{
    OpenPosition("SHFE", "rb2505", '0', 2, 3121);
    DoubleClickPositionRow("SHFE", "rb2505", "9", "2", "2");
    EXPECT_TRUE(pad->m_jsSelPosition.isNull());
    // 反手 then reverses no side of the host's choosing.
    KVCtrls::ClearOrderCalls();
    confirmAnswer = IDCANCEL;
    ClickControl(3008);
    const std::vector<Json::Value> calls = CallsOf("ReversePositionWithConformProcess");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0]["Request"][0].isMember("112"));
}

TEST_F(FastPadPosition, ASelectedRowWhoseSideIsClosedMeanwhileIsDropped)
{
    DoubleClickPositionRow("SHFE", "rb2505", "1", "2", "1");
    // No short position behind the row: the next update drops it and asks for the counts again.
    EXPECT_TRUE(pad->m_jsSelPosition.isNull());
    EXPECT_TRUE(Enabled(1901));
}

TEST_F(FastPadPosition, TheBottomLineShowsTheNewestCancellableOrderElseTheMargin)
{
    pad->ShowInfoLine();
    EXPECT_EQ(Part(pad->m_stcInfo, 0).rfind("每手保证金约：", 0), 0u) << Part(pad->m_stcInfo, 0);

    RestOrder("0", "3100", 2);
    nowMs += 1000;
    clock->Advance(1000);
    RestOrder("1", "3150", 1);
    pad->ShowInfoLine();
    EXPECT_EQ(Part(pad->m_stcInfo, 0), " 卖 ");
    EXPECT_EQ(pad->m_stcInfo.GetPartColor(0), Theme("卖出交易下单按钮文字颜色"));
    EXPECT_EQ(Part(pad->m_stcInfo, 1), OffsetFlagText('0') + " ");
    EXPECT_EQ(Part(pad->m_stcInfo, 2), DoubleToText(3150, pad->m_iDeci) + " ");
    EXPECT_EQ(pad->m_stcInfo.GetPartColor(2), Theme("价格涨颜色"));
    EXPECT_EQ(Part(pad->m_stcInfo, 3), "1手 ");
    EXPECT_EQ(pad->m_stcInfo.GetPartColor(3), Theme("数量文字颜色"));

    ClickControl(3003); // 全撤
    pad->ShowInfoLine();
    EXPECT_EQ(Part(pad->m_stcInfo, 0).rfind("每手保证金约：", 0), 0u) << Info();
}

TEST_F(FastPadPosition, AnOrderPricedAtTheLastPriceReadsFlatAndBelowItDown)
{
    struct Case {
        const char* price;
        const char* colour;
    };
    const Case cases[] = {{"3120", "价格平颜色"}, {"3100", "价格跌颜色"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        RestOrder("0", c.price, 1);
        nowMs += 1000;
        clock->Advance(1000);
        pad->ShowInfoLine();
        EXPECT_EQ(Part(pad->m_stcInfo, 2), DoubleToText(std::atof(c.price), pad->m_iDeci) + " ");
        EXPECT_EQ(pad->m_stcInfo.GetPartColor(2), Theme(c.colour));
    }
}

TEST_F(FastPadPosition, AFractionalOrderPriceEqualToTheLastPriceReadsFlat)
{
    GiveContract("au2506C768", FromMarket());
    // A price whose units are just below a whole number in binary (10.2 x 100 is 1019.99...):
    // cut instead of rounded, it would read below a last price of the same value.
    const int scale = pad->m_iPriceScale;
    const double tick = pad->m_dbPriceTick;
    ASSERT_GT(tick, 0);
    std::string price;
    for (int step = 0; step < 2000 && price.empty(); ++step) {
        const std::string text = DoubleToText(10 + step * tick, pad->m_iDeci);
        const double value = TextToDouble(text);
        if (std::trunc(value * scale) != static_cast<double>(std::llround(value * scale)))
            price = text;
    }
    if (price.empty())
        GTEST_SKIP() << "no such price at the price scale " << scale << " and tick " << tick;
    const double value = TextToDouble(price);
    PushQuote("SHFE", "au2506C768", value - 2 * tick, value + 4 * tick, value);
    ASSERT_EQ(pad->m_iLastPrice, static_cast<int>(std::llround(value * scale)));
    SendOrder(TestSupport::LimitOrder("SHFE", "au2506C768", "0", price, 1));
    pad->ShowInfoLine();
    EXPECT_EQ(Part(pad->m_stcInfo, 2), price + " ");
    EXPECT_EQ(pad->m_stcInfo.GetPartColor(2), Theme("价格平颜色"));
}

} // namespace
} // namespace BarTesting
