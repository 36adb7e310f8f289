// The lightning panel's order as a person makes it: an offset radio or 自动, the quantity, a
// trade button pressed, the confirmation answered, and the order JSON the order control was
// handed at the price the button showed; the "N%" bases and the resets after a sent order.
#include <KVCtrls/OrderCallLog.h>
#include <ZarnInterface/WinTypes.h>

#include "PanelFixture.h"

using namespace Zarn::Platform::Testing;

namespace PanelTesting {
namespace {

class TradeSpeedOrder : public OnRb2505<SpeedPanelFixture> {
protected:
    std::string Money(int id) const { return id == 1901 ? panel->m_btnBuy.GetMoneyText() : panel->m_btnSell.GetMoneyText(); }
};

TEST_F(TradeSpeedOrder, EachButtonAndOffsetGivesItsOrderAtThePriceTheButtonShows)
{
    struct Case {
        int offsetControl; // a radio, or 1707 自动
        int button;
        const char* offset;
        const char* direction;
        const char* price;
    };
    const Case cases[] = {
        {1304, 1901, "0", "0", "3121"}, {1304, 1807, "0", "1", "3119"}, {1401, 1901, "1", "0", "3121"},
        {1401, 1807, "1", "1", "3119"}, {1407, 1901, "2", "0", "3121"}, {1407, 1807, "2", "1", "3119"},
        {1707, 1901, "3", "0", "3121"}, {1707, 1807, "3", "1", "3119"},
    };
    confirmAnswer = IDCANCEL;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.offset) + "/" + c.direction);
        KVCtrls::ClearOrderCalls();
        ClickControl(c.offsetControl);
        TypeQuantity("2");
        EXPECT_EQ(Money(c.button), c.price);
        ClickControl(c.button);

        const std::vector<Json::Value> calls = InsertCalls();
        ASSERT_EQ(calls.size(), 1u);
        Json::Value expected(Json::objectValue);
        expected["54"] = "SHFE";
        expected["63"] = "rb2505";
        expected["117"] = c.offset;
        expected["112"] = c.direction;
        expected["40"] = "1"; // 对手价, the default price mode
        expected["129"] = c.price;
        expected["130"] = "2";
        expected["119"] = "1";
        expected["245"] = "1";
        expected["41"] = "3";
        expected["42"] = "1";
        EXPECT_EQ(calls[0]["Request"], expected) << calls[0]["Request"].toStyledString();
        // Each button is the owner of its own order.
        EXPECT_EQ(calls[0]["Owner"].asInt64(), static_cast<Json::Int64>(HwndToId(Control(c.button))));
        EXPECT_EQ(calls[0]["Flags"].asInt(), 0x10111);
        if (c.offsetControl == 1707)
            ClickControl(1707); // back to the radios
    }
}

TEST_F(TradeSpeedOrder, AConfirmedOrderReachesTheEngineAndTheFormResets)
{
    TypeQuantity("2");
    ClickControl(1901);
    ASSERT_EQ(InsertCalls().size(), 1u);
    EXPECT_TRUE(InsertCalls()[0]["Confirmed"].asBool());
    EXPECT_EQ(InsertCalls()[0]["Result"].asInt(), 0);
    // Bought against the ask: the engine filled it and the panel hears of the position.
    EXPECT_EQ(panel->m_iCloseTodayLong, 2);
    EXPECT_TRUE(Checked(1304));
    EXPECT_EQ(Money(1901), "3121");
    EXPECT_EQ(Money(1807), "3119");

    // The sell button sends a sell of its own.
    KVCtrls::ClearOrderCalls();
    ClickControl(1807);
    ASSERT_EQ(Orders().size(), 1u);
    EXPECT_EQ(Orders()[0]["112"].asString(), "1");
    EXPECT_EQ(Orders()[0]["129"].asString(), "3119");
}

// A person confirms with Enter and goes on with the keyboard: the focus is back on the button
// they pressed, so Space sends the next order from it.
TEST_F(TradeSpeedOrder, AfterAConfirmationByKeyboardSpacePressesTheSameButtonAgain)
{
    ModalAnswerer byKeyboard([](const ModalInfo&) -> std::optional<INT_PTR> {
        PressKey(VK_RETURN);
        return std::nullopt;
    });
    ClickControl(1901);
    ASSERT_EQ(InsertCalls().size(), 1u);
    EXPECT_EQ(InsertCalls()[0]["Confirmed"], true);
    EXPECT_EQ(::GetFocus(), Control(1901));

    PressKeyInLoop(VK_SPACE);
    ASSERT_EQ(InsertCalls().size(), 2u);
    EXPECT_EQ(Orders()[1]["112"].asString(), "0");
    EXPECT_EQ(::GetFocus(), Control(1901));
}

TEST_F(TradeSpeedOrder, AnOrderNotConfirmedLeavesTheFormAsItWas)
{
    confirmAnswer = IDCANCEL;
    ClickControl(1401);
    TypeQuantity("3");
    ClickControl(1807);
    ASSERT_EQ(InsertCalls().size(), 1u);
    EXPECT_EQ(InsertCalls()[0]["Result"].asInt(), 1);
    EXPECT_TRUE(Checked(1401));
    EXPECT_FALSE(Checked(1304));
    EXPECT_EQ(panel->m_editVolume.GetText(), "3");
}

TEST_F(TradeSpeedOrder, APercentageIsOfThePressedButtonsAmount)
{
    confirmAnswer = IDCANCEL;
    TypeQuantity("50%");
    struct Case {
        int amount;
        const char* prefix;
        const char* quantity; // null: nothing is sent
    };
    const Case cases[] = {{7, "≤", "3"}, {4, "可平 ", "2"}, {1, "≤", "1"}, {-1, "≤", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        KVCtrls::ClearOrderCalls();
        panel->m_btnSell.SetMaxAmount(c.amount, c.prefix);
        panel->m_btnBuy.SetMaxAmount(99, "≤"); // the other button's amount plays no part
        ::SendMessage(panel->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(1807, BN_CLICKED),
                      reinterpret_cast<LPARAM>(Control(1807)));
        Settle();
        if (c.quantity == nullptr) {
            EXPECT_TRUE(InsertCalls().empty());
            continue;
        }
        ASSERT_EQ(Orders().size(), 1u);
        EXPECT_EQ(Orders()[0]["130"].asString(), c.quantity);
    }
}

TEST_F(TradeSpeedOrder, ThePriceTypedOrChosenIsThePriceOnTheButtons)
{
    PushQuote("SHFE", "au2506", 768.48, 768.52, 768.5);
    GiveContract("au2506");
    struct Case {
        const char* typed;
        const char* buy;
        const char* sell;
        const char* mode; // "40" of the order
    };
    const Case cases[] = {
        {"对手价", "768.52", "768.48", "1"},
        {"最新价", "768.50", "768.50", "5"},
        {"768.4", "768.4", "768.4", ""},
        // A price ending in its point gets its decimals written out.
        {"768.", "768.00", "768.00", ""},
        {"768", "768", "768", ""},
        {"", "--", "--", ""},
        // Neither a number nor a mode's name: no price, and the order carries none.
        {"1x5", "--", "--", ""},
        {"77x5", "--", "--", ""},
    };
    confirmAnswer = IDCANCEL;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        KVCtrls::ClearOrderCalls();
        TypePrice(c.typed);
        EXPECT_EQ(Money(1901), c.buy);
        EXPECT_EQ(Money(1807), c.sell);
        ClickControl(1901);
        ASSERT_EQ(Orders().size(), 1u);
        EXPECT_EQ(Orders()[0]["40"].asString(), c.mode);
        EXPECT_EQ(Orders()[0]["129"].asString(), std::string(c.buy) == "--" ? "" : c.buy);
    }
}

TEST_F(TradeSpeedOrder, ASentCloseResetsByTheClearSetting)
{
    // The account holds a short position of 5 in m2505; buying closes it.
    PushQuote("DCE", "m2505", 2904, 2906, 2905);
    GiveContract("m2505");
    ASSERT_GT(panel->m_iCloseShort, 1);
    for (const bool clear : {false, true}) {
        SCOPED_TRACE(clear);
        SetFuturesSetting("下单后清除价格", clear);
        ClickControl(1401);
        TypeQuantity("1");
        // Below the ask the order rests: a closing fill would reset the whole form.
        TypePrice("2900");
        KVCtrls::ClearOrderCalls();
        ClickControl(1901);
        ASSERT_EQ(InsertCalls().size(), 1u);
        ASSERT_EQ(InsertCalls()[0]["Result"].asInt(), 0);
        EXPECT_EQ(Checked(1401), !clear);
        EXPECT_EQ(Checked(1304), clear);
    }
}

} // namespace
} // namespace PanelTesting
