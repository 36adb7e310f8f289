// Cloud condition orders: insert, trigger on the last price, pause, start, modify, delete.
#include "ConditionBookFixture.h"

namespace Zarn::Host::Testing {
namespace {

// Drives the condition-order book through its whole life: a request goes in through Add, the price
// is moved, and the outcome is read back from the book's record and from the messages sent. The
// fixture hooks the book to the engine's prices, so MoveTo is what makes a waiting order fire.
// Tests that follow an order set a starting price first, then choose triggers on one side of it.
// The record's Status tells the stage, as asserted here: "22" waiting, "23" paused, "25"
// triggered, "26" deleted, "27" failed.
struct CloudCondition : ConditionBookFixture {
    // The wrapper the condition-order dialogs build: a compact document and the binding.
    Json::Value Wrapper(const char* op, double trigger, const char* direction, const char* offset, int volume,
                        const char* category = "1") const
    {
        Json::Value doc = Document(op, trigger, direction, offset, volume, category);
        // These members must be in place before Wrap, which writes the document out as text; a
        // later change to doc would not reach the request.
        doc["ConditionList"][0]["Price"]["Counter"] = 1;
        doc["OrderAction"]["SmartOrder"]["Order"]["EAccountId"] = account["EAccountID"];
        doc["OrderAction"]["ActionType"] = 1;
        Json::Value wrapper = Wrap(doc);
        wrapper["subType"] = "0";
        return wrapper;
    }

    // Quotes 50 lots on each side, the bid one below the last price and the ask on it:
    // MoveTo(3130) gives 3129 bid, 3130 ask. The book is set before the engine is told, so
    // conditions are judged on the new price.
    void MoveTo(double last)
    {
        SetBook("rb2505", {{last - 1, 50}}, {{last, 50}}, last);
        engine->OnMarketMoved({&K("rb2505")});
    }
};

TEST_F(CloudCondition, AConditionOrderTriggersWhenThePriceComes)
{
    MoveTo(3120);
    Json::Value reply;
    ASSERT_EQ(book->Add(account, Wrapper(">=", 3130, "0", "0", 2), reply), 0) << reply["2"].asString();
    int id = reply["ConditionID"].asInt();
    EXPECT_EQ(One(id)["Status"].asString(), "22");
    ASSERT_FALSE(SentWith(58007047).empty());
    EXPECT_EQ(SentWith(58007047).back(), account["EAccountID"]);

    // 3125 is still short of 3130, so the record keeps waiting and no trade message goes out.
    MoveTo(3125);
    EXPECT_EQ(One(id)["Status"].asString(), "22");
    EXPECT_TRUE(SentWith(58007023).empty());
    MoveTo(3130);
    EXPECT_EQ(One(id)["Status"].asString(), "25");
    auto trades = SentWith(58007023);
    ASSERT_FALSE(trades.empty());
    EXPECT_EQ(trades[0]["112"].asString(), "0");
    // The buy fills at the ask, which MoveTo placed on the last price itself.
    EXPECT_EQ(trades[0]["129"].asString(), "3130");
    // Triggered once only.
    MoveTo(3131);
    EXPECT_EQ(SentWith(58007023).size(), trades.size());
}

TEST_F(CloudCondition, APausedOrderWaitsAndStartsAgain)
{
    MoveTo(3120);
    Json::Value reply;
    // A sell on a falling price: at 3120 the condition <= 3110 does not hold yet, so the order is
    // still waiting when it is paused.
    ASSERT_EQ(book->Add(account, Wrapper("<=", 3110, "1", "0", 1), reply), 0);
    int id = reply["ConditionID"].asInt();
    // Control's second argument picks the action: 1 pauses, 0 starts and 2 deletes.
    ASSERT_EQ(book->Control(account, 1, id), 0);
    EXPECT_EQ(One(id)["Status"].asString(), "23");
    // 3105 meets <= 3110, so only the pause holds the order back.
    MoveTo(3105);
    EXPECT_EQ(One(id)["Status"].asString(), "23");
    // Started while the condition holds: it fires at once.
    ASSERT_EQ(book->Control(account, 0, id), 0);
    EXPECT_EQ(One(id)["Status"].asString(), "25");
    EXPECT_EQ(SentWith(58007023).back()["112"].asString(), "1");
}

TEST_F(CloudCondition, DeletedAndFinishedOrdersStaySo)
{
    MoveTo(3120);
    Json::Value reply;
    ASSERT_EQ(book->Add(account, Wrapper(">=", 3200, "0", "0", 1), reply), 0);
    int id = reply["ConditionID"].asInt();
    ASSERT_EQ(book->Control(account, 2, id), 0);
    EXPECT_EQ(One(id)["Status"].asString(), "26");
    // A deleted order stays readable through Query, yet starting or modifying it gets the same
    // answer as an id that was never given out, such as 999.
    EXPECT_EQ(book->Control(account, 0, id), kNoSuchOrder);
    EXPECT_EQ(book->Modify(account, Wrapper(">=", 3100, "0", "0", 1), id, reply), kNoSuchOrder);
    EXPECT_EQ(book->Control(account, 0, 999), kNoSuchOrder);
}

TEST_F(CloudCondition, ModifyKeepsTheIdAndTheNewConditionCounts)
{
    MoveTo(3120);
    Json::Value reply;
    ASSERT_EQ(book->Add(account, Wrapper(">=", 3200, "0", "0", 1), reply), 0);
    int id = reply["ConditionID"].asInt();
    ASSERT_EQ(book->Modify(account, Wrapper(">=", 3121, "0", "0", 3), id, reply), 0);
    EXPECT_EQ(One(id)["OrderAction"]["SmartOrder"]["Order"]["Volume"].asInt(), 3);
    // 3121 meets the new trigger but is far below the old 3200, so firing here proves that the
    // replaced condition is the one being watched.
    MoveTo(3121);
    EXPECT_EQ(One(id)["Status"].asString(), "25");
}

TEST_F(CloudCondition, AnOrderTheEngineRefusesEndsAsFailed)
{
    MoveTo(3120);
    Json::Value reply;
    // Closing a position the account does not hold.
    ASSERT_EQ(book->Add(account, Wrapper(">=", 3121, "1", "6", 1), reply), 0);
    int id = reply["ConditionID"].asInt();
    MoveTo(3121);
    EXPECT_EQ(One(id)["Status"].asString(), "27");
    EXPECT_FALSE(One(id)["StatusMsg"].asString().empty());
}

TEST_F(CloudCondition, BadRequestsAreRefused)
{
    struct Case {
        const char* what;
        Json::Value wrapper;
    } cases[] = {
        {"no document", Json::Value(Json::objectValue)},
        {"bad operator", Wrapper("==", 3100, "0", "0", 1)},
        {"zero volume", Wrapper(">=", 3100, "0", "0", 0)},
        {"bad direction", Wrapper(">=", 3100, "5", "0", 1)},
        {"another binding", [&] { Json::Value w = Wrapper(">=", 3100, "0", "0", 1); w["bindID"] = "ZC880002"; return w; }()},
        {"a volume past 32 bits", [&] {
             // Built from Document because Wrapper takes the volume as an int. 3000000000 is above
             // 2147483647, the largest signed 32-bit value, so it must be refused and not cut
             // down.
             Json::Value doc = Document(">=", 3100, "0", "0", 1, "1");
             doc["OrderAction"]["SmartOrder"]["Order"]["Volume"] = Json::Int64{3000000000};
             return Wrap(doc);
         }()},
        {"a document nested past the reader's limit", [&] {
             Json::Value w = Wrapper(">=", 3100, "0", "0", 1);
             // The 5000 brackets are balanced, so the depth is what stops the reader and not a
             // syntax error.
             w["conditionValue"] = std::string(5000, '[') + std::string(5000, ']');
             return w;
         }()},
    };
    std::vector<Case> hostile;
    // Documents of any shape are refused, never trusted to have the members where they belong.
    for (const char* doc : {"[1,2]", "5", R"({"Contracts":"x"})", R"({"Contracts":[{"ExchangeCode":"SHFE","ContractCode":"rb2505"}],"ConditionList":7})",
                            R"({"Contracts":[{"ExchangeCode":"SHFE","ContractCode":"rb2505"}],"ConditionList":[{"Price":3}]})",
                            R"({"Contracts":[{"ExchangeCode":"SHFE","ContractCode":"rb2505"}],"ConditionList":[{"Price":{"Operator":">=","Value":1}}],"OrderAction":5})",
                            "{not json"}) {
        // Starts from a sound wrapper, so the binding is right and only the document inside can
        // cause the refusal.
        Json::Value w = Wrapper(">=", 3100, "0", "0", 1);
        w["conditionValue"] = doc;
        hostile.push_back({doc, w});
    }
    for (const Case& t : cases)
        hostile.push_back(t);
    for (const Case& t : hostile) {
        Json::Value reply;
        // Each refusal must return a negative code and also leave a readable reason under "2".
        EXPECT_LT(book->Add(account, t.wrapper, reply), 0) << t.what;
        EXPECT_FALSE(reply["2"].asString().empty()) << t.what;
    }
    // An account given as plain text, where the book expects the account's object, counts as not
    // logged in.
    Json::Value notAnAccount("880001");
    Json::Value reply;
    EXPECT_EQ(book->Add(notAnAccount, Wrapper(">=", 3100, "0", "0", 1), reply), kNotLoggedIn);
    EXPECT_EQ(book->Query(account, Json::Value("x")).size(), 0u);
    Json::Value past32Bits(Json::objectValue);
    // The largest unsigned 64-bit value. JsonCpp throws when such a number is read as an int, so
    // the query has to answer with an empty list instead.
    past32Bits["ConditionID"] = Json::UInt64{18446744073709551615u};
    EXPECT_EQ(book->Query(account, past32Bits).size(), 0u);
}

TEST_F(CloudCondition, QueriesSelectByContractAndStayWithTheirAccount)
{
    MoveTo(3120);
    Json::Value reply;
    ASSERT_EQ(book->Add(account, Wrapper(">=", 3200, "0", "0", 1), reply), 0);
    Json::Value byContract(Json::objectValue);
    Json::Value key(Json::objectValue);
    key["ContractCode"] = "rb2505";
    key["ExchangeCode"] = "SHFE";
    byContract["Contracts"].append(key);
    EXPECT_EQ(book->Query(account, byContract).size(), 1u);
    // Same exchange, other contract: the filter has to compare the contract code too.
    byContract["Contracts"][0]["ContractCode"] = "rb2510";
    EXPECT_EQ(book->Query(account, byContract).size(), 0u);
    // Logging in a second account changes the engine's current one, while the fixture's `account`
    // still holds the first, so both can be used side by side below.
    ASSERT_EQ(engine->Login("880002", "666666", nullptr), 0);
    Json::Value other = engine->CurrentAccount();
    EXPECT_EQ(book->Query(other, Json::Value()).size(), 0u);
    // An order of another account is answered like one that does not exist, and is not deleted.
    EXPECT_EQ(book->Control(other, 2, reply["ConditionID"].asInt()), kNoSuchOrder);
}

} // namespace
} // namespace Zarn::Host::Testing
