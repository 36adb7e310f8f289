// The fast panel and its host: a price pushed from the quote window, the price box's
// notifications, the hedge list, the messages it leaves to its base, the settings, and every
// handler with a host service missing.
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnPanels/PanelWindowMessages.h>

#include "FastPanelTesting.h"

namespace PanelTesting {
namespace {

class FastTradeMessages : public PlatformLogged<FastPanelTest> {};

TEST_F(FastTradeMessages, APushedPriceShowsThePriceOrTheDefaultTypeAndSwitchesTheContract)
{
    Json::Value push(Json::objectValue);
    push["ActiveStock"] = KeyText("rb2505");
    push["OrderPrice"] = 3125;
    panel->SyncPrice(push);
    Settle();
    EXPECT_EQ(panel->m_editPrice.GetText(), "3125");
    EXPECT_EQ(Money(1901), "3125");
    EXPECT_EQ(Money(1807), "3125");

    // A price of zero counts as no price: the box falls back to the type 对手价, so the buy button
    // shows the ask, 3121, instead of 0.
    push["OrderPrice"] = 0;
    panel->SyncPrice(push);
    Settle();
    EXPECT_EQ(panel->m_editPrice.GetText(), "对手价");
    EXPECT_EQ(Money(1901), "3121");

    // The quote goes in before the switch, so the new contract has prices to show. OrderPrice is
    // still 0 from the step before, so 对手价 holds and the sell button shows the bid, 2904.
    PushQuote("DCE", "m2505", 2904, 2906, 2905);
    push["ActiveStock"] = KeyText("m2505");
    panel->SyncPrice(push);
    Settle();
    EXPECT_EQ(panel->m_jsContract["63"].asString(), "m2505");
    EXPECT_EQ(Money(1807), "2904");
    // rfind from position 0 can match only at the very start, so this checks the prefix and leaves
    // the amount after it open.
    EXPECT_EQ(panel->m_stcMargin.GetPartText(0).rfind("每手保证金约：", 0), 0u);
}

TEST_F(FastTradeMessages, ThePriceBoxNotificationsRefreshPricesListAndOpenableLabels)
{
    engine->maskAnswer = 6; // FAK, FOK
    panel->m_cmbTimeCondition.SetCurSel(1);
    // With no window handle in wParam the time condition list keeps its selection; with the price
    // box's own handle the list is refilled from the engine's answer, and FAK comes first.
    Post(WM_PANEL_REFRESH_TIF_PRICE, 0);
    EXPECT_EQ(panel->m_cmbTimeCondition.GetCurSel(), 1);
    Post(WM_PANEL_REFRESH_TIF_PRICE, reinterpret_cast<WPARAM>(panel->m_editPrice.GetSafeHwnd()));
    EXPECT_EQ(panel->m_cmbTimeCondition.GetLBText(0), "FAK");

    // Minus one marks the openable quantity as not known, so a positive value afterwards can only
    // come from the message having it worked out again.
    panel->m_iMaxOpenBuy = -1;
    Post(WM_PANEL_REFRESH_TIF_PRICE_MAXOPEN, 0);
    EXPECT_GT(panel->m_iMaxOpenBuy, 0);
    EXPECT_EQ(Label(panel->m_stcOpenBuy), "买开≤" + std::to_string(panel->m_iMaxOpenBuy));
    EXPECT_EQ(Money(1901), "3121");
}

TEST_F(FastTradeMessages, TheHedgeChoiceGoesIntoTheOrdersAndOtherPanelsMessagesDoNot)
{
    // The second entry of the hedge list carries '3' as its item data, and that becomes the flag.
    PickItem(1704, 1);
    EXPECT_EQ(panel->m_cHedgeFlag, '3');
    // The hedge, lock and price messages of the other order panels are not this panel's.
    Post(WM_PANEL_SET_HEDGE, '2');
    Post(WM_PANEL_SET_LOCK, 1);
    // The message carries only a pointer to the text, so the string has to live until SendMessage
    // returns.
    const std::string price = "3125";
    ::SendMessage(panel->GetSafeHwnd(), WM_PANEL_SET_PRICE, 2405, reinterpret_cast<LPARAM>(price.c_str()));
    Settle();
    EXPECT_EQ(panel->m_cHedgeFlag, '3');
    EXPECT_FALSE(panel->m_bLocked);
    EXPECT_EQ(panel->m_editPrice.GetText(), "对手价");

    // A refused confirmation still leaves the order on record but does not reset the form, so the
    // chosen flag survives until the reset button below.
    confirmAnswer = IDCANCEL;
    ClickControl(1807);
    ASSERT_EQ(Orders().size(), 1u);
    EXPECT_EQ(Orders()[0]["119"].asString(), "3");

    // A reset goes back to the default hedge flag.
    ClickControl(1804);
    EXPECT_EQ(panel->m_cHedgeFlag, '1');
}

TEST_F(FastTradeMessages, ThePanelSubscribesThePlatformMessagesOfTheFastPads)
{
    auto handler = panel->GetMsgHandler();
    ASSERT_TRUE(handler);
    EXPECT_TRUE(handler->IsSubscribedNormal(10000434));
    EXPECT_TRUE(handler->IsSubscribedNormal(10000435));
}

TEST_F(FastTradeMessages, AMissingHostServiceSkipsTheStepInEveryHandler)
{
    // The long position gives the close, reverse and close-all buttons something to act on.
    OpenPosition("SHFE", "rb2505", '0', 2, 3121);
    const Zarn::STKPTR rb = Record("rb2505");
    Json::Value rowClick(Json::objectValue);
    rowClick["ListDblClicked"] = true;
    rowClick["RowData"] = PositionRow("0", "2", "2");
    ForEachMissingService({"ZRXEngine", "ZRXContract", "ZRXConfig", "AdvanceDataSvc", "InstructSvc", "ThemeSvc"}, [&] {
        // The lock button 2003 is clicked twice, so that the second click undoes the first.
        for (int control : {1805, 2509, 1804, 1803, 2003, 2003, 3003, 3007, 3008, 4020, 4019, 3006})
            ClickControl(control);
        DoubleClickControl(1809);
        DoubleClickControl(1808);
        TypeQuantity("50%");
        ClickControl(1901);
        TypePrice("市价");
        ClickControl(1807);
        TypeContract("m2505");
        TypeContract("rb2505");
        panel->ChangeStock(rb, rowClick);
        Settle();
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
