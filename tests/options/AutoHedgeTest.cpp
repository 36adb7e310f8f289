// The self-hedge page of the listed exchanges: its exchange list and picker rules, the Guangzhou
// exchange's shapes, the checks and confirmation, the request it sends, the replies it follows
// and the follow-up queries.
#include <ZarnOptions/DlgAutoHedge.h>

#include <algorithm>

#include <ZarnFrame/JsonAccess.h>
#include <ZarnPanels/FamilyContract.h>

#include "OptionsFixture.h"
#include "StepWatch.h"

using namespace Zarn::Platform::Testing;

namespace OptionsTesting {
namespace {

// Plays a user, the host and the engine against one page and checks the confirmation, the request,
// the log lines and the queries that follow. SetUp opens the page on SHFE, the first entry of its
// exchange list. A test may change the exchange, then types a contract, picks one of the types
// 2908 and 2909, and clicks 2907. The request goes to accounts.requests and its number waits in
// m_mapPending until a reply settles it; PushReply feeds in replies by hand. An acceptance starts
// one 6125 query at once, and the request itself starts three more on the manual clock.
class AutoHedge : public OptionsFixture {
protected:
    void SetUp() override
    {
        OptionsFixture::SetUp();
        watch = WatchSteps(*host);
        hedge = Open<CDlgAutoHedge>(2809);
    }

    void SelectExchange(const std::string& code)
    {
        const auto& list = hedge->Exchanges();
        const auto found = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == code; });
        ASSERT_NE(found, list.end()) << code;
        // The box rows carry the position in Exchanges() as their data, so the code is turned into
        // a position first. With SHFE, INE and GFEX listed, GFEX is position 2, and FindData gives
        // the row to pick.
        PickItem(1706, hedge->m_cmbExchange.FindData(found - list.begin()));
    }

    bool Offers(const char* code) const
    {
        const std::vector<std::string> codes = hedge->m_cmbContract.AllCodes();
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    }

    // The item of the last request by step identifier.
    Json::Value LastItem() const
    {
        return accounts.requests.empty() ? Json::Value() : accounts.requests.back().items[1];
    }

    void PushReply(const char* function, const char* code, const std::string& number, const char* text)
    {
        Json::Value header(Json::objectValue);
        // Field 3 holds the function, 1 the result code, 5 the number matched against m_mapPending
        // and 2 the message. The header is the only element of the reply.
        header["3"] = function;
        header["1"] = code;
        header["5"] = number;
        header["2"] = text;
        Json::Value raw(Json::arrayValue);
        raw.append(header);
        PushStep(raw);
    }

    // A request for au2506C768 with option self-hedge and 5 lots, up to the confirmation.
    void ApplyForGold()
    {
        // This relies on the page still standing on SHFE, where au2506C768 is among the offered
        // options.
        TypeContract("au2506C768");
        ClickControl(2908);
        TypeQuantity("5");
        ClickControl(2907);
    }

    Zarn::Utility::Handle<StepWatch> watch;
    CDlgAutoHedge* hedge = nullptr;
};

TEST(AutoHedgeExchanges, TheSettingListsItsEntriesInOrderAndAnEmptyOneTheShanghaiExchanges)
{
    using List = CDlgAutoHedge::ExchangeList;
    // Entries are split at the bar and code from name at the comma. An empty setting gives a
    // built-in pair, while an entry without a comma keeps its code and gets an empty name.
    EXPECT_EQ(CDlgAutoHedge::ParseExchangeList(""), (List{{"SHFE", "上海期货交易所"}, {"INE", "SHFE-INE"}}));
    EXPECT_EQ(CDlgAutoHedge::ParseExchangeList("GFEX,广州期货交易所|SHFE,上期所"),
              (List{{"GFEX", "广州期货交易所"}, {"SHFE", "上期所"}}));
    EXPECT_EQ(CDlgAutoHedge::ParseExchangeList("INE"), (List{{"INE", ""}}));
}

TEST_F(AutoHedge, TheExchangeBoxShowsTheSettingsNamesWithTheFirstSelected)
{
    // Three rows show that the fixture's setting is in use, since the built-in list has only two.
    ASSERT_EQ(hedge->m_cmbExchange.GetCount(), 3);
    EXPECT_EQ(hedge->m_cmbExchange.GetLBText(0), "上海期货交易所");
    EXPECT_EQ(hedge->m_cmbExchange.GetLBText(1), "上海国际能源交易中心");
    EXPECT_EQ(hedge->m_cmbExchange.GetLBText(2), "广州期货交易所");
    EXPECT_EQ(hedge->GetSelectedExchange(), "SHFE");
    EXPECT_FALSE(Checked(2908));
    EXPECT_FALSE(Checked(2909));
    EXPECT_FALSE(Enabled(2907));
}

TEST_F(AutoHedge, ThePickerOffersTheOptionsOfTheSelectedExchangesRules)
{
    // The refused codes cover two kinds of mistake: an option of another exchange, and the plain
    // future of the right one, such as au2506 on SHFE.
    struct Case {
        const char* exchange;
        std::vector<const char*> offered;
        std::vector<const char*> refused;
    } cases[] = {
        {"SHFE", {"au2506C768", "cu2505P79000"}, {"sc2506C500", "m2505-C-2900", "au2506", "si2505-C-10000"}},
        {"INE", {"sc2506C500"}, {"au2506C768", "sc2506", "m2505-C-2900"}},
        {"GFEX", {"si2505-C-10000"}, {"au2506C768", "si2505", "SR505C6000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exchange);
        SelectExchange(c.exchange);
        for (const char* code : c.offered)
            EXPECT_TRUE(Offers(code)) << code;
        for (const char* code : c.refused)
            EXPECT_FALSE(Offers(code)) << code;
    }
    // This is the code the whole-account request for GFEX puts into field 63, although nobody
    // picked it.
    EXPECT_EQ(JsonGetString(hedge->FirstGfexOption(), "63", ""), "si2505-C-10000");
}

TEST_F(AutoHedge, AnOptionSelfHedgeOnShanghaiSendsTheContractAndQuantityThenResets)
{
    ApplyForGold();
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_EQ(BoxTexts().back(), "对au2506C768期权合约，申请期权自对冲(5手)，确认吗？");
    ASSERT_EQ(accounts.requests.size(), 1u);
    EXPECT_EQ(accounts.requests[0].step, Json::Value(6119));
    // The first entry stays null and the data sits in the second, which is why LastItem reads
    // index 1.
    EXPECT_TRUE(accounts.requests[0].items[0].isNull());
    const Json::Value item = LastItem();
    EXPECT_EQ(item["54"], "SHFE");
    EXPECT_EQ(item["63"], "au2506C768");
    EXPECT_EQ(item["130"], "5");
    EXPECT_EQ(item["981"], "1");
    EXPECT_EQ(item["7186"], "0");
    // The value in 52 depends on the exchange: 00880001 here for SHFE, 06880001 in the GFEX
    // request below.
    EXPECT_EQ(item["52"], "00880001");
    EXPECT_EQ(item["161"], "0017");
    EXPECT_FALSE(item.isMember("364"));

    // The engine took it (56121): one query at once and the success line.
    const std::vector<std::string> replies = LogTexts(3011);
    EXPECT_NE(std::find(replies.begin(), replies.end(), "自对冲|操作提交成功|"), replies.end());
    EXPECT_EQ(watch->Count("6125"), 1);
    const std::vector<std::string> lines = LogTexts(3010);
    // The line repeats the request in order: contract, exchange, the 5 lots and the type 1 from
    // field 981.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "自对冲|au2506C768|SHFE|5|1||"), lines.end());

    // The page is back to its empty form.
    EXPECT_EQ(PanelFamily::PickerText(hedge->m_cmbContract), "");
    EXPECT_FALSE(Checked(2908));
    EXPECT_FALSE(Enabled(2907));
    EXPECT_FALSE(hedge->m_bContractValid);
}

TEST_F(AutoHedge, TheFollowUpQueriesLeaveHalfASecondOneAndAHalfAndThreeSecondsAfterTheRequest)
{
    ApplyForGold();
    ASSERT_EQ(accounts.requests.size(), 1u);
    // The acceptance has already counted one query, so the steps below compare only what the
    // timers add.
    const int first = watch->Count("6125"); // the one the engine's acceptance started
    struct Step {
        DWORD ms;
        int queries;
    } steps[] = {{499, 0}, {1, 1}, {999, 1}, {1, 2}, {1499, 2}, {1, 3}, {5000, 3}};
    for (const Step& s : steps) {
        clock->Advance(s.ms);
        Settle();
        EXPECT_EQ(watch->Count("6125") - first, s.queries) << s.ms;
    }
}

TEST_F(AutoHedge, TheGuangzhouExchangeAsksForTheWholeAccountAfterPerformance)
{
    SelectExchange("GFEX");
    ClickControl(2909);
    EXPECT_FALSE(Enabled(1609));
    EXPECT_FALSE(Enabled(1605));
    EXPECT_FALSE(Enabled(1203));
    EXPECT_EQ(quantity->GetText(), "");
    EXPECT_TRUE(Enabled(2907)); // no contract needed

    ClickControl(2907);
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_EQ(BoxTexts().back(), "对账户内所有广期所期权合约，申请履约后期货自对冲，确认吗？");
    ASSERT_EQ(accounts.requests.size(), 1u);
    const Json::Value item = LastItem();
    EXPECT_EQ(item["54"], "GFEX");
    // The confirmation speaks of the whole account, yet the request still names a contract. It
    // comes from FirstGfexOption, not from the disabled picker.
    EXPECT_EQ(item["63"], "si2505-C-10000");
    EXPECT_EQ(item["364"], "");
    // GFEX sends 0 where no quantity applies, unlike the Dalian page, which sends 99999999.
    EXPECT_EQ(item["130"], "0");
    EXPECT_EQ(item["981"], "3");
    EXPECT_EQ(item["52"], "06880001");
    EXPECT_EQ(watch->Count("56121"), 1); // the engine took it
}

TEST_F(AutoHedge, TheGuangzhouOptionSelfHedgeNeedsAContractButNoQuantity)
{
    SelectExchange("GFEX");
    ClickControl(2908);
    EXPECT_FALSE(Enabled(1203));
    // Without a contract 申请 stays disabled: a click there asks nothing and sends nothing.
    EXPECT_FALSE(Enabled(2907));
    ClickControl(2907);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_TRUE(accounts.requests.empty());

    TypeContract("si2505-C-10000");
    ClickControl(2907);
    EXPECT_EQ(BoxTexts().back(), "对所有si2505-C-10000期权合约，申请期权自对冲，确认吗？");
    ASSERT_EQ(accounts.requests.size(), 1u);
    EXPECT_EQ(LastItem()["63"], "si2505-C-10000");
    EXPECT_EQ(LastItem()["130"], "0");
    EXPECT_EQ(LastItem()["981"], "1");
    // With a single contract 364 is left out, while the whole-account request above sends it
    // empty.
    EXPECT_FALSE(LastItem().isMember("364"));
}

TEST_F(AutoHedge, NoRequestWithoutAContractOrAfterACancelOrAFailedPassword)
{
    ClickControl(2908);
    EXPECT_FALSE(Enabled(2907));
    ClickControl(2907);
    EXPECT_TRUE(BoxTexts().empty());

    confirmAnswer = IDCANCEL;
    // The form survives the cancel, so the click further down needs no new contract, type or
    // quantity.
    ApplyForGold();
    const std::vector<std::string> lines = LogTexts(3010);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "自对冲|用户取消自对冲操作|"), lines.end());

    confirmAnswer = IDOK;
    SetPasswordRecheck(true);
    typedPassword.clear(); // the password dialog is cancelled
    ClickControl(2907);
    EXPECT_EQ(LogTexts(14), std::vector<std::string>{"自对冲：密码验证失败，自对冲申请终止。"});
    EXPECT_TRUE(accounts.requests.empty());
    // Neither the acceptance query nor the timed ones may start when no request went out.
    EXPECT_EQ(watch->Count("6125"), 0);
}

TEST_F(AutoHedge, OnlyAFailureOfAPendingRequestThatSaysWhyIsShown)
{
    // This has to happen before the request, because the engine answers it during the click.
    accounts.exchangeAccounts = Json::Value(Json::arrayValue); // the engine refuses the codes
    ApplyForGold();
    ASSERT_EQ(accounts.requests.size(), 1u);
    // The failure box comes after the confirmation, so the last text is the engine's own message.
    EXPECT_EQ(BoxTexts().back(), "交易编码与账户不符");
    const std::vector<std::string> replies = LogTexts(3011);
    EXPECT_NE(std::find(replies.begin(), replies.end(), "自对冲|失败|交易编码与账户不符"), replies.end());
    // A failure that gives a reason settles the request and removes its number.
    EXPECT_TRUE(hedge->m_mapPending.empty());

    // Three replies follow that must stay silent: a number the page never sent, a pending number
    // without a message, and a pending number under another function.
    const std::size_t shown = boxes.size();
    const std::size_t logged = LogTexts(3011).size();
    PushReply("6119", "-1", "777", "不是这个页面的请求");
    hedge->m_mapPending["778"] = "1";
    PushReply("6119", "-1", "778", "");
    PushReply("6120", "0", "778", "");
    EXPECT_EQ(boxes.size(), shown);
    EXPECT_EQ(LogTexts(3011).size(), logged);
    // The failure without a message was not shown and did not settle the request either, so 778 is
    // still waiting.
    EXPECT_EQ(hedge->m_mapPending.count("778"), 1u);

    PushReply("56121", "0", "900", ""); // an acceptance queries even when it is not the page's
    // The count is exactly one, so the refused request and the silent replies before it started no
    // query.
    EXPECT_EQ(watch->Count("6125"), 1);
}

TEST_F(AutoHedge, AContractFromTheHostSwitchesToItsListedExchange)
{
    GiveContract("sc2506C500");
    EXPECT_EQ(hedge->GetSelectedExchange(), "INE");
    EXPECT_TRUE(Offers("sc2506C500"));
    EXPECT_FALSE(Offers("au2506C768"));
    EXPECT_EQ(PanelFamily::PickerText(hedge->m_cmbContract), "sc2506C500");

    // An exchange outside the list keeps the box, but the code is shown.
    GiveContract("SR505C6000");
    EXPECT_EQ(hedge->GetSelectedExchange(), "INE");
    EXPECT_EQ(PanelFamily::PickerText(hedge->m_cmbContract), "SR505C6000");

    // The Dalian page's contracts are not this page's.
    GiveContract("m2505-C-2900");
    EXPECT_EQ(PanelFamily::PickerText(hedge->m_cmbContract), "SR505C6000");
    // The held record must stay as well as the shown text; otherwise the box would name one
    // contract and the page hold another.
    EXPECT_EQ(JsonGetString(hedge->m_jsContract, "ContractCode", ""), "SR505C6000");
    // False tells the caller that this page did not take the contract.
    EXPECT_FALSE(hedge->OnChangeStock(Record("m2505-C-2900"), Json::Value(), false));
}

TEST_F(AutoHedge, ResetAndAnAccountChangeEmptyTheForm)
{
    for (const bool byAccount : {false, true}) {
        SCOPED_TRACE(byAccount);
        SelectExchange("INE");
        TypeContract("sc2506C500");
        ClickControl(2909);
        // The button has to be on at this point, or finding it off afterwards would prove nothing
        // about the reset.
        ASSERT_TRUE(Enabled(2907));
        if (byAccount)
            hedge->ChangingAccount(account);
        else
            ClickControl(1804);
        Settle();
        EXPECT_FALSE(Checked(2908));
        EXPECT_FALSE(Checked(2909));
        EXPECT_EQ(PanelFamily::PickerText(hedge->m_cmbContract), "");
        EXPECT_FALSE(hedge->m_bContractValid);
        EXPECT_FALSE(Enabled(2907));
        EXPECT_TRUE(Enabled(1609));
    }
}

TEST_F(AutoHedge, TypedTextsOtherThanAnOptionOfThePageHoldNoContract)
{
    for (const char* code : {"au2506", "m2505-C-2900", "nothing"}) {
        SCOPED_TRACE(code);
        // Each pass starts from a valid contract with the button on, so the checks after the
        // second text show that the old contract is dropped and not kept behind the new text.
        TypeContract("au2506C768");
        ClickControl(2908);
        EXPECT_TRUE(Enabled(2907));
        TypeContract(code);
        EXPECT_FALSE(hedge->m_bContractValid);
        EXPECT_FALSE(Enabled(2907));
    }
}

} // namespace
} // namespace OptionsTesting
