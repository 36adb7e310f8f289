// Requests by step identifier and the step data that answers them.
#include "EngineFixture.h"

namespace Zarn::Host::Testing {
namespace {

// Adds the request and reply helpers for steps to the engine fixture. Replies are not read from
// the return value but from the recorded messages with identifier 58007160, whose RawContent is an
// array with a header record first and any data records after it.
struct EngineStep : EngineFixture {
    // The step data of the last reply.
    Json::Value LastRaw() const
    {
        // With no reply recorded the result is a JSON null, so a check on its content fails. Tests
        // that loop over cases clear sent first, or an earlier reply could be taken for the new
        // one.
        auto steps = SentWith(58007160);
        return steps.empty() ? Json::Value() : steps.back()["RawContent"];
    }

    // Fields 52 and 161 are copied from the account's own entry for the exchange, so the request
    // carries matching trading codes. An exchange the account does not have leaves both fields
    // out.
    Json::Value Item(const char* exchange, const char* code) const
    {
        Json::Value item(Json::objectValue);
        item["54"] = exchange;
        item["63"] = code;
        for (const Json::Value& e : engine->ExchangeAccounts(account))
            if (e["54"].asString() == exchange) {
                item["52"] = e["52"];
                item["161"] = e["161"];
            }
        return item;
    }

    Json::Value Items(const Json::Value& item) const
    {
        Json::Value items(Json::arrayValue);
        items.append(Json::Value()); // the panels put the request item second
        items.append(item);
        return items;
    }
};

TEST_F(EngineStep, RefreshStepsAnswerWithTheirRecords)
{
    Json::Value reply;
    // Puts an order on the account first, so that the steps below have one to report.
    engine->InsertOrder(reply, account, Order("SHFE", "rb2505", "0", "0", "3000", 1));
    struct Case { int step; const char* member; } cases[] = {
        {6012, "135"}, {6013, "93"}, {6014, "65"}, {6019, nullptr}};
    for (const Case& t : cases) {
        sent.clear();
        Json::Value out;
        int number = engine->SendStepRequest(out, account, t.step, Json::Value());
        ASSERT_GT(number, 0);
        EXPECT_EQ(out["5"].asString(), std::to_string(number));
        Json::Value raw = LastRaw();
        ASSERT_TRUE(raw.isArray()) << t.step;
        ASSERT_GE(raw.size(), 1u);
        // The header and the data records alike must carry the step in field 3, success in field 1
        // and the request number in field 5.
        for (const Json::Value& r : raw) {
            EXPECT_EQ(r["3"].asString(), std::to_string(t.step));
            EXPECT_EQ(r["1"].asString(), "0");
            EXPECT_EQ(r["5"].asString(), std::to_string(number));
        }
        // A named member demands a data record behind the header, hence at least two entries. Step
        // 6019 has none named and may answer with the header alone.
        if (t.member != nullptr) {
            ASSERT_GE(raw.size(), 2u) << t.step;
            EXPECT_TRUE(raw[1].isMember(t.member)) << t.step;
        }
    }
}

TEST_F(EngineStep, ExerciseOfAHeldOptionIsAcceptedAndRefreshesPositions)
{
    // The demo account is long 3 au2506C768.
    Json::Value item = Item("SHFE", "au2506C768");
    item["119"] = "1";
    item["117"] = "1";
    item["633"] = "0";
    item["230"] = "2";
    item["261"] = "1";
    Json::Value out;
    int number = engine->SendStepRequest(out, account, 6100, Items(item));
    auto steps = SentWith(58007160);
    // Two messages in a fixed order: the position refresh under step 6103, then the answer to the
    // exercise itself, which carries the request number.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0]["RawContent"][0]["3"].asString(), "6103");
    Json::Value reply = steps[1]["RawContent"][0];
    EXPECT_EQ(reply["3"].asString(), "6100");
    EXPECT_EQ(reply["1"].asString(), "0");
    EXPECT_EQ(reply["5"].asString(), std::to_string(number));
}

TEST_F(EngineStep, ExerciseRefusalsCarryANegativeCodeAndAText)
{
    // The account holds 3 lots of au2506C768, so a volume of 4 is one too many. The last two rows
    // test a trading code that is not the account's and a volume that is not a number.
    struct Case {
        const char* what;
        const char* code;
        const char* volume;
        const char* action;
        bool ownCodes;
    } cases[] = {
        {"more than held", "au2506C768", "4", "1", true},
        {"not an option", "au2506", "1", "1", true},
        {"no position", "au2506P760", "1", "1", true},
        {"bad action", "au2506C768", "1", "9", true},
        {"another account's trading code", "au2506C768", "1", "1", false},
        {"volume text", "au2506C768", "x", "1", true},
    };
    for (const Case& t : cases) {
        sent.clear();
        Json::Value item = Item("SHFE", t.code);
        if (!t.ownCodes)
            item["52"] = "00880002";
        item["230"] = t.volume;
        item["261"] = t.action;
        Json::Value out;
        engine->SendStepRequest(out, account, 6100, Items(item));
        Json::Value raw = LastRaw();
        EXPECT_EQ(raw[0]["3"].asString(), "6100") << t.what;
        // std::stoi throws on text without a number, so field 1 must hold a numeric code even in a
        // refusal.
        EXPECT_LT(std::stoi(raw[0]["1"].asString()), 0) << t.what;
        EXPECT_FALSE(raw[0]["2"].asString().empty()) << t.what;
        EXPECT_EQ(SentWith(58007160).size(), 1u) << t.what; // no position refresh
    }
}

// A volume of 0 means giving up the exercise, which makes sense only where the exchange would
// exercise by itself. For the Dalian option both actions with 0 are then accepted as abandonment,
// while volume 2 is an ordinary exercise. The Shanghai option has nothing to abandon, so 0 is
// refused.
TEST_F(EngineStep, NoLotsAbandonTheAutomaticExerciseOfAnAutomaticOptionOnly)
{
    // The demo account is long 4 m2505-C-2900 (exercised by the exchange unless abandoned) and
    // long 3 au2506C768 (exercised only on request).
    struct Case {
        const char* exchange;
        const char* code;
        const char* action;
        const char* volume;
        bool accepted;
        // Null where only the refusal matters and its wording is not checked.
        const char* text;
    } cases[] = {
        {"DCE", "m2505-C-2900", "1", "0", true, "放弃行权申请已提交"},
        {"DCE", "m2505-C-2900", "2", "0", true, "放弃行权申请已提交"},
        {"DCE", "m2505-C-2900", "1", "2", true, "行权申请已提交"},
        {"SHFE", "au2506C768", "1", "0", false, nullptr},
        {"SHFE", "au2506C768", "2", "0", false, nullptr},
    };
    for (const Case& t : cases) {
        sent.clear();
        Json::Value item = Item(t.exchange, t.code);
        item["119"] = "1";
        item["117"] = "1";
        item["633"] = "0";
        item["230"] = t.volume;
        item["261"] = t.action;
        Json::Value out;
        engine->SendStepRequest(out, account, 6100, Items(item));
        Json::Value reply = LastRaw()[0];
        EXPECT_EQ(reply["3"].asString(), "6100") << t.code << " " << t.action;
        EXPECT_EQ(std::stoi(reply["1"].asString()) >= 0, t.accepted) << t.code << " " << t.action;
        if (t.text != nullptr) {
            EXPECT_EQ(reply["2"].asString(), t.text) << t.code << " " << t.action;
        }
    }
}

TEST_F(EngineStep, ExercisableQuantityIsTheClosableLongPosition)
{
    Json::Value item = Item("SHFE", "au2506C768");
    item["119"] = "1";
    Json::Value out;
    engine->SendStepRequest(out, account, 6102, Items(item));
    // The header first, then the data record the panels read.
    ASSERT_EQ(LastRaw().size(), 2u);
    EXPECT_EQ(LastRaw()[0]["3"].asString(), "6102");
    // Equals the 3 lots the demo account is long, as nothing has been closed or exercised in this
    // test.
    EXPECT_EQ(LastRaw()[1]["262"].asString(), "3");
}

// The step number in the reply tells the outcome: an accepted 6119 request is answered under
// 56121, a refused one under 6119 with a negative code.
TEST_F(EngineStep, SelfHedgeIsAcknowledgedThenFoundByTheQuery)
{
    Json::Value item = Item("SHFE", "au2506C768");
    item["130"] = "1";
    item["981"] = "1";
    item["7186"] = "1";
    Json::Value out;
    int number = engine->SendStepRequest(out, account, 6119, Items(item));
    Json::Value raw = LastRaw();
    EXPECT_EQ(raw[0]["3"].asString(), "56121");
    EXPECT_EQ(raw[0]["1"].asString(), "0");
    EXPECT_EQ(raw[0]["5"].asString(), std::to_string(number));

    engine->SendStepRequest(out, account, 6125, Json::Value());
    raw = LastRaw();
    // The header and exactly one record, the request just made.
    ASSERT_EQ(raw.size(), 2u);
    EXPECT_EQ(raw[0]["3"].asString(), "6125");
    EXPECT_EQ(raw[1]["981"].asString(), "1");
    EXPECT_EQ(raw[1]["63"].asString(), "au2506C768");

    // Only the kind changes, from 1 to 2, and that alone turns the accepted request into a refused
    // one.
    item["981"] = "2";
    engine->SendStepRequest(out, account, 6119, Items(item));
    EXPECT_EQ(LastRaw()[0]["3"].asString(), "6119");
    EXPECT_LT(std::stoi(LastRaw()[0]["1"].asString()), 0);
}

TEST_F(EngineStep, TheDalianExchangeAlsoTakesFuturesSelfHedgeKinds)
{
    // Kinds 4 and 5 pass on DCE and fail on SHFE. The row with an empty code shows that kind 4
    // needs no contract, and the last row that DCE does not take just any kind.
    struct Case {
        const char* exchange;
        const char* code;
        const char* kind;
        bool accepted;
    } cases[] = {
        {"DCE", "m2505", "5", true}, {"DCE", "", "4", true}, {"DCE", "m2505-C-2900", "3", true},
        {"SHFE", "au2506C768", "4", false}, {"SHFE", "au2506", "5", false}, {"DCE", "m2505", "2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.exchange) + " " + c.kind);
        Json::Value item = Item(c.exchange, c.code);
        // Far more than any position in the demo account, so the accepted rows also show that the
        // volume is not held against what the account has.
        item["130"] = "99999999";
        item["981"] = c.kind;
        item["7186"] = "1";
        Json::Value out;
        engine->SendStepRequest(out, account, 6119, Items(item));
        EXPECT_EQ(LastRaw()[0]["3"].asString(), c.accepted ? "56121" : "6119");
    }
}

TEST_F(EngineStep, UnknownStepsAndStrangersAreRefused)
{
    Json::Value out;
    engine->SendStepRequest(out, account, 4242, Json::Value());
    EXPECT_EQ(LastRaw()[0]["3"].asString(), "4242");
    EXPECT_LT(std::stoi(LastRaw()[0]["1"].asString()), 0);

    // A copy of the logged-in account with only the identifier changed, so the refusal must rest
    // on that identifier.
    Json::Value stranger = account;
    stranger["EAccountID"]["AccountID"] = "880002";
    engine->SendStepRequest(out, stranger, 6012, Json::Value());
    EXPECT_EQ(LastRaw()[0]["1"].asString(), std::to_string(kNotLoggedIn));
    EXPECT_EQ(LastRaw().size(), 1u); // nothing of another account leaks out
}

// Replies carry the request number in field 5, so two equal requests can be told apart only if
// their numbers differ.
TEST_F(EngineStep, RequestNumbersGrow)
{
    Json::Value a, b;
    int first = engine->SendStepRequest(a, account, 6013, Json::Value());
    int second = engine->SendStepRequest(b, account, 6013, Json::Value());
    EXPECT_LT(first, second);
}

// A wrong password and an unknown account must give the same code and the same text, so the answer
// does not reveal which accounts exist. Neither attempt may announce a change of account.
TEST_F(EngineStep, LoginChecksThePasswordAndTellsNothingMore)
{
    std::string text;
    EXPECT_EQ(engine->Login("880002", "wrong", &text), kWrongPassword);
    std::string unknown;
    EXPECT_EQ(engine->Login("999999", "wrong", &unknown), kWrongPassword);
    EXPECT_EQ(text, unknown);
    EXPECT_TRUE(SentWith(58007060).empty());
    EXPECT_EQ(engine->Login("880002", "666666", &text), kAccepted);
    auto switched = SentWith(58007060);
    ASSERT_EQ(switched.size(), 1u);
    EXPECT_EQ(switched[0]["EAccountID"]["AccountID"].asString(), "880002");
    // Searches every recorded message as text, so the password would be found in whatever field it
    // stood.
    for (const auto& [id, body] : sent)
        EXPECT_EQ(body.toStyledString().find("666666"), std::string::npos);
}

} // namespace
} // namespace Zarn::Host::Testing

namespace Zarn::Host::Testing {
namespace {

TEST_F(EngineStep, TheNightSessionTradesForTheNextWeekday)
{
    // kMorningMs is Friday 2025-03-14 09:30 China Standard Time.
    constexpr std::int64_t hour = 3600000;
    // Offsets count from 09:30: 11 hours 30 minutes later is 21:00, where the trading date
    // changes, and one minute earlier it does not. Friday evening and Saturday both skip the
    // weekend to Monday the 17th, and 84 hours lead to Monday 21:30, which belongs to Tuesday the
    // 18th.
    struct Case { std::int64_t offset; const char* date; } cases[] = {
        {0, "20250314"},
        {11 * hour + 29 * 60000, "20250314"}, // Friday 20:59
        {11 * hour + 30 * 60000, "20250317"}, // Friday 21:00: Monday's session
        {24 * hour, "20250317"},              // Saturday
        {72 * hour + 12 * hour, "20250318"},  // Monday 21:30
    };
    for (const Case& t : cases) {
        now = kMorningMs + t.offset;
        EXPECT_EQ(engine->TradeDateText(), t.date) << t.offset;
    }
    // The clock still stands at the last case, Monday 21:30, where the trading date is already the
    // 18th.
    EXPECT_EQ(engine->DateText(), "20250317"); // the calendar date stays the calendar's
}

} // namespace
} // namespace Zarn::Host::Testing
