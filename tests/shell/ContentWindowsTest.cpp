// The content-window provider's two lists and the panel-wrapping content window's operations,
// through the host's content-window service as the host uses them.
#include "ShellFixture.h"

#include <ZarnShell/CWDlgTradePanel.h>
#include <ZarnShell/ShellMessages.h>
#include <ZarnShell/TradeCombProvider.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

class ContentWindowsTest : public LoadedShellFixture {
protected:
    // The provider lives only for this call, while the window it makes goes on in the caller's
    // handle. The result is null for a type the provider does not build.
    Handle<ContentWindowI> Make(const std::string& type, const ParamMap& params = {})
    {
        CWDlgTradeCombProvider provider;
        provider.IncRef(); // a stack object: never let a handle delete it
        return provider.Create(type, params);
    }

    // The frame-state messages sent since the last call, as {"CW", "Opt"} texts.
    std::vector<std::string> FrameStates()
    {
        std::vector<std::string> states;
        const auto events = Events("centre");
        // Events returns the whole transcript, so the walk starts where the last one stopped: with
        // 5 events seen and 7 now present it looks at indexes 5 and 6, then remembers 7. Other
        // centre messages are skipped but still count as seen.
        for (std::size_t i = m_seenCentre; i < events.size(); ++i) {
            if (events[i]["id"].asInt64() == 10000011)
                states.push_back(events[i]["data"]["CW"].asString() + " " + events[i]["data"]["Opt"].asString());
        }
        m_seenCentre = events.size();
        return states;
    }

    std::size_t m_seenCentre = 0;
};

TEST_F(ContentWindowsTest, TheProviderListsThirteenTypesAndBuildsItsOwnSet)
{
    CWDlgTradeCombProvider provider;
    provider.IncRef();
    const auto types = provider.GetTypes();
    // Stops the test on a wrong count, since entries up to index 12 are read next.
    ASSERT_EQ(types->size(), 13u);
    EXPECT_EQ((*types)[0].at("Type"), "CWDlgTradeCombEx");
    EXPECT_EQ((*types)[2].at("Name"), "传统下单");
    EXPECT_EQ((*types)[12].at("MenuName"), "工具栏下单");
    for (const ParamMap& entry : *types)
        EXPECT_EQ(entry.at("Public"), "false");

    struct Case {
        const char* type;
        bool built;
    };
    // The last name is the first in lower case, which shows that type names are matched by exact
    // case.
    const Case cases[] = {
        {"CWDlgTradeCombo", true},        {"CWDlgTradePanel", true},   {"CWDlgEmbeddedFastTrade", true},
        {"PopupTradePanelCW", false},     {"ArbitrageOrderPanel", false}, {"cwdlgtradecombo", false},
    };
    for (const Case& c : cases) {
        Handle<ContentWindowI> window = Make(c.type);
        EXPECT_EQ(window != nullptr, c.built) << c.type;
        if (window != nullptr) {
            EXPECT_EQ(window->GetTypeName(), c.type);
        }
    }
}

TEST_F(ContentWindowsTest, DataIdentifiersArePassedOnOnlyWhenNotEmpty)
{
    // The Type parameter, X, has no effect on the name: the window takes its type name from the
    // first argument.
    Handle<ContentWindowI> window =
        Make("CWDlgTradeCombo", {{"Type", "X"}, {"PersistentDataID", "p-1"}, {"TransientDataID", ""}});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTypeName(), "CWDlgTradeCombo");
    EXPECT_EQ(window->GetPersistentDataID(0), "p-1");
    EXPECT_EQ(window->GetTransientDataID(0), "");
}

TEST_F(ContentWindowsTest, AWindowWithoutDialogAnswersEmptyAndReportsItsFrameState)
{
    Handle<ContentWindowI> window = Make("CWDlgTradeCombo", {{"PageHwnd", "abc"}});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetHwnd(), nullptr);
    EXPECT_EQ(window->GetParent(), nullptr);
    auto* stocks = dynamic_cast<StockCommunicatorI*>(window.GetRaw());
    ASSERT_NE(stocks, nullptr);
    Zarn::STKPTR stk;
    stk.MarketID = 1;
    // The answer is false with a dialog too, so what counts here is that the call goes through
    // without one.
    EXPECT_FALSE(stocks->ChangeStock(stk, 0, Json::Value()));
    EXPECT_EQ(window->ExecuteCommand("SaveParam", {}), nullptr);

    // Called for its side effect: it moves the mark past everything sent so far, so that the next
    // call returns only what the two Show calls send.
    FrameStates();
    window->Show(false);
    window->Show(true);
    Deliver();
    EXPECT_EQ(FrameStates(), (std::vector<std::string>{"CWDlgTradeCombo HideFrameCW", "CWDlgTradeCombo ShowFrameCW"}));
    // Registered as an activity while it lives; Close withdraws it.
    auto activityOps = [&] {
        // Unlike FrameStates this reads from the start each time, so Register appears again in the
        // second expectation. No Deliver follows Close: the withdrawal must be recorded by the
        // time it returns.
        std::vector<std::string> ops;
        for (const Json::Value& event : Events("activity"))
            ops.push_back(event["op"].asString());
        return ops;
    };
    EXPECT_EQ(activityOps(), (std::vector<std::string>{"Register"}));
    window->Close({});
    EXPECT_EQ(activityOps(), (std::vector<std::string>{"Register", "Unregister"}));
}

TEST_F(ContentWindowsTest, ClosingTheToolbarBarsFrameRunsOnTheUserInterfaceThreadOnly)
{
    int hides = 0;
    Json::Value lastParams;
    m_host->Instructs().SetHostInstruct("HideFrameCW", [&](const Json::Value& params, const Json::Value&) {
        ++hides;
        lastParams = params;
        return Json::Value();
    });
    Handle<ContentWindowI> mini = Make("CWDlgTradeMini");
    // A second live window, of another type: the count of one at the end shows that the message
    // makes it hide nothing.
    Handle<ContentWindowI> other = Make("CWDlgTradeCombo");
    ASSERT_NE(mini, nullptr);
    auto* receiver = dynamic_cast<CWDlgTradePanel*>(mini.GetRaw());
    ASSERT_NE(receiver, nullptr);
    // The toolbar bar is missing from this build, so give the window the type by hand, as a
    // created bar would have it.
    mini->SetTypeName("CWDlgTradeMini");

    // Drained by hand and not through Deliver, which would also pump window messages and so blur
    // the two steps: after the drain the hiding is still pending, and the pump carries it out on
    // this thread.
    GetNormalMsgCenter()->Notify(Zarn::Shell::MSG_CLOSE_TRADE_WINDOWS, Json::Value(), 0);
    m_host->Normal().Drain(); // the centre's delivery itself runs no instruct
    EXPECT_EQ(hides, 0);
    Zarn::Platform::Testing::PumpUntilIdle();
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(lastParams["FrameCW"].asString(), "CWDlgTradeMini");
}

} // namespace
