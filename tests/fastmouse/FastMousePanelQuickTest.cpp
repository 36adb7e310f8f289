// The panel's quick actions on the whole contract (lock, close all, reverse, cancel all), the
// refresh button, and the info strip's double-clicks that close a side or take a max-open figure.
#include "FastMousePanelFixture.h"

#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnInterface/MsgHandlerI.h>

using Zarn::Utility::Handle;

namespace {

// The function of every step reply the engine announces, in order.
class StepFunctions : public Zarn::Interface::MsgHandlerI {
public:
    // Both forms of notification end in the same recorder, so a reply is noted whichever way it is
    // delivered.
    void OnZarnNotifyEx(std::uint32_t id, const Json::Value& data, const Json::Value& extra) override
    {
        OnZarnNotify(id, data, extra);
    }
    void OnZarnNotify(std::uint32_t, const Json::Value& data, const Json::Value&) override
    {
        // On a const value a missing key reads as null, which fails the array test below, so
        // notifications without raw rows are skipped. Of those with rows, the first row's function
        // is kept.
        const Json::Value& raw = data["RawContent"];
        if (raw.isArray() && !raw.empty())
            functions.push_back(raw[0]["3"].asString());
    }
    std::vector<std::string> functions;
};

// Drives the panel's handlers directly or by double-click, then compares what reached the order
// control, the message boxes and the logs. Positions and orders are real ones in the fixture's
// engine, made with Place.
class FastMousePanelQuickTest : public FastMouseTesting::FastMousePanelFixture {
protected:
    void SetUp() override
    {
        FastMousePanelFixture::SetUp();
        // A fatal assertion in the base SetUp leaves just that function, so this one has to stop
        // by itself before it uses a half-built fixture.
        if (HasFatalFailure())
            return;
        Json::Value section;
        host->Config().GetSection("产品参数", section, 0);
        // Indexing a value that is neither null nor an object is an error in JsonCpp. An existing
        // section is kept, so its other settings survive the write below.
        if (!section.isObject())
            section = Json::Value(Json::objectValue);
        // The close price type that the panel has to pass on: it comes back as "40" in
        // CloseOptions.
        section["期货"]["平仓价格类型"] = "3";
        host->Config().SetSection("产品参数", section);
    }

    // rb2505 of the panel, speculation, with `side` when given.
    static Json::Value Filter(const char* side = nullptr)
    {
        // Requests are compared with this as whole JSON values, so an extra or missing field fails
        // a test. Without a side, the filter covers long and short together.
        Json::Value filter(Json::objectValue);
        filter["54"] = "SHFE";
        filter["63"] = "rb2505";
        filter["119"] = "1";
        if (side != nullptr)
            filter["112"] = side;
        return filter;
    }
    static Json::Value Items(const Json::Value& filter)
    {
        // The lock, close and reverse calls take an array of filters; cancel all takes the bare
        // filter.
        Json::Value items(Json::arrayValue);
        items.append(filter);
        return items;
    }
    // An order resting or trading on rb2505: offset "0" opens, "2" closes today's position.
    void Place(char direction, const char* offset, int volume, double price)
    {
        // With the fixture's market, a buy at 3121 or a sell at 3119 trades at once and becomes a
        // position, while a buy at 3000 or a sell at 3250 stays working. The tests choose between
        // the two by price alone.
        SendOrder(TestSupport::LimitOrder("SHFE", "rb2505", std::string(1, direction), std::to_string(price), volume,
                                          offset));
    }
    Json::Value Positions()
    {
        // Asks the engine itself, not the panel, so the answer does not depend on what the panel
        // has already heard.
        Json::Value rows;
        engine->QueryPositions(rows, account, Filter(), Json::Value());
        return rows;
    }
    std::vector<std::string> OperationActions() const
    {
        // The operation log notes closes by their action name; several tests use its emptiness as
        // proof that no close was started.
        std::vector<std::string> actions;
        for (const Json::Value& entry : LogEntries("WriteOperationLog"))
            actions.push_back(entry["action"].asString());
        return actions;
    }
    // Window handles are recorded in the calls as 32-bit ids, so owners are compared in that form.
    std::uint32_t Id(HWND hwnd) const { return HwndToId(hwnd); }
    static Json::Value CloseOptions()
    {
        Json::Value options(Json::objectValue);
        options["40"] = "3";
        return options;
    }
    std::vector<std::string> BoxTexts() const
    {
        // Texts of the boxes since the last boxes.clear(), in the order shown, so a comparison
        // also catches a box too many.
        std::vector<std::string> texts;
        for (const ModalInfo& box : boxes)
            texts.push_back(box.text);
        return texts;
    }
};

TEST_F(FastMousePanelQuickTest, ActionsWithNothingToActOnStopWithTheirNoticeBeforeTheOrderControl)
{
    // A lambda cannot capture a member by name, so the pointer is copied into a local first.
    CFastMousePanelDlg* const p = panel;
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[p] { p->DoQuickLock(); }, "合约（rb2505)没有持仓，锁仓操作终止！"},
        {[p] { p->OnBtnCloseAll(); }, "合约（rb2505)没有持仓，平仓操作终止！"},
        {[p] { p->OnBtnOpposite(); }, "合约（rb2505)没有持仓，反手操作终止！"},
        {[p] { p->OnBtnCancelAll(); }, "合约（rb2505)没有可撤委托，撤单操作终止！"},
    };
    for (const auto& [action, notice] : cases) {
        boxes.clear();
        action();
        ASSERT_EQ(boxes.size(), 1u) << notice;
        EXPECT_EQ(boxes[0].text, notice);
        EXPECT_EQ(boxes[0].title, "提示");
    }
    EXPECT_TRUE(KVCtrls::OrderCalls().empty());
    EXPECT_TRUE(OperationActions().empty());

    // A position of the other side only: reversing the selected long row finds nothing.
    Place('1', "0", 1, 3119);
    // The selection is the row and the flag together. With a long row selected and just a short
    // held, the side narrows the query to nothing, so the notice is the same as with no position
    // at all.
    panel->m_jsSelPosition = Filter("0");
    panel->m_bSelPosition = true;
    boxes.clear();
    panel->OnBtnOpposite();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"合约（rb2505)没有持仓，反手操作终止！"});
    EXPECT_TRUE(KVCtrls::OrderCalls().empty());
}

TEST_F(FastMousePanelQuickTest, WithoutAContractNoActionReachesTheAccountsOtherPositionsOrOrders)
{
    Place('0', "0", 2, 3121); // a long position of rb2505
    Place('0', "0", 1, 3000); // and a working buy order
    ASSERT_EQ(Positions().size(), 1u);
    // An empty contract is dangerous as a filter, since one without an exchange and a code could
    // match everything in the account. The actions have to stop before they ask.
    panel->m_jsContract = Json::Value();
    panel->m_bContractValid = false;
    for (auto action : {&CFastMousePanelDlg::DoQuickLock, &CFastMousePanelDlg::OnBtnCloseAll,
                        &CFastMousePanelDlg::OnBtnOpposite, &CFastMousePanelDlg::OnBtnCancelAll,
                        &CFastMousePanelDlg::OnLongPositionClicked})
        (panel->*action)();
    // Five actions give four notices: the double-click handler returns silently. The brackets are
    // empty because there is no code to name.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"合约（)没有持仓，锁仓操作终止！", "合约（)没有持仓，平仓操作终止！",
                                                    "合约（)没有持仓，反手操作终止！",
                                                    "合约（)没有可撤委托，撤单操作终止！"}));
    EXPECT_TRUE(KVCtrls::OrderCalls().empty());
    EXPECT_EQ(JsonGetString(Positions()[0], "135", ""), "2");
}

TEST_F(FastMousePanelQuickTest, CloseAllClosesTheContractsPositionsWithTheClosePriceTypeAndLogsIt)
{
    Place('0', "0", 2, 3121);
    Place('1', "0", 1, 3119);
    ASSERT_EQ(Positions().size(), 2u);
    panel->OnBtnCloseAll();
    const auto calls = Calls("ClosePositionByAvaliableWithConform");
    ASSERT_EQ(calls.size(), 1u);
    // A single request without a side covers both directions, and the order control makes one
    // order of each position, hence two sent.
    EXPECT_EQ(calls[0]["Request"], Items(Filter()));
    EXPECT_EQ(calls[0]["Args"][0], CloseOptions());
    EXPECT_EQ(calls[0]["Args"][1], 2);
    EXPECT_EQ(calls[0]["Flags"], 0x10111);
    EXPECT_EQ(calls[0]["Owner"].asUInt(), Id(panel->GetSafeHwnd()));
    EXPECT_EQ(calls[0]["Result"], true);
    EXPECT_EQ(calls[0]["Sent"].size(), 2u);
    const auto logs = LogEntries("WriteOperationLog");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["kind"], 40);
    EXPECT_EQ(logs[0]["code"], 14);
    EXPECT_EQ(logs[0]["module"], "快鼠下单");
    EXPECT_EQ(logs[0]["action"], "快鼠全平平仓");
    // JsonCpp writes object keys in string order, so "119" comes before "54" and "63".
    EXPECT_EQ(logs[0]["detail"], R"({"119":"1","54":"SHFE","63":"rb2505"})");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FastMousePanelQuickTest, CloseAllOfPositionsAlreadyBeingClosedSaysNothingIsClosable)
{
    Place('0', "0", 2, 3121);
    Place('1', "2", 2, 3250); // a close of today's position resting above the market holds all of it
    const Json::Value rows = Positions();
    // The position still exists, but its closable quantity is 2 - 2 = 0. That is what tells this
    // notice from the one about having no position.
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(JsonGetString(rows[0], "137", ""), "0");
    panel->OnBtnCloseAll();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"合约（rb2505)可用持仓为0，平仓操作终止！"});
    EXPECT_TRUE(Calls("ClosePositionByAvaliableWithConform").empty());
    EXPECT_TRUE(OperationActions().empty());

    // A lock does not ask what is closable.
    confirmAnswer = IDCANCEL;
    panel->DoQuickLock();
    const auto locks = Calls("LockPositionWithConformProcess");
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_EQ(locks[0]["Request"], Items(Filter()));
    EXPECT_EQ(locks[0]["Args"][0], CloseOptions());
    EXPECT_EQ(locks[0]["Owner"].asUInt(), Id(panel->GetSafeHwnd()));
    EXPECT_EQ(LogEntries("WriteLog").back()["text1"], "CFastMousePanelDlg::DoQuickLock");
    EXPECT_EQ(LogEntries("WriteLog").back()["module"], "快鼠下单板");
}

TEST_F(FastMousePanelQuickTest, ReverseTakesTheSelectedRowsSideOnlyAndIsOwnedByItsButton)
{
    Place('0', "0", 2, 3121);
    Place('1', "0", 1, 3119);
    confirmAnswer = IDCANCEL; // keep both positions for the second reverse
    // With no row selected, the reverse covers both sides, so its request carries no side.
    panel->m_bSelPosition = false;
    panel->m_jsSelPosition = Json::Value();
    panel->OnBtnOpposite();
    Json::Value row = Filter("1");
    // An extra field, as a real row would have. The request below lacks it, so the panel passes on
    // the contract, the hedge flag and the side, not the row as it stands.
    row["137"] = "1";
    panel->m_jsSelPosition = row;
    panel->m_bSelPosition = true;
    panel->OnBtnOpposite();
    const auto calls = Calls("ReversePositionWithConformProcess");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]["Request"], Items(Filter()));
    EXPECT_EQ(calls[1]["Request"], Items(Filter("1")));
    for (const Json::Value& call : calls) {
        // The owner is the button here, whereas close all and lock name the panel.
        EXPECT_EQ(call["Owner"].asUInt(), Id(panel->m_btnOpposite.GetSafeHwnd()));
        EXPECT_EQ(call["Args"][0], CloseOptions());
        EXPECT_EQ(call["Flags"], 0x10111);
    }
    EXPECT_EQ(LogEntries("WriteLog").back()["text1"], "CFastMousePanelDlg::OnBtnOpposite");

    // Confirmed, the selected short is reversed into a long.
    confirmAnswer = IDOK;
    panel->OnBtnOpposite();
    ASSERT_EQ(Calls("ReversePositionWithConformProcess").size(), 3u);
    EXPECT_EQ(Calls("ReversePositionWithConformProcess")[2]["Result"], 0);
    int longs = 0, shorts = 0;
    // The short of 1 is closed and a long of 1 is opened in its place, beside the untouched long
    // of 2: 2 + 1 = 3 long, 0 short. Volumes are summed because one side may be spread over
    // several rows.
    for (const Json::Value& position : Positions())
        (JsonGetString(position, "112", "") == "0" ? longs : shorts) += TextToInt(JsonGetString(position, "135", "0"));
    EXPECT_EQ(longs, 3);
    EXPECT_EQ(shorts, 0);
}

TEST_F(FastMousePanelQuickTest, CancelAllCancelsTheContractsWorkingOrdersOwnedByItsButton)
{
    Place('0', "0", 1, 3000);
    Place('1', "0", 2, 3250);
    panel->OnBtnCancelAll();
    const auto calls = Calls("CancelAllOrderByStockWithConformProcess");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]["Request"], Filter());
    EXPECT_EQ(calls[0]["Owner"].asUInt(), Id(panel->m_btnCancelAll.GetSafeHwnd()));
    // One cancel for each order, not for each lot: the two orders hold three lots between them.
    EXPECT_EQ(calls[0]["Sent"].size(), 2u);
    // The cancels have to be answered before the engine is asked which orders can still be
    // cancelled.
    Settle();
    Json::Value live;
    Json::Value options(Json::objectValue);
    options["CanBeCancelled"] = true;
    engine->QueryOrders(live, account, Filter(), options);
    EXPECT_EQ(live.size(), 0u);
    EXPECT_TRUE(boxes.empty());
    // Unlike a close, cancelling leaves no entry in the operation log.
    EXPECT_TRUE(OperationActions().empty());
}

TEST_F(FastMousePanelQuickTest, DoubleClickOnAPositionOrProfitFigureClosesThatSide)
{
    Place('0', "0", 2, 3121);
    Place('1', "0", 1, 3119);
    confirmAnswer = IDCANCEL; // each close is asked for and declined: the positions stay
    const struct {
        int control;
        const char* side;
        const char* action;
    } cases[] = {
        {3427, "0", "快鼠持仓信息多仓双击平仓"},
        {3428, "0", "快鼠持仓信息多仓双击平仓"},
        {3429, "1", "快鼠持仓信息空仓双击平仓"},
        {3430, "1", "快鼠持仓信息空仓双击平仓"},
    };
    for (const auto& c : cases) {
        // The order calls are cleared for each case but the log is not, so the last entry belongs
        // to the current double-click and the total is checked after the loop.
        KVCtrls::ClearOrderCalls();
        // The handlers go by these figures and refuse zero or less, so they are set to match the
        // positions placed above.
        panel->m_iCloseLong = 2;
        panel->m_iCloseShort = 1;
        DoubleClickControl(c.control);
        const auto calls = Calls("ClosePositionByAvaliableWithConform");
        ASSERT_EQ(calls.size(), 1u) << c.control;
        EXPECT_EQ(calls[0]["Request"], Items(Filter(c.side))) << c.control;
        EXPECT_EQ(calls[0]["Args"][0], CloseOptions());
        EXPECT_EQ(calls[0]["Owner"].asUInt(), Id(panel->GetSafeHwnd()));
        EXPECT_EQ(OperationActions().back(), c.action);
    }
    // Four declined closes still give four entries: the action is logged whatever the user
    // answers.
    EXPECT_EQ(OperationActions().size(), 4u);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FastMousePanelQuickTest, DoubleClickCloseNeedsAClosableQuantityAContractAndAConnection)
{
    Place('0', "0", 2, 3121);
    // Zero and a negative figure both count as nothing to close, and here the user is told so.
    panel->m_iCloseLong = 0;
    panel->m_iCloseShort = -1;
    panel->OnLongPositionClicked();
    panel->OnShortLabelClicked();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"没有可平持仓！", "没有可平持仓！"}));

    // No trade connection for the account the order control trades for, or no usable
    // contract: silently nothing.
    boxes.clear();
    panel->m_iCloseLong = 2;
    // An account other than the one the fixture has connected. The closable quantity is 2, so the
    // missing connection is what stops the click.
    Json::Value stranger(Json::objectValue);
    stranger["EAccountID"] = "990099";
    panel->m_jsOrderAccount = stranger;
    panel->OnLongLabelClicked();
    // The strange account is taken away again, so that the next click meets the invalid contract
    // instead.
    panel->m_jsOrderAccount = Json::Value();
    panel->m_bContractValid = false;
    panel->OnLongPositionClicked();
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(KVCtrls::OrderCalls().empty());
    EXPECT_TRUE(OperationActions().empty());
}

TEST_F(FastMousePanelQuickTest, DoubleClickOnAMaxOpenFigureTakesItAsTheQuantityToOpen)
{
    const struct {
        int control;
        int buyMax, sellMax;
        bool automatic;
        int quantity;
        bool open;
    } cases[] = {
        {3425, 7, 9, false, 7, true},
        {3426, 7, 9, false, 9, true},
        {3425, 12, 9, true, 12, false}, // automatic open/close: neither radio
    };
    for (const auto& c : cases) {
        // Each case starts from quantity 1 with the close radio checked, which differs from every
        // expected result, so a handler that did nothing would fail. For control 3425 with maxima
        // 7 and 9, the quantity becomes 7 and the radio moves to open.
        panel->m_editVolume.SetValue(1);
        panel->m_btnAuto.SetCheck(c.automatic ? BST_CHECKED : BST_UNCHECKED);
        panel->m_btnOpen.SetCheck(BST_UNCHECKED);
        panel->m_btnClose.SetCheck(BST_CHECKED);
        panel->m_iMaxOpenBuy = c.buyMax;
        panel->m_iMaxOpenSell = c.sellMax;
        DoubleClickControl(c.control);
        EXPECT_EQ(panel->m_editVolume.GetValue(), c.quantity) << c.control;
        EXPECT_EQ(panel->m_btnOpen.GetCheck() == BST_CHECKED, c.open) << c.control;
        EXPECT_EQ(panel->m_btnClose.GetCheck(), BST_UNCHECKED) << c.control;
    }

    // Nothing openable: the form stays as it is.
    panel->m_editVolume.SetValue(3);
    panel->m_btnAuto.SetCheck(BST_UNCHECKED);
    panel->m_btnClose.SetCheck(BST_CHECKED);
    // Zero and a negative maximum are both refused, without touching the quantity or the radio.
    panel->m_iMaxOpenBuy = 0;
    panel->m_iMaxOpenSell = -1;
    panel->OnBuyMaxOpenClicked();
    panel->OnSellMaxOpenClicked();
    EXPECT_EQ(panel->m_editVolume.GetValue(), 3);
    EXPECT_EQ(panel->m_btnClose.GetCheck(), BST_CHECKED);
}

TEST_F(FastMousePanelQuickTest, RefreshAsksForPositionsFundsAndOrdersOnceASecondAndRefillsTheLadder)
{
    Handle<StepFunctions> steps(new StepFunctions);
    host->Normal().Subscribe(58007160, steps);
    Place('0', "0", 2, 3121); // the ladder has not heard of it yet
    Place('0', "0", 1, 3000);
    grid().m_hedgeFlag = panel->m_cHedgeFlag; // as the panel's position update leaves it
    grid().ClearPositions();
    grid().ClearHang();
    // Cleared so that finding it set after the press can be put down to the refresh. The recorded
    // replies are emptied for the same reason.
    grid().m_repaintNeeded = false;
    steps->functions.clear();

    // Moves the clock well past the one-second limit, so an earlier refresh cannot make this press
    // count as too frequent.
    clock->Advance(5000);
    panel->OnBtnRefresh();
    // Checked before Settle: the ladder is refilled during the press itself and does not wait for
    // the engine's replies. It shows the 2 held and the 1 still working.
    EXPECT_TRUE(grid().m_repaintNeeded);
    EXPECT_EQ(grid().m_totals.longHeld, 2);
    EXPECT_EQ(grid().m_totals.buyPending, 1);
    Settle();
    // Replies to other steps may arrive in between, so just these four functions are picked out.
    // Their order and number are compared, so a query sent twice would fail.
    std::vector<std::string> refresh;
    for (const std::string& f : steps->functions)
        if (f == "6012" || f == "6013" || f == "6014" || f == "6019")
            refresh.push_back(f);
    EXPECT_EQ(refresh, (std::vector<std::string>{"6012", "6013", "6014", "6019"}));
    auto lastLines = [this] {
        const auto lines = LogEntries("WriteLog");
        const auto lines2 = LogEntries("WriteLog2");
        return std::make_pair(lines.back(), lines2.back());
    };
    auto [line, line2] = lastLines();
    EXPECT_EQ(line2["text1"], "刷新功能|持仓|已执行|");
    EXPECT_EQ(line2["code"], 10);
    EXPECT_EQ(line["text1"], "刷新功能|持仓|已执行|");
    EXPECT_EQ(line["module"], "期货组件");

    // A second press within the second only logs.
    steps->functions.clear();
    // Emptied again so that a total of 0 afterwards proves the refused press did not refill the
    // ladder. 300 ms is within the second.
    grid().ClearPositions();
    clock->Advance(300);
    panel->OnBtnRefresh();
    Settle();
    EXPECT_TRUE(steps->functions.empty());
    EXPECT_EQ(grid().m_totals.longHeld, 0);
    std::tie(line, line2) = lastLines();
    EXPECT_EQ(line2["text1"], "刷新功能|持仓|因过于频繁被拒|");
    EXPECT_EQ(line["text1"], "刷新功能|持仓|因过于频繁被拒|");
    EXPECT_EQ(line["code"], 10);

    // Without an account nothing is asked of the engine, yet the ladder is refilled.
    clock->Advance(5000);
    // The account is taken away for the press alone and put back before Settle, so whatever runs
    // afterwards finds it in place.
    const Json::Value kept = panel->m_jsAccount;
    panel->m_jsAccount = Json::Value();
    panel->OnBtnRefresh();
    panel->m_jsAccount = kept;
    Settle();
    EXPECT_TRUE(steps->functions.empty());
    std::tie(line, line2) = lastLines();
    // The press is logged as carried out even though no query could be sent, since the log tells
    // just whether the rate limit let it through.
    EXPECT_EQ(line2["text1"], "刷新功能|持仓|已执行|");
    // The subscription was made on the host's dispatcher, so it is ended here before the recorder
    // goes out of scope.
    host->Normal().Unsubscribe(58007160, steps);
}

} // namespace
