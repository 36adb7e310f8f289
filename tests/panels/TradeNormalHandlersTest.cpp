// The traditional panel's shared buttons and messages: request for quote, cloud condition order,
// draw-line panel, lock, work mode, the quantity labels, the focus rules, and every handler with
// a host service missing.
#include <ZarnFrame/ContentWindow.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnPanels/PanelWindowMessages.h>
#include <ZarnUtility/JsonDataUnit.h>

#include "../../host/engine/ZRXEngineSvc.h"
#include "PanelFixture.h"

using namespace Zarn::Platform::Testing;
using Zarn::Utility::Handle;

namespace PanelTesting {
namespace {

// The tests start with rb2505 already chosen; the first one counts on it when it asks for a quote
// straight away.
class TradeNormalHandlers : public PlatformLogged<OnRb2505<PanelFixture>> {};

// The frame records what the panel tells its parent.
class RecordingFrame : public CZrDlg2 {
public:
    using CZrDlg2::CZrDlg2;
    std::vector<std::pair<UINT, WPARAM>> told;
    // Notes the lock message and then passes it on like the others, so the frame otherwise behaves
    // as a plain CZrDlg2. Of the parameters only the flag in WPARAM is kept.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PANEL_LOCK_CHANGED)
            told.emplace_back(message, wParam);
        return CZrDlg2::WindowProc(message, wParam, lParam);
    }
};

TEST_F(TradeNormalHandlers, RequestForQuoteAsksForTheContractAndNothingWithoutOne)
{
    ClickControl(1805);
    ASSERT_EQ(engine->quoteRequests.size(), 1u);
    Json::Value expected(Json::objectValue);
    expected["54"] = "SHFE";
    expected["63"] = "rb2505";
    EXPECT_EQ(engine->quoteRequests[0], expected);

    GiveContract("zz999");
    ClickControl(1805);
    EXPECT_EQ(engine->quoteRequests.size(), 1u);
}

TEST_F(TradeNormalHandlers, TheCloudConditionButtonHandsTheFormsOrderToTheEditor)
{
    ClickControl(1602);
    TypeQuantity("4");
    ClickControl(2509);
    const std::vector<Json::Value> opened = host->Trading()->EngineService().OpenedConditionEditors();
    ASSERT_EQ(opened.size(), 1u);
    const Json::Value& order = opened[0]["Order"];
    EXPECT_EQ(order["112"].asString(), "1");
    EXPECT_EQ(order["117"].asString(), "0");
    EXPECT_EQ(order["130"].asString(), "4");
    EXPECT_EQ(order["63"].asString(), "rb2505");
    EXPECT_TRUE(Checked(1602)); // nothing is reset
    EXPECT_TRUE(Orders().empty());
}

TEST_F(TradeNormalHandlers, TheDrawLineButtonStaysHiddenSoAClickThereRunsNoInstruct)
{
    EXPECT_FALSE(Visible(2508));
    ClickControl(2508);
    // Two places are searched: the log for the click handler having run, the transcript for the
    // instruct it would send.
    for (const std::string& line : host->Log().Lines())
        EXPECT_EQ(line.find("CDlgTradeNormal::OnBnClickedButtonDrawLineOrder"), std::string::npos) << line;
    for (const Json::Value& event : host->GetTranscript().Events())
        EXPECT_EQ(event.toStyledString().find("ShowDrawLineOrderPanel"), std::string::npos);
}

TEST_F(TradeNormalHandlers, TheLockButtonTogglesAndTellsTheParentTheLockMessageOnlySets)
{
    // A panel in a frame that listens, in the place of the fixture's.
    panel->DestroyWindow();
    panel.reset();
    frame->ShowWindow(SW_HIDE);
    // This frame is local while the panel is a member of the fixture, so the panel has to be
    // destroyed and reset before the test ends; otherwise it would outlive its parent.
    RecordingFrame listening(52950, nullptr);
    ASSERT_TRUE(listening.Create(52950, nullptr));
    panel = std::make_unique<CDlgTradeNormal>(2905, &listening, account);
    ASSERT_TRUE(panel->Create(2905, &listening));
    panel->ShowWindow(SW_SHOW);
    Settle();

    ClickControl(2003);
    EXPECT_TRUE(panel->m_bLocked);
    ClickControl(2003);
    EXPECT_FALSE(panel->m_bLocked);
    EXPECT_EQ(listening.told, (std::vector<std::pair<UINT, WPARAM>>{{WM_PANEL_LOCK_CHANGED, 1}, {WM_PANEL_LOCK_CHANGED, 0}}));

    ::SendMessage(panel->GetSafeHwnd(), WM_PANEL_SET_LOCK, 2, 0);
    Settle();
    // 2 locks as much as 1 does. The count stays at the two clicks: a lock set from outside is not
    // reported back to the parent.
    EXPECT_TRUE(panel->m_bLocked);
    EXPECT_EQ(listening.told.size(), 2u);
    panel->DestroyWindow();
    panel.reset();
    listening.DestroyWindow();
}

TEST_F(TradeNormalHandlers, TheWorkModeComesFromTheHostingWindowsSettings)
{
    Handle<Zarn::Utility::JsonDataUnit> unit = new Zarn::Utility::JsonDataUnit(Json::Value(Json::objectValue));
    host->GetKernel().RegisterDataUnit("panels-test-settings", unit);
    Handle<Zarn::Kernel::ContentWindow> window = new Zarn::Kernel::ContentWindow();
    window->SetPersistentDataID("panels-test-settings", {});
    // Despite its name this member takes a content window object, not a platform window handle.
    // The panel reaches the settings through it: from the window to its persistent data id, and
    // from the id to the registered unit.
    panel->m_hWndSettings = window;

    struct Case {
        const char* mode;
        bool classical;
    };
    // The spelling is compared exactly: "Professional" turns the classical layout off, while the
    // lower-case word counts as classical. With the exact one first, the second case is a real
    // change from false to true.
    for (const Case c : {Case{"Professional", false}, Case{"professional", true}, Case{"Classical", true}}) {
        SCOPED_TRACE(c.mode);
        Json::Value data(Json::objectValue);
        data["WorkMode"] = c.mode;
        unit->Set(data);
        ::PostMessage(panel->GetSafeHwnd(), WM_PANEL_SETTINGS_CHANGED, 0, 0);
        Settle();
        EXPECT_EQ(panel->m_bClassicalLayout, c.classical);
    }
    // Without the settings nothing changes.
    panel->m_hWndSettings = nullptr;
    unit->Set(Json::Value(Json::objectValue));
    ::PostMessage(panel->GetSafeHwnd(), WM_PANEL_RELOAD_SETTINGS, 0, 0);
    Settle();
    EXPECT_TRUE(panel->m_bClassicalLayout);
    host->GetKernel().UnregisterDataUnit("panels-test-settings");
}

TEST_F(TradeNormalHandlers, TheQuantityLabelsTakeTheirQuantityWhenThereIsOne)
{
    OpenPosition("SHFE", "rb2505", '1', 2, 3119);
    const int openable = panel->m_iMaxOpenBuy;
    ASSERT_GT(openable, 0);

    // Close today is chosen first so that the double click has an offset to change: label 1902
    // moves the form to open and fills in the openable quantity.
    ClickControl(1407);
    DoubleClickControl(1902);
    EXPECT_EQ(panel->m_editVolume.GetText(), std::to_string(openable));
    EXPECT_TRUE(Checked(1304));
    EXPECT_FALSE(Checked(1407));

    // Buying closes the short position of 2.
    DoubleClickControl(1906);
    EXPECT_TRUE(Checked(1401));
    EXPECT_FALSE(Checked(1304));
    EXPECT_EQ(panel->m_editVolume.GetText(), "2");

    // With nothing openable the double click is ignored as a whole: the offset stays on close and
    // the 2 from the short position remains.
    panel->m_iMaxOpenBuy = 0;
    DoubleClickControl(1902);
    EXPECT_TRUE(Checked(1401));
    EXPECT_EQ(panel->m_editVolume.GetText(), "2");
}

TEST_F(TradeNormalHandlers, TabAndEnterMoveTheFocusRoundPickerQuantityAndPrice)
{
    const HWND picker = panel->m_cmbContract.GetEditWnd();
    ::SetFocus(picker);
    // Three presses make one full round, so each key is tried on all three stops and ends where it
    // began. The focus lies in the inner edit windows, which is why those are compared.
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

TEST_F(TradeNormalHandlers, ShowingThePanelResetsItAndFocusesThePicker)
{
    // Sell and close are set first, so that the reset has something to bring back to buy and open.
    ClickControl(1602);
    ClickControl(1401);
    panel->ShowWindow(SW_HIDE);
    Settle();
    panel->ShowWindow(SW_SHOW);
    Settle();
    EXPECT_TRUE(Checked(1504));
    EXPECT_TRUE(Checked(1304));
    EXPECT_TRUE(Visible(1901));
    auto inPicker = [this](HWND focus) {
        return focus == panel->m_cmbContract.GetSafeHwnd() || ::GetParent(focus) == panel->m_cmbContract.GetSafeHwnd();
    };
    EXPECT_TRUE(inPicker(::GetFocus()));

    // The focus given to the panel itself goes on to the picker.
    ::SetFocus(panel->m_editPrice.GetEditWnd());
    ::SetFocus(panel->GetSafeHwnd());
    Settle();
    EXPECT_TRUE(inPicker(::GetFocus()));
}

TEST_F(TradeNormalHandlers, AMissingHostServiceSkipsTheStepInEveryHandler)
{
    // The body has no expectation of its own; the point is that the handlers get through without
    // the service.
    ForEachMissingService([&] {
        // The radios end on buy and open, so that 1901 is the order button on show below, and the
        // lock is pressed twice to end as it began.
        for (int id : {1805, 2509, 1804, 1803, 1602, 1401, 1504, 1304, 2003, 2003})
            ClickControl(id);
        ClickControl(2508);
        TypeQuantity("50%");
        ClickControl(1901);
        TypeContract("m2505");
        TypeContract("rb2505");
        ::PostMessage(panel->GetSafeHwnd(), WM_PANEL_SET_HEDGE, '3', 0);
        ::PostMessage(panel->GetSafeHwnd(), WM_PANEL_REFRESH_TIF_PRICE, 0, 0);
        Settle();
        Json::Value push(Json::objectValue);
        push["ActiveStock"] = "(1,rb2505)";
        push["OrderPrice"] = 312000;
        panel->SyncPrice(push);
        panel->OnUserCfgChanged();
        PushQuote("SHFE", "rb2505", 3118, 3120, 3119);
    });
}

TEST_F(TradeNormalHandlers, TheOpenableButtonAsksAgainAndARowChosenInTheHostsListResetsTheForm)
{
    // Figure and label are both wiped, so that only a new answer can bring them back. The label is
    // compared with the field itself, so the check for more than 0 is needed too: a field left at
    // -1 would match a label showing -1.
    panel->m_iMaxOpenBuy = -1;
    panel->m_stcMaxOpen.SetColorText(0, "", 0);
    ClickControl(1803);
    EXPECT_EQ(panel->m_stcMaxOpen.GetPartText(0), "可开≤" + std::to_string(panel->m_iMaxOpenBuy) + " ");
    EXPECT_GT(panel->m_iMaxOpenBuy, 0);

    // A row of this contract chosen in the host's position list: the close reset (mode 2).
    SetFuturesSetting("下单后清除价格", true);
    // A close form goes back to open only with the setting just switched on, as it does after a
    // sent order.
    ClickControl(1602);
    ClickControl(1401);
    // The first row names another contract and must be passed over; the same row with this
    // contract's codes then triggers the reset.
    Json::Value row(Json::objectValue);
    row["54"] = "DCE";
    row["63"] = "m2505";
    host->Normal().Notify(58007074, row, 0);
    Settle();
    EXPECT_TRUE(Checked(1401));
    row["54"] = "SHFE";
    row["63"] = "rb2505";
    host->Normal().Notify(58007074, row, 0);
    Settle();
    EXPECT_TRUE(Checked(1304));
    EXPECT_TRUE(Checked(1602)); // the close reset keeps the direction
}

} // namespace
} // namespace PanelTesting
