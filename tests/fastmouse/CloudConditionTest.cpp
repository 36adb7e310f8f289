// Cloud condition-order requests against the stand-in host: the document and its wrapper, the
// checks that stop a request, the modify of a stored order, the queries.
#include <algorithm>
#include <functional>


#include "CloudFixture.h"

namespace CloudTesting {
namespace {

class CloudConditions : public CloudFixture {
protected:
    // One new order on rb2505 (tick 1) after a trade at `last`; answers its document.
    Json::Value InsertOnRebar(const ConditionOrderParam& param, double last = 3110)
    {
        // Must come before the insert: whether the order waits for a fall or a rise is decided
        // from this price.
        PushLast("SHFE", "rb2505", last, 1);
        // Counted beforehand because a test may insert several orders in a row.
        const std::size_t before = engine->cloudCalls.size();
        DoConditionInsert(owner, Record("rb2505"), account, param);
        // A stopped request explains itself in a message box, so the box texts are printed when no
        // call was made.
        EXPECT_EQ(engine->cloudCalls.size(), before + 1) << ::testing::PrintToString(BoxTexts());
        return LastDocument();
    }

    // The id of the last order the host stored.
    int LastStoredId() const
    {
        const Json::Value book = Book();
        // The host appends, so the newest order is the last one; -1 stands for an empty book and
        // can never be a real id here.
        return book.empty() ? -1 : book[book.size() - 1]["ConditionID"].asInt();
    }
};

TEST_F(CloudConditions, ANewOrderCarriesTheContractTheAccountAndTheTrigger)
{
    ConditionOrderParam p = Param('0', 3100, 2);
    // Differs from the "1" used elsewhere, so that its way into ExtRawData can be followed.
    p.chHedgeFlag = u'3';
    const Json::Value doc = InsertOnRebar(p);
    ASSERT_TRUE(doc.isObject());

    const auto& call = engine->cloudCalls.back();
    EXPECT_EQ(call.name, "AddConditionOrder");
    // A new order has no id to send; a modify passes the stored one in this place.
    EXPECT_EQ(call.id, "");
    EXPECT_EQ(call.owner, ownerWindow);
    EXPECT_EQ(call.account, account);
    const Json::Value& wrapper = call.wrapper;
    EXPECT_EQ(wrapper["bindID"], "ZC880001");
    EXPECT_EQ(wrapper["type"], "1");
    EXPECT_EQ(wrapper["subType"], "0");
    EXPECT_EQ(wrapper["contractName"], "rb2505");
    EXPECT_EQ(wrapper["name"], "rb2505");
    // The contract list belongs to the document, not to the wrapper around it.
    EXPECT_FALSE(wrapper.isMember("Contracts"));
    // The five fields above and conditionValue, which holds the document as text.
    EXPECT_EQ(wrapper.size(), 6u);

    Json::Value key(Json::objectValue);
    key["ExchangeCode"] = "SHFE";
    key["ContractCode"] = "rb2505";
    EXPECT_EQ(doc["Contracts"].size(), 1u);
    EXPECT_EQ(doc["Contracts"][0], key);
    EXPECT_EQ(doc["CustomerId"], "C880001");
    EXPECT_FALSE(doc["CreateTime"].asString().empty());
    // A new order starts with both times equal.
    EXPECT_EQ(doc["UpdateTime"], doc["CreateTime"]);
    EXPECT_FALSE(doc["TradeDate"].asString().empty());
    EXPECT_EQ(doc["TimeCondition"], 1);
    EXPECT_EQ(doc["ConditionChoiced"], 1);
    EXPECT_EQ(doc["Source"], "PC");
    EXPECT_EQ(doc["SuspendTimeToOpen"], true);
    EXPECT_EQ(doc["TrackingTarget"], false);
    EXPECT_EQ(doc["CustomFlag"], "100");
    EXPECT_EQ(doc["Version"], "1.0.0");
    // No automatic stop was asked for, so its keys are absent rather than false or null.
    EXPECT_FALSE(doc.isMember("PresetStopPosition"));
    EXPECT_FALSE(doc.isMember("PresetStopOrder"));
    EXPECT_FALSE(doc.isMember("ConditionID"));

    const Json::Value& list = doc["ConditionList"];
    // The list has five fixed places. A price trigger fills the first; the others are still
    // written, empty or null, so that each keeps its position.
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0]["Price"]["Type"], "最新价");
    // The last trade was at 3110 and the trigger is 3100, so the order waits for a fall.
    EXPECT_EQ(list[0]["Price"]["Operator"], "<=");
    EXPECT_EQ(list[0]["Price"]["Value"].asDouble(), 3100);
    EXPECT_EQ(list[0]["Price"]["Counter"], 1);
    EXPECT_EQ(list[1], Parse(R"({"Time":""})"));
    EXPECT_TRUE(list[2].isNull());
    EXPECT_TRUE(list[3].isNull());
    EXPECT_EQ(list[4], Parse(R"({"Price":null,"Time":""})"));

    const Json::Value& action = doc["OrderAction"];
    EXPECT_EQ(action["ActionType"], 1);
    const Json::Value& smart = action["SmartOrder"];
    EXPECT_EQ(smart["ReorderEnable"], false);
    EXPECT_EQ(smart["CancelOrderEnable"], false);
    EXPECT_EQ(smart["SplitOrderEnable"], false); // the host's split answer
    EXPECT_TRUE(smart["SplitOrder"].isObject());

    const Json::Value& order = OrderOf(doc);
    // The account's own identity object goes along whole, with two fields added to it.
    Json::Value eaccount = account["EAccountID"];
    eaccount["879"] = "0017";
    eaccount["895"] = "C880001";
    EXPECT_EQ(order["EAccountId"], eaccount);
    EXPECT_EQ(order["Contract"], key);
    EXPECT_EQ(order["Volume"], 2);
    EXPECT_EQ(order["Direction"], "0");
    EXPECT_EQ(order["OffsetFlag"], "0");
    EXPECT_EQ(order["PriceType"], "2");
    EXPECT_EQ(order["LimitPriceType"], "对手价");
    // An order priced by type carries no number; LimitPrice appears only for the trigger-price
    // category.
    EXPECT_FALSE(order.isMember("LimitPrice"));
    EXPECT_EQ(order["LimitPriceOffset"], 0);
    EXPECT_EQ(order["UserAccountID"], "U880001");
    // The values are all text here. The hedge flag under 119 matters later: a modify reads it back
    // from the stored order.
    EXPECT_EQ(order["ExtRawData"],
              Parse(R"({"119":"3","40":"2","41":"3","42":"1","495":"1","683":"0","52":"00880001","161":"0017"})"));

    // The host took it, and the log has the record before the checks and the document after.
    ASSERT_EQ(Book().size(), 1u);
    EXPECT_EQ(Book()[0]["Status"], "22");
    const auto params = Logs(16);
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0]["text1"], "A::DoConditionInsert");
    // iDestDirect is logged as a number, so the direction '0' shows as its character code, 48.
    EXPECT_EQ(params[0]["text2"], "bAutoStopLoss=0\r\nbClosePosition=0\r\nbCloseTodayFirst=0\r\nfRealPrice=3100\r\n"
                                  "iAmount=2\r\niConditionID=0\r\niDestDirect=48\r\n");
    EXPECT_EQ(params[0]["module"], "快鼠下单板");
    EXPECT_EQ(params[0]["context"], account);
    const auto sent = Logs(2506);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["text1"], "新增条件单");
    EXPECT_EQ(Parse(sent[0]["text2"].asString()), doc);
    // The log holds the very text that was sent, not a second rendering of the document.
    EXPECT_EQ(sent[0]["text2"], wrapper["conditionValue"]);
    EXPECT_TRUE(boxes.empty());
}

// A trigger below the last price waits for a fall, one above it for a rise, and an equal one
// counts as a rise. All three cases sell, while the test above buys with the same "<=" at 3110, so
// the direction has no part in it.
TEST_F(CloudConditions, TheTriggerWaitsForTheMarketToComeToIt)
{
    struct Case {
        double last;
        const char* op;
    } cases[] = {{3110, "<="}, {3090, ">="}, {3100, ">="}};
    for (const Case& c : cases) {
        const Json::Value doc = InsertOnRebar(Param('1', 3100, 1), c.last);
        EXPECT_EQ(doc["ConditionList"][0]["Price"]["Operator"], c.op) << c.last;
    }
}

TEST_F(CloudConditions, ThePriceCategoryOfTheSettingsPricesTheOrder)
{
    struct Case {
        // A category is stored as a number, the code of its character: '1' is kept as 49.
        Json::Value category; // stored; null: not stored
        char direction;
        const char* type;
        int offset;
        const char* limitPrice; // nullptr: absent
    } cases[] = {
        {Json::Value(), '0', "对手价", 0, nullptr},
        {Json::Value('1'), '0', "对手价", 0, nullptr},
        {Json::Value('0'), '0', "触发价", 0, "3103"},
        {Json::Value('2'), '0', "对手价", 1, nullptr},
        {Json::Value('3'), '1', "对手价超二", 0, nullptr},
        {Json::Value('5'), '1', "最新价", 0, nullptr},
        {Json::Value('i'), '1', "涨停价", 0, nullptr},
        {Json::Value('i'), '0', "跌停价", 0, nullptr},
        {Json::Value('z'), '0', "", 0, nullptr},
        {Json::Value("不是数字"), '0', "对手价", 0, nullptr},
    };
    // With a tick of 1, three ticks turn the trigger 3100 into 3103. The other categories ignore
    // this setting.
    SetOverPriceTicks(3);
    for (const Case& c : cases) {
        // Nothing stored and text that is no number both fall back to 对手价, while a number without
        // a meaning, such as 'z', gives an empty type.
        SetDrawOrderSetting("画线下单价格类别", c.category);
        const Json::Value order = OrderOf(InsertOnRebar(Param(c.direction, 3100, 1)));
        const std::string what = c.category.toStyledString();
        EXPECT_EQ(order["LimitPriceType"], c.type) << what;
        EXPECT_EQ(order["LimitPriceOffset"], c.offset) << what;
        // Whether the field is there at all is part of the case, so absence is checked as such.
        if (c.limitPrice != nullptr)
            EXPECT_EQ(order["LimitPrice"], c.limitPrice) << what;
        else
            EXPECT_FALSE(order.isMember("LimitPrice")) << what;
    }
}

TEST_F(CloudConditions, AFractionalLimitPriceKeepsItsFraction)
{
    SetDrawOrderSetting("画线下单价格类别", '0');
    // With no extra ticks the limit price is the trigger itself, 770.52, which must not be cut to
    // whole units.
    SetOverPriceTicks(0);
    PushLast("SHFE", "au2506", 770.00, 0.02);
    DoConditionInsert(owner, Record("au2506"), account, Param('0', 770.52, 1));
    EXPECT_EQ(OrderOf(LastDocument())["LimitPrice"], "770.52");

    SetOverPriceTicks(2);
    DoConditionInsert(owner, Record("au2506"), account, Param('1', 770.52, 1));
    // Two ticks of 0.02 on 770.52 give 770.56.
    EXPECT_EQ(OrderOf(LastDocument())["LimitPrice"], "770.56");
    // The parameter record keeps the trigger as it was given, before the ticks are applied.
    EXPECT_EQ(Logs(16).back()["text2"].asString().find("fRealPrice=770.52\r\n") != std::string::npos, true);
}

TEST_F(CloudConditions, TheValidityOfTheSettingsChoosesTheTimeCondition)
{
    struct Case {
        Json::Value stored;
        int timeCondition;
    } cases[] = {{Json::Value(), 1}, {Json::Value(51), 1}, {Json::Value(50), 2}, {Json::Value("x"), 1}};
    // 51 and 50 are the character codes of '3' and '2'. Only the second gives time condition 2; a
    // missing or unreadable value gives 1.
    for (const Case& c : cases) {
        SetDrawOrderSetting("画线下单有效时长", c.stored);
        EXPECT_EQ(InsertOnRebar(Param('0', 3100, 1))["TimeCondition"], c.timeCondition) << c.stored.toStyledString();
    }
}

TEST_F(CloudConditions, TheAutomaticStopGoesWithOpeningOrdersOnly)
{
    // A closing order never carries it.
    ConditionOrderParam close = Param('1', 3100, 1, true);
    // The flag is set on purpose, to show that a closing order drops it.
    close.bAutoStopLoss = true;
    Json::Value doc = InsertOnRebar(close);
    EXPECT_EQ(OrderOf(doc)["OffsetFlag"], "6");
    // An opening order carries "100" here.
    EXPECT_EQ(doc["CustomFlag"], "200");
    EXPECT_FALSE(doc.isMember("PresetStopPosition"));
    EXPECT_FALSE(doc.isMember("PresetStopOrder"));

    // Without configured parameters only the close offset of the stop goes.
    ConditionOrderParam open = Param('0', 3100, 1);
    open.bAutoStopLoss = true;
    doc = InsertOnRebar(open);
    EXPECT_FALSE(doc.isMember("PresetStopPosition"));
    // PresetStopPosition depends on configured parameters, but the close offset goes along without
    // them.
    EXPECT_EQ(doc["PresetStopOrder"], Parse(R"({"PositionStop":{"OffsetFlag":"3"}})"));
    // Stays set for the rest of the test, which is why the later stops carry "6" and not "3".
    open.bCloseTodayFirst = true;
    EXPECT_EQ(InsertOnRebar(open)["PresetStopOrder"], Parse(R"({"PositionStop":{"OffsetFlag":"6"}})"));

    // Configured for the order's side: the parameters go with it.
    SetAutoStop("rb2505", "0", Parse(R"({"StopLoss":20,"TakeProfit":40})"));
    doc = InsertOnRebar(open);
    EXPECT_EQ(doc["PresetStopPosition"], true);
    // The configured values are merged with the offset into one object.
    EXPECT_EQ(doc["PresetStopOrder"], Parse(R"({"PositionStop":{"StopLoss":20,"TakeProfit":40,"OffsetFlag":"6"}})"));
    // The other side has none.
    open.iDestDirect = '1';
    // The parameters were stored for side "0" alone, so a sell finds none.
    EXPECT_FALSE(InsertOnRebar(open).isMember("PresetStopPosition"));
}

TEST_F(CloudConditions, ADirectionOtherThanBuyOrSellIsNotWritten)
{
    // This is the null character, not the digit '0' that means buy. The document leaves the
    // direction out, while the log still shows the 0.
    const Json::Value order = OrderOf(InsertOnRebar(Param(0, 3100, 1)));
    EXPECT_FALSE(order.isMember("Direction"));
    EXPECT_EQ(Logs(16).back()["text2"].asString().find("iDestDirect=0\r\n") != std::string::npos, true);
}

TEST_F(CloudConditions, EveryCheckStopsTheRequestWithItsMessage)
{
    // The actions are stored as functions because they must run after the fixture is rebuilt for
    // their case; values taken while the table is built would belong to the previous set of
    // services.
    struct Case {
        const char* what;
        bool modify;
        std::function<void()> arrange;
        std::function<Json::Value()> accountValue; // the account JSON passed
        std::string box;                           // title ":" text
    };
    // Reads the member at call time, so it gives the account of the rebuilt fixture.
    auto asIs = [this] { return account; };
    // An account of the right shape whose id is not logged in, which takes a different path from
    // an empty one but ends in the same message.
    auto stranger = [this] {
        Json::Value other = account;
        other["EAccountID"]["AccountID"] = "999999";
        return other;
    };
    // Insert and modify word some failures differently. A missing engine changes the title and a
    // missing cloud service changes the text, so these cases come in pairs.
    const Case cases[] = {
        {"empty account", false, [] {}, [] { return Json::Value(Json::objectValue); }, "提示:必须登录至少一个交易账号！"},
        {"null account", true, [] {}, [] { return Json::Value(); }, "提示:必须登录至少一个交易账号！"},
        {"unknown account", false, [] {}, stranger, "提示:必须登录至少一个交易账号！"},
        {"no account manager", false, [this] { RemoveService("EntityAccountMgr"); }, asIs, "提示:账号管理模块异常！"},
        {"no engine (insert)", false, [this] { RemoveService("ZRXEngine"); }, asIs, "错误:交易引擎未启用，无法下单！"},
        {"no engine (modify)", true, [this] { RemoveService("ZRXEngine"); }, asIs, "提示:交易引擎未启用，无法下单！"},
        {"no cloud (insert)", false, [this] { RemoveService("CloudService"); }, asIs, "提示:云服务未加载！"},
        {"no cloud (modify)", true, [this] { RemoveService("CloudService"); }, asIs, "提示:必须登录云账号!"},
        {"cloud logged out", false, [this] { cloud->loggedIn = false; }, asIs, "提示:使用云条件单，请先登录云账号！"},
        {"cloud logged out (modify)", true, [this] { cloud->loggedIn = false; }, asIs,
         "提示:使用云条件单，请先登录云账号！"},
        {"not bound", true, [this] { cloud->bound = false; }, asIs, "错误:当前交易账号尚未绑定云服务，无法使用云条件单！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case may remove a service or log the cloud out, so the fixture is rebuilt each time.
        // The pair stays balanced: GoogleTest has called SetUp before the body and calls TearDown
        // after it.
        TearDown();
        SetUp();
        PushLast("SHFE", "rb2505", 3110, 1);
        c.arrange();
        const Json::Value passed = c.accountValue();
        ConditionOrderParam p = Param('0', 3100, 1);
        // No order with this id is stored, but the modify cases never get as far as looking for
        // it; their notices come from earlier checks.
        p.iConditionID = 7;
        if (c.modify)
            DoConditionModify(owner, Record("rb2505"), passed, p);
        else
            DoConditionInsert(owner, Record("rb2505"), passed, p);
        EXPECT_TRUE(engine->cloudCalls.empty());
        // An assertion, because the lines below index the first box; it also shows that the first
        // failed check ends the request without further notices.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title + ":" + boxes[0].text, c.box);
        EXPECT_EQ(boxes[0].owner, ownerWindow);
        // The parameter record is written first, whatever stops the request (the log service
        // stays, only its lines are looked at).
        ASSERT_EQ(Logs(16).size(), 1u);
        EXPECT_EQ(Logs(16)[0]["text1"], c.modify ? "A::DoConditionModify" : "A::DoConditionInsert");
        // The document is logged only when it is sent, so a stopped request leaves no such entry.
        EXPECT_TRUE(Logs(2506).empty());
    }
}

TEST_F(CloudConditions, AContractTheHostDoesNotQuoteOrTheAccountCannotTradeIsRefused)
{
    // No quote entry: a record the host does not know.
    Zarn::STKPTR unknown = Record("rb2505");
    // Changed on a copy, so the real record stays usable further down.
    unknown.ZRCode = "zz9999";
    unknown.Serial = 99999;
    DoConditionInsert(owner, unknown, account, Param('0', 3100, 1));
    DoConditionModify(owner, unknown, account, Param('0', 3100, 1));
    // One notice from the insert and one from the modify, in the same words.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"错误:所选合约无效，无法下单！", "错误:所选合约无效，无法下单！"}));
    EXPECT_TRUE(engine->cloudCalls.empty());

    // Quoted, but the account's catalogue lacks it.
    boxes.clear();
    // The contract keeps its quote, so the request passes the first check and fails at the
    // account's catalogue.
    contracts->unknown.insert("rb2505");
    DoConditionInsert(owner, Record("rb2505"), account, Param('0', 3100, 1));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title + ":" + boxes[0].text, "错误:所选合约无法进行交易！");
    // The low four bits of a message box style choose its buttons. The mask drops the icon bits,
    // which are not under test.
    EXPECT_EQ(boxes[0].buttons & 0xF, static_cast<UINT>(MB_OK));
    EXPECT_EQ(boxes[0].owner, ownerWindow);
    // Without an owner the notice still comes, from no window.
    DoConditionInsert(nullptr, Record("rb2505"), account, Param('0', 3100, 1));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "所选合约无法进行交易！");
    EXPECT_EQ(boxes[1].owner, nullptr);
    EXPECT_TRUE(engine->cloudCalls.empty());
}

TEST_F(CloudConditions, AnOptionMissingFromTheAccountCatalogueIsFoundByItsCode)
{
    // Takes the option out of the direct lookup while it can still be found by its code.
    contracts->unknown.insert("au2506C768");
    PushLast("SHFE", "au2506C768", 12.02, 0.02);
    DoConditionInsert(owner, Record("au2506C768"), account, Param('0', 12.5, 1));
    ASSERT_EQ(engine->cloudCalls.size(), 1u) << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(LastDocument()["Contracts"][0], Parse(R"({"ExchangeCode":"SHFE","ContractCode":"au2506C768"})"));
    EXPECT_EQ(Book().size(), 1u);

    // Not found by its code either: not tradable.
    contracts->unfindable.insert("au2506C768");
    DoConditionInsert(owner, Record("au2506C768"), account, Param('0', 12.5, 1));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"错误:所选合约无法进行交易！"});
    // Still the one call from the first insert.
    EXPECT_EQ(engine->cloudCalls.size(), 1u);

    // A future the account's catalogue lacks is not looked up by its code.
    contracts->findCalls.clear();
    contracts->unknown.insert("rb2505");
    DoConditionInsert(owner, Record("rb2505"), account, Param('0', 3100, 1));
    EXPECT_TRUE(contracts->findCalls.empty());
}

TEST_F(CloudConditions, AModifySendsTheOrderAgainUnderItsIdWithItsStoredHedgeFlag)
{
    ConditionOrderParam p = Param('0', 3100, 2);
    p.chHedgeFlag = u'3';
    // The stored order holds hedge flag "3", and the modify below is given "1"; the document shows
    // which of them was used.
    InsertOnRebar(p);
    const int id = LastStoredId();
    // The helper answers -1 for an empty book, which would make the modify meaningless.
    ASSERT_GT(id, 0);

    ConditionOrderParam moved = Param('0', 3080, 4);
    moved.iConditionID = id;
    moved.chHedgeFlag = u'1'; // not read
    DoConditionModify(owner, Record("rb2505"), account, moved);
    ASSERT_EQ(engine->cloudCalls.size(), 2u);
    const auto& call = engine->cloudCalls.back();
    EXPECT_EQ(call.name, "ModifyConditionOrder");
    // The id travels beside the document as text, and the document itself does not repeat it.
    EXPECT_EQ(call.id, std::to_string(id));
    // An insert passes the owner window on to the engine; a modify does not, although it was given
    // one.
    EXPECT_EQ(call.owner, nullptr);
    const Json::Value doc = LastDocument();
    EXPECT_FALSE(doc.isMember("ConditionID"));
    EXPECT_EQ(OrderOf(doc)["ExtRawData"]["119"], "3");
    EXPECT_EQ(OrderOf(doc)["Volume"], 4);
    // The last price is still 3110, so the moved trigger at 3080 also waits for a fall.
    EXPECT_EQ(doc["ConditionList"][0]["Price"]["Operator"], "<=");
    EXPECT_EQ(Logs(16).back()["text1"], "A::DoConditionModify");
    EXPECT_EQ(Logs(2506).back()["text1"], "修改条件单");

    // The host now keeps the new trigger under the same id.
    ASSERT_EQ(Book().size(), 1u);
    EXPECT_EQ(Book()[0]["ConditionID"], id);
    EXPECT_EQ(Book()[0]["ConditionList"][0]["Price"]["Value"].asDouble(), 3080);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CloudConditions, AModifyOfAnOrderTheAccountDoesNotKnowSendsNothing)
{
    ConditionOrderParam p = Param('0', 3100, 1);
    // An id the host never gave out. The account is logged in and the contract quoted, so the
    // missing order is what stops the request.
    p.iConditionID = 4711;
    PushLast("SHFE", "rb2505", 3110, 1);
    DoConditionModify(owner, Record("rb2505"), account, p);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"错误:没有查到当前合约所属条件单！"});
    EXPECT_TRUE(engine->cloudCalls.empty());
}

TEST_F(CloudConditions, AStoredOrderWithoutAHedgeFlagIsModifiedWithANullOne)
{
    InsertOnRebar(Param('0', 3100, 1));
    // The same order stored again without its raw hedge flag.
    Json::Value wrapper = engine->cloudCalls.back().wrapper;
    // The wrapper holds the document as text, so it has to be parsed, changed and written back.
    Json::Value doc = Parse(wrapper["conditionValue"].asString());
    doc["OrderAction"]["SmartOrder"]["Order"]["ExtRawData"].removeMember("119");
    wrapper["conditionValue"] = JsonToCompactText(doc);
    Json::Value reply;
    // Goes straight to the engine, because DoConditionInsert would write the hedge flag again; 0
    // means that the host took it.
    ASSERT_EQ(engine->CloudRequest(account, "AddConditionOrder", wrapper, "", Json::Value(), nullptr, reply), 0);
    const int id = reply["ConditionID"].asInt();

    ConditionOrderParam p = Param('0', 3090, 1);
    p.iConditionID = id;
    DoConditionModify(owner, Record("rb2505"), account, p);
    const Json::Value raw = OrderOf(LastDocument())["ExtRawData"];
    // Asked before the null check because JsonCpp reads a missing key as null too; the field must
    // be present and null.
    EXPECT_TRUE(raw.isMember("119"));
    EXPECT_TRUE(raw["119"].isNull());
}

TEST_F(CloudConditions, TheContractQueryAnswersThatContractsOrdersOfTheAccount)
{
    InsertOnRebar(Param('0', 3100, 1));
    InsertOnRebar(Param('1', 3120, 1));
    PushLast("SHFE", "au2506", 770, 0.02);
    DoConditionInsert(owner, Record("au2506"), account, Param('0', 760, 1));
    // The book holds the au2506 order as well, so the two found below show that the query filters
    // by contract.
    ASSERT_EQ(Book().size(), 3u);

    const Json::Value rebar = Parse(R"({"ContractCode":"rb2505","ExchangeCode":"SHFE"})");
    const Json::Value list = QueryContractConditions(account, rebar);
    ASSERT_EQ(list.size(), 2u);
    for (const Json::Value& order : list)
        EXPECT_EQ(order["Contracts"][0]["ContractCode"], "rb2505");

    Json::Value other = account;
    other["EAccountID"]["AccountID"] = "999999";
    // An unknown account, a null one and a missing account manager are answered with null, not
    // with an empty list.
    EXPECT_TRUE(QueryContractConditions(other, rebar).isNull());
    EXPECT_TRUE(QueryContractConditions(Json::Value(), rebar).isNull());
    RemoveService("EntityAccountMgr");
    EXPECT_TRUE(QueryContractConditions(account, rebar).isNull());
}

TEST_F(CloudConditions, TheLoginCheckHandsOutTheAccountObject)
{
    // Starts empty and is filled by the check on success, so the caller need not look the account
    // up again.
    Handle<Zarn::Interface::EntityAccountI> object;
    EXPECT_TRUE(CheckTradeAccountLogin(owner, account, object));
    ASSERT_TRUE(object);
    Json::Value info;
    object->GetAccountInfo(info, "");
    EXPECT_EQ(info["AccountID"], "880001");
    EXPECT_TRUE(boxes.empty());

    Handle<Zarn::Interface::EntityAccountI> none;
    // An empty array counts as no account, just like an empty object. The handle stays empty, and
    // the notice comes even without an owner window.
    EXPECT_FALSE(CheckTradeAccountLogin(nullptr, Json::Value(Json::arrayValue), none));
    EXPECT_FALSE(none);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"提示:必须登录至少一个交易账号！"});
}

TEST_F(CloudConditions, AutomaticStopParametersAreLookedUpPerContractAndSide)
{
    // Stored for one contract and one side; the next three lines vary the side and then the
    // contract.
    SetAutoStop("rb2505", "1", Parse(R"({"StopLoss":10})"));
    EXPECT_TRUE(CheckAutoStopParam(Record("rb2505"), account, '1'));
    EXPECT_FALSE(CheckAutoStopParam(Record("rb2505"), account, '0'));
    EXPECT_FALSE(CheckAutoStopParam(Record("au2506"), account, '1'));
    // The lookup goes through the account's catalogue, so stored parameters are not found for a
    // contract missing from it.
    contracts->unknown.insert("rb2505");
    EXPECT_FALSE(CheckAutoStopParam(Record("rb2505"), account, '1'));
    // Puts the contract back, so that the missing service is the reason for the next answer.
    contracts->unknown.clear();
    RemoveService("ZRXContract");
    EXPECT_FALSE(CheckAutoStopParam(Zarn::STKPTR(), account, '1'));
    // This check answers false without a notice, unlike those of an order request.
    EXPECT_TRUE(boxes.empty());
}

} // namespace
} // namespace CloudTesting
