// The manual-exercise page: its form, its checks and confirmation, the request it sends and the
// replies it follows.
#include <ZarnOptions/DlgExercise.h>

#include <algorithm>
#include <functional>

#include <KVCtrls/ZRUI.h>

#include <ZarnFrame/ServiceAccess.h>

#include "OptionsFixture.h"

using namespace Zarn::Platform::Testing;

namespace OptionsTesting {
namespace {

// Opens the manual-exercise page and drives it from both ends: clicks and typed text from the
// user's side, and replies pushed by hand from the engine's side. Header and PushReply build those
// replies, so a test can send one that belongs to no request of the page, or the same one twice.
class Exercise : public OptionsFixture {
protected:
    void SetUp() override
    {
        OptionsFixture::SetUp();
        exercise = Open<CDlgExercise>(1701);
    }

    // The arguments are texts because reply fields travel as decimal texts. Header("6100", "-1",
    // "900", "") is a failed exercise reply to request 900 that gives no reason.
    Json::Value Header(const char* function, const char* code, const char* number, const char* text) const
    {
        Json::Value header(Json::objectValue);
        header["3"] = function;
        header["1"] = code;
        header["5"] = number;
        header["2"] = text;
        return header;
    }

    void PushReply(const Json::Value& header, const Json::Value& data = Json::Value())
    {
        Json::Value raw(Json::arrayValue);
        raw.append(header);
        // Without data the array holds the header alone, which is how a plain acceptance or
        // failure is pushed here.
        if (!data.isNull())
            raw.append(data);
        PushStep(raw);
    }

    CDlgExercise* exercise = nullptr;
};

TEST_F(Exercise, ThePickerOffersTheOptionExchangesOnly)
{
    const std::vector<std::string> codes = exercise->m_cmbContract.AllCodes();
    auto has = [&](const char* code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); };
    EXPECT_TRUE(has("au2506C768"));
    EXPECT_TRUE(has("m2505-C-2900"));
    EXPECT_FALSE(has("au2506"));
    EXPECT_FALSE(has("rb2505"));
}

TEST_F(Exercise, TheFormFollowsHowTheContractKeepsItsPositions)
{
    struct Case {
        const char* code;
        bool split;            // today's and earlier positions apart
        const char* exercisable;
        bool valid;
    } cases[] = {
        {"au2506C768", true, "0", true},    // SHFE: today's part first, and the 3 lots are earlier ones
        {"m2505-C-2900", false, "4", true}, // DCE: the whole long position
        {"au2506", false, "0", false},      // a future is no option: no contract
    };
    // The future comes after two valid options, so the last row also shows that the page lets go
    // of the option it held: the 4 of the row before must fall back to 0 and 1502 must be disabled
    // again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        TypeContract(c.code);
        EXPECT_EQ(exercise->m_bContractValid, c.valid);
        EXPECT_EQ(Enabled(1308), c.split);
        EXPECT_EQ(Enabled(1508), c.split);
        EXPECT_EQ(Enabled(3401), c.split);
        EXPECT_EQ(Checked(1308), c.split);
        EXPECT_FALSE(Checked(1508));
        EXPECT_EQ(Text(2309), c.exercisable);
        EXPECT_EQ(Enabled(1502), c.valid);
        EXPECT_FALSE(Checked(2406));
        // The self-hedge box is for exchanges that split positions and for automatic options.
        EXPECT_EQ(Enabled(2406), c.valid);
    }
    TypeContract("au2506C768");
    // Choosing the earlier positions recounts the quantity at once: 3 lots held, none of them from
    // today, gives 3 - 0 = 3.
    ClickControl(1508);
    EXPECT_EQ(Text(2309), "3"); // total minus today's
}

TEST_F(Exercise, ATypedQuantitySurvivesAPositionPushAndAnEmptiedBoxIsRefilled)
{
    TypeContract("m2505-C-2900");
    // The box starts at 1 although 4 lots can be exercised; the 4 is offered only when a push
    // finds the box empty.
    EXPECT_EQ(exercise->m_editVolume.GetText(), "1");
    TypeQuantity("3");
    host->Normal().Notify(58007072, Json::Value(Json::objectValue), 0);
    Settle();
    EXPECT_EQ(exercise->m_editVolume.GetText(), "3");
    TypeQuantity("");
    // The same notification as above, now with the box empty. The page fills in the full
    // exercisable 4, not the 1 it started with, while a typed 3 was left as it stood.
    host->Normal().Notify(58007072, Json::Value(Json::objectValue), 0);
    Settle();
    EXPECT_EQ(exercise->m_editVolume.GetText(), "4");
}

TEST_F(Exercise, TheRequestCarriesTheFormAndItsAcceptanceIsLogged)
{
    TypeContract("m2505-C-2900");
    TypeQuantity("2");
    ClickControl(2406);
    ASSERT_TRUE(Checked(2406));
    ClickControl(1502);

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "提示");
    EXPECT_EQ(boxes[0].text, "m2505-C-2900，行权2手，确认吗？启用行权后期货自对冲");
    EXPECT_EQ(boxes[0].owner, Control(1502));
    // The self-hedge part keeps its red and the question's font.
    ASSERT_EQ(boxes[0].parts.size(), 2u);
    EXPECT_EQ(boxes[0].parts[0].colour, 0u);
    EXPECT_EQ(boxes[0].parts[1].text, "启用行权后期货自对冲");
    // A COLORREF keeps red in its lowest byte, so 255 is pure red and the 0 of the first part is
    // black.
    EXPECT_EQ(boxes[0].parts[1].colour, 255u);
    EXPECT_EQ(boxes[0].parts[1].height, boxes[0].parts[0].height);
    EXPECT_EQ(boxes[0].parts[1].weight, 400);
    EXPECT_FALSE(boxes[0].parts[1].face.empty());
    ASSERT_EQ(accounts.requests.size(), 1u);
    const StepRequest& sent = accounts.requests[0];
    EXPECT_EQ(sent.step, Json::Value(6100));
    ASSERT_EQ(sent.items.size(), 2u);
    // The first element stays null and the order itself goes second; a reader of the request has
    // to use index 1.
    EXPECT_TRUE(sent.items[0].isNull());
    Json::Value item(Json::objectValue);
    item["54"] = "DCE";
    item["63"] = "m2505-C-2900";
    item["52"] = "01880001";
    item["161"] = "0101";
    item["119"] = "1";
    item["117"] = "1";
    item["633"] = "1";
    item["230"] = "2";
    item["261"] = "1";
    // The whole object is compared, so a field that is added or missing fails as well as a wrong
    // value. Field 633 is "1" because 2406 was ticked; the abandon page sends "0" there.
    EXPECT_EQ(sent.items[1], item);

    const std::vector<std::string> lines = LogTexts(LOG_OPERATION);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "行权|m2505-C-2900|DCE|2|平仓|投机|执行|");
    EXPECT_EQ(lines[1], "行权|操作提交成功|");
    EXPECT_TRUE(exercise->m_mapPending.empty());
}

TEST_F(Exercise, ARefusalIsShownAndLogged)
{
    // No position in this option: the engine refuses.
    TypeContract("au2506C776");
    // The quantity is left at its initial 1, hence 行权1手 in the question. The page asks although
    // nothing is held, so the first box is the confirmation and the second the engine's refusal.
    ClickControl(1502);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "au2506C776为虚值期权，行权1手，确认吗？");
    EXPECT_EQ(boxes[1].title, "错误");
    EXPECT_EQ(boxes[1].text, "可行权数量不足");
    const std::vector<std::string> lines = LogTexts(LOG_OPERATION);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "行权|失败|可行权数量不足");
    EXPECT_TRUE(exercise->m_mapPending.empty());
}

TEST_F(Exercise, NothingIsSentWhenAStepStops)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* box;      // the page's notice, or null
        int logCode;          // the line written, or 0
        const char* logText;
    } cases[] = {
        // Without a contract 行权 is disabled: a click there asks nothing.
        {"no contract", [] {}, nullptr, 0, nullptr},
        {"no quantity", [this] { TypeContract("m2505-C-2900"); TypeQuantity("0"); }, "行权数量应大于0！", 0, nullptr},
        {"cancelled", [this] { TypeContract("m2505-C-2900"); confirmAnswer = IDCANCEL; }, nullptr, LOG_OPERATION,
         "行权|用户取消行权操作|"},
        {"password cancelled", [this] { TypeContract("m2505-C-2900"); SetPasswordRecheck(true); }, nullptr,
         LOG_PASSWORD, "行权：密码验证失败，行权申请终止。"},
        {"trading locked", [this] { TypeContract("m2505-C-2900"); GetZRXEngineSvc()->SetTradingLocked(true); },
         nullptr, 0, nullptr},
    };
    // Each row starts from the same state and then changes what its arrange function says. The
    // functions run inside the loop, after the reset, and not when the table is built.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClickControl(1804);
        // The three settings are put back because a row may change just one of them. Were IDCANCEL
        // left from "cancelled", the password row would stop at the confirmation and not reach the
        // step it is about.
        confirmAnswer = IDOK;
        SetPasswordRecheck(false);
        GetZRXEngineSvc()->SetTradingLocked(false);
        c.arrange();
        // Emptied after arrange, so that only what the click on 1502 shows is counted; the log
        // length is taken at the same point for the same reason.
        boxes.clear();
        const std::size_t lines = LogEntries().size();
        ClickControl(1502);
        EXPECT_TRUE(accounts.requests.empty());
        // Boxes are counted only for the row with a notice: "cancelled", for one, shows the
        // confirmation before it stops.
        if (c.box != nullptr) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, c.box);
            EXPECT_EQ(boxes[0].title, "提示");
            EXPECT_EQ(boxes[0].buttons, ZRUI_MB_OK);
        }
        const std::vector<Json::Value> entries = LogEntries();
        ASSERT_EQ(entries.size(), lines + (c.logCode != 0 ? 1 : 0));
        if (c.logCode != 0) {
            EXPECT_EQ(entries.back()["code"].asInt(), c.logCode);
            EXPECT_EQ(entries.back()["text1"].asString(), c.logText);
        }
    }
}

TEST_F(Exercise, RepliesActOnlyOnThePagesOwnRequests)
{
    TypeContract("m2505-C-2900");
    // Entered by hand, as if request 900 had been sent, so the replies below can be pushed one at
    // a time without the engine answering in between.
    exercise->m_mapPending["900"] = "1";
    const std::size_t lines = LogEntries().size();

    // A failure without a reason shows nothing and leaves 900 pending, so a later reply that does
    // give the reason can still be shown.
    PushReply(Header("6100", "-1", "900", ""));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(exercise->m_mapPending.count("900"), 1u);

    PushReply(Header("6100", "-1", "900", "交易所拒绝"));
    PushReply(Header("6100", "-1", "900", "交易所拒绝"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "错误");
    EXPECT_EQ(boxes[0].text, "交易所拒绝");
    EXPECT_EQ(boxes[0].buttons, ZRUI_MB_WARNING);
    EXPECT_TRUE(exercise->m_mapPending.empty());

    PushReply(Header("6100", "0", "901", "")); // another page's request
    PushReply(Header("6103", "-1", "5", "失败"));
    EXPECT_EQ(boxes.size(), 1u);
    const std::vector<std::string> texts = LogTexts(LOG_OPERATION);
    // Six replies have no more than one line between them: the first refusal with a text. The
    // repeat, the unknown number 901 and the failed 6103 add nothing.
    ASSERT_EQ(LogEntries().size(), lines + 1);
    EXPECT_EQ(texts.back(), "行权|失败|交易所拒绝");

    Json::Value data(Json::objectValue);
    // A 6102 reply is not matched against the pending numbers: 5 was not entered, yet its 7 lands
    // in both the exercisable quantity and the quantity box.
    data["262"] = "7";
    PushReply(Header("6102", "0", "5", ""), data);
    EXPECT_EQ(Text(2309), "7");
    EXPECT_EQ(exercise->m_editVolume.GetText(), "7");
}

// The same failure arriving again while its box is still shown finds nothing pending: one box,
// one line, not a second box over the first.
TEST_F(Exercise, AFailureArrivingAgainWhileItsBoxIsShownIsShownOnce)
{
    TypeContract("m2505-C-2900");
    exercise->m_mapPending["900"] = "1";
    const std::size_t lines = LogTexts(LOG_OPERATION).size();
    std::vector<std::string> shown;
    ModalAnswerer whileShown([&](const ModalInfo& info) -> std::optional<INT_PTR> {
        shown.push_back(info.text);
        // Pushed from the first box only. Should the page open a second one, answering that with
        // another push would nest without end instead of failing the check below.
        if (shown.size() == 1)
            PushReply(Header("6100", "-1", "900", "交易所拒绝")); // delivered while the box is up
        return IDOK;
    });
    PushReply(Header("6100", "-1", "900", "交易所拒绝"));
    // The inner reply is handled while the outer one is still waiting on its box, so the page must
    // take 900 off the pending map before it opens the box, not after.
    EXPECT_EQ(shown, std::vector<std::string>{"交易所拒绝"});
    EXPECT_TRUE(exercise->m_mapPending.empty());
    EXPECT_EQ(LogTexts(LOG_OPERATION).size(), lines + 1);
}

TEST_F(Exercise, APositionReplyAfterTheContractWasDroppedOffersNothing)
{
    TypeContract("m2505-C-2900");
    ASSERT_EQ(Text(2309), "4");
    TypeContract("m2505"); // a future: the page drops its option
    // A successful 6103 makes the page count its positions again. With no option held the count
    // has to give 0; a contract remembered from before would bring back the 4.
    PushReply(Header("6103", "0", "5", "")); // another page's exercise refreshes positions
    EXPECT_EQ(Text(2309), "0");
}

TEST_F(Exercise, TheConfirmationNamesAnOutOfTheMoneyOptionOnly)
{
    // This page names the opposite case from the abandon page: -1 adds 为虚值期权, while 1 and 0 leave
    // the code bare.
    EXPECT_EQ(CDlgExercise::ConfirmationText("au2506C776", -1, 5), "au2506C776为虚值期权，行权5手，确认吗？");
    EXPECT_EQ(CDlgExercise::ConfirmationText("au2506C760", 1, 5), "au2506C760，行权5手，确认吗？");
    EXPECT_EQ(CDlgExercise::ConfirmationText("au2506C768", 0, 12), "au2506C768，行权12手，确认吗？");
}

TEST_F(Exercise, ADoubleClickedPositionRowIsTakenOver)
{
    // Typed first, so the rows have to replace a form that is already filled. For this contract
    // typing alone gives 0 or 3 exercisable lots, so a 2 can only come from the row.
    TypeContract("au2506C768");
    struct Case {
        const char* direction;
        const char* date;
        const char* hedge;
        bool today;
        bool earlier;
        const char* quantity;
    } cases[] = {
        {"1", "1", "3", false, true, "0"}, // a short row is nothing to exercise
        {"0", "2", "1", true, false, "2"},
        {"0", "0", "1", false, false, "2"},
    };
    // The position date chooses the button: "2" ticks today's, "1" the earlier ones and "0"
    // neither. The short row still sets the date button and the hedge flag '3'; just its quantity
    // is brought to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.direction) + c.date);
        Json::Value row(Json::objectValue);
        row["54"] = "SHFE";
        row["63"] = "au2506C768";
        row["112"] = c.direction;
        row["742"] = c.date;
        row["119"] = c.hedge;
        row["137"] = "2";
        Json::Value options(Json::objectValue);
        options["OptionPosListDblClicked"] = true;
        options["RowData"] = row;
        GiveContract("au2506C768", options);
        EXPECT_EQ(Checked(1308), c.today);
        EXPECT_EQ(Checked(1508), c.earlier);
        EXPECT_EQ(exercise->m_cHedgeFlag, c.hedge[0]);
        EXPECT_EQ(exercise->m_editVolume.GetText(), c.quantity);
        EXPECT_EQ(Text(2309), c.quantity);
    }
}

TEST_F(Exercise, TheNoteOpensTheHelpAddressOfTheSettings)
{
    std::vector<std::vector<std::string>> launched;
    SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    // Set when the page is already open, so the address has to be read at the click.
    host->Config().SetValue("链接", "大商所行权后期货自对冲说明链接", "https://help.example.com/dce");
    ClickControl(3609);
    // The launcher holds a reference to the local list, so it is taken out before the list goes
    // out of scope.
    SetLauncher({});
    ASSERT_EQ(launched.size(), 1u);
    // Only the last argument is compared, so the test does not depend on which program opens the
    // address.
    EXPECT_EQ(launched[0].back(), "https://help.example.com/dce");
}

} // namespace
} // namespace OptionsTesting
