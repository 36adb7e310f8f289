// The family's tables read on a panel's state alone: the bases of "N%" quantities by member
// rule, default quantities, the time-in-force codes, and how a position row closes.
#include <gtest/gtest.h>

#include <ZarnPanels/DlgTradeNormal.h>
#include <ZarnPanels/FamilyHandlers.h>
#include <ZarnPanels/OrderFamily.h>

namespace {

// A panel's quantities with every figure distinct, so that a wrong pick shows.
struct Figures : ::testing::Test {
    // Constructed but not given a window through Create: the tables under test have to work from
    // the members set below, with no control to read.
    CDlgTradeNormal panel{2905, nullptr, Json::Value()};
    void SetUp() override
    {
        // The tens digit is the kind (1 openable, 2 closable, 3 closable today) and the units
        // digit the side, so a result of 31 where 21 was due tells which member was read.
        panel.m_iMaxOpenBuy = 11;
        panel.m_iMaxOpenSell = 12;
        panel.m_iCloseLong = 21;
        panel.m_iCloseShort = 22;
        panel.m_iCloseTodayLong = 31;
        panel.m_iCloseTodayShort = 32;
    }
};

TEST_F(Figures, EachMemberRuleTakesItsBase)
{
    using OrderFamily::PercentRule;
    struct Case {
        PercentRule rule;
        char offset;
        char direction;
        bool buyChecked;
        int base;
    };
    // A closing buy takes the short quantity, since a buy closes shorts: offset '2' with the buy
    // radio on gives 32. OpenableOfDirection stays with the openable quantity even for a closing
    // offset. OpenOrClosableOfDirection follows the direction against the radio: '1', '0' with the
    // radio off still gives 22.
    const Case cases[] = {
        {PercentRule::OffsetAndBuyRadio, '0', '0', true, 11},
        {PercentRule::OffsetAndBuyRadio, '0', '1', false, 12},
        {PercentRule::OffsetAndBuyRadio, '2', '0', true, 32},
        {PercentRule::OffsetAndBuyRadio, '2', '1', false, 31},
        {PercentRule::OffsetAndBuyRadio, '1', '0', true, 22},
        {PercentRule::OffsetAndBuyRadio, '1', '1', false, 21},
        // The side of a close comes from the radio, not from the direction passed.
        {PercentRule::OffsetAndBuyRadio, '1', '1', true, 22},
        {PercentRule::OpenableOfDirection, '1', '0', true, 11},
        {PercentRule::OpenableOfDirection, '2', '1', false, 12},
        {PercentRule::OpenOrClosableOfDirection, '0', '1', false, 12},
        {PercentRule::OpenOrClosableOfDirection, '1', '0', false, 22},
        {PercentRule::OpenOrClosableOfDirection, '1', '1', true, 21},
    };
    for (const Case& c : cases) {
        // The trace leaves out the radio, so the two OffsetAndBuyRadio rows with '1', '1' read
        // alike and are told apart by the expected base, 21 or 22.
        SCOPED_TRACE(std::to_string(static_cast<int>(c.rule)) + c.offset + c.direction);
        EXPECT_EQ(OrderFamily::PercentBase(c.rule, panel, c.offset, c.direction, c.buyChecked), c.base);
    }
}

TEST_F(Figures, ADefaultQuantityFallsBackToTheWholeClosableQuantityOfTheSide)
{
    struct Case {
        bool open;
        bool closeToday;
        char direction;
        int quantity;
    };
    // Opening gives 1. A close takes the opposite holding, so for closeToday direction '1' gives
    // the long 31 and '0' the short 32. With '\0' no side can be picked and the result is 1 again.
    const Case cases[] = {
        {true, false, '0', 1},   {false, true, '1', 31}, {false, true, '0', 32},
        {false, false, '1', 21}, {false, false, '0', 22}, {false, false, '\0', 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.open) + std::to_string(c.closeToday) + c.direction);
        EXPECT_EQ(OrderFamily::DefaultQuantity(panel, c.open, c.closeToday, c.direction), c.quantity);
    }
    // With nothing closable the default is not 0: the same call that gave 21 above now gives 1.
    panel.m_iCloseLong = 0;
    EXPECT_EQ(OrderFamily::DefaultQuantity(panel, false, false, '1'), 1);
}

TEST(OrderFamily, TimeInForceCodesOfEachItem)
{
    struct Case {
        DWORD_PTR data;
        char time;
        char volume;
    };
    // The mapping is not one to one: 1 and 16 share the pair '3', '1', so the codes alone cannot
    // be turned back into the item.
    for (const Case c : {Case{1, '3', '1'}, Case{2, '1', '1'}, Case{4, '1', '3'}, Case{8, '2', '1'}, Case{16, '3', '1'}}) {
        SCOPED_TRACE(c.data);
        const OrderFamily::TimeCondition codes = OrderFamily::TimeConditionOf(c.data);
        EXPECT_EQ(codes.time, c.time);
        EXPECT_EQ(codes.volume, c.volume);
    }
}

TEST(OrderFamily, APositionRowClosesWithAKnownOffsetAndSide)
{
    struct Case {
        const char* side;
        const char* date;
        std::optional<char> direction;
        char offset;
    };
    // The closing direction reverses the side held: "0" gives '1', "1" gives '0', and the other
    // sides tried give none. The offset is '2' for date "2" or its text form and '1' for the other
    // dates, the empty one included; it is given even where the direction is not.
    const Case cases[] = {
        {"0", "2", '1', '2'}, {"1", "1", '0', '1'}, {"0", "0", '1', '1'}, {"1", "", '0', '1'},
        {"0", "3", '1', '1'}, {"0", "今仓", '1', '2'}, {"2", "2", std::nullopt, '2'}, {"", "", std::nullopt, '1'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.side) + "/" + c.date);
        Json::Value row(Json::objectValue);
        row["112"] = c.side;
        row["742"] = c.date;
        EXPECT_EQ(PanelFamily::ClosingDirection(row), c.direction);
        EXPECT_EQ(PanelFamily::ClosingOffset(row), c.offset);
    }
}

TEST(OrderFamily, QuantityTexts)
{
    // A negative quantity shows dashes instead of a number.
    EXPECT_EQ(OrderFamily::OpenableText(-1), "可开 --");
    EXPECT_EQ(OrderFamily::OpenableText(7), "可开≤7 ");
    // With the first flag off the quantities stay hidden although 3 and 1 are passed; the second
    // flag adds the part after the slash.
    EXPECT_EQ(OrderFamily::ClosableText(false, true, 3, 1), "可平 --");
    EXPECT_EQ(OrderFamily::ClosableText(true, true, 3, 1), "可平/今 3/1");
    EXPECT_EQ(OrderFamily::ClosableText(true, false, 3, 1), "可平 3");
}

} // namespace
