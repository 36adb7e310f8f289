// The traditional panel following its contract with the host's catalogue and engine behind it:
// the picker, the closable line, the margin and commission lines for futures and options, a
// double-clicked position row, the hedge flag pushed by the tab host, and what a quote redraws.
#include <KVCtrls/OrderCallLog.h>
#include <ZarnPanels/PanelWindowMessages.h>

#include "PanelFixture.h"

#include <set>

namespace PanelTesting {
namespace {

// Drives the traditional panel through its controls, quotes and contract changes, and reads back
// what it shows and which orders it makes. The helpers turn the commission line and the hedge list
// into plain values, so that a test can compare them whole.
class TradeNormalContract : public PanelFixture {
protected:
    std::string Part(CZrColorStatic2& label, int part) const { return label.GetPartText(part); }
    // The parts stand in the order open, close, close today; the expected lists in the tests rely
    // on it.
    std::vector<std::string> CommissionParts() const
    {
        return {panel->m_stcCommission.GetPartText(0), panel->m_stcCommission.GetPartText(1),
                panel->m_stcCommission.GetPartText(2)};
    }
    // A part with colour 0 counts as plain. The first coloured part is returned, or -1 when there
    // is none.
    int HighlightedPart() const
    {
        for (int part = 0; part < 3; ++part)
            if (panel->m_stcCommission.GetPartColor(part) != 0)
                return part;
        return -1;
    }
    // The flag is read from the item's data and not from its text. With nothing selected the
    // result is '\0', which equals none of the flags the tests expect.
    char HedgeShown() const
    {
        const int selected = panel->m_cmbHedge.GetCurSel();
        return selected < 0 ? '\0' : static_cast<char>(panel->m_cmbHedge.GetItemData(selected));
    }
};

TEST_F(TradeNormalContract, TypingACodeFollowsThatContract)
{
    TypeContract("rb2505");
    EXPECT_EQ(panel->m_jsContract["63"].asString(), "rb2505");
    EXPECT_TRUE(::IsWindowEnabled(Control(1901)));
    // Shanghai contracts close today's positions apart.
    EXPECT_TRUE(Visible(1407));
    // With today's positions kept apart the line has two figures, both 0 because nothing is held
    // yet.
    EXPECT_EQ(panel->m_stcClosable.GetPartText(0), "可平/今 0/0");

    TypeContract("m2505");
    EXPECT_EQ(panel->m_jsContract["63"].asString(), "m2505");
    EXPECT_FALSE(Visible(1407));
    // Only the start is compared: this contract's line has no part for today.
    EXPECT_TRUE(panel->m_stcClosable.GetPartText(0).starts_with("可平 "));

    TypeContract("zz999");
    // An unknown code clears the contract and disables the buy button, so no order can go out for
    // the contract shown before.
    EXPECT_TRUE(panel->m_jsContract.isNull());
    EXPECT_FALSE(::IsWindowEnabled(Control(1901)));
    EXPECT_EQ(panel->m_stcClosable.GetPartText(0), "可平 --");
    EXPECT_EQ(Text(1609), "zz999"); // what was typed stays
}

TEST_F(TradeNormalContract, MarginAndCommissionLinesForFuturesCallsAndPuts)
{
    struct Case {
        const char* exchange;
        const char* code;
        double bid, ask, last;
        const char* margin;
        std::vector<std::string> commission;
        int highlight;
    };
    // The 768.5 in the option margins is the price pushed for au2506, so that case must stay ahead
    // of them. For the call, strike 776 is 7.5 above it; half of 7.5 x 1000 is the 3750 taken off,
    // leaving 57730, which beats the floor of 30740, and 11520 + 57730 = 69250. The put has
    // nothing taken off: 19020 + 61480 = 80500.
    const Case cases[] = {
        // 10 x 3120 x 0.07; fees by turnover: 31200 x 0.0001 each way.
        {"SHFE", "rb2505", 3119, 3121, 3120, "每手保证金约：2184",
         {"每手手续费约：开仓3.12", " 平仓3.12", " 平今3.12"}, -1},
        // 1000 x 768.5 x 0.08; a close costs more than a close today.
        {"SHFE", "au2506", 768.48, 768.52, 768.5, "每手保证金约：61480",
         {"每手手续费约：开仓10.00", " 平仓10.00", " 平今0.00"}, 1},
        // A call 7.5 out of the money: 11.52 x 1000 + max(61480 - 3750, 30740).
        {"SHFE", "au2506C776", 11.5, 11.54, 11.52, "每手保证金约：69250",
         {"每手手续费约：开仓2.00", " 平仓2.00", " 平今0.00"}, 1},
        // The put of that strike is in the money: 19.02 x 1000 + 61480.
        {"SHFE", "au2506P776", 19.0, 19.04, 19.02, "每手保证金约：80500",
         {"每手手续费约：开仓2.00", " 平仓2.00", " 平今0.00"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        PushQuote(c.exchange, c.code, c.bid, c.ask, c.last);
        GiveContract(c.code);
        EXPECT_EQ(panel->m_stcMargin.GetPartText(0), c.margin);
        EXPECT_EQ(CommissionParts(), c.commission);
        // Plain closing is marked when it costs more than closing today: 10.00 against 0.00 gives
        // part 1, while the equal 3.12 of rb2505 gives -1.
        EXPECT_EQ(HighlightedPart(), c.highlight);
        EXPECT_TRUE(Visible(3112));
    }
}

TEST_F(TradeNormalContract, AScaleOrMultiplierThatIsNotPositiveShowsNoFigure)
{
    PushQuote("SHFE", "rb2505", 3119, 3121, 3120);
    GiveContract("rb2505");
    struct Case {
        int scale;
        double multiplier;
    };
    // Zero and a negative value for each factor in turn, with the other one valid, so each has to
    // be checked by itself.
    for (const Case c : {Case{0, 10}, Case{-10, 10}, Case{1, 0}, Case{1, -10}}) {
        SCOPED_TRACE(std::to_string(c.scale) + " " + std::to_string(c.multiplier));
        // The fields are set by hand and the two text methods called directly, so no contract
        // change can put the real values back in between.
        panel->m_iPriceScale = c.scale;
        panel->m_dbMultiplier = c.multiplier;
        panel->ShowMarginText();
        panel->ShowCommissionText();
        EXPECT_EQ(panel->m_stcMargin.GetPartText(0), "每手保证金约：--");
        EXPECT_EQ(CommissionParts(), (std::vector<std::string>{"每手手续费约：开仓--", " 平仓--", " 平今--"}));
    }
}

TEST_F(TradeNormalContract, TheCommissionLineIsEmptyWithoutRatesAndHiddenWhenSwitchedOff)
{
    PushQuote("SHFE", "rb2505", 3119, 3121, 3120);
    GiveContract("rb2505");
    // Rates of zero mean that no fee is known: the parts become empty instead of showing 0.00, and
    // the line keeps its place. Only the switch below hides the control.
    for (double& rate : panel->m_dbCommission)
        rate = 0;
    panel->ShowCommissionText();
    EXPECT_TRUE(Visible(3112));
    EXPECT_EQ(CommissionParts(), (std::vector<std::string>{"", "", ""}));

    panel->m_bShowCommission = false;
    panel->ShowCommissionText();
    EXPECT_FALSE(Visible(3112));
}

TEST_F(TradeNormalContract, ADoubleClickedPositionRowFillsTheFormToCloseIt)
{
    PushQuote("SHFE", "rb2505", 3119, 3121, 3120);
    GiveContract("rb2505");
    // A long position of 5 and a short one of 3, the same quantities that the rows below carry.
    OpenPosition("SHFE", "rb2505", '0', 5, 3121);
    OpenPosition("SHFE", "rb2505", '1', 3, 3119);

    struct Case {
        const char* side;
        const char* date;
        bool taken;
        bool sell;       // 卖出 checked (a long row is closed by selling)
        bool closeToday; // 平今 rather than 平仓
        const char* quantity;
    };
    // In the rows, side "0" is long and closed by selling, "1" is short and closed by buying.
    // Dates "2" and "今仓" close today's position; "1", an empty date and the unknown "3" use the
    // plain close.
    const Case cases[] = {
        {"0", "2", true, true, true, "5"},
        {"1", "2", true, false, true, "3"},
        {"0", "", true, true, false, "5"},
        {"0", "1", true, true, false, "5"},
        // A date the panel does not know closes as CloseFlagForPosition says, never with no offset.
        {"0", "3", true, true, false, "5"},
        {"0", "今仓", true, true, true, "5"},
        // A row of no known side is not taken.
        {"9", "2", false, false, false, "1"},
        {"", "2", false, false, false, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.side) + "/" + c.date);
        // Puts the form back to buying and opening. The rows that are not taken are recognised by
        // those two still being checked, so a choice left from the case before would spoil them.
        ClickControl(1804);
        Json::Value row(Json::objectValue);
        row["54"] = "SHFE";
        row["63"] = "rb2505";
        row["112"] = c.side;
        row["742"] = c.date;
        row["119"] = "1";
        row["137"] = c.quantity;
        Json::Value options(Json::objectValue);
        options["ListDblClicked"] = true;
        options["RowData"] = row;
        // The contract is the one already shown, which is a condition for the row to be taken.
        GiveContract("rb2505", options);

        EXPECT_EQ(!panel->m_jsSelPosition.isNull(), c.taken);
        // 1304 is the opening offset: a row that is taken must move the form off it, a row that is
        // not must leave it.
        EXPECT_EQ(Checked(1304), !c.taken);
        if (!c.taken) {
            EXPECT_TRUE(Checked(1504));
            continue;
        }
        EXPECT_EQ(Checked(1602), c.sell);
        EXPECT_EQ(Checked(1504), !c.sell);
        EXPECT_EQ(Checked(1407), c.closeToday);
        EXPECT_EQ(Checked(1401), !c.closeToday);
        EXPECT_EQ(panel->m_editVolume.GetText(), c.quantity);
        EXPECT_TRUE(Visible(c.sell ? 1807 : 1901));
        // Side, offset and quantity are filled in, so the focus goes to the price.
        EXPECT_EQ(::GetFocus(), panel->m_editPrice.GetEditWnd());

        // Empties the log so that the single order expected below is the one from this press.
        KVCtrls::ClearOrderCalls();
        // The order is logged although the confirmation is cancelled, and the position stays whole
        // for the next case.
        confirmAnswer = IDCANCEL;
        ClickControl(c.sell ? 1807 : 1901);
        ASSERT_EQ(Orders().size(), 1u);
        // The offset in the order is "2" for closing today and "1" for a plain close.
        EXPECT_EQ(Orders()[0]["117"].asString(), c.closeToday ? "2" : "1");
        // The order's side is the opposite of the row's: a long row "0" gives a selling order "1".
        EXPECT_EQ(Orders()[0]["112"].asString(), c.sell ? "1" : "0");
    }
}

TEST_F(TradeNormalContract, ADoubleClickIsIgnoredForAnotherPanelOrAnotherContract)
{
    PushQuote("SHFE", "rb2505", 3119, 3121, 3120);
    GiveContract("rb2505");
    OpenPosition("SHFE", "rb2505", '0', 5, 3121);
    Json::Value row(Json::objectValue);
    row["54"] = "SHFE";
    row["63"] = "rb2505";
    row["112"] = "0";
    row["742"] = "2";
    row["119"] = "1";
    row["137"] = "5";
    Json::Value options(Json::objectValue);
    options["ListDblClicked"] = true;
    options["RowData"] = row;

    engine->activeAnswer = 0; // another panel is the engine's active one
    // The row and the contract would both be accepted here, so the engine's answer is the only
    // reason to refuse.
    GiveContract("rb2505", options);
    EXPECT_TRUE(panel->m_jsSelPosition.isNull());
    EXPECT_TRUE(Checked(1304));

    // From another contract the row changes the contract, and is not taken.
    engine->activeAnswer = 1;
    // Moves to another contract first, so that the same row now arrives together with a contract
    // change.
    GiveContract("m2505");
    GiveContract("rb2505", options);
    EXPECT_EQ(panel->m_jsContract["63"].asString(), "rb2505");
    EXPECT_TRUE(panel->m_jsSelPosition.isNull());
    EXPECT_TRUE(Checked(1304));
    EXPECT_TRUE(Checked(1504));
}

TEST_F(TradeNormalContract, TheHedgeFlagFromTheTabHostIsShownAndAskedForLikeTheUsersChoice)
{
    PushQuote("SHFE", "rb2505", 3119, 3121, 3120);
    GiveContract("rb2505");
    ASSERT_EQ(HedgeShown(), '1');
    // Forget the figures, so that only a new question brings them back.
    panel->m_dbMarginRatio = 0;
    for (double& rate : panel->m_dbCommission)
        rate = 0;
    // A negative value cannot pass the check for 0 or more below, so it shows whether a new answer
    // came in.
    panel->m_iMaxOpenBuy = -1;
    // Redraws both lines from the emptied values, so the texts expected later cannot be left over
    // from before.
    panel->ShowMarginText();
    panel->ShowCommissionText();

    ::PostMessage(panel->GetSafeHwnd(), WM_PANEL_SET_HEDGE, '3', 0);
    Settle();
    EXPECT_EQ(panel->m_cHedgeFlag, '3');
    EXPECT_EQ(HedgeShown(), '3');
    // The margin can be back only if the flag made the panel ask again, as its ratio was set to
    // zero above.
    EXPECT_EQ(panel->m_stcMargin.GetPartText(0), "每手保证金约：2184");
    EXPECT_EQ(CommissionParts()[0], "每手手续费约：开仓3.12");
    EXPECT_GE(panel->m_iMaxOpenBuy, 0);

    confirmAnswer = IDCANCEL;
    ClickControl(1901);
    ASSERT_EQ(Orders().size(), 1u);
    // The flag must reach the order itself, not just the list.
    EXPECT_EQ(Orders()[0]["119"].asString(), "3");

    // A flag the orders cannot carry is not taken.
    ::PostMessage(panel->GetSafeHwnd(), WM_PANEL_SET_HEDGE, 0, 0);
    Settle();
    EXPECT_EQ(panel->m_cHedgeFlag, '3');
}

TEST_F(TradeNormalContract, TheHedgeListOffersArbitrageOnlyWhereAllowed)
{
    struct Case {
        const char* code;
        std::vector<std::string> items;
    };
    // An option contract offers no arbitrage item. The lists are compared in order, so the
    // position of each item counts too.
    const Case cases[] = {
        {"rb2505", {"投机", "保值", "套利"}},
        {"au2506C776", {"投机", "保值"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        GiveContract(c.code);
        std::vector<std::string> items;
        for (int i = 0; i < panel->m_cmbHedge.GetCount(); ++i)
            items.push_back(panel->m_cmbHedge.GetLBText(i));
        EXPECT_EQ(items, c.items);
    }
}

TEST_F(TradeNormalContract, APushedPriceIsKeptAPushWithoutOneShowsTheSidePrice)
{
    PushQuote("SHFE", "rb2505", 3119, 3121, 3120);
    // The panel starts on another contract, so the first push has to change the contract as well
    // as the price.
    PushQuote("DCE", "m2505", 2904, 2906, 2905);
    GiveContract("m2505");
    const Zarn::STKPTR rb = Record("rb2505");
    Json::Value push(Json::objectValue);
    // The pushed contract is named as market id and code in brackets with a comma between them,
    // built from the record so that the test does not depend on the id's value.
    std::string key = "(";
    key.append(std::to_string(rb.MarketID)).append(",").append(rb.ZRCode).append(")");
    push["ActiveStock"] = key;

    // Without a price: the contract follows and the box shows the buy side's price.
    panel->SyncPrice(push);
    Settle();
    EXPECT_EQ(panel->m_jsContract["63"].asString(), "rb2505");
    // 3121 is the ask, the price a buyer takes; the form is on the buying side.
    EXPECT_EQ(panel->m_editPrice.GetText(), "3121");
    EXPECT_FALSE(panel->m_bKeepPrice);

    // A pushed price survives the following ticks.
    push["OrderPrice"] = 3125;
    panel->SyncPrice(push);
    Settle();
    EXPECT_EQ(panel->m_editPrice.GetText(), "3125");
    // Both sides drop by 10. A box that still followed the quotes would now show the ask, 3111.
    PushQuote("SHFE", "rb2505", 3109, 3111, 3110);
    EXPECT_EQ(panel->m_editPrice.GetText(), "3125");
    // A direction change lets the quotes in again.
    ClickControl(1602);
    // The form now sells, so the box takes the bid of the last tick, 3109, and the pushed 3125 is
    // given up.
    EXPECT_EQ(panel->m_editPrice.GetText(), "3109");
}

TEST_F(TradeNormalContract, AClosingFillResetsTheFormOfTheActivePanelOnly)
{
    PushQuote("DCE", "m2505", 2904, 2906, 2905);
    GiveContract("m2505");
    // Four lots are enough for both rounds, each of which closes one.
    OpenPosition("DCE", "m2505", '0', 4, 2906);
    // With the active panel the fill puts the form back to buying and opening; with the other the
    // form keeps selling and closing as it was set.
    for (int active : {1, 0}) {
        SCOPED_TRACE(active);
        engine->activeAnswer = active;
        // Starts both rounds from the same form, so that the second does not depend on what the
        // first left.
        ClickControl(1804);
        ClickControl(1602);
        ClickControl(1401);
        TypeQuantity("1");
        ClickControl(1807); // sells at the bid: fills at once
        // Makes sure the order was accepted, since the form is expected to change only because of
        // its fill.
        ASSERT_EQ(InsertCalls().back()["Result"].asInt(), 0);
        EXPECT_EQ(Checked(1504), active == 1);
        EXPECT_EQ(Checked(1304), active == 1);
    }
}

// Most quotes change the depth only: the price box and the margin and fee lines, which show
// the same figures as before, are not redrawn for them.
TEST_F(TradeNormalContract, AQuoteThatLeavesTheFiguresAsTheyAreRedrawsNoneOfThem)
{
    PushQuote("SHFE", "rb2505", 3119, 3121, 3120);
    GiveContract("rb2505");
    auto quoteRedraws = [&](double ask, int volume) {
        Json::Value quote = TestSupport::OneLevelQuote(3119, ask, 3120);
        quote["Bids"][0][1] = volume;
        quote["Asks"][0][1] = volume;
        EXPECT_TRUE(host->Trading()->PushQuote("SHFE", "rb2505", quote));
        std::set<HWND> painted;
        for (int round = 0; round < 100; ++round) {
            const std::size_t delivered = host->Normal().Drain(1000) + host->HighPerformance().Drain(1000);
            const std::size_t dispatched = Zarn::Platform::Testing::PumpUntilIdle([&](MSG& msg) {
                if (msg.message == WM_PAINT)
                    painted.insert(msg.hwnd);
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            });
            if (delivered == 0 && dispatched == 0)
                break;
        }
        std::set<std::string> redrawn;
        const std::pair<HWND, const char*> watched[] = {{panel->m_editPrice.GetSafeHwnd(), "price box"},
            {panel->m_editPrice.GetEditWnd(), "price edit"}, {Control(3106), "margin"}, {Control(3112), "fees"}};
        for (const auto& [hwnd, name] : watched)
            if (painted.contains(hwnd))
                redrawn.insert(name);
        return redrawn;
    };
    EXPECT_EQ(panel->m_editPrice.GetText(), "3121");
    EXPECT_EQ(quoteRedraws(3121, 70), std::set<std::string>{});
    EXPECT_EQ(panel->m_editPrice.GetText(), "3121");
    // A new ask is a new price for a buy: the price box shows it.
    EXPECT_EQ(quoteRedraws(3122, 80), (std::set<std::string>{"price box", "price edit"}));
    EXPECT_EQ(panel->m_editPrice.GetText(), "3122");
}

} // namespace
} // namespace PanelTesting
