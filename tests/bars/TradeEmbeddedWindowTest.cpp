// The embedded panel's window, contract and prices: what it shows when made, which contract
// changes it takes, the prices on its trade buttons, pushed and clicked prices and its keys.
#include <cfloat>
#include <string>

#include <ZarnPanels/PanelWindowMessages.h>

#include "TradeEmbeddedFixture.h"

namespace BarTesting {
namespace {

// Checks how outside events reach the panel's contract, boxes and button faces. A contract change
// is filtered by its option flags, a pushed price by the contract it names and a clicked price by
// its message tag; what passes lands in the price box, and the buttons then show the box's price.
// Several tests first put the panel into a known state, by typing a price or following rb2505, so
// that an ignored event is told from an accepted one.
class TradeEmbeddedWindow : public TradeEmbeddedFixture {};

TEST_F(TradeEmbeddedWindow, TheBoxesStandOverTheirPlacesAndAutomaticIsChecked)
{
    EXPECT_TRUE(Checked(1707));
    // The edit boxes are windows of their own, laid exactly over the rectangles of the controls
    // 1709 and 1802, which mark their places.
    EXPECT_EQ(PanelRect(panel->m_editVolume.GetSafeHwnd()), PanelRect(Control(1709)));
    EXPECT_EQ(PanelRect(panel->m_editPrice.GetSafeHwnd()), PanelRect(Control(1802)));
    EXPECT_FALSE(Visible(1705));
    EXPECT_EQ(Title(1901), "买入");
    EXPECT_EQ(Title(1807), "卖出");
    EXPECT_TRUE(Enabled(1901));
    EXPECT_TRUE(Enabled(1807));
}

TEST_F(TradeEmbeddedWindow, OnlyTheQuoteWindowsOwnChangesMoveThePanel)
{
    struct Case {
        const char* name;
        const char* code;
        Json::Value options;
        bool followed;
    };
    // Builds an options object with each named flag set to true; an empty list gives an empty
    // object, not null.
    auto options = [](std::initializer_list<const char*> flags) {
        Json::Value value(Json::objectValue);
        for (const char* flag : flags)
            value[flag] = true;
        return value;
    };
    // A double-clicked row moves the panel only when it also comes from the market, so the second
    // and fifth cases differ by that one flag.
    const Case cases[] = {
        {"none", "m2505", options({}), false},
        {"elsewhere's row", "m2505", options({"ListDblClicked"}), false},
        {"market", "m2505", options({"ActivityFromMarket"}), true},
        {"account", "au2506", options({"AccountChanged"}), true},
        {"row from the market", "rb2505", options({"ListDblClicked", "ActivityFromMarket"}), true},
        {"invalid", "m2505", options({"InvalidStk"}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An accepted case leaves the panel on another contract, so every case starts again from
        // rb2505.
        FollowContract("rb2505");
        ASSERT_EQ(panel->m_stkCur.ZRCode, std::string("rb2505"));
        // The return value must agree with the contract the panel ends up on, which is read below.
        EXPECT_EQ(panel->OnChangeStock(Record(c.code), c.options, false), c.followed);
        Settle();
        EXPECT_EQ(panel->m_stkCur.ZRCode, std::string(c.followed ? c.code : "rb2505"));
    }
}

TEST_F(TradeEmbeddedWindow, TheButtonsShowThePriceTypedOrEachSidesPrice)
{
    PushQuote("INE", "sc2506", 502.1, 502.3, 502.2);
    FollowContract("sc2506");
    struct Case {
        const char* typed;
        const char* buy;
        const char* sell;
    };
    const Case cases[] = {
        {"对手价", "502.3", "502.1"},
        {"350.5", "350.5", "350.5"},
        // A price ending in its point gets its decimals written out.
        {"350.", "350.0", "350.0"},
        {"", "--", "--"},
        // Neither a number nor a mode's name: no price.
        {"1x5", "--", "--"},
        {"77x5", "--", "--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TypePrice(c.typed);
        EXPECT_EQ(Money(1901), c.buy);
        EXPECT_EQ(Money(1807), c.sell);
    }
    // A typed price leaves the box without side prices to step from.
    TypePrice("350.5");
    EXPECT_EQ(panel->m_editPrice.GetBuyPrice(), DBL_MAX);
}

TEST_F(TradeEmbeddedWindow, APushedPriceCountsOnlyForThePanelsContract)
{
    Json::Value push(Json::objectValue);
    push["ActiveStock"] = KeyText("m2505");
    push["OrderPrice"] = 2900;
    // Gives the box a known text, so that the ignored push can be seen to leave it alone.
    TypePrice("对手价");
    panel->SyncPrice(push);
    Settle();
    EXPECT_EQ(panel->m_editPrice.GetText(), "对手价");
    EXPECT_EQ(panel->m_stkCur.ZRCode, std::string("rb2505"));

    push["ActiveStock"] = KeyText("rb2505");
    // Pushed prices are multiplied by the panel's price scale; the panel divides by it again, so
    // the box reads 3100.
    push["OrderPrice"] = 3100 * panel->m_iPriceScale;
    panel->SyncPrice(push);
    Settle();
    EXPECT_EQ(panel->m_editPrice.GetText(), "3100");
    EXPECT_EQ(Money(1901), "3100");
}

TEST_F(TradeEmbeddedWindow, AClickedPriceComesWithItsTag)
{
    // The message carries a bare pointer to this array. SendMessage returns after the handler has
    // run, so a local array lives long enough; a posted message would not allow that.
    const char price[] = "3125";
    ::SendMessage(panel->GetSafeHwnd(), WM_PANEL_SET_PRICE, 2404, reinterpret_cast<LPARAM>(price));
    EXPECT_NE(panel->m_editPrice.GetText(), "3125");
    ::SendMessage(panel->GetSafeHwnd(), WM_PANEL_SET_PRICE, 2405, reinterpret_cast<LPARAM>(price));
    EXPECT_EQ(panel->m_editPrice.GetText(), "3125");
}

TEST_F(TradeEmbeddedWindow, TabInTheQuantityGoesToThePrice)
{
    ::SetFocus(panel->m_editVolume.GetEditWnd());
    // 1 tells the caller that the key was used up, 0 that it should go on to the default handling.
    EXPECT_EQ(panel->KeyUpOrDown(VK_TAB), 1);
    EXPECT_EQ(::GetFocus(), panel->m_editPrice.GetEditWnd());
    // From the price box the key is left to the default handling.
    EXPECT_EQ(panel->KeyUpOrDown(VK_TAB), 0);
    ::SetFocus(panel->m_editVolume.GetEditWnd());
    // Even in the quantity box other keys are passed on.
    EXPECT_EQ(panel->KeyUpOrDown('A'), 0);
}

TEST_F(TradeEmbeddedWindow, ARowOfItsContractSetsHedgeQuantityAndPriceTypeButNotTheSide)
{
    OpenPosition("SHFE", "rb2505", '0', 3, 3121);
    SetFuturesSetting("列表点击价格类型", "5");
    struct Case {
        const char* hedge;
        bool kept; // a row of a hedge flag with nothing to close is dropped at once
    };
    const Case cases[] = {{"1", true}, {"3", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hedge);
        ClickControl(1804);
        Json::Value row(Json::objectValue);
        row["54"] = "SHFE";
        row["63"] = "rb2505";
        row["112"] = "0";
        row["742"] = "1";
        row["119"] = c.hedge;
        row["137"] = "3";
        Json::Value options(Json::objectValue);
        options["ListDblClicked"] = true;
        options["RowData"] = row;
        GiveContract("rb2505", options);
        EXPECT_EQ(panel->m_cHedgeFlag, c.hedge[0]);
        EXPECT_EQ(panel->m_editVolume.GetText(), "3");
        EXPECT_EQ(panel->m_editPrice.GetCurData(), "5");
        EXPECT_EQ(!panel->m_jsSelPosition.isNull(), c.kept);
        // Both sides stay to be chosen under 自动.
        EXPECT_EQ(Title(1807), "卖出");
    }
}

class TradeEmbeddedServices : public PanelTesting::PlatformLogged<TradeEmbeddedFixture> {};

// As in the docked panels: a handler whose host service is missing skips the step that needs it.
TEST_F(TradeEmbeddedServices, AMissingHostServiceSkipsTheStepInEveryHandler)
{
    OpenPosition("SHFE", "rb2505", '0', 2, 3121);
    SendOrder(TestSupport::LimitOrder("SHFE", "rb2505", "0", "3000", 1));
    // Known to the test before the add-in loses the catalogue.
    const std::string key = KeyText("rb2505");
    Record("m2505");
    ForEachMissingService([&] {
        SetAuto(false);
        for (int control : {1808, 1902, 3004, 3005})
            DoubleClickControl(control);
        for (int control : {1803, 1804, 1901, 1807, 3008, 3007, 3003, 1707, 1707})
            ClickControl(control);
        TypeQuantity("50%");
        TypePrice("对手价");
        ClickControl(1901);
        DoubleClickPositionRow("SHFE", "rb2505", "0", "2", "2");
        ClickControl(1807);
        HostPushes(panel->m_editPrice, key);
        FollowContract("m2505");
        FollowContract("rb2505");
    });
}

} // namespace
} // namespace BarTesting
