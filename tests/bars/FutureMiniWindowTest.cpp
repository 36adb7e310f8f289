// The toolbar bar's window: its controls where the template puts them, the hide button at the
// right edge, the lock, the hide request, the focus rules, and how it follows the contract, a
// double-clicked position row and the quotes.
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnHost/InstructService.h>
#include <ZarnPlatform/Testing.h>

#include "BarFixture.h"

using namespace Zarn::Platform::Testing;

namespace BarTesting {
namespace {

class FutureMiniWindow : public BarFixture {};

TEST_F(FutureMiniWindow, EveryControlOfTheTemplateIsThereAndTheBoxesStandOnTheirPlaces)
{
    const ControlShown cases[] = {
        {2007, true}, {2003, true}, {1008, true},  {3446, true}, {1802, false}, {3447, true},
        {1709, false}, {3113, true}, {3114, true}, {1901, true}, {1807, true},  {2102, true},
        {1106, true}, {1108, true}, {2505, true},  {1705, false}, {3006, true}, {1202, true}, {1203, true},
    };
    ASSERT_NO_FATAL_FAILURE(ExpectShown(cases));
    EXPECT_EQ(PanelRect(Control(1202)), PanelRect(Control(1802)));
    EXPECT_EQ(PanelRect(Control(1203)), PanelRect(Control(1709)));
    EXPECT_EQ(Text(1901), "买开");
    EXPECT_EQ(Text(1108), "全撤");
    // The hide button stands at the far right, 2 pixels in from the edge.
    CRect client;
    panel->GetClientRect(&client);
    EXPECT_EQ(PanelRect(Control(3006)).right, client.right - 2);
}

TEST_F(FutureMiniWindow, ResizingKeepsTheHideButtonAtTheRightEdge)
{
    panel->MoveWindow(0, 0, 800, 27);
    Settle();
    const CRect hide = PanelRect(Control(3006));
    EXPECT_EQ(hide.right, 798);
    EXPECT_EQ(hide.top, 0);
    // Its size does not change with the bar's.
    panel->MoveWindow(0, 0, 700, 27);
    Settle();
    EXPECT_EQ(PanelRect(Control(3006)).Width(), hide.Width());
    EXPECT_EQ(PanelRect(Control(3006)).right, 698);
}

TEST_F(FutureMiniWindow, TheLockTogglesItsFlagAndTellsNoOne)
{
    EXPECT_FALSE(panel->m_bLocked);
    ClickControl(2003);
    EXPECT_TRUE(panel->m_bLocked);
    ClickControl(2003);
    EXPECT_FALSE(panel->m_bLocked);
}

TEST_F(FutureMiniWindow, TheHideButtonAsksTheHostToHideTheBarsFrame)
{
    std::vector<Json::Value> hidden;
    host->Instructs().SetHostInstruct("HideFrameCW", [&hidden](const Json::Value& params, const Json::Value&) {
        hidden.push_back(params);
        return Json::Value();
    });
    ClickControl(3006);
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(hidden[0]["FrameCW"].asString(), "CWDlgTradeMini");
    EXPECT_EQ(engine->GetNamedFlag("TradeMiniShow"), 1);
    // The bar does not hide itself.
    EXPECT_TRUE(panel->IsWindowVisible());

    // Without the trading engine the button does nothing.
    hidden.clear();
    engine->SetNamedFlag("TradeMiniShow", 0);
    host->GetKernel().SetCachingAllowed(false);
    host->Apis().UnregisterService(engine);
    ReleaseServiceCaches();
    ClickControl(3006);
    host->Apis().RegisterService(engine);
    EXPECT_TRUE(hidden.empty());
    EXPECT_EQ(engine->GetNamedFlag("TradeMiniShow"), 0);
}

TEST_F(FutureMiniWindow, AClickOnTheBarKeepsTheTypingInTheBoxesElseInThePicker)
{
    TypeQuantity("3");
    ASSERT_EQ(::GetFocus(), QuantityEdit());
    // The label lets the click through to the bar.
    const CRect label = PanelRect(Control(3446));
    clock->Advance(600);
    Click(panel->GetSafeHwnd(), label.CenterPoint());
    Settle();
    EXPECT_EQ(::GetFocus(), QuantityEdit());

    ::SetFocus(Control(2505));
    clock->Advance(600);
    Click(panel->GetSafeHwnd(), label.CenterPoint());
    Settle();
    EXPECT_EQ(::GetFocus(), PickerEdit());
    // A right click does the same.
    ::SetFocus(Control(2505));
    clock->Advance(600);
    Click(panel->GetSafeHwnd(), label.CenterPoint(), MouseButton::Right);
    Settle();
    EXPECT_EQ(::GetFocus(), PickerEdit());
}

TEST_F(FutureMiniWindow, AContractThatIsNotValidDisablesTheOrderButtons)
{
    EXPECT_TRUE(Enabled(1901));
    EXPECT_EQ(Text(1008).rfind("没有持仓", 0), 0u);
    TypeContract("zz999");
    EXPECT_TRUE(panel->m_jsContract.isNull());
    for (const int id : {1901, 1807, 2102, 1108, 1106})
        EXPECT_FALSE(Enabled(id)) << id;
    // Typed: the text stays. Given by the host: the picker empties.
    EXPECT_EQ(Text(2007), "zz999");
    EXPECT_EQ(panel->m_stcPosition.GetPartText(0), "--");
    GiveContract("rb2505");
    Panel()->ChangeStock(Zarn::STKPTR(), Json::Value(Json::objectValue));
    Settle();
    EXPECT_EQ(Text(2007), "");
}

// A bar that never had a contract shows the same: placeholders and no button that could send.
TEST_F(FutureMiniWindow, ABarJustMadeWithoutAContractSendsNothing)
{
    DropPanel();
    ASSERT_TRUE(MakePanel());
    panel->ShowWindow(SW_SHOW);
    Settle();
    for (const int id : {1901, 1807, 2102, 1108, 1106})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_EQ(panel->m_stcPosition.GetPartText(0), "--");
    EXPECT_EQ(Text(3113), "买开 --");
    EXPECT_EQ(Text(3114), "卖开 --");
    KVCtrls::ClearOrderCalls();
    ClickControl(1901);
    EXPECT_TRUE(KVCtrls::OrderCalls().empty());
}

TEST_F(FutureMiniWindow, APositionDoubleClickedInTheHostsListIsTakenOnTheCurrentContractOnly)
{
    OpenPosition("SHFE", "rb2505", '1', 4, 3119);
    SetFuturesSetting("列表点击价格类型", "5");
    DoubleClickPositionRow("SHFE", "rb2505", "1", "2", "4");
    EXPECT_EQ(panel->m_jsSelPosition["112"].asString(), "1");
    EXPECT_EQ(panel->m_jsSelPosition["742"].asString(), "2");
    EXPECT_EQ(panel->m_editVolume.GetText(), "4");
    EXPECT_EQ(panel->m_editPrice.GetText(), "最新价");
    EXPECT_EQ(::GetFocus(), PriceEdit());
    // While a row is selected the open buttons rest.
    EXPECT_FALSE(Enabled(1901));
    EXPECT_FALSE(Enabled(1807));

    // On another contract nothing is taken.
    const Json::Value row = panel->m_jsSelPosition;
    PushQuote("DCE", "m2505", 2904, 2906, 2905);
    GiveContract("m2505");
    Json::Value options(Json::objectValue);
    options["ListDblClicked"] = true;
    options["RowData"] = row;
    Panel()->ChangeStock(Record("rb2505"), options);
    Settle();
    EXPECT_EQ(panel->m_jsContract["63"].asString(), "rb2505");
    EXPECT_TRUE(panel->m_jsSelPosition.isNull());
}

TEST_F(FutureMiniWindow, AQuoteTickLeavesATypedPriceAndPricesAModeAgain)
{
    TypePrice("3");
    PushQuote("SHFE", "rb2505", 3129, 3131, 3130);
    EXPECT_EQ(panel->m_editPrice.GetText(), "3");

    TypePrice("对手价");
    PushQuote("SHFE", "rb2505", 3139, 3141, 3140);
    EXPECT_EQ(panel->m_editPrice.GetText(), "对手价");
    // The box's buy and sell prices follow the quote for the mode shown.
    EXPECT_DOUBLE_EQ(panel->m_editPrice.GetBuyPrice(), 3141);
    EXPECT_DOUBLE_EQ(panel->m_editPrice.GetSellPrice(), 3139);
}

TEST_F(FutureMiniWindow, APositionsBroadcastShowsThePositionAgain)
{
    OpenPosition("SHFE", "rb2505", '0', 2, 3121);
    panel->m_stcPosition.SetPartText(0, "");
    panel->ProcessZarnMsg(MSG_POSITIONS_CHANGED, Json::Value(), Json::Value());
    EXPECT_EQ(panel->m_stcPosition.GetPartText(0), "持多仓 2/2 ");
}

} // namespace
} // namespace BarTesting

namespace BarTesting {
namespace {

TEST_F(FutureMiniWindow, APushedPriceShowsThePriceOrTheDefaultModeAndSwitchesTheContract)
{
    auto keyText = [this](const std::string& code) {
        const Zarn::STKPTR record = Record(code);
        std::string text("(");
        text.append(std::to_string(record.MarketID)).append(",").append(record.ZRCode).append(")");
        return text;
    };
    Json::Value push(Json::objectValue);
    push["ActiveStock"] = keyText("rb2505");
    push["OrderPrice"] = 3125;
    panel->SyncPrice(push);
    Settle();
    EXPECT_EQ(panel->m_editPrice.GetText(), "3125");

    push["OrderPrice"] = 0;
    panel->SyncPrice(push);
    Settle();
    EXPECT_EQ(panel->m_editPrice.GetText(), "对手价");

    PushQuote("DCE", "m2505", 2904, 2906, 2905);
    push["ActiveStock"] = keyText("m2505");
    panel->SyncPrice(push);
    Settle();
    EXPECT_EQ(panel->m_jsContract["63"].asString(), "m2505");
    EXPECT_EQ(Text(2007), "m2505");
}

class FutureMiniServices : public PanelTesting::PlatformLogged<BarFixture> {};

// As in the docked panels: a handler whose host service is missing skips the step that needs it.
TEST_F(FutureMiniServices, AMissingHostServiceSkipsTheStepInEveryHandler)
{
    OpenPosition("SHFE", "rb2505", '0', 2, 3121);
    SendOrder(TestSupport::LimitOrder("SHFE", "rb2505", "0", "3000", 1));
    const std::string key = KeyText("rb2505");
    ForEachMissingService([&] {
        for (int control : {3113, 3114, 1008})
            DoubleClickControl(control);
        for (int control : {2505, 1901, 1807, 2102, 1106, 1108, 2003, 2003, 3006})
            ClickControl(control);
        TypeQuantity("50%");
        TypePrice("对手价");
        ClickControl(1901);
        DoubleClickPositionRow("SHFE", "rb2505", "0", "2", "2");
        ClickControl(2102);
        HostPushes(panel->m_editPrice, key);
        TypeContract("m2505");
        TypeContract("rb2505");
    });
}

} // namespace
} // namespace BarTesting
