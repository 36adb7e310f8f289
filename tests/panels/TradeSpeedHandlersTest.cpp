// The lightning panel's radios, 自动 check box, keys and messages: the quantity an offset choice
// gives, a price from a click, the price box's notifications, the hedge flag, lock, cloud
// condition order, draw-line panel, request for quote, the focus, and every handler with a host
// service missing.
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnPanels/PanelWindowMessages.h>

#include "../../host/engine/ZRXEngineSvc.h"
#include "PanelFixture.h"

using namespace Zarn::Platform::Testing;

namespace PanelTesting {
namespace {

// The tests count on the contract being quoted at 3119 bid and 3121 ask: 3121 is what the buy
// button shows under 对手价.
class TradeSpeedHandlers : public PlatformLogged<OnRb2505<SpeedPanelFixture>> {};

TEST_F(TradeSpeedHandlers, AnOffsetChoiceGivesTheDefaultOrTheLargerClosableQuantity)
{
    // Three long against five short: the sides differ, so 5 can only come from taking the larger
    // one.
    OpenPosition("SHFE", "rb2505", '0', 3, 3121);
    OpenPosition("SHFE", "rb2505", '1', 5, 3119);
    struct Case {
        int radio;
        int openDefault;
        int closeDefault;
        const char* quantity;
    };
    // A default of 0 counts as none set. An open then falls back to 1 lot, while a close default
    // of 2 wins over the closable 5.
    const Case cases[] = {
        {1304, 0, 0, "1"}, {1304, 4, 0, "4"},
        // No default for a close: the larger closable side, here the short one of 5.
        {1401, 0, 0, "5"}, {1407, 0, 0, "5"}, {1401, 0, 2, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.radio) + " " + std::to_string(c.openDefault) + "/" + std::to_string(c.closeDefault));
        SetFuturesSetting("默认开仓手数", c.openDefault);
        SetFuturesSetting("默认平仓手数", c.closeDefault);
        // No case expects 9, so a click that leaves the box alone fails. Without it the 1407 case
        // would pass on the 5 left by the case before.
        TypeQuantity("9");
        ClickControl(c.radio);
        EXPECT_EQ(panel->m_editVolume.GetText(), c.quantity);
    }
}

TEST_F(TradeSpeedHandlers, AutoTakesTheRadiosAwayAndGivesThemBackWithAnOpen)
{
    SetFuturesSetting("默认开仓手数", 3);
    // Starting from a checked 平仓 shows further down that 自动 gives back 开仓 and not the radio it
    // took away.
    ClickControl(1401);
    ClickControl(1707);
    for (int radio : {1304, 1401, 1407}) {
        EXPECT_FALSE(Checked(radio));
        EXPECT_FALSE(::IsWindowEnabled(Control(radio)));
    }
    // A reset leaves 自动 as it is; 自动 may open, so the open default is its quantity.
    TypeQuantity("9");
    ClickControl(1804);
    EXPECT_TRUE(Checked(1707));
    EXPECT_FALSE(Checked(1304));
    EXPECT_EQ(panel->m_editVolume.GetText(), "3");

    // The reset has just written 3; typing over it proves that switching 自动 off writes the open
    // default again.
    TypeQuantity("9");
    ClickControl(1707);
    EXPECT_TRUE(Checked(1304));
    EXPECT_TRUE(::IsWindowEnabled(Control(1401)));
    EXPECT_EQ(panel->m_editVolume.GetText(), "3");
    EXPECT_EQ(panel->m_btnBuy.GetMaxAmount(), panel->m_iMaxOpenBuy);
}

TEST_F(TradeSpeedHandlers, APriceFromAClickGoesIntoTheBoxAndOntoTheButtons)
{
    // The message carries a bare pointer to the text. SendMessage returns only once the panel has
    // handled it, so the local string lives long enough.
    const std::string price = "3125";
    ::SendMessage(panel->GetSafeHwnd(), WM_PANEL_SET_PRICE, 2405, reinterpret_cast<LPARAM>(price.c_str()));
    Settle();
    EXPECT_EQ(panel->m_editPrice.GetText(), "3125");
    EXPECT_EQ(panel->m_btnBuy.GetMoneyText(), "3125");

    // Differs from the 3125 already in the box, so a message taken despite its wParam would show.
    const std::string other = "3000";
    for (WPARAM wParam : {WPARAM{0}, WPARAM{2404}}) {
        ::SendMessage(panel->GetSafeHwnd(), WM_PANEL_SET_PRICE, wParam, reinterpret_cast<LPARAM>(other.c_str()));
        Settle();
        EXPECT_EQ(panel->m_editPrice.GetText(), "3125");
    }
    // No text at all changes nothing either.
    ::SendMessage(panel->GetSafeHwnd(), WM_PANEL_SET_PRICE, 2405, 0);
    EXPECT_EQ(panel->m_editPrice.GetText(), "3125");
}

TEST_F(TradeSpeedHandlers, ThePriceBoxNotificationsRefreshPricesListAndOpenableQuantities)
{
    engine->maskAnswer = 6; // FAK, FOK
    // The second entry serves as a marker: it stays selected while the list is left alone and
    // falls back to the first when the list is filled anew from the engine's answer.
    panel->m_cmbTimeCondition.SetCurSel(1);
    // From another window: the prices, not the list.
    Post(WM_PANEL_REFRESH_TIF_PRICE, 0);
    EXPECT_EQ(panel->m_cmbTimeCondition.GetCurSel(), 1);
    Post(WM_PANEL_REFRESH_TIF_PRICE, reinterpret_cast<WPARAM>(panel->m_editPrice.GetSafeHwnd()));
    EXPECT_EQ(panel->m_cmbTimeCondition.GetLBText(0), "FAK");
    EXPECT_EQ(panel->m_cmbTimeCondition.GetCurSel(), 0);

    // 40210 asks for the openable quantities again while 开仓 is checked.
    panel->m_iMaxOpenBuy = -1;
    // Field and button both hold -1 beforehand, so the positive amount below must come from the
    // message. 开仓 is checked from the start, which the request depends on.
    panel->m_btnBuy.SetMaxAmount(-1, "≤");
    Post(WM_PANEL_REFRESH_TIF_PRICE_MAXOPEN, 0);
    EXPECT_GT(panel->m_iMaxOpenBuy, 0);
    EXPECT_EQ(panel->m_btnBuy.GetMaxAmount(), panel->m_iMaxOpenBuy);
    EXPECT_EQ(panel->m_btnBuy.GetMoneyText(), "3121");
}

TEST_F(TradeSpeedHandlers, TheHedgeFlagMessageSetsWhatTheOrdersCarry)
{
    Post(WM_PANEL_SET_HEDGE, '3');
    EXPECT_EQ(panel->m_cHedgeFlag, '3');
    EXPECT_EQ(static_cast<char>(panel->m_cmbHedge.GetItemData(panel->m_cmbHedge.GetCurSel())), '3');
    // An unknown flag is ignored: field and order keep the '3' set before.
    Post(WM_PANEL_SET_HEDGE, 'x');
    EXPECT_EQ(panel->m_cHedgeFlag, '3');
    // A declined order is still recorded with its request, so its fields can be read without
    // anything being traded.
    confirmAnswer = IDCANCEL;
    ClickControl(1901);
    ASSERT_EQ(Orders().size(), 1u);
    EXPECT_EQ(Orders()[0]["119"].asString(), "3");
}

TEST_F(TradeSpeedHandlers, TheCloudConditionButtonHandsOverABuyWithAnOpenInPlaceOfAuto)
{
    // The order of the passes matters: 自动 is switched on in the second and stays on.
    for (bool automatic : {false, true}) {
        SCOPED_TRACE(automatic);
        if (automatic)
            ClickControl(1707);
        // Typed after the click on 自动, because that click writes a quantity of its own.
        TypeQuantity("4");
        ClickControl(2509);
    }
    const std::vector<Json::Value> opened = host->Trading()->EngineService().OpenedConditionEditors();
    ASSERT_EQ(opened.size(), 2u);
    for (const Json::Value& editor : opened) {
        const Json::Value& order = editor["Order"];
        EXPECT_EQ(order["112"].asString(), "0");
        // An order sent under 自动 carries "3" here; the condition editor gets "0" in both passes.
        EXPECT_EQ(order["117"].asString(), "0");
        EXPECT_EQ(order["130"].asString(), "4");
        EXPECT_EQ(order["129"].asString(), "3121");
    }
    EXPECT_TRUE(Orders().empty());
}

TEST_F(TradeSpeedHandlers, LockRequestForQuoteAndNoDrawLinePanel)
{
    ClickControl(2003);
    EXPECT_TRUE(panel->m_bLocked);
    Post(WM_PANEL_SET_LOCK, 0);
    EXPECT_FALSE(panel->m_bLocked);

    ClickControl(1805);
    ASSERT_EQ(engine->quoteRequests.size(), 1u);
    EXPECT_EQ(engine->quoteRequests[0]["63"].asString(), "rb2505");

    // The draw-line button stays hidden, so a person's click there runs nothing.
    EXPECT_FALSE(Visible(2508));
    ClickControl(2508);
    // A log line with the handler's name would mean that the click on the hidden button got
    // through.
    for (const std::string& line : host->Log().Lines())
        EXPECT_EQ(line.find("CDlgTradeSpeed::OnBnClickedButtonDrawLineOrder"), std::string::npos) << line;
}

TEST_F(TradeSpeedHandlers, TabAndEnterMoveTheFocusRoundPickerQuantityAndPrice)
{
    const HWND picker = panel->m_cmbContract.GetEditWnd();
    // Three presses close the circle picker, quantity, price, picker, so the second key starts
    // where the first did.
    for (UINT key : {VK_TAB, VK_RETURN}) {
        SCOPED_TRACE(key);
        ::SetFocus(picker);
        PressKeyInLoop(key);
        EXPECT_EQ(::GetFocus(), panel->m_editVolume.GetEditWnd());
        PressKeyInLoop(key);
        EXPECT_EQ(::GetFocus(), panel->m_editPrice.GetEditWnd());
        PressKeyInLoop(key);
        EXPECT_EQ(::GetFocus(), picker);
    }
    EXPECT_EQ(panel->KeyUpOrDown(VK_DOWN), 0);
}

TEST_F(TradeSpeedHandlers, ShowingThePanelResetsItAndFocusesThePicker)
{
    // The radio and the price both differ from what a reset leaves, so neither check below can
    // pass by itself.
    ClickControl(1401);
    TypePrice("3150");
    panel->ShowWindow(SW_HIDE);
    Settle();
    panel->ShowWindow(SW_SHOW);
    Settle();
    EXPECT_TRUE(Checked(1304));
    EXPECT_EQ(panel->m_editPrice.GetText(), "对手价");
    EXPECT_EQ(panel->m_btnBuy.GetMoneyText(), "3121");
    const HWND focus = ::GetFocus();
    // The focus may rest on the combo box itself or on its edit child; both count as the picker.
    EXPECT_TRUE(focus == panel->m_cmbContract.GetSafeHwnd() || ::GetParent(focus) == panel->m_cmbContract.GetSafeHwnd());
}

TEST_F(TradeSpeedHandlers, AMissingHostServiceSkipsTheStepInEveryHandler)
{
    // The body holds no expectations: a round passes by getting through every handler while one
    // service is gone.
    ForEachMissingService([&] {
        // 1707 and 2003 come twice to undo themselves: 自动 goes off again, so the radios after it
        // can be clicked, and the lock is released before the orders below.
        for (int control : {1805, 2509, 1804, 1803, 1401, 1707, 1707, 1407, 1304, 2003, 2003})
            ClickControl(control);
        ClickControl(2508);
        TypeQuantity("50%");
        ClickControl(1901);
        // On this Shanghai contract a market mode brings up the protective price, so the sell
        // click runs that path too.
        TypePrice("市价");
        ClickControl(1807);
        // Away and back again, so that both contract changes run and the steps below work on
        // rb2505.
        TypeContract("m2505");
        TypeContract("rb2505");
        Post(WM_PANEL_SET_HEDGE, '3');
        Post(WM_PANEL_REFRESH_TIF_PRICE, reinterpret_cast<WPARAM>(panel->m_editPrice.GetSafeHwnd()));
        Post(WM_PANEL_REFRESH_TIF_PRICE_MAXOPEN, 0);
        Json::Value push(Json::objectValue);
        push["ActiveStock"] = "(1,rb2505)";
        push["OrderPrice"] = 312000;
        panel->SyncPrice(push);
        panel->OnUserCfgChanged();
        PushQuote("SHFE", "rb2505", 3118, 3120, 3119);
    });
}

} // namespace
} // namespace PanelTesting
