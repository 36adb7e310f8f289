// The tab host's settings in its content window's data, the options menu's commands, the frame
// notices that show or hide the pop-out button, and the pop-out button itself.
#include "TradeComboFixture.h"

#include <ZarnFrame/MsgHandler.h>
#include <ZarnFrame/PlatformMsgSend.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnPanels/PanelWindowMessages.h>

using Zarn::Utility::Handle;

namespace PanelTesting {
namespace {

using ComboSettings = ComboPanelFixture;

constexpr UINT kSaveSettings = 40003;

// A null argument leaves its key out, so a case can tell a missing setting from a stored one. The
// result also serves as the expected value of a whole-object comparison after saving.
Json::Value Settings(const char* mode, const char* selected)
{
    Json::Value data(Json::objectValue);
    if (mode != nullptr)
        data["WorkMode"] = mode;
    if (selected != nullptr)
        data["SelectedTradePanel"] = selected;
    return data;
}

TEST_F(ComboSettings, TheFirstSettingsChangeShowsTheStoredPanelOfTheMode)
{
    struct Case {
        const char* mode;
        const char* selected;
        bool classical;
        int tab;
        const char* shown;
    };
    // The mode is matched with its case: "professional" gives the five-tab classical layout, while
    // "Professional" and a missing mode give the two-tab one. A name without a tab in the layout
    // falls back to tab 0, as "TradeNormal" does in professional mode, though it is tab 3 in the
    // classical one.
    const Case cases[] = {
        {nullptr, nullptr, false, 0, "TradeThree"},
        {"Professional", "TradeSpeed", false, 1, "TradeSpeed"},
        // Professional mode offers no traditional tab.
        {"Professional", "TradeNormal", false, 0, "TradeThree"},
        {"professional", "TradeNormal", true, 3, "TradeNormal"},
        {"Classical", "TradeSpeed", true, 1, "TradeSpeed"},
        {"Classical", "Nonsense", true, 0, "TradeThree"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode ? c.mode : "-") + "/" + (c.selected ? c.selected : "-"));
        // Each case needs a tab host that has seen no settings yet, and SetUp has already made
        // one. Dropping it also unregisters its data unit; MakePanel registers a new empty one, so
        // Store must come after both.
        DropPanel();
        ASSERT_TRUE(MakePanel());
        Store(Settings(c.mode, c.selected));
        Command(WM_PANEL_SETTINGS_CHANGED);
        EXPECT_EQ(combo->m_bClassicalLayout, c.classical);
        EXPECT_EQ(combo->m_tab.Count(), c.classical ? 5 : 2);
        EXPECT_EQ(combo->m_tab.TabIndex(), c.tab);
        ASSERT_NE(combo->CurrentPanel(), nullptr);
        EXPECT_EQ(combo->SelectedPanelName(), c.shown);
    }
}

TEST_F(ComboSettings, AReloadAloneSelectsTheTabWithoutShowingAPanelAndSaveWritesBoth)
{
    Store(Settings("Classical", "TradeSpeed"));
    Command(WM_PANEL_RELOAD_SETTINGS);
    EXPECT_EQ(combo->CurrentPanel(), nullptr);
    EXPECT_EQ(combo->m_tab.TabIndex(), 1);
    EXPECT_TRUE(combo->m_bClassicalLayout);

    // The reload selected a tab but made no panel; this click puts the traditional panel on show,
    // which the second half of the test starts from.
    ClickTab(3);
    ::SendMessage(combo->GetSafeHwnd(), kSaveSettings, 0, 0);
    // SendMessage returns once the handler has run, so the data can be read without Settle.
    // Comparing the whole object also shows that saving adds no other keys.
    EXPECT_EQ(Stored(), Settings("Classical", "TradeNormal"));

    // Back to professional with the traditional panel on show, the name stored being its own:
    // tab 0 is selected and its panel replaces the one the mode does not offer.
    CZrDlgOrderPanelBase* normal = combo->CurrentPanel();
    Store(Settings("Professional", "TradeNormal"));
    Command(WM_PANEL_SETTINGS_CHANGED);
    EXPECT_EQ(combo->m_tab.TabIndex(), 0);
    EXPECT_EQ(combo->m_tab.Count(), 2);
    EXPECT_NE(dynamic_cast<CDlgTradeThree*>(combo->CurrentPanel()), nullptr);
    // The pointer was taken before the switch and is used after it, so this relies on the tab host
    // hiding a replaced panel and keeping the object alive.
    EXPECT_FALSE(normal->IsWindowVisible());
    EXPECT_EQ(combo->SelectedPanelName(), "TradeThree");
    ::SendMessage(combo->GetSafeHwnd(), kSaveSettings, 0, 0);
    EXPECT_EQ(Stored()["WorkMode"], "Professional");
}

TEST_F(ComboSettings, WithoutTheWindowsDataTheCommandsDoNothing)
{
    // Only the tab host loses its data; the fixture keeps its own handle in `unit`, so Stored
    // still works at the end and must find the empty object MakePanel put there.
    combo->m_hWndSettings = nullptr;
    for (UINT message : {WM_PANEL_SETTINGS_CHANGED, WM_PANEL_RELOAD_SETTINGS, kSaveSettings}) {
        SCOPED_TRACE(message);
        EXPECT_EQ(::SendMessage(combo->GetSafeHwnd(), message, 0, 0), 1);
    }
    Settle();
    EXPECT_EQ(combo->CurrentPanel(), nullptr);
    EXPECT_EQ(Stored(), Json::Value(Json::objectValue));
}

// Counts the notices of one id and lets others pass, so a test can tell one notice per toggle from
// none or several.
class Listener : public Zarn::Kernel::MsgHandler {
public:
    void OnZarnNotify(std::uint32_t id, const Json::Value&, const Json::Value&) override
    {
        if (id == MSG_NO_CONFIRM_CHANGED)
            ++heard;
    }
    int heard = 0;
};

TEST_F(ComboSettings, TheNoConfirmationItemTogglesTheFlagAndTheStoredSettingAndSaysSo)
{
    Handle<Listener> listener = new Listener();
    listener->SubscribeNormal(MSG_NO_CONFIRM_CHANGED);
    const bool first = combo->m_bNoConfirm;
    // Two rounds bring the flag back to where it began. With a first value of false, round 1
    // expects true and round 2 false, in the member and in the stored section alike, and the count
    // of notices equals the round.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ::PostMessage(combo->GetSafeHwnd(), WM_COMBO_MENU_COMMAND, 103, 0);
        Settle();
        const bool now = round == 1 ? !first : first;
        EXPECT_EQ(combo->m_bNoConfirm, now);
        Json::Value section;
        GetZRXConfigSvc()->GetSection("期货下单设置", section, 1);
        EXPECT_EQ(section["下单无需确认"], Json::Value(now));
        EXPECT_EQ(listener->heard, round);
    }
    // The checks in the loop are EXPECTs, so this line is reached even when a round fails; an
    // ASSERT there would return early and leave the listener subscribed.
    listener->UnsubscribeAll();
}

TEST_F(ComboSettings, TheFollowAndAutoStopItemsOpenTheSettingsOnTheirPages)
{
    ::PostMessage(combo->GetSafeHwnd(), WM_COMBO_MENU_COMMAND, 101, 0);
    ::PostMessage(combo->GetSafeHwnd(), WM_COMBO_MENU_COMMAND, 104, 0);
    Settle();
    EXPECT_TRUE(Ran("OpenParaConfig"));
    // Neither item touches the hedge flag, which another menu item, 106, turns to '3'.
    EXPECT_EQ(combo->m_cHedgeFlag, '1');
}

TEST_F(ComboSettings, FrameNoticesOfItsOwnTypeShowOrHideThePopOutButton)
{
    Handle<Zarn::Interface::MsgCenterI> centre = GetNormalMsgCenter();
    ASSERT_NE(centre, nullptr);
    const HWND popOut = ::GetDlgItem(combo->GetSafeHwnd(), 1503);
    // Measured while the pop-out button still takes its place, as the baseline: once the button is
    // gone the strip must reach further right than this.
    const int stripWithButton = RectInCombo(combo->m_tab.GetSafeHwnd()).right;
    struct Case {
        const char* cw;
        const char* opt;
        bool popped;
    };
    // The order matters, as one tab host goes through all the cases. The third notice names
    // another window type and must change nothing, so it expects the popped state left by the
    // second; only the fourth, with the same Opt but the host's own type, ends it.
    const Case cases[] = {
        {"CWDlgTradeCombEx", "PopupFrameCW", true},
        {"CWDlgTradeCombEx", "ShowFrameCW", true},
        {"CWDlgTradeSpeedPanel", "PushInFrameCW", true},
        {"CWDlgTradeCombEx", "PushInFrameCW", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cw) + " " + c.opt);
        Json::Value body(Json::objectValue);
        body["CW"] = c.cw;
        body["State"] = "";
        body["Opt"] = c.opt;
        centre->Broadcast(MSG_FRAME_STATE, body, 0);
        Settle();
        EXPECT_EQ(combo->IsPopped(), c.popped);
        EXPECT_EQ(::IsWindowVisible(popOut) != FALSE, !c.popped);
        // Not laid out while popped: the strip reaches the help button or the right edge.
        EXPECT_EQ(RectInCombo(combo->m_tab.GetSafeHwnd()).right > stripWithButton, c.popped);
    }
}

TEST_F(ComboSettings, ThePopOutButtonHidesItselfOncePressed)
{
    // No frame notice is broadcast here, so the popped state comes from the press itself.
    ClickControl(1503);
    EXPECT_TRUE(combo->IsPopped());
    EXPECT_FALSE(Visible(1503));
}

} // namespace
} // namespace PanelTesting

namespace PanelTesting {
namespace {

TEST_F(ComboSettings, TheHelpButtonStandsOnlyWithALinkAndOpensIt)
{
    Json::Value links(Json::objectValue);
    links["下单板使用说明链接"] = "";
    ASSERT_TRUE(GetZRXConfigSvc()->SetSection("链接", links));
    Command(WM_PANEL_SETTINGS_CHANGED);
    EXPECT_FALSE(Visible(3609));
    links["下单板使用说明链接"] = "https://help.example/panels";
    ASSERT_TRUE(GetZRXConfigSvc()->SetSection("链接", links));
    Command(WM_PANEL_SETTINGS_CHANGED);
    ASSERT_TRUE(Visible(3609));
    combo->ReLayout();
    Settle();
    // Right to left: help button, pop-out button, then the strip.
    CRect client;
    combo->GetClientRect(&client);
    const CRect help = RectInCombo(Control(3609));
    const CRect popOut = RectInCombo(Control(1503));
    // The edges must meet exactly, with no gap: client edge to help button, help button to pop-out
    // button, pop-out button to strip.
    EXPECT_EQ(help.right, client.right);
    EXPECT_EQ(popOut.right, help.left);
    EXPECT_EQ(RectInCombo(combo->m_tab.GetSafeHwnd()).right, popOut.left);

    std::vector<std::vector<std::string>> launched;
    Zarn::Platform::Testing::SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    ClickControl(3609);
    // The launcher holds a reference to the local `launched`, so it is removed before the ASSERT
    // below, which could leave the test early.
    Zarn::Platform::Testing::SetLauncher({});
    ASSERT_EQ(launched.size(), 1u);
    // Only the last argument is compared, so the check does not depend on which program opens the
    // link.
    EXPECT_EQ(launched[0].back(), "https://help.example/panels");
}

TEST_F(ComboSettings, APressInAPanelMakesTheTabHostTheActivePanelAndFocusesThePanel)
{
    Command(WM_COMBO_INIT_TAB);
    // SetUp has already made the tab host the active panel, since Panel() returns it in this
    // fixture. Without clearing that, the last check would pass with no press at all.
    engine->SetActivePanelWindow(nullptr);
    auto* three = dynamic_cast<CDlgTradeThree*>(combo->CurrentPanel());
    ASSERT_NE(three, nullptr);
    clock->Advance(600);
    Zarn::Platform::Testing::Click(three->GetSafeHwnd(), {2, 2});
    Settle();
    EXPECT_TRUE(engine->IsActivePanelWindow(combo->GetSafeHwnd()));
}

} // namespace
} // namespace PanelTesting

namespace PanelTesting {
namespace {

TEST_F(ComboSettings, TheOptionsMenuHoldsItsSixItemsOnEveryPressAndAPickIsCarriedOut)
{
    Command(WM_COMBO_INIT_TAB);
    std::vector<HWND> owners;
    // Menus are answered with the item 106 and any other modal with IDOK. Only menus add to
    // `owners`, so its length is the number of menus opened.
    Zarn::Platform::Testing::ModalAnswerer picking([&](const Zarn::Platform::Testing::ModalInfo& info) -> std::optional<INT_PTR> {
        if (info.kind != Zarn::Platform::Testing::ModalKind::Menu)
            return IDOK;
        owners.push_back(info.owner);
        return 106; // 保值
    });
    // The tab host never shows its options button; a host that does places it, and then a
    // person's press opens the menu.
    const HWND options = Control(2507);
    ASSERT_FALSE(::IsWindowVisible(options));
    ::SetWindowPos(options, HWND_TOP, 4, 4, 40, 18, SWP_SHOWWINDOW);
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        clock->Advance(600); // two presses apart, not a double-click
        Zarn::Platform::Testing::Click(options, Middle(options));
        Settle();
        // The count is read after each press: a menu filled again without being emptied would hold
        // 12 items after the second.
        EXPECT_EQ(combo->OptionsMenu().Count(), 6);
    }
    EXPECT_EQ(owners, (std::vector<HWND>{combo->GetSafeHwnd(), combo->GetSafeHwnd()}));
    EXPECT_EQ(combo->m_cHedgeFlag, '3');
    // The pick has to reach the hosted panel as well as the tab host, since each keeps a hedge
    // flag of its own.
    EXPECT_EQ(combo->CurrentPanel()->m_cHedgeFlag, '3');
}

} // namespace
} // namespace PanelTesting
