// The host's main window as a trader uses it: the quote board follows the market and makes its
// row the host's contract, a position row's double-click reaches the panels, the tool strip's
// menus run every instruct and open every panel and window, and the lists follow the account.
#include "MainWindowFixture.h"

#include <algorithm>

#include <ZarnHost/StockActivity.h>
#include <ZarnInterface/OrderGatewayI.h>
#include <ZarnInterface/PanelMessages.h>

#include "../../host/engine/TradingEngine.h"
#include "../../host/market/QuoteDataSvcs.h"

namespace {

using namespace Zarn::Host;
using namespace Zarn::Host::Testing;
using Zarn::Utility::Handle;

// Taken from the WM_APP range, which Windows leaves to applications, so it cannot clash with a
// system message.
constexpr UINT kHeard = WM_APP + 7;
// A window procedure is a plain function without a context argument, so it finds the list through
// this global. It is set for one test only, and while it is null the message is ignored.
std::vector<std::string>* g_heard = nullptr;

// Writes its line when the posted message is processed, not when the notification arrives, which
// makes the panel's delayed work visible in the event list.
LRESULT CALLBACK HeardProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kHeard && g_heard != nullptr)
        g_heard->push_back("chosen row handled");
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Hears the chosen position row as a panel does: on the centre's thread, posting the work to
// its window.
class ChosenRowPanel : public Zarn::Interface::MsgHandlerI {
public:
    explicit ChosenRowPanel(HWND window) : m_window(window) {}
    void OnZarnNotifyEx(std::uint32_t, const Json::Value&, const Json::Value&) override {}
    // Keeps the row at once but leaves the rest to the window's queue. The window must exist for
    // as long as this handler is subscribed.
    void OnZarnNotify(std::uint32_t, const Json::Value& data, const Json::Value&) override
    {
        rows.push_back(data);
        PostMessage(m_window, kHeard, 0, 0);
    }
    std::vector<Json::Value> rows;

private:
    HWND m_window;
};

// Adds shortcuts to the shared fixture, which supplies the host, its window, the recording panel
// service and the event list. The tests read most results from the controls, as a trader would see
// them.
class HostMainWindow : public MainWindowFixture {
protected:
    // The opened window writes a ChangeStock line to the event list whenever it is told of a
    // contract, so the tests that check followers open it first.
    Handle<Zarn::Interface::ContentWindowI> OpenFollower()
    {
        auto follower = host->ContentWindows().CreateContentWindow("Follower", {});
        EXPECT_NE(follower, nullptr);
        return follower;
    }
    // Resolves the contract through a row-shaped key, the form the host's own rows have, so the
    // result can be compared with what a click made current.
    Zarn::STKPTR Record(const std::string& exchange, const std::string& code)
    {
        Json::Value key;
        key["54"] = exchange;
        key["63"] = code;
        return RecordOfRow(*host, key);
    }
    // The engine's position rows of the logged-in account.
    void EngineRows(Json::Value& rows)
    {
        TradingEngine& engine = host->Trading()->Engine();
        rows = engine.QueryPositions(engine.CurrentAccount(), Json::Value());
    }
    // Returns copies, so a result keeps its value while more calls are recorded; ask again to see
    // the newer ones.
    std::vector<RecordingPanelService::Call> CallsOf(const std::string& funcStr) const
    {
        std::vector<RecordingPanelService::Call> found;
        std::copy_if(panels->calls.begin(), panels->calls.end(), std::back_inserter(found),
                     [&](const auto& call) { return call.funcStr == funcStr; });
        return found;
    }
    static std::string ClassOf(HWND hwnd)
    {
        // The buffer is zeroed, so a window that no longer answers gives an empty string instead
        // of leftover bytes.
        char name[64] = {};
        GetClassName(hwnd, name, sizeof name);
        return name;
    }
    static std::string TitleOf(HWND hwnd)
    {
        char title[128] = {};
        GetWindowText(hwnd, title, sizeof title);
        return title;
    }
};

TEST_F(HostMainWindow, TheBoardListsTheCatalogueAndRedrawsAPushedQuoteAtItsNextRefresh)
{
    const auto& contracts = host->Trading()->Engine().Catalogue().Contracts();
    // Fatal, because the loop below reads the first and last rows and their catalogue entries by
    // index.
    ASSERT_EQ(RowCount(kQuoteBoard), static_cast<int>(contracts.size()));
    for (int row : {0, static_cast<int>(contracts.size()) - 1}) {
        EXPECT_EQ(Cell(kQuoteBoard, row, 0), contracts[static_cast<std::size_t>(row)].Code);
        EXPECT_EQ(Cell(kQuoteBoard, row, 1), contracts[static_cast<std::size_t>(row)].Name);
    }

    struct Case {
        const char* exchange;
        const char* code;
        Json::Value quote;
        std::vector<std::string> shown; // last, change, bid, ask
    };
    // One price level per side is enough, as the board shows only the best bid and ask.
    auto quote = [](double last, double bid, double ask) {
        Json::Value q;
        q["LastPrice"] = last;
        q["Bids"][0][0] = bid;
        q["Bids"][0][1] = 5;
        q["Asks"][0][0] = ask;
        q["Asks"][0][1] = 3;
        return q;
    };
    // The change is measured against a base the quote does not carry: 770.00 less 1.50 gives
    // 768.50, and 3110 plus 10 gives 3120. The number of decimals follows the contract, two for
    // au2506 and none for rb2505, and a rise carries a plus sign.
    const Case cases[] = {
        {"SHFE", "au2506", quote(770.00, 769.98, 770.02), {"770.00", "+1.50", "769.98", "770.02"}},
        {"SHFE", "rb2505", quote(3110, 3109, 3111), {"3110", "-10", "3109", "3111"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Looks the row up by code, so the cases do not depend on the catalogue's order; -1 stops
        // the case below.
        const int row = [&] {
            for (int i = 0; i < RowCount(kQuoteBoard); ++i)
                if (Cell(kQuoteBoard, i, 0) == c.code)
                    return i;
            return -1;
        }();
        ASSERT_GE(row, 0);
        const std::string before = Cell(kQuoteBoard, row, 2);
        ASSERT_TRUE(host->Trading()->PushQuote(c.exchange, c.code, c.quote));
        // Handles the waiting messages without the board's refresh, so the price cell must still
        // show the old text.
        Settle();
        EXPECT_EQ(Cell(kQuoteBoard, row, 2), before) << "the board redraws at its own rate, not per quote";
        Refresh();
        EXPECT_EQ((std::vector<std::string>{Cell(kQuoteBoard, row, 2), Cell(kQuoteBoard, row, 3),
                                            Cell(kQuoteBoard, row, 4), Cell(kQuoteBoard, row, 5)}),
                  c.shown);
    }
}

TEST_F(HostMainWindow, ABoardRowBecomesTheHostsContractForTheFollowersAndTheEmbeddedPanel)
{
    auto follower = OpenFollower();
    // Row 2 is rb2505 in the catalogue's order, and row 3, clicked further down, is rb2510.
    ClickRow(kQuoteBoard, 2);
    const Zarn::STKPTR chosen = Record("SHFE", "rb2505");
    EXPECT_TRUE(SameContract(CurrentContract(*host), chosen));
    // A single line: the follower hears of a click once, with the mark that the change came from
    // the market board.
    EXPECT_EQ(events, std::vector<std::string>{"ChangeStock rb2505 {\"ActivityFromMarket\":true}"});

    auto embedded = CallsOf("ZRXConfig,-1535-@");
    // One click makes one request for the embedded panel, carrying the contract's record and the
    // account.
    ASSERT_EQ(embedded.size(), 1u);
    EXPECT_EQ(embedded[0].function, ZRXTemplate::FUNC_SHOW_DOCKED_PANEL);
    EXPECT_EQ(embedded[0].parent, Main());
    EXPECT_EQ(embedded[0].placement["stk"]["ZRCode"].asString(), "rb2505");
    EXPECT_EQ(embedded[0].placement["stk"]["MarketID"].asInt(), chosen.MarketID);
    EXPECT_EQ(embedded[0].account["AccountID"].asString(), "880001");
    ASSERT_NE(window->EmbeddedPanel(), nullptr);
    EXPECT_EQ(GetParent(window->EmbeddedPanel()), Main());

    // The next row asks the same instance again, for its contract.
    ClickRow(kQuoteBoard, 3);
    embedded = CallsOf("ZRXConfig,-1535-@");
    ASSERT_EQ(embedded.size(), 2u);
    EXPECT_EQ(embedded[1].placement["stk"]["ZRCode"].asString(), "rb2510");
    EXPECT_EQ(embedded[1].parent, embedded[0].parent);
    // Same parent and same area mean the second request addresses the panel already there and does
    // not open another beside it.
    EXPECT_EQ(embedded[1].workArea, embedded[0].workArea);

    // A contract made current elsewhere (a panel's picker) moves the board and its embedded
    // panel; the followers are not told again by the board.
    events.clear();
    host->Trading()->ActiveStock().SetActiveStock(Record("SHFE", "au2508"));
    Refresh();
    // Asks the list for the first selected item, starting before row 0. This shows that the
    // selection itself moved, not just the panel.
    EXPECT_EQ(Cell(kQuoteBoard, static_cast<int>(SendMessage(Control(kQuoteBoard), LVM_GETNEXTITEM,
                                                              static_cast<WPARAM>(-1), LVNI_SELECTED)),
                   0),
              "au2508");
    EXPECT_EQ(CallsOf("ZRXConfig,-1535-@").back().placement["stk"]["ZRCode"].asString(), "au2508");
    EXPECT_TRUE(events.empty());
}

// The order is the point here: a panel that resets itself on hearing the row must do so before it
// is handed the row, or the reset would wipe what it took over. The panel and the follower
// therefore write to the same event list.
TEST_F(HostMainWindow, APositionRowsDoubleClickReachesTheFollowersAfterThePanelsHeardTheRow)
{
    WNDCLASS heardClass;
    heardClass.lpfnWndProc = HeardProc;
    heardClass.lpszClassName = "HeardWindow";
    RegisterClass(&heardClass);
    // Never shown; it exists only to receive the posted message.
    HWND heard = CreateWindowEx(0, "HeardWindow", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    g_heard = &events;
    Handle<ChosenRowPanel> panel(new ChosenRowPanel(heard));
    host->Normal().Subscribe(Zarn::Interface::MSG_POSITION_ROW_CHOSEN, panel);
    auto follower = OpenFollower();

    ASSERT_GT(RowCount(kPositionList), 0);
    const std::string code = Cell(kPositionList, 0, 0);
    Json::Value rows;
    EngineRows(rows);
    // Copied before the double-click, so the comparisons below do not depend on what the engine
    // answers later.
    const Json::Value row = rows[0];
    ASSERT_EQ(row["63"].asString(), code);

    DoubleClickRow(kPositionList, 0);
    ASSERT_EQ(panel->rows.size(), 1u);
    EXPECT_EQ(panel->rows[0], row);
    // The expected argument of the hand-over: the double-click mark plus the complete engine row,
    // and not just its contract.
    Json::Value taken;
    taken["ListDblClicked"] = true;
    taken["RowData"] = row;
    // Three lines: the panel's posted work, the change of contract, and last the row itself. The
    // second double-click below lacks the middle one, since the contract is already current.
    EXPECT_EQ(events, (std::vector<std::string>{"chosen row handled", "ChangeStock " + code + " {\"ActivityFromMarket\":true}",
                                                "ChangeStock " + code + " " + Compact(taken)}))
        << "the row's contract becomes current first, and the panels' own reset comes before the take-over";
    EXPECT_TRUE(SameContract(CurrentContract(*host), Record(row["54"].asString(), code)));
    EXPECT_EQ(Cell(kQuoteBoard, static_cast<int>(SendMessage(Control(kQuoteBoard), LVM_GETNEXTITEM,
                                                              static_cast<WPARAM>(-1), LVNI_SELECTED)),
                   0),
              code);

    // Its contract being current, a second double-click only hands the row over.
    events.clear();
    DoubleClickRow(kPositionList, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"chosen row handled", "ChangeStock " + code + " " + Compact(taken)}));

    // The subscription ends before the window is destroyed, so no later notification can post to a
    // handle that is gone.
    host->Normal().Unsubscribe(Zarn::Interface::MSG_POSITION_ROW_CHOSEN, panel);
    g_heard = nullptr;
    DestroyWindow(heard);
}

TEST_F(HostMainWindow, TheInstructMenuRunsEachInstructOfTheProviders)
{
    const auto listed = instructs->GetInstructs();
    // Command ids follow the list without gaps: entry i has the first id plus i. A changed order
    // in the providers' list therefore changes the ids too.
    for (std::size_t i = 0; i < listed->size(); ++i) {
        events.clear();
        // Picks the command and returns the menu's text as it was shown, one id, a tab and the
        // name per entry, so label and action are checked together.
        const std::string menu = PickFromStrip(kInstructsButton, kFirstInstructCommand + static_cast<unsigned>(i));
        EXPECT_NE(menu.find(std::to_string(kFirstInstructCommand + i) + "\t" + (*listed)[i].at("Name")), std::string::npos)
            << menu;
        EXPECT_EQ(events, std::vector<std::string>{"instruct " + (*listed)[i].at("Instruct")});
    }
}

TEST_F(HostMainWindow, ThePanelMenuShowsEachDockedPanelOfTheService)
{
    struct Case {
        int panel;
        const char* name;
    };
    // In menu order, since the index becomes the command id: 1503 is the first entry and 1535 the
    // fifth.
    const Case cases[] = {{1503, "传统下单"}, {1501, "闪电下单"}, {1502, "三键下单"}, {1529, "工具栏下单"},
                          {1535, "嵌入式下单"}, {1515, "行权/自对冲"}, {1516, "行权"}, {1517, "放弃行权"},
                          {1518, "自对冲"}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Panel 1503, for example, is asked for as ZRXConfig,-1503-@.
        const std::string funcStr = "ZRXConfig,-" + std::to_string(c.panel) + "-@";
        // Counting before and after shows that the pick made exactly one request, whatever was
        // recorded earlier.
        const std::size_t before = CallsOf(funcStr).size();
        const std::string menu = PickFromStrip(kPanelsButton, kFirstPanelCommand + static_cast<unsigned>(i));
        EXPECT_NE(menu.find(std::to_string(kFirstPanelCommand + i) + "\t" + c.name), std::string::npos) << menu;
        const auto calls = CallsOf(funcStr);
        ASSERT_EQ(calls.size(), before + 1);
        const auto& call = calls.back();
        EXPECT_EQ(call.function, ZRXTemplate::FUNC_SHOW_DOCKED_PANEL);
        EXPECT_EQ(call.account["AccountID"].asString(), "880001");
        // There are three ways to place a panel. Panel 1535 sits in the main window, 1515 runs
        // over it with a fixed size of 500 by 500, and the others get a frame whose whole client
        // area they fill.
        if (c.panel == 1535) {
            // The quote board's own: in the main window, for the board's contract.
            EXPECT_EQ(call.parent, Main());
            EXPECT_EQ(call.placement["stk"]["ZRCode"].asString(), Cell(kQuoteBoard, 0, 0));
        } else if (c.panel == 1515) {
            // Modal over the main window, as the add-in's own instruct runs it.
            EXPECT_EQ(call.parent, Main());
            EXPECT_EQ(call.placement["R"].asInt(), 500);
            EXPECT_EQ(call.placement["B"].asInt(), 500);
        } else {
            // A frame of its own, titled with the panel, that the panel fills.
            EXPECT_EQ(ClassOf(call.parent), "ZarnHostPanelFrame");
            EXPECT_EQ(TitleOf(call.parent), c.name);
            EXPECT_TRUE(IsWindowVisible(call.parent));
            // The size is taken from the live frame, so the check holds for whatever size the
            // frame was created with.
            RECT client{};
            GetClientRect(call.parent, &client);
            EXPECT_EQ(call.placement["R"].asInt(), client.right);
            EXPECT_EQ(call.placement["B"].asInt(), client.bottom);
        }
    }

    // Closing a panel's frame hides the panel; showing it again keeps the same frame.
    const auto first = CallsOf("ZRXConfig,-1503-@").back();
    // Closing must not destroy this frame: its handle is used again below, both to see that it is
    // hidden and to compare it with the parent of the next request.
    SendMessage(first.parent, WM_CLOSE, 0, 0);
    Settle();
    EXPECT_FALSE(IsWindowVisible(first.parent));
    EXPECT_EQ(CallsOf("ZRXConfig,-1503-@").back().function, ZRXTemplate::FUNC_HIDE_DOCKED_PANEL);
    PickFromStrip(kPanelsButton, kFirstPanelCommand);
    EXPECT_EQ(CallsOf("ZRXConfig,-1503-@").back().parent, first.parent);
    EXPECT_TRUE(IsWindowVisible(first.parent));
}

// These frames share their class with the panels' frames but end differently: closing one destroys
// it and removes the window from the host's list.
TEST_F(HostMainWindow, TheWindowMenuOpensEachTypeInAFrameThatClosingCloses)
{
    const std::string menu = PickFromStrip(kWindowsButton, kFirstWindowCommand);
    EXPECT_NE(menu.find(std::to_string(kFirstWindowCommand) + "\t跟随窗口"), std::string::npos) << menu;
    // The type nobody can build is listed all the same; its failure shows only when it is picked,
    // in the second half.
    EXPECT_NE(menu.find(std::to_string(kFirstWindowCommand + 1) + "\t未提供"), std::string::npos) << menu;
    const auto windows = host->ContentWindows().Windows();
    ASSERT_EQ(windows.size(), 1u);
    HWND frame = windows[0]->GetParent();
    EXPECT_EQ(ClassOf(frame), "ZarnHostPanelFrame");
    EXPECT_EQ(TitleOf(frame), "跟随窗口");
    EXPECT_TRUE(IsWindowVisible(frame));
    EXPECT_TRUE(windows[0]->IsShown());

    SendMessage(frame, WM_CLOSE, 0, 0);
    Settle();
    EXPECT_TRUE(host->ContentWindows().Windows().empty());
    EXPECT_FALSE(IsWindow(frame));

    // A listed type nobody builds: the trader is told, and nothing stays open.
    std::vector<std::string> told;
    // Takes the place of the fixture's answerer. It picks the second entry of the menu, then
    // records the text of the message box and confirms it; an unanswered modal would hold up the
    // test.
    answerer = std::make_unique<Zarn::Platform::Testing::ModalAnswerer>(
        [&told](const Zarn::Platform::Testing::ModalInfo& info) -> std::optional<INT_PTR> {
            if (info.kind == Zarn::Platform::Testing::ModalKind::Menu)
                return static_cast<INT_PTR>(kFirstWindowCommand + 1);
            told.push_back(info.text);
            return IDOK;
        });
    HWND button = Control(kWindowsButton);
    Zarn::Platform::Testing::Click(button, {5, 5});
    Settle();
    EXPECT_EQ(told, std::vector<std::string>{"没有组件提供窗口类型 Unbuilt"});
    EXPECT_TRUE(host->ContentWindows().Windows().empty());
}

TEST_F(HostMainWindow, PanelsAndWindowsAskForTheLoginFirst)
{
    // The fixture starts logged in, so the test has to log out first.
    host->Trading()->Logout("880001");
    bool logIn = false;
    // Stands in for the login dialog. It records the request and, depending on the flag, either
    // returns without a login or logs in before returning.
    host->Instructs().SetHostInstruct("ZRXIShowLogin", [&](const Json::Value& params, const Json::Value&) {
        events.push_back("login " + Compact(params));
        if (logIn)
            host->Login("880001", "888888", nullptr);
        return Json::Value();
    });
    const std::string asked = "login {\"InvokeType\":\"1\",\"MainLogin\":\"1\"}";
    PickFromStrip(kPanelsButton, kFirstPanelCommand);
    PickFromStrip(kWindowsButton, kFirstWindowCommand);
    // Each pick asked once, and because nobody logged in, neither a panel nor a window was opened.
    EXPECT_EQ(events, (std::vector<std::string>{asked, asked}));
    EXPECT_TRUE(CallsOf("ZRXConfig,-1503-@").empty());
    EXPECT_TRUE(host->ContentWindows().Windows().empty());

    events.clear();
    // Now the login succeeds while the pick is still being handled, so the same pick goes on to
    // show the panel and the trader need not choose again.
    logIn = true;
    PickFromStrip(kPanelsButton, kFirstPanelCommand);
    EXPECT_EQ(events, std::vector<std::string>{asked});
    EXPECT_EQ(CallsOf("ZRXConfig,-1503-@").size(), 1u);
}

TEST_F(HostMainWindow, TheLockButtonLocksAndUnlocksTradingThroughTheEngine)
{
    HWND lock = Control(kLockButton);
    // The first click locks and the second unlocks, so one button is checked in both directions.
    for (bool locked : {true, false}) {
        Zarn::Platform::Testing::Click(lock, {5, 5});
        Settle();
        // The account line is updated by time and not by the click, so the clock has to move
        // before its text is read.
        clock->Advance(1000);
        EXPECT_EQ(host->Trading()->Engine().IsTradingLocked(), locked);
        EXPECT_EQ(TitleOf(lock), locked ? "解锁交易" : "锁定交易");
        // Compares the search result with the state itself: the notice must be there while locked
        // and gone after unlocking.
        EXPECT_EQ(TitleOf(Control(kAccountLine)).find("交易已锁定") != std::string::npos, locked);
    }
}

TEST_F(HostMainWindow, TheListsShowTheAccountsPositionsAndWorkingOrdersAsTheyChange)
{
    Json::Value positions;
    EngineRows(positions);
    ASSERT_EQ(RowCount(kPositionList), static_cast<int>(positions.size()));
    EXPECT_EQ(Cell(kPositionList, 0, 0), positions[0]["63"].asString());
    // Tag 112 holds the side: 0 is shown as 多 in the position list, and as 买 for the order further
    // down.
    EXPECT_EQ(Cell(kPositionList, 0, 1), positions[0]["112"].asString() == "0" ? "多" : "空");
    EXPECT_EQ(RowCount(kOrderList), 0);

    // A buy far below the market rests, and shows at once, without waiting for a refresh.
    auto gateway = host->Apis().Find<Zarn::Interface::OrderGatewayI>(std::string(Zarn::Interface::kServicePrefix) +
                                                                    "ZRXEngine");
    ASSERT_NE(gateway, nullptr);
    // A buy to open of 3 au2506 at 760.00. Tag 129 is the price and 130 the quantity, and the
    // order row below shows both as sent.
    Json::Value order;
    order["54"] = "SHFE";
    order["63"] = "au2506";
    order["112"] = "0";
    order["117"] = "0";
    order["119"] = "1";
    order["40"] = "0";
    order["129"] = "760.00";
    order["130"] = "3";
    Json::Value reply;
    ASSERT_EQ(gateway->InsertOrder(reply, host->Trading()->Engine().CurrentAccount(), order, nullptr), 0) << Compact(reply);
    // Only the waiting messages are handled, with no Refresh, so the row must come from the
    // order's own announcement.
    Settle();
    ASSERT_EQ(RowCount(kOrderList), 1);
    EXPECT_EQ((std::vector<std::string>{Cell(kOrderList, 0, 0), Cell(kOrderList, 0, 1), Cell(kOrderList, 0, 2),
                                        Cell(kOrderList, 0, 3), Cell(kOrderList, 0, 4)}),
              (std::vector<std::string>{"au2506", "买", "开仓", "760.00", "3"}));

    host->Trading()->Logout("880001");
    Settle();
    EXPECT_EQ(RowCount(kPositionList), 0) << "nobody logged in: nothing to show";
    EXPECT_EQ(RowCount(kOrderList), 0);
}

// Windows built by components must be gone before those components are unloaded, because their
// code would no longer be there to answer messages.
TEST_F(HostMainWindow, BeforeAnUnloadTheComponentsWindowsAreLetGo)
{
    ClickRow(kQuoteBoard, 0);
    HWND embedded = window->EmbeddedPanel();
    ASSERT_NE(embedded, nullptr);
    PickFromStrip(kWindowsButton, kFirstWindowCommand);
    ASSERT_EQ(host->ContentWindows().Windows().size(), 1u);
    // The frame's handle is taken now, as the list that leads to it is empty after the release.
    HWND frame = host->ContentWindows().Windows()[0]->GetParent();

    // Must let go of both kinds: the embedded panel through the service and the content windows
    // together with their frames.
    window->ReleaseComponentWindows();
    // The embedded panel is closed by a request that names its own window, which destroys it.
    const auto& last = panels->calls.back();
    EXPECT_EQ(last.function, ZRXTemplate::FUNC_CLOSE_EMBEDDED_PANEL);
    EXPECT_EQ(last.funcStr, "ZRXConfig,-1535-@");
    EXPECT_EQ(last.parent, embedded);
    EXPECT_EQ(window->EmbeddedPanel(), nullptr);
    EXPECT_TRUE(host->ContentWindows().Windows().empty());
    EXPECT_FALSE(IsWindow(frame));

    // The next choice asks for a new instance.
    ClickRow(kQuoteBoard, 1);
    // The cleared handle makes the board ask again, so releasing the windows does not end its use.
    EXPECT_EQ(panels->calls.back().function, ZRXTemplate::FUNC_SHOW_DOCKED_PANEL);
    EXPECT_NE(window->EmbeddedPanel(), nullptr);
}

} // namespace
