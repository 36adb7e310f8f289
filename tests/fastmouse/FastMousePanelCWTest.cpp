// The fast-mouse content window: the panel it makes as a pop-up of the host main window, the
// host's window calls passed on, contract changes and closing.
#include "FastMousePanelFixture.h"

#include <json/reader.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

// Passes a host's calls to one content window and reads the outcome from the panel behind it, from
// Win32 and from the host's transcript. The fixture supplies `window` and `panel` already open
// with a contract, so that panel accounts for the instance count of 1 expected below. FrameStates
// turns the transcript into short texts for the tests of showing and hiding.
class FastMousePanelCWTest : public FastMouseTesting::FastMousePanelFixture {
protected:
    // The frame-state messages since the last call, as "CW Opt" texts.
    std::vector<std::string> FrameStates()
    {
        // Reading starts at m_seen, so a call gives just what came after the call before it. A
        // test can therefore call it once and drop the result to forget the messages of its own
        // setup.
        std::vector<std::string> states;
        const auto events = host->GetTranscript().Events();
        for (std::size_t i = m_seen; i < events.size(); ++i) {
            const Json::Value& event = events[i];
            if (event.get("kind", "").asString() == "centre" && event["id"].asInt64() == 10000011)
                states.push_back(event["data"]["CW"].asString() + " " + event["data"]["Opt"].asString());
        }
        m_seen = events.size();
        return states;
    }

    std::size_t m_seen = 0;
};

TEST_F(FastMousePanelCWTest, OpensTheLadderPanelAsAPopupOfTheMainWindow)
{
    const HWND mainWindow = GetUIFrameSvc()->GetMainWindow();
    ASSERT_NE(mainWindow, nullptr);
    const HWND hwnd = window->GetHwnd();
    EXPECT_EQ(hwnd, panel->GetSafeHwnd());
    EXPECT_EQ(::GetWindowLongPtr(hwnd, GWL_STYLE) & WS_POPUP, static_cast<LONG_PTR>(WS_POPUP));
    // A pop-up has an owner rather than a parent, so the link to the main window is read with
    // GW_OWNER; the ladder below is a child and is checked with GetParent.
    EXPECT_EQ(::GetWindow(hwnd, GW_OWNER), mainWindow);
    EXPECT_EQ(window->GetTypeName(), "FastMousePanelCW");
    EXPECT_EQ(WindowText(hwnd), "快鼠下单面板");
    EXPECT_TRUE(::IsWindowVisible(hwnd));

    // The ladder and the quantity box are there, and the ladder answers to the panel.
    ASSERT_NE(grid().GetSafeHwnd(), nullptr);
    EXPECT_EQ(::GetParent(grid().GetSafeHwnd()), hwnd);
    EXPECT_EQ(WindowText(grid().GetSafeHwnd()), "ZarnGrid");
    EXPECT_EQ(grid().m_callback, static_cast<IGridCallback*>(panel));
    EXPECT_NE(panel->m_editVolume.GetSafeHwnd(), nullptr);
    EXPECT_EQ(::GetDlgCtrlID(panel->m_editVolume.GetSafeHwnd()), 1203);

    // Every control of the template is bound to its member.
    EXPECT_EQ(panel->m_cmbContract.GetSafeHwnd(), Control(1609));
    EXPECT_EQ(panel->m_cmbTimeCondition.GetSafeHwnd(), Control(1705));
    EXPECT_EQ(panel->m_btnCancelAll.GetSafeHwnd(), Control(3432));
    // The eight m_stcInfo controls have consecutive ids, so index 0 is 3423 and index 7 is 3430;
    // the streamed i names the one that fails.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(panel->m_stcInfo[i].GetSafeHwnd(), Control(3423 + i)) << i;

    // The contract reached the panel and its ladder.
    EXPECT_TRUE(panel->m_bContractValid);
    EXPECT_EQ(grid().m_stock.ZRCode, panel->m_stkCur.ZRCode);
    EXPECT_FALSE(grid().m_rows.empty());
    ASSERT_NE(Row(3120), nullptr);
    EXPECT_EQ(Row(3120)->price, 3120 * panel->m_iPriceScale);
    EXPECT_EQ(Row(5000), nullptr); // above limit-up
}

TEST_F(FastMousePanelCWTest, TheHostsParentIsIgnored)
{
    const HWND before = window->GetParent();
    ASSERT_NE(before, nullptr);
    // A real window, so that the refusal cannot come from a bad handle.
    const HWND other = ::CreateWindowEx(0, WC_STATIC, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    window->SetParent(other);
    EXPECT_EQ(window->GetParent(), before);
    EXPECT_EQ(::GetWindow(panel->GetSafeHwnd(), GW_OWNER), before);
    ::DestroyWindow(other);
}

TEST_F(FastMousePanelCWTest, ShowAndHideMoveTheWindowAndReportTheFrameState)
{
    // Drops what opening the window reported, so the list compared below starts with the hide.
    FrameStates();
    window->Show(false);
    Settle();
    EXPECT_FALSE(::IsWindowVisible(panel->GetSafeHwnd()));
    EXPECT_FALSE(window->IsShown());
    window->Show(true);
    Settle();
    EXPECT_TRUE(::IsWindowVisible(panel->GetSafeHwnd()));
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(FrameStates(),
              (std::vector<std::string>{"FastMousePanelCW HideFrameCW", "FastMousePanelCW ShowFrameCW"}));

    window->Move(40, 50, 600, 480);
    RECT rect{};
    ::GetWindowRect(panel->GetSafeHwnd(), &rect);
    EXPECT_EQ(rect.left, 40);
    EXPECT_EQ(rect.top, 50);
    EXPECT_EQ(rect.right - rect.left, 600);
}

TEST_F(FastMousePanelCWTest, AnyOtherTypeNameGivesAWindowWithoutPanel)
{
    // The type name has to match exactly: a different case, a trailing space and another name each
    // give no panel. The calls that follow run against such a window to show that they return
    // without one.
    for (const char* type : {"fastmousepanelcw", "FastMousePanelCW ", "CWDlgTradePanel"}) {
        Handle<FastMousePanelCW> other(new FastMousePanelCW(type, ParamMap()));
        EXPECT_EQ(other->Panel(), nullptr) << type;
        EXPECT_EQ(other->GetHwnd(), nullptr) << type;
        EXPECT_EQ(other->GetParent(), nullptr) << type;
        EXPECT_EQ(other->GetTypeName(), "") << type;
        EXPECT_FALSE(other->ChangeStock(Record("rb2505"), 0, Json::Value(Json::objectValue)));
        MSG msg{};
        EXPECT_EQ(other->PreTranslateMessage(&msg), FALSE);
        other->Redraw();
        other->Move(0, 0, 10, 10);
        other->Close(ParamMap());
        // Forgets earlier messages so that Show(false) is alone in the next list. The window's
        // type name is empty, so the text is an empty name, a space and HideFrameCW.
        FrameStates();
        // Hiding a window that never had a panel still reports it hidden.
        other->Show(false);
        Settle();
        EXPECT_EQ(FrameStates(), (std::vector<std::string>{" HideFrameCW"})) << type;
    }
    // The one instance is the fixture's panel; the three windows made in the loop added none.
    EXPECT_EQ(CFastMousePanelDlg::s_nInstances.load(), 1);
}

TEST_F(FastMousePanelCWTest, DataIdsAreTakenOnlyWhenNotEmpty)
{
    Handle<FastMousePanelCW> named(new FastMousePanelCW(
        "FastMousePanelCW", ParamMap{{"PersistentDataID", ""}, {"TransientDataID", "fm-transient"}}));
    windows.push_back(named);
    EXPECT_EQ(named->GetPersistentDataID(0), "");
    EXPECT_EQ(named->GetTransientDataID(0), "fm-transient");
    EXPECT_NE(named->Panel(), nullptr);
}

TEST_F(FastMousePanelCWTest, ContractChangesForwardUnlessSubscribeNowIsFalse)
{
    struct Case {
        const char* options;
        bool forwarded;
    };
    // Of these cases, just the JSON boolean false under Options holds the change back. The text
    // "false", a missing key, and Options that is a number or absent let it through.
    const Case cases[] = {
        {R"({"Options": {"SubscribeNow": false}})", false},
        {R"({"Options": {"SubscribeNow": "false"}})", true},
        {R"({"Options": {"SubscribeNow": true}})", true},
        {R"({"Options": {}})", true},
        {R"({"Options": 3})", true},
        {R"({})", true},
    };
    for (const Case& c : cases) {
        // Puts rb2505 back before each case; without it a held-back change would be judged against
        // the ag2506 left by an earlier case.
        GiveContract("rb2505");
        ASSERT_EQ(panel->m_stkCur.ZRCode, Record("rb2505").ZRCode);
        Json::Value options;
        ASSERT_TRUE(Json::Reader().parse(c.options, options));
        // The answer is false whether or not the change is forwarded, so the panel's contract is
        // what tells the two apart.
        EXPECT_FALSE(window->ChangeStock(Record("ag2506"), 0, options)) << c.options;
        Settle();
        EXPECT_EQ(panel->m_stkCur.ZRCode == Record("ag2506").ZRCode, c.forwarded) << c.options;
    }

    // A record of no contract is forwarded too: the panel drops its contract.
    Zarn::STKPTR none;
    EXPECT_FALSE(window->ChangeStock(none, 0, Json::Value(Json::objectValue)));
    Settle();
    EXPECT_FALSE(panel->m_bContractValid);
}

TEST_F(FastMousePanelCWTest, SyncPriceGoesToThePanelAndAnswersNull)
{
    Json::Value request;
    request["Function"] = "SyncPrice";
    request["ActivityParam"]["Price"] = "3125";
    // Null is the answer for SyncPrice and for an unknown function alike, so this test pins the
    // return value and not what the panel does with 3125.
    EXPECT_TRUE(window->Do(request).isNull());
    request["Function"] = "Other";
    EXPECT_TRUE(window->Do(request).isNull());
}

TEST_F(FastMousePanelCWTest, CloseDropsThePanelsReferenceAndTheActivityButKeepsTheWindow)
{
    Handle<FastMousePanelCW> second = OpenPanel();
    ASSERT_NE(second->Panel(), nullptr);
    const HWND hwnd = second->GetHwnd();
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(CFastMousePanelDlg::s_nInstances.load(), 2);
    EXPECT_TRUE(second->Panel()->m_hContentWindow);
    const int before = second->GetRef();

    second->Close(ParamMap());
    EXPECT_FALSE(second->Panel()->m_hContentWindow);
    EXPECT_EQ(second->GetHwnd(), hwnd);
    EXPECT_TRUE(::IsWindow(hwnd));
    // Close makes the panel let go of its handle to the window, which lowers the count, but the
    // references held elsewhere keep window and panel alive. The comparison is less-than, so the
    // exact number released is not fixed here.
    EXPECT_LT(second->GetRef(), before);

    // The last references gone (the frame's, the fixture's, this one), the panel goes too.
    host->Frame().UnregisterWindow(Handle<ContentWindowI>(second.GetRaw()));
    // Releases the fixture's reference, the window opened last being at the back of its list.
    // `second` has to be cleared as well before the window can go.
    windows.pop_back();
    second = nullptr;
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(CFastMousePanelDlg::s_nInstances.load(), 1);
}

} // namespace
