// The abandon-exercise page: its two shapes, its confirmation and the abandon request.
#include <ZarnOptions/DlgCancelExercise.h>

#include <ZarnFrame/ServiceAccess.h>

#include "OptionsFixture.h"

namespace OptionsTesting {
namespace {

// Runs the abandon page through the shared fixture: a test types a contract and perhaps a
// quantity, clicks 2308, then reads what the fixture gathered in boxes, accounts.requests and the
// log. SetUp opens the page before the test body runs, so a setting changed inside a test reaches
// a page that is already open.
class CancelExercise : public OptionsFixture {
protected:
    void SetUp() override
    {
        OptionsFixture::SetUp();
        abandon = Open<CDlgCancelExercise>(1608);
    }

    CDlgCancelExercise* abandon = nullptr;
};

TEST_F(CancelExercise, TheFormTakesTheShapeOfTheOption)
{
    struct Case {
        const char* code;
        bool automatic;
        const char* exercisable;
        const char* quantity;
        const char* button;
    } cases[] = {
        {"m2505-C-2900", true, "--", "", "放弃自动行权"},
        {"au2506C768", false, "0", "1", "放弃行权"},
        {"m2505-C-2900", true, "--", "", "放弃自动行权"},
    };
    // The automatic contract stands both first and last, so the form has to change to the manual
    // shape and back again. The third row would catch a control left enabled, or the "1" left in
    // the quantity box, by au2506C768.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        TypeContract(c.code);
        EXPECT_EQ(Enabled(1203), !c.automatic);
        EXPECT_EQ(Visible(3310), !c.automatic);
        EXPECT_EQ(Enabled(2801), !c.automatic);
        EXPECT_EQ(Text(2804), c.exercisable);
        EXPECT_EQ(abandon->m_editVolume.GetText(), c.quantity);
        EXPECT_EQ(Text(2308), c.button);
        EXPECT_EQ(Enabled(1308), !c.automatic); // SHFE splits its positions, DCE does not
    }
    // An exercisable-quantity reply is written over the "--" and into the disabled box.
    Json::Value raw(Json::arrayValue);
    // A pushed reply is an array with the header first and the data second. The loop ended on the
    // automatic contract, so the 4 arrives while the page shows "--" and the box is disabled.
    raw.append(Json::Value(Json::objectValue));
    raw[0]["3"] = "6102";
    raw[0]["1"] = "0";
    raw.append(Json::Value(Json::objectValue));
    raw[1]["262"] = "4";
    PushStep(raw);
    EXPECT_EQ(Text(2804), "4");
    EXPECT_EQ(abandon->m_editVolume.GetText(), "4");
}

TEST_F(CancelExercise, RequestsByShape)
{
    struct Case {
        const char* code;
        const char* exchange;
        const char* typed;     // the quantity typed, or null
        const char* question;
        const char* hedge;
        const char* offset;
        const char* volume;
        const char* action;
        const char* requestLine;
    } cases[] = {
        {"m2505-C-2900", "DCE", nullptr, "m2505-C-2900为实值期权，放弃行权，确认吗？", "1", "1", "0", "1",
         "放弃行权|m2505-C-2900|DCE|0|平仓|投机|执行|"},
        {"au2506C768", "SHFE", "3", "au2506C768为实值期权，放弃行权3手，确认吗？", "1", "2", "3", "2",
         "放弃行权|au2506C768|SHFE|3|平今|投机|放弃|"},
    };
    // Boxes and requests are emptied for each row because the checks below count them from zero.
    // The log is not emptied, which is why its length is taken before the click.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        boxes.clear();
        accounts.requests.clear();
        TypeContract(c.code);
        if (c.typed != nullptr)
            TypeQuantity(c.typed);
        const std::size_t lines = LogTexts(LOG_OPERATION).size();
        ClickControl(2308);
        ASSERT_GE(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "确认提示");
        EXPECT_EQ(boxes[0].text, c.question);
        ASSERT_EQ(accounts.requests.size(), 1u);
        // The order is the second element of the items. The automatic row types no quantity, and
        // its empty box goes out as "0" with action "1", logged as 执行; the manual row sends "3"
        // with action "2", logged as 放弃.
        const Json::Value& item = accounts.requests[0].items[1];
        EXPECT_EQ(accounts.requests[0].step, Json::Value(6100));
        EXPECT_EQ(item["54"], c.exchange);
        EXPECT_EQ(item["63"], c.code);
        EXPECT_EQ(item["119"], c.hedge);
        EXPECT_EQ(item["117"], c.offset);
        EXPECT_EQ(item["633"], "0");
        EXPECT_EQ(item["230"], c.volume);
        EXPECT_EQ(item["261"], c.action);
        const std::vector<std::string> texts = LogTexts(LOG_OPERATION);
        // At least one new line is asked for, not exactly one, because the line for the engine's
        // answer can follow the request's own line.
        ASSERT_GE(texts.size(), lines + 1);
        EXPECT_EQ(texts[lines], c.requestLine);
    }
}

TEST_F(CancelExercise, AnAutomaticExerciseIsAbandonedAtTheEngine)
{
    TypeContract("m2505-C-2900");
    ClickControl(2308);
    const std::vector<std::string> texts = LogTexts(LOG_OPERATION);
    // The first line is the request and the second its acceptance. The empty pending map shows
    // that the reply was matched to the number kept at sending and that the number was then
    // dropped.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], "放弃行权|操作提交成功|");
    EXPECT_TRUE(abandon->m_mapPending.empty());
}

TEST_F(CancelExercise, ARefusalLineEndsWithTheSeparator)
{
    // More than the 3 lots held.
    TypeContract("au2506C768");
    TypeQuantity("5");
    ClickControl(2308);
    // The confirmation comes first and the refusal second, so the page itself lets 5 through and
    // the quantity is turned down only after the user has agreed.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].title, "错误");
    const std::vector<std::string> texts = LogTexts(LOG_OPERATION);
    ASSERT_EQ(texts.size(), 2u);
    // The closing separator belongs to this page's wording: the manual-exercise page writes its
    // refusal as 行权|失败|可行权数量不足, with nothing after the reason.
    EXPECT_EQ(texts[1], "放弃行权|失败|" + boxes[1].text + "|");
}

TEST_F(CancelExercise, TheAccountIsLookedUpFirst)
{
    TypeContract("au2506C768");
    Json::Value stranger = account;
    stranger["EAccountID"]["AccountID"] = "999999";
    abandon->SetAccountID(stranger);
    GetZRXEngineSvc()->SetTradingLocked(true); // the gate would refuse, but is not reached
    ClickControl(2308);
    // A single box means the confirmation was not asked either: the unknown account ends the click
    // before that.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "账号不存在！");
    EXPECT_EQ(boxes[0].title, "提示");
    EXPECT_TRUE(accounts.requests.empty());
}

TEST_F(CancelExercise, StopsBeforeSending)
{
    struct Case {
        const char* what;
        const char* typed;
        INT_PTR answer;
        bool password;
        const char* box;
        const char* line;
    } cases[] = {
        {"no quantity", "0", IDOK, false, "放弃行权数量应大于0！", nullptr},
        {"cancelled", "1", IDCANCEL, false, nullptr, "放弃行权|用户取消|"},
        {"password cancelled", "1", IDOK, true, nullptr, "放弃行权：密码验证失败，放弃行权申请终止。"},
    };
    // The rows stop at successive steps. A quantity of 0 ends with a notice and no log line,
    // IDCANCEL ends at the confirmation, and the last row answers IDOK so that it gets as far as
    // the password. Answer and password setting are both written in each round, so neither carries
    // over from the row before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TypeContract("au2506C768");
        TypeQuantity(c.typed);
        confirmAnswer = c.answer;
        SetPasswordRecheck(c.password);
        boxes.clear();
        const std::size_t lines = LogEntries().size();
        ClickControl(2308);
        EXPECT_TRUE(accounts.requests.empty());
        if (c.box != nullptr) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, c.box);
        }
        // Entries are counted whatever their code, so an unexpected line under another log code
        // fails the row too.
        const std::vector<Json::Value> entries = LogEntries();
        ASSERT_EQ(entries.size(), lines + (c.line != nullptr ? 1 : 0));
        if (c.line != nullptr) {
            EXPECT_EQ(entries.back()["text1"].asString(), c.line);
        }
    }
}

TEST_F(CancelExercise, TheHedgeListStartsAtTheUsersDefaultForFutures)
{
    Json::Value section(Json::objectValue);
    section["期货"]["默认投保标志"] = "3";
    // Written after SetUp opened the page. The list is filled for the contract typed next and so
    // starts at 保值, while the flag still holds the '1' it had from the opening; the two differ
    // until the user picks an item.
    host->Config().SetSection("产品参数", section);
    TypeContract("au2506C768");
    EXPECT_EQ(abandon->m_cmbHedge.GetLBText(abandon->m_cmbHedge.GetCurSel()), "保值");
    EXPECT_EQ(abandon->m_cHedgeFlag, '1'); // read when the page opened
    // A pick sets the flag the request carries (the item shown is picked again through another:
    // the list tells of a change only).
    PickItem(3310, 0);
    EXPECT_EQ(abandon->m_cHedgeFlag, '1');
    PickItem(3310, 1);
    EXPECT_EQ(abandon->m_cHedgeFlag, '3');
}

TEST_F(CancelExercise, TheConfirmationNamesAnInTheMoneyOptionOnly)
{
    // The second argument carries the sign: 1 adds 为实值期权, while -1 and 0 add nothing. An empty
    // quantity, as the automatic shape has, leaves out the whole 手 part instead of printing a bare
    // unit.
    EXPECT_EQ(CDlgCancelExercise::ConfirmationText("au2506C760", 1, "3"), "au2506C760为实值期权，放弃行权3手，确认吗？");
    EXPECT_EQ(CDlgCancelExercise::ConfirmationText("au2506C776", -1, "3"), "au2506C776，放弃行权3手，确认吗？");
    EXPECT_EQ(CDlgCancelExercise::ConfirmationText("m2505-C-2900", 0, ""), "m2505-C-2900，放弃行权，确认吗？");
}

} // namespace
} // namespace OptionsTesting
