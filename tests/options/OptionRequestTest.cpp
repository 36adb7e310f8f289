// The road of an option page's request: gate, password re-check, per-exchange codes, the send
// with its number kept, and the reading of replies.
#include <ZarnOptions/OptionRequest.h>

#include <json/reader.h>

#include <KVCtrls/ZRUI.h>

#include <ZarnFrame/ServiceAccess.h>

#include "OptionsFixture.h"

namespace OptionsTesting {
namespace {

// An account object that answers what the test gives it and keeps what it was sent.
class StubAccount : public Zarn::Interface::EntityAccountI {
public:
    // The two answers a test prepares: exchangeAccounts is handed out for the account query and
    // sendOut for a send. Both are returned as they stand, so malformed records can be tried as
    // well.
    Json::Value exchangeAccounts;
    Json::Value sendOut;
    std::vector<StepRequest> sent;

    int QueryConditionOrders(Json::Value&, const Json::Value&, int, int) override { return 0; }
    int GetExchangeAccounts(Json::Value& out, const Json::Value&) override
    {
        out = exchangeAccounts;
        return 0;
    }
    // Keeps step and items in the order sent and ignores the last argument. The return value is a
    // fixed 1, so what varies between tests is the answer written to out.
    int SendStepRequest(Json::Value& out, const Json::Value& step, const Json::Value& items, const Json::Value&) override
    {
        sent.push_back({step, items});
        out = sendOut;
        return 1;
    }
    int GetAccountInfo(Json::Value&, const std::string&) override { return -1; }
};

// The parser's result is not looked at: a mistyped text would show up as a failed expectation in
// the test that uses it.
Json::Value Parse(const char* text)
{
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

TEST(OptionRequestCodes, TheFirstRecordOfTheItemsExchangeGivesItsCodes)
{
    struct Case {
        const char* records;
        const char* code52;
        const char* code161;
    } cases[] = {
        {R"([{"54":"DCE","52":"d1","161":"s1"},{"54":"SHFE","52":"a1","161":"b1"},{"54":"SHFE","52":"a2","161":"b2"}])",
         "a1", "b1"},
        {R"([{"54":"DCE","52":"d1","161":"s1"}])", "", ""},
        {R"({"54":"SHFE","52":"a1","161":"b1"})", "", ""}, // not a list
        {R"([{"54":"SHFE","52":7,"161":"b1"}])", "", "b1"},
        {"null", "", ""},
    };
    // In the first row the DCE record is passed over and the first of the two SHFE records wins,
    // giving a1 and b1. The fields are judged one by one: with the number 7 under "52" that code
    // becomes empty while b1 is still taken.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        StubAccount account;
        account.exchangeAccounts = Parse(c.records);
        Json::Value item(Json::objectValue);
        item["54"] = "SHFE";
        // A value from before shows that the field is overwritten even when no record fits; the
        // item then goes on with an empty code, not with an old one.
        item["52"] = "left over";
        OptionRequest::FillExchangeAccount(item, account, Json::Value());
        EXPECT_EQ(item["52"], c.code52);
        EXPECT_EQ(item["161"], c.code161);
    }
}

TEST(OptionRequestSend, TheItemGoesSecondAndItsNumberIsKept)
{
    StubAccount account;
    account.sendOut["5"] = "17";
    // Number 17 is already there with "0", so the test can tell overwriting from inserting: a
    // plain insert would leave the "0", but the entry has to become "1".
    OptionRequest::PendingMap pending{{"17", "0"}};
    Json::Value item(Json::objectValue);
    item["63"] = "au2506C768";
    EXPECT_EQ(OptionRequest::Send(account, STEP_EXERCISE, item, pending), "17");
    ASSERT_EQ(account.sent.size(), 1u);
    // The step goes out as a number, whereas the function in a reply's header comes back as text.
    EXPECT_TRUE(account.sent[0].step.isIntegral());
    EXPECT_EQ(account.sent[0].step.asInt(), 6100);
    ASSERT_EQ(account.sent[0].items.size(), 2u);
    EXPECT_TRUE(account.sent[0].items[0].isNull());
    EXPECT_EQ(account.sent[0].items[1], item);
    EXPECT_EQ(pending, (OptionRequest::PendingMap{{"17", "1"}}));

    // An answer without a number keeps "", which no reply can match.
    account.sendOut = Json::Value(Json::objectValue);
    EXPECT_EQ(OptionRequest::Send(account, STEP_SELF_HEDGE, item, pending), "");
    EXPECT_EQ(pending.count(""), 1u);
    // The header has no "5", so its number reads as -1. That does not match the empty key, and the
    // entry stays in the map.
    OptionRequest::ReplyHeader reply = OptionRequest::ReadReplyHeader(Parse(R"({"3":"6100","1":"0"})"));
    EXPECT_FALSE(OptionRequest::TakeReply(pending, reply));
    EXPECT_EQ(pending.count(""), 1u);
}

TEST(OptionRequestReply, HeaderFieldsAreDecimalTextsWithDefaults)
{
    struct Case {
        const char* header;
        int function;
        int code;
        int number;
        const char* text;
    } cases[] = {
        {R"({"3":"6100","1":"-11","5":"42","2":"可行权数量不足"})", 6100, -11, 42, "可行权数量不足"},
        {"{}", -1, 0, -1, ""},
        {R"({"3":"x","1":"abc","5":""})", 0, 0, 0, ""},
        {R"({"3":6100,"1":-1,"5":42,"2":5})", -1, 0, -1, ""}, // numbers are not texts
        {"null", -1, 0, -1, ""},
    };
    // A field that is missing or not a text gets its default: -1 for function and number, 0 for
    // the code. A text that is no number reads as 0 instead, so "x" gives function 0 while the
    // number 6100 gives -1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        const OptionRequest::ReplyHeader reply = OptionRequest::ReadReplyHeader(Parse(c.header));
        EXPECT_EQ(reply.function, c.function);
        EXPECT_EQ(reply.code, c.code);
        EXPECT_EQ(reply.number, c.number);
        EXPECT_EQ(reply.text, c.text);
    }
}

// For the functions that need a window, a log or the engine; the suites above manage with the stub
// account alone.
class OptionRequestRoad : public OptionsFixture {};

TEST_F(OptionRequestRoad, AFailureIsShownOnceAndOnlyWhenItSaysWhy)
{
    OptionRequest::PendingMap pending{{"42", "1"}};
    // Builds the same refusal of request 42 with a chosen text. The number is an int here, while
    // the pending map keeps it as the text "42".
    auto failure = [](const char* text) {
        OptionRequest::ReplyHeader reply;
        reply.function = STEP_EXERCISE;
        reply.code = -11;
        reply.number = 42;
        reply.text = text;
        return reply;
    };
    EXPECT_FALSE(OptionRequest::TakeFailure(pending, failure(""), frame.get()));
    EXPECT_EQ(pending.count("42"), 1u);
    EXPECT_TRUE(boxes.empty());

    // The same reply again while the box is shown finds nothing left to act on.
    bool again = true;
    Zarn::Platform::Testing::ModalAnswerer whileShown([&](const ModalInfo& info) -> std::optional<INT_PTR> {
        boxes.push_back(info);
        // Repeats the reply from the first box only, so that a second box would be counted below
        // instead of nesting further.
        if (boxes.size() == 1)
            again = OptionRequest::TakeFailure(pending, failure("可行权数量不足"), frame.get());
        return IDOK;
    });
    EXPECT_TRUE(OptionRequest::TakeFailure(pending, failure("可行权数量不足"), frame.get()));
    // The flag began as true, so false proves that the inner call ran and found the entry already
    // gone. This holds only if the entry is removed before the box is opened.
    EXPECT_FALSE(again);
    EXPECT_FALSE(OptionRequest::TakeFailure(pending, failure("可行权数量不足"), frame.get()));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "错误");
    EXPECT_EQ(boxes[0].text, "可行权数量不足");
    EXPECT_EQ(boxes[0].buttons, ZRUI_MB_WARNING);
    EXPECT_TRUE(pending.empty());
}

TEST_F(OptionRequestRoad, ThePasswordIsAskedOnlyWhenTheSettingsSaySoAndAFailureIsLogged)
{
    struct Case {
        bool on;
        const char* typed;
        bool passes;
        bool asked;
    } cases[] = {
        {false, "", true, false},
        {true, kDemoPassword, true, true},
        {true, "000000", false, true},
        {true, "", false, true}, // cancelled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.on ? "on " : "off ") + c.typed);
        SetPasswordRecheck(c.on);
        // The fixture gives this text as the user's answer to the password dialog; an empty one
        // stands for cancelling. With the re-check off it is not used, since no dialog opens.
        typedPassword = c.typed;
        dialogs.clear();
        const std::size_t before = LogTexts(LOG_PASSWORD).size();
        EXPECT_EQ(OptionRequest::RecheckPassword(account, "行权入口", "行权：密码验证失败，行权申请终止。"), c.passes);
        EXPECT_EQ(!dialogs.empty(), c.asked);
        const std::vector<std::string> lines = LogTexts(LOG_PASSWORD);
        // Lines are counted from the length before the call: a pass adds nothing and a failure
        // exactly one, so a cancelled dialog is logged just like a wrong password.
        ASSERT_EQ(lines.size(), before + (c.passes ? 0 : 1));
        if (!c.passes) {
            EXPECT_EQ(lines.back(), "行权：密码验证失败，行权申请终止。");
            EXPECT_EQ(LogEntries().back()["context"], "行权入口");
        }
    }
    // Each entry is searched as one text, so the typed password would be found in whatever field
    // it had been written to, not just in text1.
    for (const Json::Value& entry : LogEntries())
        EXPECT_EQ(entry.toStyledString().find(kDemoPassword), std::string::npos);
}

TEST_F(OptionRequestRoad, TheGateFollowsTheEnginesTradingLock)
{
    // The same call is made twice with just the engine's lock changed in between, so the different
    // answer can come from nothing else.
    EXPECT_TRUE(OptionRequest::PassTradingGate(account, frame->GetSafeHwnd()));
    GetZRXEngineSvc()->SetTradingLocked(true);
    EXPECT_FALSE(OptionRequest::PassTradingGate(account, frame->GetSafeHwnd()));
}

} // namespace
} // namespace OptionsTesting
