// The three-key panel's messages, keys and shared buttons: a price from a click, the price box's
// notifications, the hedge flag, lock, cloud condition order, draw-line panel, request for quote,
// the focus ring, showing the panel, and every handler with a host service missing.
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnPanels/PanelWindowMessages.h>

#include "../../host/engine/ZRXEngineSvc.h"
#include "PanelFixture.h"

using namespace Zarn::Platform::Testing;

namespace PanelTesting {
namespace {

class TradeThreeHandlers : public PlatformLogged<OnRb2505<ThreePanelFixture>> {};

TEST_F(TradeThreeHandlers, APriceFromAClickGoesIntoTheBoxAndOntoTheButtons)
{
    OpenPosition("SHFE", "rb2505", '0', 2, 3121);
    // The message carries a bare pointer to the text. SendMessage returns only after the panel has
    // handled it, so a local string lives long enough.
    const std::string price = "3125";
    ::SendMessage(panel->GetSafeHwnd(), WM_PANEL_SET_PRICE, 2405, reinterpret_cast<LPARAM>(price.c_str()));
    EXPECT_EQ(panel->m_editPrice.GetText(), "3125");
    EXPECT_EQ(panel->m_btnClose.GetMoneyText(), "3125");

    // One message has a good text under another number, the other has the right number with a null
    // text; neither may touch the 3125 already in the box.
    const std::string other = "3000";
    ::SendMessage(panel->GetSafeHwnd(), WM_PANEL_SET_PRICE, 2404, reinterpret_cast<LPARAM>(other.c_str()));
    ::SendMessage(panel->GetSafeHwnd(), WM_PANEL_SET_PRICE, 2405, 0);
    Settle();
    EXPECT_EQ(panel->m_editPrice.GetText(), "3125");
}

TEST_F(TradeThreeHandlers, ThePriceBoxNotificationsRefreshPricesListAndOpenableQuantities)
{
    engine->maskAnswer = 6; // FAK, FOK
    panel->m_cmbTimeCondition.SetCurSel(1);
    // No box is named, so the list must stay as it is: the selection keeps index 1, where a refill
    // would put it back to 0.
    Post(WM_PANEL_REFRESH_TIF_PRICE, 0);
    EXPECT_EQ(panel->m_cmbTimeCondition.GetCurSel(), 1);
    Post(WM_PANEL_REFRESH_TIF_PRICE, reinterpret_cast<WPARAM>(panel->m_editPrice.GetSafeHwnd()));
    EXPECT_EQ(panel->m_cmbTimeCondition.GetLBText(0), "FAK");
    EXPECT_EQ(panel->m_cmbTimeCondition.GetCurSel(), 0);

    // 40210 asks for the openable quantities again; the panel has no offset to wait for.
    panel->m_iMaxOpenSell = -1;
    // Both the stored quantity and the one on the button are spoiled, so the checks pass only if
    // the quantity is worked out again and also shown.
    panel->m_btnSell.SetMaxAmount(-1, "≤");
    Post(WM_PANEL_REFRESH_TIF_PRICE_MAXOPEN, 0);
    EXPECT_GT(panel->m_iMaxOpenSell, 0);
    EXPECT_EQ(panel->m_btnSell.GetMaxAmount(), panel->m_iMaxOpenSell);
    EXPECT_EQ(panel->m_btnSell.GetMoneyText(), "3119");
}

TEST_F(TradeThreeHandlers, TheHedgeFlagAndTheCloudConditionOrder)
{
    Post(WM_PANEL_SET_HEDGE, '3');
    EXPECT_EQ(panel->m_cHedgeFlag, '3');
    // A character that is no hedge flag is dropped and the earlier '3' stays, which is why the
    // order below carries "3" in field 119.
    Post(WM_PANEL_SET_HEDGE, 'x');
    EXPECT_EQ(panel->m_cHedgeFlag, '3');

    // The condition-order editor gets the open buy the buy button would send.
    OpenPosition("SHFE", "rb2505", '0', 2, 3121);
    // Two are held and four are typed, so the 4 in field 130 is the typed quantity and not the
    // holding.
    TypeQuantity("4");
    ClickControl(2509);
    const std::vector<Json::Value> opened = host->Trading()->EngineService().OpenedConditionEditors();
    ASSERT_EQ(opened.size(), 1u);
    const Json::Value& order = opened[0]["Order"];
    EXPECT_EQ(order["112"].asString(), "0");
    EXPECT_EQ(order["117"].asString(), "0");
    EXPECT_EQ(order["119"].asString(), "3");
    EXPECT_EQ(order["130"].asString(), "4");
    EXPECT_EQ(order["129"].asString(), "3121");
    EXPECT_TRUE(Orders().empty());
}

TEST_F(TradeThreeHandlers, LockRequestForQuoteAndNoDrawLinePanel)
{
    ClickControl(2003);
    EXPECT_TRUE(panel->m_bLocked);
    // The button and the message write the same flag; WPARAM 0 releases the lock the click has
    // set.
    Post(WM_PANEL_SET_LOCK, 0);
    EXPECT_FALSE(panel->m_bLocked);

    ClickControl(1805);
    ASSERT_EQ(engine->quoteRequests.size(), 1u);
    EXPECT_EQ(engine->quoteRequests[0]["63"].asString(), "rb2505");

    // The draw-line button stays hidden, so a person's click there runs nothing.
    EXPECT_FALSE(Visible(2508));
    ClickControl(2508);
    for (const std::string& line : host->Log().Lines())
        EXPECT_EQ(line.find("CDlgTradeThree::OnBnClickedButtonDrawLineOrder"), std::string::npos) << line;
}

TEST_F(TradeThreeHandlers, TabAndEnterMoveTheFocusRoundPickerQuantityAndPrice)
{
    const HWND picker = panel->m_cmbContract.GetEditWnd();
    // Three presses close the ring, picker to quantity to price and back, so each key starts and
    // ends at the picker.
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

TEST_F(TradeThreeHandlers, ShowingThePanelResetsItAndFocusesThePicker)
{
    // With both sides held the close caption is neutral unless a row is picked, so 平多仓 before
    // hiding and 平 仓 after showing prove that the row was dropped.
    OpenPosition("SHFE", "rb2505", '0', 3, 3121);
    OpenPosition("SHFE", "rb2505", '1', 2, 3119);
    DoubleClickPositionRow("SHFE", "rb2505", "0", "2", "3");
    ASSERT_EQ(panel->m_btnClose.GetImageText(), "平多仓");
    panel->ShowWindow(SW_HIDE);
    Settle();
    panel->ShowWindow(SW_SHOW);
    Settle();
    EXPECT_TRUE(panel->m_jsSelPosition.isNull());
    EXPECT_EQ(panel->m_btnClose.GetImageText(), "平 仓");
    EXPECT_EQ(panel->m_editPrice.GetText(), "对手价");
    const HWND focus = ::GetFocus();
    EXPECT_TRUE(focus == panel->m_cmbContract.GetSafeHwnd() || ::GetParent(focus) == panel->m_cmbContract.GetSafeHwnd());
}

TEST_F(TradeThreeHandlers, AMissingHostServiceSkipsTheStepInEveryHandler)
{
    OpenPosition("SHFE", "rb2505", '0', 3, 3121);
    // No order is confirmed, so the long position of 3 is still there in every round.
    confirmAnswer = IDCANCEL;
    // No result is compared here; each handler has to run to its end with the service gone.
    ForEachMissingService([&] {
        for (int control : {1805, 2509, 1804, 1803, 2003, 2003, 3006, 1901})
            ClickControl(control);
        ClickControl(2508);
        TypeQuantity("50%");
        ClickControl(3006);
        // On a Shanghai contract this mode asks for a protective price, so the sell that follows
        // is tried without one having been typed.
        TypePrice("市价");
        ClickControl(1807);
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
