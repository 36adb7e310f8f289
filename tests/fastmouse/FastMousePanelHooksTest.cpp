// The hooks through which the host and the order-panel base drive the fast-mouse panel: quote
// texts, centre messages, step replies, openable quantities, contract changes (with the host
// list's double-click) and the settings hooks.
#include "FastMousePanelFixture.h"

#include <functional>

#include <ZarnInterface/GlobalOptionSvcI.h>
#include <ZarnInterface/ZRXEngineI.h>

#include "../support/StandInService.h"

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

// COLORREF is laid out 0x00BBGGRR, so this is pure red, the next a mid green and the last a dark
// grey. They differ so that a colour check shows which branch was taken.
constexpr COLORREF kRise = 0x0000FF;
constexpr COLORREF kFall = 0x008000;
constexpr COLORREF kFlat = 0x333333;

// The host's global options with the rise/fall base of the test in place of the stored one.
class TestGlobalOptions : public TestSupport::StandInService<GlobalOptionSvcI> {
public:
    using StandInService::StandInService;
    // The real service fills the options first, so the one overridden key is written last and
    // every other option keeps its stored value.
    void GetOptions(Json::Value& options, const Json::Value& selector) override
    {
        m_real->GetOptions(options, selector);
        if (base >= 0)
            options["行情配置"]["内容窗口.公共参数.合约计算涨跌方式"] = base;
    }
    // -1 passes the stored value through. Zero already counts as an override, because the check is
    // for base >= 0.
    int base = -1;
};

class FastMousePanelHooksTest : public FastMouseTesting::FastMousePanelFixture {
protected:
    void BeforeOpen() override
    {
        auto real = TakeService<GlobalOptionSvcI>("GlobalOptionSvc");
        ASSERT_TRUE(real);
        options = new TestGlobalOptions(real);
        host->Apis().RegisterService(options);
    }

    void SetUp() override
    {
        FastMousePanelFixture::SetUp();
        // A fatal assertion only leaves the function it stands in, so a failed base SetUp still
        // returns here. The panel must not be touched then.
        if (HasFatalFailure())
            return;
        panel->m_clrRise = kRise;
        panel->m_clrFall = kFall;
        panel->m_clrFlat = kFlat;
    }

    // Maps a control id to its place in m_stcInfo: 3423 is index 0, 3426 is index 3. Smaller ids
    // are not valid. In these fields part 0 holds the caption and part 1 the value.
    CZrColorStatic2& Info(UINT id) { return panel->m_stcInfo[id - 3423]; }

    Handle<TestGlobalOptions> options;
};

TEST_F(FastMousePanelHooksTest, QuoteTextsShowTheLastPriceAndTheSignedChange)
{
    GiveContract("au2506"); // tick 0.02: two decimals, scale 100
    ASSERT_EQ(panel->m_iDeci, 2);
    ASSERT_EQ(panel->m_iPriceScale, 100);
    // Base 2 measures the change against PreClosePrice, the field each case below fills with its
    // reference.
    panel->m_iRiseFallBase = 2;

    // Prices are integers scaled by 100. For the first case 76950 reads 769.50, and 76950 - 76900
    // = 50 reads +0.50. The last price takes its colour from the same comparison as the change.
    struct Case {
        std::int32_t last;
        std::int32_t reference;
        const char* lastText;
        COLORREF lastColour;
        const char* changeText;
        COLORREF changeColour;
    };
    const Case cases[] = {
        {76950, 76900, "769.50", kRise, "+0.50", kRise},
        {76600, 76900, "766.00", kFall, "-3.00", kFall},
        {76900, 76900, "769.00", kFlat, "0.00", kFlat},
        // No reference: the change is the whole price.
        {76900, 0, "769.00", kRise, "+769.00", kRise},
        // No trade yet: both stay unknown.
        {0, 76900, "--", kFlat, "--", kFlat},
    };
    for (const Case& c : cases) {
        panel->m_quote.LastPrice = c.last;
        panel->m_quote.PreClosePrice = c.reference;
        panel->OnDynData();
        EXPECT_EQ(Info(3423).GetPartText(1), c.lastText) << c.last;
        EXPECT_EQ(Info(3423).GetPartColor(1), c.lastColour) << c.last;
        EXPECT_EQ(Info(3424).GetPartText(1), c.changeText) << c.last;
        EXPECT_EQ(Info(3424).GetPartColor(1), c.changeColour) << c.last;
        EXPECT_EQ(panel->m_iRefPrice, c.reference);
        // The ladder hears of every quote, also one without a trade.
        EXPECT_EQ(grid().m_referencePrice, c.reference) << c.last;
    }
}

TEST_F(FastMousePanelHooksTest, TheRiseFallBaseChoosesTheReferenceField)
{
    // Three different prices, so the resulting reference tells which field was read.
    panel->m_quote.PreClosePrice = 311000;
    panel->m_quote.PreSettlePrice = 312000;
    panel->m_quote.OpenPrice = 313000;
    struct Case {
        int base;
        std::int32_t reference;
    };
    // 1 takes the previous settlement, 2 the previous close and 3 the open. Values outside that
    // range, here 7 and 0, fall back to the previous close.
    for (const Case& c : {Case{1, 312000}, Case{2, 311000}, Case{3, 313000}, Case{7, 311000}, Case{0, 311000}}) {
        // Set on the panel directly: OnDynData works from this member and does not read the global
        // options again.
        panel->m_iRiseFallBase = c.base;
        panel->OnDynData();
        EXPECT_EQ(panel->m_iRefPrice, c.reference) << c.base;
    }
}

TEST_F(FastMousePanelHooksTest, AChangedRiseFallBaseReachesTheLadderAndTheTexts)
{
    EXPECT_EQ(panel->m_iRiseFallBase, GetRiseFallBase());
    // A marker no quote would produce. It survives the first call because an unchanged base does
    // not rewrite the texts.
    Info(3424).SetPartText(1, "untouched");
    panel->OnGlobalCfgChanged();
    EXPECT_EQ(Info(3424).GetPartText(1), "untouched");

    // Takes effect at the next GetOptions, so GetRiseFallBase sees it at once, but the panel keeps
    // its old base until OnGlobalCfgChanged runs.
    options->base = 3;
    EXPECT_EQ(GetRiseFallBase(), 3);
    panel->m_quote.OpenPrice = 3100;
    panel->m_quote.LastPrice = 3120;
    panel->OnGlobalCfgChanged();
    EXPECT_EQ(panel->m_iRiseFallBase, 3);
    EXPECT_EQ(grid().m_riseFallMode, 3);
    EXPECT_EQ(panel->m_iRefPrice, 3100);
    // 3120 - 3100 = 20, shown without decimals for the contract the fixture starts with.
    EXPECT_EQ(Info(3424).GetPartText(1), "+20");
}

TEST_F(FastMousePanelHooksTest, WithoutTheGlobalOptionsTheBaseIsTwo)
{
    host->Apis().UnregisterService(options);
    // A new kernel empties the service caches.
    SetKernel(nullptr);
    // The same kernel goes back in. Without this round trip GetRiseFallBase could still answer
    // from the service it found earlier.
    SetKernel(host->KernelHandle().GetRaw());
    EXPECT_EQ(GetRiseFallBase(), 2);
}

TEST_F(FastMousePanelHooksTest, ConditionOrderChangesOfOtherAccountsLeaveTheLadderAlone)
{
    // Cleared first, since opening the panel may have left it set. The foreign account is tried
    // before the own one because nothing in between clears the flag again.
    grid().m_repaintNeeded = false;
    panel->ProcessZarnMsg(kMsgConditionOrdersChanged, Json::Value("someone-else"), Json::Value());
    EXPECT_FALSE(grid().m_repaintNeeded);
    panel->ProcessZarnMsg(kMsgConditionOrdersChanged, account["EAccountID"], Json::Value());
    EXPECT_TRUE(grid().m_repaintNeeded);
}

TEST_F(FastMousePanelHooksTest, TheCentreMessagesThePanelFollowsReachIt)
{
    // Delivered by the host's centre, through the base, to the panel on its own thread.
    grid().m_repaintNeeded = false;
    host->Normal().Notify(kMsgConditionOrdersChanged, account["EAccountID"], 0);
    // Must come before the loop: PeekMessage does not wait, so a message not yet posted would be
    // missed.
    host->Normal().Drain(1000);
    // Only the hand-over to the window thread runs: a paint would take the flag again.
    MSG msg{};
    while (::PeekMessage(&msg, panel->GetSafeHwnd(), WM_POSTED_PLATFORM_MSG, WM_POSTED_PLATFORM_MSG, PM_REMOVE))
        ::DispatchMessage(&msg);
    EXPECT_TRUE(grid().m_repaintNeeded);
}

TEST_F(FastMousePanelHooksTest, StepRepliesPassTheFilterByTheirFunction)
{
    // Builds step data as the filter reads it, with the function in field "3" of the first
    // RawContent record. OnStepDataReturn takes the same field from its header instead.
    auto step = [](const char* func) {
        Json::Value data;
        data["RawContent"][0]["3"] = func;
        return data;
    };
    struct Case {
        const char* func;
        bool passes;
    };
    const Case cases[] = {{"56005", true}, {"56006", true}, {"6013", true}, {"6022", true}, {"6021", true},
                          {"6014", true},  {"6012", true},  {"6044", true}, {"6100", false}, {"6019", false},
                          {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(panel->StepFuncIdFilter(kMsgStepData, step(c.func)), c.passes) << c.func;
    // Anything but step data passes.
    EXPECT_TRUE(panel->StepFuncIdFilter(kMsgTrade, Json::Value()));
    // Handled replies, an unknown function and, after the loop, a null header all report true.
    for (const char* func : {"6012", "56006", "6022", "-1"}) {
        Json::Value header;
        header["3"] = func;
        EXPECT_TRUE(panel->OnStepDataReturn(panel->GetSafeHwnd(), header, Json::Value())) << func;
    }
    EXPECT_TRUE(panel->OnStepDataReturn(panel->GetSafeHwnd(), Json::Value(), Json::Value()));
}

TEST_F(FastMousePanelHooksTest, TheOpenableQuantitiesAreShownWhenTheyArrive)
{
    panel->QueryMaxOpenVolume();
    // The answer arrives asynchronously, so the quantities and texts are only valid after this.
    Settle();
    // A negative maximum means not known yet. Stopping here keeps the text checks from comparing
    // against that marker.
    ASSERT_GE(panel->m_iMaxOpenBuy, 0);
    EXPECT_EQ(Info(3425).GetPartText(0), "买开≤ ");
    EXPECT_EQ(Info(3425).GetPartText(1), std::to_string(panel->m_iMaxOpenBuy));
    EXPECT_EQ(Info(3426).GetPartText(0), "卖开≤ ");
    EXPECT_EQ(Info(3426).GetPartText(1), std::to_string(panel->m_iMaxOpenSell));
}

TEST_F(FastMousePanelHooksTest, FundsChangesAndOpenableRepliesAskForTheOpenableQuantitiesAgain)
{
    // Blanks the buy caption, delivers the event and reports whether the caption came back, which
    // happens when openable quantities arrive. The caption is used because the number itself may
    // be the same as before.
    auto asked = [this](const std::function<void()>& deliver) {
        Info(3425).SetPartText(0, "");
        deliver();
        Settle();
        return Info(3425).GetPartText(0) == "买开≤ ";
    };
    auto stepReply = [this](const char* func) {
        // The inner lambda keeps the pointer, not a copy of the text. That holds because the
        // callers pass string literals, which live as long as the program.
        return [this, func] {
            Json::Value header;
            header["3"] = func;
            panel->OnStepDataReturn(panel->GetSafeHwnd(), header, Json::Value());
        };
    };
    EXPECT_TRUE(asked([this] { panel->ProcessZarnMsg(kMsgFundsChanged, Json::Value(), Json::Value()); }));
    EXPECT_TRUE(asked(stepReply("56006")));
    EXPECT_FALSE(asked(stepReply("6012")));
    EXPECT_FALSE(asked(stepReply("6022")));
    EXPECT_FALSE(asked([this] { panel->ProcessZarnMsg(kMsgPositionsChanged, Json::Value(), Json::Value()); }));
}

TEST_F(FastMousePanelHooksTest, TheHedgeListOffersArbitrageOnlyWhereTheContractAllowsIt)
{
    struct Case {
        const char* code;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"rb2505", {"投机", "保值", "套利"}},
        {"au2506C760", {"投机", "保值"}},
    };
    for (const Case& c : cases) {
        GiveContract(c.code);
        std::vector<std::string> items;
        for (int i = 0; i < panel->m_cmbHedge.GetCount(); ++i)
            items.push_back(panel->m_cmbHedge.GetLBText(i));
        EXPECT_EQ(items, c.items) << c.code;
        // Item data is the hedge flag as a character code, and each contract change selects '1'.
        // The flag is not the list index: the second entry carries '3'.
        EXPECT_EQ(panel->m_cmbHedge.GetItemData(panel->m_cmbHedge.GetCurSel()), static_cast<DWORD_PTR>('1'));
    }
    // Relies on the loop's last case, the option contract, still being the panel's.
    ASSERT_EQ(panel->m_cmbHedge.GetCount(), 2);
    EXPECT_EQ(panel->m_cmbHedge.GetItemData(1), static_cast<DWORD_PTR>('3'));
}

TEST_F(FastMousePanelHooksTest, AContractChangeShowsTheCodeAndGivesTheLadderTheContract)
{
    GiveContract("ag2506");
    EXPECT_EQ(Text(1609), "ag2506");
    EXPECT_EQ(grid().m_stock.ZRCode, Record("ag2506").ZRCode);
    EXPECT_FALSE(grid().m_rows.empty());

    // No contract: the text goes.
    GiveContract("no-such-contract");
    EXPECT_FALSE(panel->m_bContractValid);
    EXPECT_EQ(Text(1609), "");
}

// A row of the host's position list double-clicked: hedge, quantity, close radio and the ladder
// centred on the row's price moved up onto the tick grid.
class ListDoubleClickTest : public FastMousePanelHooksTest {
protected:
    // Hedge flag "3" (field 119) and quantity "7" (field 137) differ from the panel's defaults '1'
    // and 1, so an applied row is visible. A null price leaves field 136 out altogether.
    Json::Value Row(const std::string& code, const Json::Value& price)
    {
        Json::Value row(Json::objectValue);
        row["54"] = "SHFE";
        row["63"] = code;
        row["112"] = "0";
        row["119"] = "3";
        row["137"] = "7";
        if (!price.isNull())
            row["136"] = price;
        return row;
    }
    // The row travels in the options of an ordinary contract change, so both go through one call.
    // The local options hides the fixture member of the same name.
    void DoubleClickRow(const std::string& code, const Json::Value& row)
    {
        Json::Value options(Json::objectValue);
        options["ListDblClicked"] = true;
        options["RowData"] = row;
        GiveContract(code, options);
    }
};

TEST_F(ListDoubleClickTest, TheRowFillsThePanelAndCentresTheLadder)
{
    GiveContract("au2506"); // tick 0.02 at scale 100: a step of 2
    // With 0 the panel counts as inactive and the row would be ignored.
    engine->activeAnswer = 1;
    struct Case {
        Json::Value price;
        std::int32_t centred; // the scaled price the ladder is centred on
    };
    // Prices come as text or as number. 768.51 scales to 76851, which is off the step of 2 and
    // moves up to 76852; 76849 moves up to 76850, while 76852 and 76850 stay.
    const Case cases[] = {{"768.51", 76852}, {"768.52", 76852}, {768.5, 76850}, {"768.49", 76850}};
    for (const Case& c : cases) {
        // Set anew for each case so the switch to closing has to happen every time. Automatic must
        // be off, as it leaves the radios alone.
        panel->m_btnOpen.SetCheck(BST_CHECKED);
        panel->m_btnClose.SetCheck(BST_UNCHECKED);
        panel->m_btnAuto.SetCheck(BST_UNCHECKED);
        DoubleClickRow("au2506", Row("au2506", c.price));
        EXPECT_EQ(panel->m_cHedgeFlag, '3');
        EXPECT_EQ(panel->m_cmbHedge.GetItemData(panel->m_cmbHedge.GetCurSel()), static_cast<DWORD_PTR>('3'));
        EXPECT_EQ(panel->m_editVolume.GetValue(), 7);
        EXPECT_EQ(panel->m_btnOpen.GetCheck(), BST_UNCHECKED);
        EXPECT_EQ(panel->m_btnClose.GetCheck(), BST_CHECKED);
        EXPECT_EQ(panel->m_jsSelPosition["137"], "7");
        // Centred where centring on the expected price puts the ladder.
        const int first = grid().m_firstRow;
        // Moving far away must change the first row; otherwise the comparison after it would prove
        // nothing.
        grid().CenterOnPrice(72000);
        ASSERT_NE(grid().m_firstRow, first);
        grid().CenterOnPrice(c.centred);
        EXPECT_EQ(grid().m_firstRow, first) << c.price.toStyledString();
        // Leaves the ladder away from the target, so the next double click has to move it itself.
        // The first two cases expect the same price.
        grid().CenterOnPrice(72000);
    }
}

TEST_F(ListDoubleClickTest, AContractWithoutTickCentresOnTheRowsOwnPrice)
{
    GiveContract("au2506");
    engine->activeAnswer = 1;
    // No tick to round onto: the price is taken as it is instead of dividing by a zero step.
    panel->m_dbPriceTick = 0;
    // Starts far from the row's price, so the first row read after the double click can only match
    // 76851 if that click centred the ladder.
    grid().CenterOnPrice(72000);
    DoubleClickRow("au2506", Row("au2506", "768.51"));
    const int first = grid().m_firstRow;
    grid().CenterOnPrice(72000);
    grid().CenterOnPrice(76851);
    EXPECT_EQ(grid().m_firstRow, first);
    EXPECT_EQ(panel->m_editVolume.GetValue(), 7);
}

TEST_F(ListDoubleClickTest, WithAutomaticOpenCloseTheRadiosStay)
{
    engine->activeAnswer = 1;
    // Open is checked as well, since the row would otherwise switch the panel to closing.
    panel->m_btnAuto.SetCheck(BST_CHECKED);
    panel->m_btnOpen.SetCheck(BST_CHECKED);
    DoubleClickRow("rb2505", Row("rb2505", Json::Value()));
    EXPECT_EQ(panel->m_btnOpen.GetCheck(), BST_CHECKED);
    // A row without a price centres nothing but still gives hedge and quantity.
    EXPECT_EQ(panel->m_editVolume.GetValue(), 7);
    EXPECT_EQ(panel->m_cHedgeFlag, '3');
}

TEST_F(ListDoubleClickTest, ARowOfAnotherContractOrAnInactivePanelChangesNothing)
{
    // Active on purpose, so the differing contract is the only reason left for ignoring the row.
    engine->activeAnswer = 1;
    DoubleClickRow("ag2506", Row("ag2506", "8040"));
    // The other contract becomes the panel's, but the row is not applied.
    EXPECT_EQ(panel->m_stkCur.ZRCode, Record("ag2506").ZRCode);
    EXPECT_EQ(panel->m_editVolume.GetValue(), 1);
    EXPECT_TRUE(panel->m_jsSelPosition.isNull());

    // The contract now matches the row after the first double click, so only the inactive panel
    // can explain that nothing is applied.
    engine->activeAnswer = 0;
    DoubleClickRow("ag2506", Row("ag2506", "8040"));
    EXPECT_EQ(panel->m_editVolume.GetValue(), 1);
    EXPECT_TRUE(panel->m_jsSelPosition.isNull());
}

TEST_F(FastMousePanelHooksTest, UserSettingsRefreshTheBoxesFromTheHost)
{
    // "y" (121): close today's positions first.
    Json::Value section;
    host->Config().GetSection("产品参数", section, 0);
    // The section may not be an object when nothing is stored, and jsoncpp allows access by member
    // name only on objects or null.
    if (!section.isObject())
        section = Json::Value(Json::objectValue);
    section["期货"]["默认平仓开平标志"] = "y";
    host->Config().SetSection("产品参数", section);
    // Cleared so that the tick checked below has to come from OnUserCfgChanged.
    panel->m_chkCloseTodayFirst.SetCheck(BST_UNCHECKED);
    panel->OnUserCfgChanged();
    EXPECT_TRUE(Checked(3412));
    EXPECT_EQ(Checked(3414), panel->m_bNoConfirm);

    section["期货"]["默认平仓开平标志"] = "1";
    host->Config().SetSection("产品参数", section);
    panel->OnUserCfgChanged();
    EXPECT_FALSE(Checked(3412));

    host->Config().SetValue("其他设置", "客户权益栏当前权益的计算及显示方式", 2);
    panel->OnUserCfgChanged();
    EXPECT_EQ(panel->m_iEquityDisplayMode, 2);
}

TEST_F(FastMousePanelHooksTest, EscapeAndCancelDoNotClose)
{
    // Escape reaches a dialog as the IDCANCEL command, so this one message covers both.
    panel->SendMessage(WM_COMMAND, IDCANCEL, 0);
    Settle();
    EXPECT_TRUE(::IsWindow(panel->GetSafeHwnd()));
    // Ending a dialog can hide its window without destroying it, so existence alone would not be
    // enough.
    EXPECT_TRUE(::IsWindowVisible(panel->GetSafeHwnd()));
}

} // namespace
