// The traditional panel's order as a person makes it: radios, quantity and price boxes, the
// order button, the confirmation answered, and the order JSON the order control was handed;
// the "N%" bases, the time-in-force list and the resets after a sent order.
#include <KVCtrls/OrderCallLog.h>
#include <ZarnInterface/WinTypes.h>
#include <ZarnFrame/TextFormat.h>

#include "PanelFixture.h"

namespace PanelTesting {
namespace {

class TradeNormalOrder : public OnRb2505<PanelFixture> {
protected:
    // The order button on show (1901 with 买入, 1807 with 卖出).
    void PressOrder() { ClickControl(Visible(1901) ? 1901 : 1807); }

    std::vector<std::string> TimeConditionItems() const
    {
        std::vector<std::string> items;
        for (int i = 0; i < panel->m_cmbTimeCondition.GetCount(); ++i)
            items.push_back(panel->m_cmbTimeCondition.GetLBText(i));
        return items;
    }
};

TEST_F(TradeNormalOrder, EachOffsetAndDirectionGivesItsOrderWithExactlyItsMembers)
{
    struct Case {
        int directionRadio;
        int offsetRadio;
        const char* direction;
        const char* offset;
        const char* price; // the side price the box shows
        int button;
    };
    const Case cases[] = {
        {1504, 1304, "0", "0", "3121", 1901}, {1602, 1304, "1", "0", "3119", 1807},
        {1504, 1401, "0", "1", "3121", 1901}, {1602, 1401, "1", "1", "3119", 1807},
        {1504, 1407, "0", "2", "3121", 1901}, {1602, 1407, "1", "2", "3119", 1807},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.direction) + "/" + c.offset);
        KVCtrls::ClearOrderCalls();
        ClickControl(c.directionRadio);
        ClickControl(c.offsetRadio);
        TypeQuantity("2");
        EXPECT_TRUE(Visible(c.button));
        EXPECT_FALSE(Visible(c.button == 1901 ? 1807 : 1901));
        ClickControl(c.button);

        const std::vector<Json::Value> calls = InsertCalls();
        ASSERT_EQ(calls.size(), 1u);
        Json::Value expected(Json::objectValue);
        expected["54"] = "SHFE";
        expected["63"] = "rb2505";
        expected["117"] = c.offset;
        expected["112"] = c.direction;
        expected["40"] = "0";
        expected["129"] = c.price;
        expected["130"] = "2";
        expected["119"] = "1";
        expected["245"] = "1";
        expected["41"] = "3";
        expected["42"] = "1";
        EXPECT_EQ(calls[0]["Request"], expected) << calls[0]["Request"].toStyledString();
        // Both buttons lie on one place; the owner is always the buy button.
        EXPECT_EQ(calls[0]["Owner"].asInt64(), static_cast<Json::Int64>(HwndToId(Control(1901))));
        EXPECT_EQ(calls[0]["Flags"].asInt(), 0x10111);
        ClickControl(1804);
    }
}

TEST_F(TradeNormalOrder, APercentageTakesTheQuantityOfTheSideItWorksOn)
{
    OpenPosition("SHFE", "rb2505", '0', 4, 3121);
    OpenPosition("SHFE", "rb2505", '1', 2, 3119);
    ASSERT_EQ(panel->m_iCloseTodayLong, 4);
    ASSERT_EQ(panel->m_iCloseTodayShort, 2);
    ASSERT_GT(panel->m_iMaxOpenBuy, 0);

    constexpr int kOpenableBuy = -1; // what the engine answers for the form at the press
    constexpr int kOpenableSell = -2;
    struct Case {
        int directionRadio;
        int offsetRadio;
        int expected;
    };
    const Case cases[] = {
        {1504, 1304, kOpenableBuy},
        {1602, 1304, kOpenableSell},
        // Buying closes the short position, selling the long one.
        {1504, 1407, 2},
        {1602, 1407, 4},
        {1504, 1401, 2},
        {1602, 1401, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.directionRadio) + "/" + std::to_string(c.offsetRadio));
        KVCtrls::ClearOrderCalls();
        confirmAnswer = IDCANCEL;
        ClickControl(c.directionRadio);
        ClickControl(c.offsetRadio);
        TypeQuantity("100%");
        const int expected = c.expected == kOpenableBuy    ? panel->m_iMaxOpenBuy
                             : c.expected == kOpenableSell ? panel->m_iMaxOpenSell
                                                           : c.expected;
        PressOrder();
        const std::vector<Json::Value> orders = Orders();
        ASSERT_EQ(orders.size(), 1u);
        EXPECT_EQ(orders[0]["130"].asString(), std::to_string(expected));
    }
}

TEST_F(TradeNormalOrder, APercentageOfAQuantityNotYetKnownSendsNothing)
{
    TypeQuantity("50%");
    panel->m_iMaxOpenBuy = -1; // the openable answer has not come yet
    PressOrder();
    EXPECT_TRUE(InsertCalls().empty());

    panel->m_iMaxOpenBuy = 7;
    confirmAnswer = IDCANCEL;
    PressOrder();
    ASSERT_EQ(Orders().size(), 1u);
    EXPECT_EQ(Orders()[0]["130"].asString(), "3");
}

TEST_F(TradeNormalOrder, NoOrderLeavesWithoutAnOffset)
{
    for (int radio : {1304, 1401, 1407})
        ::SendMessage(Control(radio), BM_SETCHECK, BST_UNCHECKED, 0);
    PressOrder();
    EXPECT_TRUE(InsertCalls().empty());
}

TEST_F(TradeNormalOrder, TheTimeInForceListOffersWhatTheEngineAllowsFirstItemChosen)
{
    struct Case {
        int mask;
        std::vector<std::string> items;
        const char* time;
        const char* volume;
    };
    const Case cases[] = {
        {15, {"GFD", "FAK", "FOK", "GIS"}, "3", "1"},
        {6, {"FAK", "FOK"}, "1", "1"},
        {4, {"FOK"}, "1", "3"},
        {8, {"GIS"}, "2", "1"},
        // Nothing allowed: the order still carries the GFD codes.
        {0, {}, "3", "1"},
    };
    confirmAnswer = IDCANCEL;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        KVCtrls::ClearOrderCalls();
        engine->maskAnswer = c.mask;
        ClickControl(1804);
        EXPECT_EQ(TimeConditionItems(), c.items);
        PressOrder();
        ASSERT_EQ(Orders().size(), 1u);
        EXPECT_EQ(Orders()[0]["41"].asString(), c.time);
        EXPECT_EQ(Orders()[0]["42"].asString(), c.volume);
    }
}

TEST_F(TradeNormalOrder, APriceTypedByTheUserRefillsTheListWithTheFirstItemChosenAgain)
{
    ASSERT_EQ(TimeConditionItems(), (std::vector<std::string>{"GFD", "FAK", "FOK"}));
    panel->m_cmbTimeCondition.SetCurSel(2); // FOK
    TypePrice("3150");
    EXPECT_EQ(panel->m_cmbTimeCondition.GetCurSel(), 0);
    // The typed price survives the next tick.
    PushQuote("SHFE", "rb2505", 3109, 3111, 3110);
    EXPECT_EQ(panel->m_editPrice.GetText(), "3150");
}

TEST_F(TradeNormalOrder, ResetsAfterASentOrderFollowTheSettings)
{
    struct Case {
        int offsetRadio;
        bool clearPrice;
        bool resetPriceType;
        bool resetVolume;
        int defaultVolume;
        bool openChecked;     // after the send
        const char* quantity; // null: the whole closable quantity of the side
        bool priceRefreshed;
    };
    const Case cases[] = {
        // An open always resets the radios; the quantity only by the setting.
        {1304, false, false, false, 0, true, "3", false},
        {1304, false, false, true, 0, true, "1", false},
        {1304, false, true, true, 5, true, "5", true},
        // A close keeps the form unless the settings clear it.
        {1401, false, false, false, 0, false, "3", false},
        {1401, true, false, false, 0, true, "3", false},
        {1401, false, false, true, 0, false, nullptr, false},
        {1401, false, false, true, 2, false, "2", false},
    };
    GiveContract("m2505");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offsetRadio) + (c.clearPrice ? " clear" : "") +
                     (c.resetPriceType ? " price" : "") + (c.resetVolume ? " volume" : ""));
        // Sells at 2950 rest in the book; each close has a long position of its own to close.
        PushQuote("DCE", "m2505", 2904, 2906, 2905);
        if (c.offsetRadio == 1401)
            OpenPosition("DCE", "m2505", '0', 3, 2906);
        SetFuturesSetting("下单后清除价格", c.clearPrice);
        SetFuturesSetting("下单后重置价格类型", c.resetPriceType);
        SetFuturesSetting("下单后重置数量", c.resetVolume);
        SetFuturesSetting(c.offsetRadio == 1304 ? "默认开仓手数" : "默认平仓手数", c.defaultVolume);
        ClickControl(1804);
        ClickControl(1602); // sell: the direction survives every reset after a send
        ClickControl(c.offsetRadio);
        TypeQuantity("3");
        TypePrice("2950");
        const int closableLong = panel->m_iCloseLong;
        KVCtrls::ClearOrderCalls();
        PressOrder();
        ASSERT_EQ(InsertCalls().size(), 1u);
        ASSERT_EQ(InsertCalls()[0]["Result"].asInt(), 0);
        EXPECT_EQ(Checked(1304), c.openChecked);
        EXPECT_TRUE(Checked(1602));
        EXPECT_TRUE(Visible(1807));
        EXPECT_EQ(panel->m_editVolume.GetText(), c.quantity != nullptr ? c.quantity : std::to_string(closableLong));
        EXPECT_EQ(panel->m_editPrice.GetText(), c.priceRefreshed ? "2904" : "2950");
    }
}

TEST_F(TradeNormalOrder, AnOrderNotConfirmedLeavesTheFormAsItWas)
{
    confirmAnswer = IDCANCEL;
    ClickControl(1602);
    ClickControl(1401);
    TypeQuantity("3");
    PressOrder();
    ASSERT_EQ(InsertCalls().size(), 1u);
    EXPECT_EQ(InsertCalls()[0]["Result"].asInt(), 1);
    EXPECT_TRUE(Checked(1401));
    EXPECT_FALSE(Checked(1304));
    EXPECT_EQ(panel->m_editVolume.GetText(), "3");
}

} // namespace
} // namespace PanelTesting
