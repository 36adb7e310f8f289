// The tab host's hosted panels: none before the first tab is shown, each made once with the tab
// host as parent and kept while hidden, placed under the strip, given the host's hedge choice,
// clicked prices and every contract change.
#include "TradeComboFixture.h"

#include <ZarnPanels/DlgFastTrade.h>
#include <ZarnPanels/PanelWindowMessages.h>

namespace PanelTesting {
namespace {

using ComboTabs = ComboPanelFixture;

// The strip has its two tabs from the start, but CurrentPanel stays null until WM_COMBO_INIT_TAB
// makes the panel of tab 0. The panel's parent is the host itself, not the strip.
TEST_F(ComboTabs, TheFirstTabShowsTheThreeKeyPanelUnderTheStrip)
{
    EXPECT_EQ(combo->CurrentPanel(), nullptr);
    EXPECT_EQ(combo->m_tab.Count(), 2);
    EXPECT_EQ(combo->m_tab.GetItemText(0), "三键下单");
    EXPECT_EQ(combo->m_tab.GetItemText(1), "闪电下单");

    Command(WM_COMBO_INIT_TAB);
    auto* three = dynamic_cast<CDlgTradeThree*>(combo->CurrentPanel());
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(::GetParent(three->GetSafeHwnd()), combo->GetSafeHwnd());
    EXPECT_TRUE(three->IsWindowVisible());
    EXPECT_EQ(three->GetAccountID(), account);
    EXPECT_EQ(combo->SelectedPanelName(), "TradeThree");
    EXPECT_EQ(combo->m_tab.TabIndex(), 0);

    // The panel fills the host below a band of 27 pixels, the strip's height.
    CRect client;
    combo->GetClientRect(&client);
    EXPECT_EQ(RectInCombo(three->GetSafeHwnd()), CRect(0, 27, client.right, client.bottom));
    EXPECT_EQ(RectInCombo(combo->m_tab.GetSafeHwnd()).bottom, 27);
    EXPECT_EQ(combo->PanelRect(), CRect(0, 27, client.right, client.bottom));
}

TEST_F(ComboTabs, SwitchingHidesTheOldPanelAndMakesEachPanelOnlyOnce)
{
    Command(WM_COMBO_INIT_TAB);
    CZrDlgOrderPanelBase* three = combo->CurrentPanel();
    ClickTab(1);
    auto* speed = dynamic_cast<CDlgTradeSpeed*>(combo->CurrentPanel());
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(combo->SelectedPanelName(), "TradeSpeed");
    EXPECT_TRUE(speed->IsWindowVisible());
    EXPECT_FALSE(three->IsWindowVisible());
    EXPECT_NE(three->GetSafeHwnd(), nullptr); // hidden, not destroyed
    EXPECT_EQ(RectInCombo(speed->GetSafeHwnd()), combo->PanelRect());

    // Going back to tab 0 must give the same address as before: a panel made anew would lose what
    // the user had entered. Panel finds the hosted panels by id, 2902 for the speed panel and 2903
    // for the three-key one, shown or hidden.
    ClickTab(0);
    EXPECT_EQ(combo->CurrentPanel(), three);
    EXPECT_EQ(combo->Panel(2902), speed);
    EXPECT_FALSE(speed->IsWindowVisible());
    EXPECT_EQ(combo->SelectedPanelName(), "TradeThree");

    // The tab of the panel on show changes nothing, not even the panel's hedge flag.
    three->m_cHedgeFlag = '2';
    // The '2' is planted as a marker. Showing a panel hands it the host's hedge flag, so a click
    // that ran the whole switch again would overwrite it.
    ClickTab(0);
    EXPECT_EQ(combo->CurrentPanel(), three);
    EXPECT_EQ(three->m_cHedgeFlag, '2');
}

TEST_F(ComboTabs, EveryPanelShownTakesTheHedgeChosenInTheMenu)
{
    Command(WM_COMBO_INIT_TAB);
    ::PostMessage(combo->GetSafeHwnd(), WM_COMBO_MENU_COMMAND, 106, 0);
    // The menu command is posted, so its effect can be checked only after Settle. Command 106
    // chooses '3' and 105 chooses '1'.
    Settle();
    EXPECT_EQ(combo->m_cHedgeFlag, '3');
    EXPECT_EQ(combo->CurrentPanel()->m_cHedgeFlag, '3');
    ClickTab(1);
    EXPECT_EQ(combo->CurrentPanel()->m_cHedgeFlag, '3');
    ::PostMessage(combo->GetSafeHwnd(), WM_COMBO_MENU_COMMAND, 105, 0);
    Settle();
    EXPECT_EQ(combo->CurrentPanel()->m_cHedgeFlag, '1');
    EXPECT_EQ(combo->Panel(2903)->m_cHedgeFlag, '3'); // hidden: told when next shown
    ClickTab(0);
    EXPECT_EQ(combo->Panel(2903)->m_cHedgeFlag, '1');
}

TEST_F(ComboTabs, TheClassicalModeOffersFiveTabsAndTheFastMouseTabOnlyRunsItsInstruct)
{
    Store(Json::Value(Json::objectValue));
    Json::Value data(Json::objectValue);
    data["WorkMode"] = "Classical";
    Store(data);
    // On this message the host reads WorkMode again, and the strip goes from two tabs to five.
    Command(WM_PANEL_SETTINGS_CHANGED);
    ASSERT_EQ(combo->m_tab.Count(), 5);
    const char* texts[] = {"三键下单", "闪电下单", "快感下单", "传统下单", "快鼠下单"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(combo->m_tab.GetItemText(i), texts[i]);

    ClickTab(3);
    auto* normal = dynamic_cast<CDlgTradeNormal*>(combo->CurrentPanel());
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(combo->SelectedPanelName(), "TradeNormal");

    // Checked before and after the call, so the instruct cannot come from the earlier tab changes.
    // Index 4 puts no panel in the host: the traditional one stays current and visible, and
    // SelectedPanelName keeps naming it.
    EXPECT_FALSE(Ran("ShowFastMousePanel"));
    combo->ShowPanel(4);
    Settle();
    EXPECT_TRUE(Ran("ShowFastMousePanel"));
    EXPECT_EQ(combo->CurrentPanel(), normal);
    EXPECT_TRUE(normal->IsWindowVisible());
    EXPECT_EQ(combo->SelectedPanelName(), "TradeNormal");
}

TEST_F(ComboTabs, TheFastTabHostsTheFastOrderPanelInThePlaceOfTheOneBefore)
{
    Json::Value data(Json::objectValue);
    data["WorkMode"] = "Classical";
    Store(data);
    Command(WM_PANEL_SETTINGS_CHANGED);
    // No WM_COMBO_INIT_TAB is sent in this test: the settings message alone also brings up a first
    // panel.
    CZrDlgOrderPanelBase* three = combo->CurrentPanel();
    ASSERT_NE(three, nullptr);
    ClickTab(2);
    auto* fast = dynamic_cast<CDlgFastTrade*>(combo->CurrentPanel());
    ASSERT_NE(fast, nullptr);
    EXPECT_TRUE(fast->IsWindowVisible());
    EXPECT_FALSE(three->IsWindowVisible());
    EXPECT_EQ(combo->SelectedPanelName(), "FastTrade");
    ClickTab(0);
    EXPECT_EQ(combo->CurrentPanel(), three);
    EXPECT_FALSE(fast->IsWindowVisible());
}

TEST_F(ComboTabs, AContractChangeReachesEveryHostedPanelAndAClickedPriceTheCurrentOne)
{
    PushQuote("SHFE", "rb2505", 3119, 3121, 3120);
    Command(WM_COMBO_INIT_TAB);
    ClickTab(1);
    // Both panels must exist by now, 2903 from the init message and 2902 from the click, since the
    // loop below looks both up by id.
    GiveContract("rb2505");
    for (int id : {2902, 2903}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(combo->Panel(id)->m_jsContract["ContractCode"].asString(), "rb2505");
    }
    EXPECT_EQ(combo->m_jsContract["ContractCode"].asString(), "rb2505");

    const std::string price = "3125";
    // The price travels as a bare char pointer in LPARAM; SendMessage returns only after the host
    // has handled it, so the string is alive throughout. 3125 differs from the quoted 3119, 3121
    // and 3120, so a box showing it got it from this message.
    EXPECT_EQ(::SendMessage(combo->GetSafeHwnd(), WM_PANEL_SET_PRICE, 2405, reinterpret_cast<LPARAM>(price.c_str())), 0);
    auto* speed = dynamic_cast<CDlgTradeSpeed*>(combo->CurrentPanel());
    ASSERT_NE(speed, nullptr);
    char text[64] = {};
    ::GetWindowText(speed->m_editPrice.GetEditWnd(), text, sizeof text);
    EXPECT_STREQ(text, "3125");
    ::GetWindowText(dynamic_cast<CDlgTradeThree*>(combo->Panel(2903))->m_editPrice.GetEditWnd(), text, sizeof text);
    EXPECT_STRNE(text, "3125");
}

TEST_F(ComboTabs, TheLockMessageOfAPanelOnlyRecordsTheFlag)
{
    struct Case {
        WPARAM flag;
        LRESULT answer;
        bool locked;
    };
    // The cases run on one host and build on each other. The answer tells whether the state
    // changed: 1 locks an unlocked host and gives 1, 5 counts as locked too and gives 0, the first
    // 0 unlocks and gives 1, the second finds nothing to do and gives 0.
    for (const Case c : {Case{1, 1, true}, Case{5, 0, true}, Case{0, 1, false}, Case{0, 0, false}}) {
        SCOPED_TRACE(c.flag);
        EXPECT_EQ(::SendMessage(combo->GetSafeHwnd(), WM_PANEL_LOCK_CHANGED, c.flag, 0), c.answer);
        EXPECT_EQ(combo->m_bLocked, c.locked);
    }
    // A panel's lock button reaches the host.
    Command(WM_COMBO_INIT_TAB);
    const HWND lock = ::GetDlgItem(combo->CurrentPanel()->GetSafeHwnd(), 2003);
    clock->Advance(600);
    Zarn::Platform::Testing::Click(lock, Middle(lock));
    Settle();
    EXPECT_TRUE(combo->CurrentPanel()->m_bLocked);
    EXPECT_TRUE(combo->m_bLocked);
}

} // namespace
} // namespace PanelTesting
