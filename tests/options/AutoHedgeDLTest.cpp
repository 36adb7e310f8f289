// The Dalian self-hedge page: modes and their levels, the picker by level, the quantity rules,
// the confirmation assembled from scope, choice, mode and quantity, and the request by level.
#include <ZarnOptions/DlgAutoHedgeDL.h>

#include <algorithm>

#include "OptionsFixture.h"
#include "StepWatch.h"

using namespace Zarn::Platform::Testing;

namespace OptionsTesting {
namespace {

// Drives the page through its controls and checks what comes out: the confirmation text, the item
// handed to the account, and the steps a watch counts. SetUp runs the base fixture, then the
// watch, then opens the page, which starts in mode 0 at the product level. A test picks the mode
// first, because the mode decides which level buttons show, then the level, then a product or
// contract, and clicks 2907 last. A confirmed request lands in accounts.requests, where LastItem
// reads it, and the page then returns to its first mode and level.
class AutoHedgeDL : public OptionsFixture {
protected:
    void SetUp() override
    {
        OptionsFixture::SetUp();
        // The watch is attached before the page opens, so the exact counts in the tests also cover
        // any step sent while opening.
        watch = WatchSteps(*host);
        dl = Open<CDlgAutoHedgeDL>(4028);
    }

    void SelectMode(int mode)
    {
        PickItem(3450, mode);
    }

    // Chooses an entry of the list-only picker as the user would.
    void ChooseListed(const std::string& text)
    {
        const int index = dl->m_cmbContract.FindExact(text);
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on
        // without a chosen entry and fails in its later checks.
        ASSERT_GE(index, 0) << text;
        PickItem(1609, index);
    }

    bool Offers(const char* text) const
    {
        const std::vector<std::string> codes = dl->m_cmbContract.AllCodes();
        return std::find(codes.begin(), codes.end(), text) != codes.end();
    }

    Json::Value LastItem() const
    {
        // The payload is the second entry of items. With no request this gives a null value, so
        // field checks fail cleanly instead of calling back() on an empty list.
        return accounts.requests.empty() ? Json::Value() : accounts.requests.back().items[1];
    }

    Zarn::Utility::Handle<StepWatch> watch;
    CDlgAutoHedgeDL* dl = nullptr;
};

TEST_F(AutoHedgeDL, ThePageOpensOnOptionSelfHedgeByProductWithYes)
{
    ASSERT_EQ(dl->m_cmbMode.GetCount(), 4);
    EXPECT_EQ(dl->m_cmbMode.GetLBText(3), "期货自对冲");
    EXPECT_EQ(dl->Mode(), 0);
    EXPECT_EQ(dl->CheckedLevel(), CDlgAutoHedgeDL::Level::Product);
    EXPECT_TRUE(Checked(2911));
    EXPECT_FALSE(Checked(2912));
    EXPECT_TRUE(Visible(2910));
    EXPECT_TRUE(Visible(3452));
    EXPECT_FALSE(Visible(3454));
    // Nothing is chosen yet, so there is nothing to apply for; the quantity box is off because a
    // product is requested for every lot.
    EXPECT_FALSE(Enabled(2907));
    EXPECT_FALSE(Enabled(1203));
    EXPECT_EQ(quantity->GetText(), "");
    EXPECT_EQ(Text(1605), "品    种");
    EXPECT_EQ(picker->GetEditWnd(), nullptr); // a list at 品种
}

TEST_F(AutoHedgeDL, EachLevelOffersTheDalianProductsOfItsMode)
{
    using Codes = std::vector<std::string>;
    // Mode 0 lists option products, mode 3 futures products. 棕榈油 appears only in the second list,
    // so the lists are not the same products under two names.
    EXPECT_EQ(dl->m_cmbContract.AllCodes(), (Codes{"豆粕期权", "铁矿石期权"}));
    SelectMode(3);
    EXPECT_EQ(dl->m_cmbContract.AllCodes(), (Codes{"棕榈油", "豆粕", "铁矿石"}));
    ClickControl(3452);
    EXPECT_TRUE(Offers("m2505"));
    EXPECT_TRUE(Offers("i2505"));
    EXPECT_FALSE(Offers("m2505-C-2900"));
}

TEST_F(AutoHedgeDL, AProductIsRequestedByItsCodeForEveryLot)
{
    ChooseListed("豆粕期权");
    EXPECT_TRUE(Enabled(2907));
    ClickControl(2907);
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_EQ(BoxTexts().back(), "对（豆粕期权）品种内的所有期权合约，申请期权自对冲，确认吗？");
    ASSERT_EQ(accounts.requests.size(), 1u);
    const Json::Value item = LastItem();
    EXPECT_EQ(item["54"], "DCE");
    // 99999999 is what the request carries when no quantity can be entered; it is also the largest
    // number the quantity box accepts.
    EXPECT_EQ(item["130"], "99999999");
    EXPECT_EQ(item["981"], "1");
    EXPECT_EQ(item["364"], "m_o");
    EXPECT_EQ(item["7186"], "1");
    EXPECT_EQ(item["52"], "01880001");
    // A product is named by 364 alone; 63 is left out altogether, not sent empty.
    EXPECT_FALSE(item.isMember("63"));
    EXPECT_EQ(watch->Count("56121"), 1);
    EXPECT_EQ(dl->CheckedLevel(), CDlgAutoHedgeDL::Level::Product); // reset
    EXPECT_FALSE(Enabled(2907));
}

TEST_F(AutoHedgeDL, AnOptionContractWithNoIsRequestedWithoutAQuantity)
{
    ClickControl(3452);
    EXPECT_EQ(Text(1605), "合    约");
    EXPECT_TRUE(Enabled(1203));
    EXPECT_NE(picker->GetEditWnd(), nullptr); // editable at 合约
    EXPECT_TRUE(Offers("m2505-C-2900"));
    // Choosing No turns the quantity box off again at the contract level, so the request falls
    // back to 99999999 and the text speaks of all lots of the contract.
    ClickControl(2912);
    EXPECT_FALSE(Enabled(1203));
    EXPECT_EQ(quantity->GetText(), "");

    TypeContract("m2505-C-2900");
    EXPECT_TRUE(Enabled(2907));
    ClickControl(2907);
    EXPECT_EQ(BoxTexts().back(), "对所有（m2505-C-2900）期权合约，申请不进行期权自对冲，确认吗？");
    const Json::Value item = LastItem();
    EXPECT_EQ(item["63"], "m2505-C-2900");
    EXPECT_EQ(item["130"], "99999999");
    // 2911 gives "1" here and 2912 gives "0"; 981 does not tell the two choices apart in these
    // tests.
    EXPECT_EQ(item["7186"], "0");
    EXPECT_FALSE(item.isMember("364"));
}

TEST_F(AutoHedgeDL, FuturesSelfHedgeOfATypedContractCarriesItsQuantityAndProduct)
{
    SelectMode(3);
    EXPECT_FALSE(Visible(2910));
    EXPECT_TRUE(Visible(3454));
    ClickControl(3452);
    EXPECT_TRUE(Enabled(1203));
    TypeContract("m2505");
    TypeQuantity("3");
    EXPECT_TRUE(dl->m_bContractValid);
    ASSERT_TRUE(Enabled(2907));
    ClickControl(2907);
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_EQ(BoxTexts().back(), "对（m2505）合约，申请期货自对冲（3手），确认吗？");
    ASSERT_EQ(accounts.requests.size(), 1u);
    const Json::Value item = LastItem();
    EXPECT_EQ(item["130"], "3");
    EXPECT_EQ(item["981"], "5");
    EXPECT_EQ(item["63"], "m2505");
    // A futures contract carries both its code and its product, m2505 and m, while the option
    // contract in the test above carries no 364.
    EXPECT_EQ(item["364"], "m");
    EXPECT_EQ(watch->Count("56121"), 1);
}

TEST_F(AutoHedgeDL, ModesAfterExerciseOrPerformanceOfferEverythingAtOnceAndNoQuantity)
{
    struct Case {
        int mode;
        const char* type;
        const char* text;
    } cases[] = {
        {1, "4", "对账户内所有期权合约，申请行权后期货自对冲，确认吗？"},
        {2, "3", "对账户内所有期权合约，申请履约后期货自对冲，确认吗？"},
        {3, "5", "对账户内所有期货合约，申请期货自对冲，确认吗？"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Each pass has to select its mode again, because the request before it put the page back
        // into mode 0.
        SelectMode(c.mode);
        // Of these three modes only 3 works on single contracts, so the contract level is hidden
        // in 1 and 2.
        EXPECT_EQ(Visible(3452), c.mode == 3);
        EXPECT_TRUE(Visible(3454));
        ClickControl(3454);
        EXPECT_FALSE(Enabled(1609));
        EXPECT_FALSE(Enabled(1605));
        EXPECT_FALSE(Enabled(1203));
        EXPECT_TRUE(Enabled(2907));
        ClickControl(2907);
        EXPECT_EQ(BoxTexts().back(), c.text);
        const Json::Value item = LastItem();
        // The type does not follow the mode's index: modes 0, 1, 2, 3 send 1, 4, 3, 5.
        EXPECT_EQ(item["981"], c.type);
        // For the whole account both fields are present but empty. A missing field would read as
        // null, which does not equal an empty string, so this check tells the two apart.
        EXPECT_EQ(item["63"], "");
        EXPECT_EQ(item["364"], "");
        EXPECT_EQ(item["130"], "99999999");
        EXPECT_EQ(dl->Mode(), 0); // every request ends in the first mode
    }
    // The watch counts from SetUp on, so three requests give three acceptances in total.
    EXPECT_EQ(watch->Count("56121"), 3);
}

TEST_F(AutoHedgeDL, AnUnderlyingIsRequestedByItsIdAndItsOptionsProduct)
{
    ClickControl(2910);
    EXPECT_EQ(Text(1605), "标    的");
    EXPECT_TRUE(Offers("m2505"));
    TypeContract("m2505");
    EXPECT_TRUE(Enabled(2907));
    ClickControl(2907);
    EXPECT_EQ(BoxTexts().back(), "对以（m2505）为标的的所有期权合约，申请期权自对冲，确认吗？");
    const Json::Value item = LastItem();
    EXPECT_EQ(item["121"], "m2505"); // the host's options name their underlying by its code
    // The product is that of the options, m_o, and not m, the product of the typed future itself.
    EXPECT_EQ(item["364"], "m_o");
    EXPECT_FALSE(item.isMember("63"));
}

TEST_F(AutoHedgeDL, EachLevelTakesOnlyTheContractsOfItsMode)
{
    struct Case {
        int mode;
        int level;
        const char* code;
        bool taken;
    } cases[] = {
        {0, 3452, "m2505-C-2900", true}, {0, 3452, "m2505", false},     {0, 3452, "au2506C768", false},
        {0, 2910, "m2505", true},        {0, 2910, "m2505-C-2900", false}, {3, 3452, "m2505-C-2900", false},
        {1, 2910, "i2505", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + c.code);
        // The mode goes first because it decides which levels can be clicked; mode 1, for example,
        // shows no contract level.
        SelectMode(c.mode);
        ClickControl(c.level);
        TypeContract(c.code);
        EXPECT_EQ(dl->m_bContractValid, c.taken);
        EXPECT_EQ(Enabled(2907), c.taken);
    }
    // At 品种 a contract from the host changes nothing.
    SelectMode(0);
    // The page answers true although it holds no contract afterwards, so the return value alone
    // does not say that a contract was taken.
    EXPECT_TRUE(dl->OnChangeStock(Record("m2505-C-2900"), Json::Value(), false));
    EXPECT_FALSE(dl->m_bContractValid);
}

TEST_F(AutoHedgeDL, TheQuantityBoxPutsATypedQuantityIntoItsRangeBeforeTheRequest)
{
    ClickControl(3452);
    TypeContract("m2505-C-2900");
    // The click on 申请 takes the focus from the quantity box first, which then puts what was
    // typed into 1..99999999, so the request's own quantity checks never refuse a typed one.
    const std::string one = "对（m2505-C-2900）期权合约，申请期权自对冲（1手），确认吗？";
    const std::string range = "对（m2505-C-2900）期权合约，申请期权自对冲（99999999手），确认吗？";
    struct Case {
        const char* typed;
        std::string box;
    } cases[] = {
        {"0", one},
        {"", one},
        {"abc", one},
        {"100000000", range},
        {"99999999999999999999", range}, // too long for an integer
    };
    // Cancelling keeps the form as it is, so the contract typed once above serves all five cases
    // and only the quantity changes.
    confirmAnswer = IDCANCEL;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeQuantity(c.typed);
        ClickControl(2907);
        EXPECT_EQ(BoxTexts().back(), c.box);
    }
    EXPECT_TRUE(accounts.requests.empty());
}

TEST_F(AutoHedgeDL, ACancelOrAFailedPasswordSendsNothing)
{
    ChooseListed("豆粕期权");
    confirmAnswer = IDCANCEL;
    ClickControl(2907);
    const std::vector<std::string> lines = LogTexts(3010);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "自对冲|用户取消自对冲操作|"), lines.end());

    confirmAnswer = IDOK;
    SetPasswordRecheck(true);
    // The product is still chosen after the cancel, so a second click is enough to reach the
    // password check.
    ClickControl(2907);
    // The whole list is compared, so the cancel before it must have written nothing to this log.
    EXPECT_EQ(LogTexts(14), std::vector<std::string>{"大商所自对冲：密码验证失败，自对冲申请终止。"});
    EXPECT_TRUE(accounts.requests.empty());
}

TEST_F(AutoHedgeDL, TheTwoQuestionMarksOpenTheirHelpAddresses)
{
    std::vector<std::string> opened;
    SetLauncher([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    host->Config().SetValue("链接", "大商所自对冲颗粒度说明链接", "https://help.example.com/level");
    host->Config().SetValue("链接", "大商所自对冲方式说明链接", "https://help.example.com/mode");
    ClickControl(3451);
    ClickControl(3449);
    // The launcher writes into the local list by reference, so it has to be removed before the
    // test returns.
    SetLauncher({});
    EXPECT_EQ(opened, (std::vector<std::string>{"https://help.example.com/level", "https://help.example.com/mode"}));

    // The message goes to the page with the label's handle as the window under the cursor, the way
    // a child passes WM_SETCURSOR to its parent.
    const HWND label = Control(3449);
    ::SendMessage(dl->GetSafeHwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(label), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_HELP));
}

} // namespace
} // namespace OptionsTesting
