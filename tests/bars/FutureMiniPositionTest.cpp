// The toolbar bar's position: the long and short texts, the close and reverse buttons' state and
// title by holdings, a click on either text, the floating profit and its colour, and the
// maximum-openable labels with their double-clicks.
#include <ZarnFrame/Theme.h>

#include "BarFixture.h"

namespace BarTesting {
namespace {

class FutureMiniPosition : public BarFixture {
protected:
    std::string Part(int part) const { return panel->m_stcPosition.GetPartText(part); }

    // A working close of `volume` of the long position, far above the market.
    void RestLongClose(int volume) { SendOrder(TestSupport::LimitOrder("SHFE", "rb2505", "1", "3200", volume, "2")); }

    static COLORREF Theme(const char* item)
    {
        COLORREF colour = 0x123456;
        ThemeColor(colour, item);
        return colour;
    }
};

TEST_F(FutureMiniPosition, TheButtonsFollowTheHoldings)
{
    EXPECT_EQ(Part(0), "没有持仓");
    EXPECT_FALSE(Enabled(2102));
    EXPECT_EQ(Text(2102), "平仓");
    EXPECT_FALSE(Enabled(1106));
    EXPECT_FALSE(Enabled(1108));

    OpenPosition("SHFE", "rb2505", '0', 5, 3121);
    RestLongClose(2);
    ASSERT_EQ(panel->m_iCloseLong, 3);
    EXPECT_EQ(Part(0), "持多仓 3/5 ");
    EXPECT_EQ(Part(1), "");
    EXPECT_TRUE(Enabled(2102));
    EXPECT_EQ(Text(2102), "平多");
    EXPECT_TRUE(Enabled(1106));
    EXPECT_TRUE(Enabled(1108)); // the resting close can be cancelled

    OpenPosition("SHFE", "rb2505", '1', 2, 3119);
    EXPECT_EQ(Part(1), "持空仓 2/2 ");
    EXPECT_EQ(Text(2102), "平仓");
    EXPECT_TRUE(Enabled(2102));
    EXPECT_FALSE(Enabled(1106)); // which side to reverse is not known

    panel->OnCloseShortClicked(Json::Value());
    EXPECT_EQ(Text(2102), "平空");
    EXPECT_TRUE(Enabled(1106));
    EXPECT_FALSE(Enabled(1901));
    EXPECT_FALSE(Enabled(1807));
    EXPECT_EQ(panel->m_editVolume.GetText(), "2");
}

TEST_F(FutureMiniPosition, ASelectedRowWithNothingLeftToCloseIsDropped)
{
    OpenPosition("SHFE", "rb2505", '0', 2, 3121);
    DoubleClickPositionRow("SHFE", "rb2505", "1", "2", "2");
    // The short side holds nothing: the row goes at once and the open buttons are back.
    EXPECT_TRUE(panel->m_jsSelPosition.isNull());
    EXPECT_TRUE(Enabled(1901));
    EXPECT_TRUE(Enabled(1807));

    DoubleClickPositionRow("SHFE", "rb2505", "0", "2", "2");
    ASSERT_FALSE(panel->m_jsSelPosition.isNull());
    EXPECT_FALSE(Enabled(1901));
    EXPECT_EQ(Text(2102), "平多");
    // A click on a side the bar holds nothing of changes nothing.
    panel->OnCloseShortClicked(Json::Value());
    EXPECT_FALSE(panel->m_jsSelPosition.isNull());
    EXPECT_EQ(panel->m_iCloseSide, -1);
}

TEST_F(FutureMiniPosition, TheFloatingProfitIsValuedAtTheLastPriceInTheColourOfItsSign)
{
    // Two contracts of rb2505 (10 a contract), bought at the ask 3121 or sold at the bid 3119.
    struct Case {
        char side;
        double last;
        const char* text;
        const char* colour; // nullptr: the bar's text colour
    };
    const Case cases[] = {
        {'0', 3131, "  200.00", "工具栏下单条买开按钮文字颜色"},
        {'1', 3129, "  -200.00", "工具栏下单条卖开按钮文字颜色"},
        {'0', 3121, "  0.00", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts flat, with a bar of its own.
        TearDown();
        SetUp();
        OpenPosition("SHFE", "rb2505", c.side, 2, c.side == '0' ? 3121 : 3119);
        PushQuote("SHFE", "rb2505", c.last - 1, c.last + 1, c.last);
        EXPECT_EQ(Part(2), c.text);
        EXPECT_EQ(panel->m_stcPosition.GetPartColor(2), c.colour != nullptr ? Theme(c.colour) : panel->m_clrText);
    }
}

TEST_F(FutureMiniPosition, WithoutPositionsTheProfitIsZeroAndWithoutAPriceThereIsNone)
{
    EXPECT_EQ(Part(2), "  0.00");
    // Before any price there is nothing to value at.
    panel->m_iLastPrice = 0;
    panel->m_iRefPrice1 = 0;
    panel->m_iRefPrice2 = 0;
    panel->CalcPositionProfit();
    EXPECT_EQ(panel->m_strProfit, "  --");
}

TEST_F(FutureMiniPosition, TheOpenableLabelsShowTheAnswerAndADoubleClickTakesIt)
{
    ASSERT_GT(panel->m_iMaxOpenBuy, 0);
    EXPECT_EQ(panel->m_stcMaxBuy.GetPartText(0), "买开≤" + std::to_string(panel->m_iMaxOpenBuy));
    EXPECT_EQ(panel->m_stcMaxSell.GetPartText(0), "卖开≤" + std::to_string(panel->m_iMaxOpenSell));

    OpenPosition("SHFE", "rb2505", '0', 2, 3121);
    panel->OnCloseLongClicked(Json::Value());
    ASSERT_EQ(panel->m_iCloseSide, '0');
    DoubleClickControl(3113);
    EXPECT_EQ(panel->m_iCloseSide, -1);
    EXPECT_EQ(panel->m_editVolume.GetText(), std::to_string(panel->m_iMaxOpenBuy));
    EXPECT_TRUE(Enabled(1901));

    // With nothing openable the double-click changes nothing.
    panel->m_iMaxOpenSell = 0;
    TypeQuantity("7");
    DoubleClickControl(3114);
    EXPECT_EQ(panel->m_editVolume.GetText(), "7");
}

} // namespace
} // namespace BarTesting
