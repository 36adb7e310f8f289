// The embedded fast pad's window: its controls and boxes, the order buttons' titles, the keys
// between the two boxes, the empty 平仓 and the commission line.
#include <ZarnPlatform/Testing.h>

#include "FastPadTesting.h"

using namespace Zarn::Platform::Testing;

namespace BarTesting {
namespace {

// Each test starts on a fresh pad with rb2505 quoted 3119/3121, last 3120, and the contract given
// as from the market. The checks go both ways: through the child windows by control id, and
// straight into the pad's members for texts and state that a window handle does not show.
class FastPadWindow : public FastPadTest {};

TEST_F(FastPadWindow, EveryControlOfTheTemplateIsThereAndTheBoxesStandOnTheirPlaces)
{
    const ControlShown cases[] = {
        {1708, true}, {1709, false}, {1803, true}, {1801, true}, {1802, false}, {1804, true},  {1808, true},
        {1902, true}, {1901, true},  {1807, true}, {3007, true}, {3003, true},  {3006, true},  {4019, false},
        {4020, false}, {3008, true}, {1809, true}, {1903, true}, {3106, true},  {1705, false}, {1202, true},
        {1203, true},
    };
    ASSERT_NO_FATAL_FAILURE(ExpectShown(cases));
    // The template controls 1802 and 1709 are hidden and serve as places only: the boxes 1202 and
    // 1203 must cover exactly their rectangles.
    EXPECT_EQ(PanelRect(Control(1202)), PanelRect(Control(1802)));
    EXPECT_EQ(PanelRect(Control(1203)), PanelRect(Control(1709)));
    // 平仓, 平空 and 平多 share the top of the close column, 反手 stands below.
    EXPECT_EQ(PanelRect(Control(4019)), PanelRect(Control(3006)));
    EXPECT_GT(PanelRect(Control(3008)).top, PanelRect(Control(3006)).top);
    EXPECT_EQ(Part(pad->m_stcPrice, 0), "价格");
    EXPECT_EQ(Part(pad->m_stcVolume, 0), "数量");
}

TEST_F(FastPadWindow, TheOrderButtonsNameAnOpenNotTheTemplatesBuyAndSell)
{
    // The titles are set with the controls, before the theme is loaded.
    EXPECT_EQ(pad->m_btnBuy.GetImageText(), "买开");
    EXPECT_EQ(pad->m_btnSell.GetImageText(), "卖开");
}

TEST_F(FastPadWindow, TheKeysMoveTheFocusBetweenTheBoxesOnly)
{
    struct Case {
        UINT key;
        bool fromQuantity;
        bool landsInPrice;
    };
    // The keys do not wrap round. Up from the quantity and Tab or Down from the price leave the
    // focus where it is, so KeyUpOrDown must give 0 there. Up from the price moves to the quantity
    // and gives 1.
    const Case cases[] = {
        {VK_TAB, true, true},   {VK_RETURN, true, true}, {VK_DOWN, true, true}, {VK_UP, true, false},
        {VK_UP, false, false},  {VK_TAB, false, true},   {VK_DOWN, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << (c.fromQuantity ? " from quantity" : " from price"));
        ::SetFocus(c.fromQuantity ? QuantityEdit() : PriceEdit());
        const HWND before = ::GetFocus();
        const HWND after = c.landsInPrice ? PriceEdit() : QuantityEdit();
        // 1 exactly when the key moved the focus, so that it goes no further.
        EXPECT_EQ(pad->KeyUpOrDown(c.key), before != after ? 1 : 0);
        EXPECT_EQ(::GetFocus(), after);
    }
}

TEST_F(FastPadWindow, KeysPressedInTheHostsLoopMoveTheFocusOnceAndStepNoBox)
{
    // Typing the quantity again brings the focus back from the price box, where the previous key
    // left it. The text still being 3 afterwards shows that Down moved the focus without stepping
    // the number.
    for (const UINT key : {VK_TAB, VK_RETURN, VK_DOWN}) {
        SCOPED_TRACE(key);
        TypeQuantity("3");
        ASSERT_EQ(::GetFocus(), QuantityEdit());
        PressKeyInLoop(key);
        EXPECT_EQ(::GetFocus(), PriceEdit());
        EXPECT_EQ(pad->m_editVolume.GetText(), "3");
    }
    // The last round ended in the price box, so Up starts from there. The text is kept first to
    // show that the price is not stepped on the way.
    const std::string price = pad->m_editPrice.GetText();
    PressKeyInLoop(VK_UP);
    EXPECT_EQ(::GetFocus(), QuantityEdit());
    EXPECT_EQ(pad->m_editPrice.GetText(), price);
}

TEST_F(FastPadWindow, TheEmptyClosePlaceSendsNothingAndIsDisabledWhileShown)
{
    EXPECT_TRUE(Visible(3006));
    EXPECT_FALSE(Enabled(3006));
    ClickControl(3006);
    EXPECT_TRUE(KVCtrls::OrderCalls().empty());
}

// A pad whose quote window has not given it a contract yet: placeholders, nothing that sends.
TEST_F(FastPadWindow, APadJustMadeWithoutAContractSendsNothing)
{
    DropPanel();
    ASSERT_TRUE(MakePanel());
    pad->ShowWindow(SW_SHOW);
    Settle();
    for (const int id : {1901, 1807, 4019, 4020, 3008, 3007, 3003})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_EQ(Part(pad->m_stcOpenBuy, 0), "买开 --");
    EXPECT_EQ(Part(pad->m_stcOpenSell, 0), "卖开 --");
    KVCtrls::ClearOrderCalls();
    ClickControl(1901);
    EXPECT_TRUE(KVCtrls::OrderCalls().empty());
}

TEST_F(FastPadWindow, TheCommissionLineShowsOpenCloseAndCloseTodayForOneContract)
{
    // The inputs are set by hand to keep the sum independent of the fixture's quote. With every
    // rate at zero the label is shown but its text stays empty.
    pad->m_bHasQuote = true;
    pad->m_bShowCommission = true;
    pad->m_dbMultiplier = 10;
    pad->m_iLastPrice = 350;
    pad->m_iPriceScale = 1;
    for (double& rate : pad->m_dbCommission)
        rate = 0;
    pad->ShowCommissionText();
    EXPECT_TRUE(Visible(3112));
    EXPECT_EQ(Part(pad->m_stcCommission, 0), "");

    // Entry 1 is charged on the contract's value: 350 x 10 x 0.001 = 3.50 for an open. The rates
    // left at zero show as 0.00 once one rate is set.
    pad->m_dbCommission[1] = 0.001;
    pad->ShowCommissionText();
    EXPECT_EQ(Part(pad->m_stcCommission, 0), "手续费：开仓3.50 平仓/平今0.00/0.00");

    // The switch alone hides the label, even with a rate still set.
    pad->m_bShowCommission = false;
    pad->ShowCommissionText();
    EXPECT_FALSE(Visible(3112));
}

class FastPadServices : public PanelTesting::PlatformLogged<FastPadTest> {};

// As in the docked panels: a handler whose host service is missing skips the step that needs it.
TEST_F(FastPadServices, AMissingHostServiceSkipsTheStepInEveryHandler)
{
    OpenPosition("SHFE", "rb2505", '0', 2, 3121);
    SendOrder(TestSupport::LimitOrder("SHFE", "rb2505", "0", "3000", 1));
    // Known to the test before the add-in loses the catalogue.
    const std::string key = KeyText("rb2505");
    Record("m2505");
    ForEachMissingService([&] {
        for (int control : {1808, 1902, 1809, 1903})
            DoubleClickControl(control);
        for (int control : {1803, 1804, 1901, 1807, 4020, 4019, 3008, 3007, 3003})
            ClickControl(control);
        TypeQuantity("50%");
        TypePrice("对手价");
        ClickControl(1901);
        DoubleClickPositionRow("SHFE", "rb2505", "0", "2", "2");
        HostPushes(pad->m_editPrice, key);
        GiveContract("m2505", FromMarket());
        GiveContract("rb2505", FromMarket());
    });
}

} // namespace
} // namespace BarTesting
