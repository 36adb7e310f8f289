// The trading services as the add-in finds them through the kernel: names, lookups, the order
// path through the gateway, announcements on the normal centre and quote subscriptions.
#include <cstring>
#include <memory>

#include <gtest/gtest.h>
#include <json/reader.h>

#include <ZarnHost/Host.h>
#include <ZarnHost/TradingSystem.h>
#include <ZarnInterface/APIMgrI.h>
#include <ZarnInterface/ActiveStkServiceI.h>
#include <ZarnInterface/AdvanceDataSvcI.h>
#include <ZarnInterface/BaseQuoteDataSvcI.h>
#include <ZarnInterface/CloudServiceI.h>
#include <ZarnInterface/EntityAccountMgrI.h>
#include <ZarnInterface/OptionsDataSvcI.h>
#include <ZarnInterface/OrderGatewayI.h>
#include <ZarnInterface/ZRXContractI.h>
#include <ZarnInterface/ZRXEngineI.h>

#include "../../host/engine/ZRXEngineSvc.h"
#include "RecordingHandler.h"
#include "TempDir.h"

namespace {

using namespace Zarn::Interface;
using Zarn::Host::Host;
using Zarn::Host::HostOptions;
using Zarn::Host::MsgCentre;
using Zarn::Host::TradingSystem;
using Zarn::Host::Testing::RecordingHandler;
using Zarn::Host::Testing::TempDir;
using Zarn::Utility::DynamicCast;
using Zarn::Utility::Handle;
using Zarn::Utility::Shared;

// Each test gets its own host and trading system, with settings in a temporary folder of its own.
// Nothing runs on a timer here: announcements wait for Drain and time stands still until a test
// changes now, so the tests need no sleeps.
class EngineServices : public ::testing::Test {
protected:
    // The host comes first because the trading system takes the host's kernel and its normal
    // centre as constructor arguments. Start is checked with EXPECT, since a fatal ASSERT needs a
    // function returning void and cannot be used in a constructor.
    EngineServices()
    {
        HostOptions options;
        options.settingsPath = dir.Path("settings.json");
        options.logPath = "-";
        // Manual delivery lets a test decide when queued announcements reach their handlers, and
        // so which ones a handler can see.
        options.delivery = MsgCentre::Delivery::Manual;
        host = std::make_unique<Host>(options);
        // The clock is a lambda that reads now through this, so a test moves the trading system's
        // time simply by changing the member.
        trading = std::make_unique<TradingSystem>(host->KernelHandle(), Handle<MsgCenterI>(&host->Normal()),
                                                  [this] { return now; });
        std::string error;
        EXPECT_TRUE(trading->Start(&error)) << error;
    }
    // The trading system goes before the host shuts down, because it was given the host's kernel
    // and a handle to the centre inside the host.
    ~EngineServices() override
    {
        trading.reset();
        host->Shutdown();
    }

    // Takes the add-in's own way: the kernel hands out the API manager by name, the manager looks
    // up prefix plus name, and the result is cast to the interface asked for. A name that is not
    // registered gives null, which the first test relies on after Stop.
    template <class T>
    Handle<T> Find(const std::string& name)
    {
        Handle<Shared> object;
        host->KernelHandle()->QueryObject(object, kAPIMgrName);
        Handle<ServiceInterfaceI> service;
        DynamicCast<APIMgrI>(object)->QueryService(service, std::string(kServicePrefix) + name, 1);
        return DynamicCast<T>(service);
    }

    // Returns the account record as the engine reports it, so the tests pass on the same keys a
    // caller would get from the service.
    Json::Value LogIn()
    {
        EXPECT_EQ(trading->Login("880001", "888888", nullptr), 0);
        return Find<ZRXEngineI>("ZRXEngine")->GetCurrentAccount();
    }

    // For literals within the tests: no error text is collected, so the JSON passed in must be
    // well formed.
    static Json::Value Parse(const char* text)
    {
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value v;
        reader->parse(text, text + std::strlen(text), &v, nullptr);
        return v;
    }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // clock value and the folder outlive the host and the trading system that use them.
    std::int64_t now = 1741915800000;
    TempDir dir;
    std::unique_ptr<Host> host;
    std::unique_ptr<TradingSystem> trading;
};

// Checks both ends of a service's life: found after Start, and gone after Stop.
TEST_F(EngineServices, EveryTradingServiceIsFoundUnderItsName)
{
    EXPECT_NE(Find<ZRXEngineI>("ZRXEngine"), nullptr);
    // The order gateway has no name of its own; it is reached by asking for the engine's name and
    // casting to the other interface.
    EXPECT_NE(Find<OrderGatewayI>("ZRXEngine"), nullptr);
    EXPECT_NE(Find<ZRXContractI>("ZRXContract"), nullptr);
    EXPECT_NE(Find<EntityAccountMgrI>("EntityAccountMgr"), nullptr);
    EXPECT_NE(Find<BaseQuoteDataSvcI>("BaseQuoteDataSvc"), nullptr);
    EXPECT_NE(Find<AdvanceDataSvcI>("AdvanceDataSvc"), nullptr);
    EXPECT_NE(Find<OptionsDataSvcI>("OptionsDataSvc"), nullptr);
    EXPECT_NE(Find<CloudServiceI>("CloudService"), nullptr);
    EXPECT_NE(Find<ActiveStkServiceI>("ActiveStkService"), nullptr);
    // Stop has to withdraw the names, or a later lookup would still hand out a service of a
    // stopped system.
    trading->Stop();
    EXPECT_EQ(Find<ZRXEngineI>("ZRXEngine"), nullptr);
}

// A start that fails must leave an object that can still be called. The login and the quote are
// refused by their results; SetLive and Advance have no result to check, so for them the test is
// that they return. Kernel and centre are null throughout.
TEST(EngineServicesStart, AMissingDataFolderIsReportedAndTheSystemStaysQuiet)
{
    Zarn::Host::TradingSystemOptions options;
    // The test never creates this subfolder, so the first catalogue file cannot be opened, and the
    // error has to name it.
    options.DataDir = ::testing::TempDir() + "/no-such-data";
    TradingSystem trading(nullptr, nullptr, [] { return std::int64_t{0}; }, options);
    std::string error;
    EXPECT_FALSE(trading.Start(&error));
    EXPECT_NE(error.find("contracts.json"), std::string::npos);
    EXPECT_NE(trading.Login("880001", "888888", nullptr), 0);
    EXPECT_FALSE(trading.PushQuote("SHFE", "rb2505", Json::Value(Json::objectValue)));
    trading.SetLive(true);
    trading.Advance();
}

// Counts the notices as well as the answers: a refusal adds exactly one, an allowed request none.
// The count goes 1 without a login, stays 1 through the allowed checks, and reaches 2 once trading
// is locked.
TEST_F(EngineServices, NobodyIsLoggedInUntilTheLoginAndRefusalsAreTold)
{
    std::vector<std::string> told;
    trading->SetUserNotice([&](HWND, const std::string& text) { told.push_back(text); });
    Handle<ZRXEngineI> engine = Find<ZRXEngineI>("ZRXEngine");
    EXPECT_TRUE(engine->GetCurrentAccount().isNull());
    EXPECT_FALSE(engine->CheckRequestAllowed(Json::Value(), nullptr));
    ASSERT_EQ(told.size(), 1u);
    Json::Value account = LogIn();
    EXPECT_EQ(account["EAccountID"]["AccountID"].asString(), "880001");
    EXPECT_TRUE(engine->IsTradeConnected(account));
    EXPECT_TRUE(engine->CheckRequestAllowed(account, nullptr));
    EXPECT_TRUE(engine->CheckConditionGate(account, nullptr));
    EXPECT_EQ(told.size(), 1u);
    // The lock stands above the login: the same account that was allowed a moment ago is now
    // refused.
    engine->SetTradingLocked(true);
    EXPECT_FALSE(engine->CheckRequestAllowed(account, nullptr));
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[0], told[1]); // each refusal says its own reason
}

// Walks the whole circle for one contract: typed code, contract, its info, the record, and from
// the record back to the info. The last step has to give an equal value, so no key may get lost on
// the way.
TEST_F(EngineServices, ContractLookupsLeadFromACodeToARecordAndBack)
{
    Handle<ZRXContractI> contracts = Find<ZRXContractI>("ZRXContract");
    Json::Value contract, info;
    // The code is typed in capitals while the catalogue writes au2506, so the lookup must ignore
    // case and answer in the catalogue's spelling.
    ASSERT_TRUE(contracts->FindContract(contract, Json::Value(), "AU2506"));
    EXPECT_EQ(contract["ExchangeCode"].asString(), "SHFE");
    ASSERT_TRUE(contracts->GetContractInfo(info, contract));
    EXPECT_EQ(info["63"].asString(), "au2506");
    // Numbers travel as text in the info, so the comparison is with the exact spelling and not
    // with a rounded value.
    EXPECT_EQ(info["245"].asString(), "0.02");
    EXPECT_EQ(info["244"].asString(), "1000");
    Zarn::STKPTR stk;
    ASSERT_TRUE(contracts->GetStockPtr(stk, Json::Value(), info));
    EXPECT_GE(stk.MarketID, 0);
    EXPECT_EQ(stk.ZRCode, "au2506");
    Json::Value again;
    ASSERT_TRUE(contracts->GetAccountContractInfo(again, Json::Value(), stk));
    EXPECT_EQ(again, info);
    // The two arguments are different shapes of the same contract, one found by code and the other
    // its info, and they must still compare as equal.
    EXPECT_TRUE(contracts->IsSameContract(contract, info));

    // The variable still holds au2506 from above; a failed lookup has to clear it, so that a
    // caller who ignores the result does not go on with the previous contract.
    EXPECT_FALSE(contracts->FindContract(contract, Json::Value(), "nothing"));
    EXPECT_TRUE(contract.isNull());
    Zarn::STKPTR none;
    EXPECT_FALSE(contracts->GetStockPtr(none, Json::Value(), Json::Value()));
    // A negative MarketID marks a record that names no contract; the found one above has zero or
    // more.
    EXPECT_LT(none.MarketID, 0);
}

TEST_F(EngineServices, ExchangeRulesAsTheCataloguesSays)
{
    Handle<ZRXContractI> contracts = Find<ZRXContractI>("ZRXContract");
    // The rules are asked with tag keys, 54 for the exchange and 63 for the code, and need nothing
    // else from the contract.
    auto key = [](const char* exchange, const char* code) {
        Json::Value k(Json::objectValue);
        k["54"] = exchange;
        k["63"] = code;
        return k;
    };
    // The flags stand in the order of the five checks below. An INE contract counts as SHFE style
    // too, so sc2506 has both. An option loses arbitrage: au2506 and au2506C768 differ in that
    // flag only. Automatic exercise is set for the DCE option but not for the SHFE one, and the
    // DCE flag covers futures and options alike.
    struct Case { const char* exchange; const char* code; bool shfe, ine, arbitrage, autoExercise, dce; } cases[] = {
        {"SHFE", "au2506", true, false, true, false, false},
        {"INE", "sc2506", true, true, true, false, false},
        {"DCE", "m2505", false, false, true, false, true},
        {"DCE", "m2505-C-2900", false, false, false, true, true},
        {"SHFE", "au2506C768", true, false, false, false, false},
        {"CFFEX", "IF2504", false, false, true, false, false},
    };
    for (const Case& t : cases) {
        Json::Value k = key(t.exchange, t.code);
        EXPECT_EQ(contracts->IsShfeStyleContract(k), t.shfe) << t.code;
        EXPECT_EQ(contracts->IsIneContract(k), t.ine) << t.code;
        EXPECT_EQ(contracts->IsArbitrageAllowed(k), t.arbitrage) << t.code;
        EXPECT_EQ(contracts->IsAutoExerciseOption(k), t.autoExercise) << t.code;
        EXPECT_EQ(contracts->IsDceSelfHedgeContract(k), t.dce) << t.code;
    }
}

// Three maps work together: product to display name, product to its keys, and option series to its
// options. A key from the second map is looked up in the third only when its product is an option
// product.
TEST_F(EngineServices, TheCatalogueIsByProductWithOptionSeriesUnderTheirProduct)
{
    Handle<ZRXContractI> contracts = Find<ZRXContractI>("ZRXContract");
    TextMap products;
    TextListMap groups, series;
    contracts->GetExchangeMap(products, Json::Value());
    contracts->GetProductMap(groups, Json::Value());
    contracts->GetContractMap(series, Json::Value());
    EXPECT_EQ(products["m"], "豆粕");
    EXPECT_EQ(products["m期权"], "豆粕期权");
    EXPECT_EQ(products.count("DCE"), 0u) << "no entry by exchange";
    // A futures product lists its contracts; an option product its series, which list options.
    EXPECT_EQ(groups["m期权"], std::vector<std::string>{"m2505期权"});
    // Comparing whole vectors also fixes the order: strikes ascend, and the call stands before the
    // put of the same strike.
    EXPECT_EQ(series["m2505期权"], (std::vector<std::string>{"m2505-C-2900", "m2505-P-2900", "m2505-C-2950", "m2505-P-2950"}));
    // Stops the test here if the list is empty, since front on an empty vector is undefined.
    ASSERT_FALSE(groups["m"].empty());
    EXPECT_EQ(groups["m"].front(), "m2505");
    // Holds for the whole catalogue, not just for m: the key m2505期权 must appear among the series
    // once, while the key m2505 is a contract and must not appear there.
    for (const auto& [product, keys] : groups) {
        const bool option = product.find("期权") != std::string::npos;
        for (const std::string& key : keys)
            EXPECT_EQ(series.count(key), option ? 1u : 0u) << product << " " << key;
    }
}

// Follows one order from the quote that fills it to the messages it causes. Each stage depends on
// the one before: the login supplies the account, the pushed book supplies the price, and Drain
// supplies the messages.
TEST_F(EngineServices, AnOrderThroughTheGatewayIsAnnouncedOnTheNormalCentre)
{
    Json::Value account = LogIn();
    // Without this the login's announcements would still be waiting and would be delivered to the
    // handler subscribed next, so the first message received would not be the fill.
    host->Normal().Drain(); // what the login announced
    Handle<RecordingHandler> handler(new RecordingHandler);
    // One handler takes all four ids, so its list shows the order across them and not only within
    // one id.
    for (std::uint32_t id : {58007023u, 58007072u, 58007073u, 58007061u})
        host->Normal().Subscribe(id, handler);
    // Sets a book the order can trade against at once: a buy of 2 at 3120 meets 5 offered at 3120,
    // so it fills in full.
    ASSERT_TRUE(trading->PushQuote("SHFE", "rb2505", Parse(R"({"Bids":[[3119,5]],"Asks":[[3120,5]],"LastPrice":3120})")));
    Json::Value order = Parse(R"({"54":"SHFE","63":"rb2505","117":"0","112":"0","40":"0","129":"3120",
                                  "130":"2","119":"1","245":"1","41":"3","42":"1"})");
    Json::Value reply;
    ASSERT_EQ(Find<OrderGatewayI>("ZRXEngine")->InsertOrder(reply, account, order, nullptr), 0);
    // Under manual delivery InsertOrder only queues its announcements; the handler sees them here.
    host->Normal().Drain();
    auto received = handler->ReceivedSoFar();
    // A minimum and not an exact count, and it must be fatal because the first element is read
    // next.
    ASSERT_GE(received.size(), 3u);
    EXPECT_EQ(received[0].id, 58007023u); // the fill first, then the order, positions and funds
    EXPECT_EQ(received[0].data["130"].asString(), "2");
    bool positions = false, funds = false;
    // Only the fill's place is fixed; the positions and funds messages may stand anywhere in the
    // list.
    for (const auto& r : received) {
        positions = positions || r.id == 58007072u;
        funds = funds || r.id == 58007061u;
    }
    EXPECT_TRUE(positions);
    EXPECT_TRUE(funds);
}

TEST_F(EngineServices, GatewayAnswersTheBaseQueries)
{
    Json::Value account = LogIn();
    Handle<OrderGatewayI> gateway = Find<OrderGatewayI>("ZRXEngine");
    Json::Value request = Parse(R"({"54":"SHFE","63":"rb2505","119":"1","129":"3120","40":"0"})");
    Json::Value reply;
    // The same reply value serves all three queries, so each check reads only keys that belong to
    // the query just made.
    gateway->QueryMaxOpen(reply, account, request);
    EXPECT_GT(reply["MaxBuy"].asInt(), 0);
    EXPECT_GT(reply["MaxSell"].asInt(), 0);
    gateway->QueryMarginRate(reply, account, request);
    EXPECT_DOUBLE_EQ(reply["MarginRatio"].asDouble(), 0.07);
    gateway->QueryCommissionRate(reply, account, request);
    EXPECT_DOUBLE_EQ(reply["OpenByMoney"].asDouble(), 0.0001);
    EXPECT_TRUE(reply["Show"].asBool());
    EXPECT_TRUE(gateway->CheckTradePassword(account, "888888"));
    // Only the last digit differs, so comparing a part of the password would not pass.
    EXPECT_FALSE(gateway->CheckTradePassword(account, "888887"));
}

// The panel being worked in is a root window plus a chain of windows inside it. The chain counts
// as active only while its root is the active window, and it is remembered while another panel is
// active.
TEST_F(EngineServices, TheWindowsTheUserWorksInCountAsActiveWhileTheirRootIsActive)
{
    Zarn::Host::ZRXEngineSvc& engine = trading->EngineService();
    const HWND tabHost = HwndFromId(10), current = HwndFromId(11), hidden = HwndFromId(12), edit = HwndFromId(13),
               other = HwndFromId(20);
    // One digit per window, in the order of the list: 11010 means tabHost, current and edit are
    // active, while hidden and other are not.
    auto active = [&] {
        std::string seen;
        for (HWND w : {tabHost, current, hidden, edit, other})
            seen += engine.IsActivePanelWindow(w) ? '1' : '0';
        return seen;
    };
    // This makes the root active by itself; no separate activation is needed. The window called
    // hidden is left out of the chain, so it stays at 0.
    engine.SetWorkedIn(tabHost, {edit, current, tabHost});
    EXPECT_EQ(active(), "11010");
    engine.SetActivePanelWindow(other); // another panel activated itself
    EXPECT_EQ(active(), "00001");
    engine.SetActivePanelWindow(tabHost); // its root again: the panel worked in counts again
    EXPECT_EQ(active(), "11010");
    // Attached first so that the detach concerns a registered window. Losing one link drops the
    // whole chain, so edit stops counting as well: 11010 becomes 10000.
    engine.AttachPanelWindow(current);
    engine.DetachPanelWindow(current); // a window of the chain went: only the root stays
    EXPECT_EQ(active(), "10000");
}

TEST_F(EngineServices, TimeConditionMaskByPriceModeAndExchange)
{
    Handle<ZRXEngineI> engine = Find<ZRXEngineI>("ZRXEngine");
    // The mask is a set of bits. For rb2505 mode 6 takes the lowest bit away, 7 to 6, while an
    // empty mode and mode 1 leave it. The CFFEX and CZCE contracts have one bit more, 15. A code
    // the catalogue does not know gives 0, so nothing is offered.
    struct Case { const char* code; const char* exchange; const char* mode; int mask; } cases[] = {
        {"rb2505", "SHFE", "", 7}, {"rb2505", "SHFE", "1", 7}, {"rb2505", "SHFE", "6", 6},
        {"IF2504", "CFFEX", "", 15}, {"SR505", "CZCE", "4", 15}, {"zz", "SHFE", "", 0},
    };
    for (const Case& t : cases) {
        Json::Value contract(Json::objectValue);
        contract["ExchangeCode"] = t.exchange;
        contract["ContractCode"] = t.code;
        // The record passed along is empty, so the answer has to come from the exchange and code
        // in the JSON.
        EXPECT_EQ(engine->GetTimeConditionMask(t.mode, contract, Zarn::STKPTR()), t.mask) << t.code << " " << t.mode;
    }
}

// Keeps code and price of every quote it is told, in two lists where the same index belongs to the
// same call. Prices are read as integers, so the tests using it push whole numbers.
class QuoteRecorder : public QuoteHandlerI {
public:
    void OnDynData(const Zarn::STKPTR& stk, const Json::Value& data) override
    {
        codes.push_back(stk.ZRCode);
        last.push_back(data["LastPrice"].asInt());
    }
    std::vector<std::string> codes;
    std::vector<int> last;
};

TEST_F(EngineServices, QuoteSubscribersHearOfTheirContractOnly)
{
    Handle<BaseQuoteDataSvcI> quotes = Find<BaseQuoteDataSvcI>("BaseQuoteDataSvc");
    Handle<ZRXContractI> contracts = Find<ZRXContractI>("ZRXContract");
    Json::Value contract;
    contracts->FindContract(contract, Json::Value(), "rb2505");
    Zarn::STKPTR rb;
    contracts->GetStockPtr(rb, Json::Value(), contract);
    Handle<QuoteRecorder> recorder(new QuoteRecorder);
    quotes->SubscribeQuote(rb, recorder);
    // Quotes reach subscribers within the push itself; no Drain is needed before the checks.
    ASSERT_TRUE(trading->PushQuote("SHFE", "rb2505", Parse(R"({"LastPrice":3125})")));
    ASSERT_TRUE(trading->PushQuote("SHFE", "au2506", Parse(R"({"LastPrice":770})")));
    ASSERT_EQ(recorder->codes.size(), 1u);
    EXPECT_EQ(recorder->last[0], 3125);
    QuoteSnapshot snapshot;
    // The caller passes the size of its structure. The full size is answered with a nonzero
    // result, while the size 100 below is refused with 0.
    ASSERT_NE(quotes->GetQuoteSnapshot(rb, snapshot, sizeof snapshot), 0);
    EXPECT_EQ(snapshot.LastPrice, 3125);
    EXPECT_EQ(quotes->GetQuoteSnapshot(rb, snapshot, 100), 0);
    quotes->UnsubscribeQuote(rb, recorder);
    trading->PushQuote("SHFE", "rb2505", Parse(R"({"LastPrice":3126})"));
    // The count stays at 1 although 3126 was pushed, so the unsubscribed handler heard nothing.
    EXPECT_EQ(recorder->codes.size(), 1u);

    // Live mode: the walk moves the book once per interval of the clock.
    quotes->SubscribeQuote(rb, recorder);
    trading->SetLive(true);
    // The clock has not moved since live mode began, so this call must not produce a quote. After
    // 500 more on the clock the next call produces exactly one.
    trading->Advance();
    EXPECT_EQ(recorder->codes.size(), 1u);
    now += 500;
    trading->Advance();
    EXPECT_EQ(recorder->codes.size(), 2u);
    quotes->UnsubscribeQuote(rb, recorder);
}

// Goes from a put to its underlying and on to the figures a margin calculation needs, then checks
// that a future is turned down by the same calls.
TEST_F(EngineServices, OptionDataForTheMarginRule)
{
    Handle<OptionsDataSvcI> options = Find<OptionsDataSvcI>("OptionsDataSvc");
    Handle<ZRXContractI> contracts = Find<ZRXContractI>("ZRXContract");
    Handle<BaseQuoteDataSvcI> quotes = Find<BaseQuoteDataSvcI>("BaseQuoteDataSvc");
    Json::Value contract;
    contracts->FindContract(contract, Json::Value(), "au2506P776");
    Zarn::STKPTR put;
    contracts->GetStockPtr(put, Json::Value(), contract);
    EXPECT_TRUE(options->IsOptionContract(put));
    EXPECT_GT(options->GetOptionKind(put), 0);
    // The strike comes as an integer in the underlying's price scale: 776 times 100 is 77600. The
    // scale itself is read from the underlying's entry below.
    EXPECT_EQ(options->GetStrikePrice(put), 77600);
    std::shared_ptr<Zarn::STKPTR> underlying;
    // Fatal on failure, as the pointer it fills is dereferenced on the next line.
    ASSERT_TRUE(options->GetOptionRecord(underlying, put));
    EXPECT_EQ(underlying->ZRCode, "au2506");
    std::shared_ptr<const ContractQuote> entry;
    ASSERT_TRUE(quotes->FindContractQuote(entry, *underlying));
    EXPECT_EQ(entry->PriceScale, 100);
    EXPECT_EQ(entry->Multiplier, 1000);
    // Starts at 0 so that the 1 can only come from the call. The strike lies 7.5 above the
    // underlying, which is the side on which a put is worth exercising.
    int valuation = 0;
    options->GetOptionValuation(put, valuation); // strike 776 over an underlying at 768.5
    EXPECT_EQ(valuation, 1);

    Json::Value future;
    contracts->FindContract(future, Json::Value(), "au2506");
    Zarn::STKPTR au;
    contracts->GetStockPtr(au, Json::Value(), future);
    EXPECT_FALSE(options->IsOptionContract(au));
    EXPECT_FALSE(options->GetOptionRecord(underlying, au));
    Json::Value family;
    // The option list is asked for by a family key, and that key can be had from the future's
    // record, so no option needs to be known beforehand.
    ASSERT_TRUE(contracts->GetRelatedKey(family, au));
    std::vector<Zarn::STKPTR> list;
    options->QueryOptionList(list, family);
    EXPECT_EQ(list.size(), 6u);
}

TEST_F(EngineServices, AccountObjectsActOnlyForTheirOwnAccount)
{
    Json::Value account = LogIn();
    Handle<EntityAccountMgrI> accounts = Find<EntityAccountMgrI>("EntityAccountMgr");
    Handle<EntityAccountI> acc;
    // Neither an empty key nor an unknown id falls back to the account that is logged in, and the
    // handle stays null after both.
    EXPECT_FALSE(accounts->GetAccount(acc, Json::Value()));
    Json::Value stranger(Json::objectValue);
    stranger["AccountID"] = "nobody";
    EXPECT_FALSE(accounts->GetAccount(acc, stranger));
    EXPECT_EQ(acc, nullptr);
    // The key is the EAccountID part of the record, not the whole record the engine returns.
    ASSERT_TRUE(accounts->GetAccount(acc, account["EAccountID"]));
    Json::Value out;
    EXPECT_EQ(acc->GetExchangeAccounts(out, Json::Value()), 6);
    EXPECT_EQ(out[0]["54"].asString(), "SHFE");
    // The request number must be a JSON integer; the same kind of number as text is refused.
    EXPECT_LT(acc->SendStepRequest(out, Json::Value("6100"), Json::Value(), Json::Value()), 0);
    // An integer, but beyond 2147483647, the largest 32-bit int. It has to be refused before any
    // conversion to int, which jsoncpp answers with an exception.
    EXPECT_LT(acc->SendStepRequest(out, Json::Value(Json::Int64{3000000000}), Json::Value(), Json::Value()), 0);
    EXPECT_GT(acc->SendStepRequest(out, Json::Value(6013), Json::Value(), Json::Value()), 0);
    EXPECT_FALSE(out["5"].asString().empty());
    acc->GetAccountInfo(out, "PlatformInfo");
    // The variable held an object from the step request; the info call must replace it with an
    // array, or reading index 1 would fail.
    EXPECT_EQ(out[1]["813"].asString(), "0");

}

// Detaching the active window passes the role to the one still attached and returns it, so the
// caller knows which window took over. When the last one goes, null is returned.
TEST_F(EngineServices, ThePanelWindowRegistryHandsOnTheActiveWindow)
{
    Handle<ZRXEngineI> engine = Find<ZRXEngineI>("ZRXEngine");
    HWND a = HwndFromId(11), b = HwndFromId(12);
    engine->AttachPanelWindow(a);
    engine->AttachPanelWindow(b);
    engine->SetActivePanelWindow(a);
    EXPECT_TRUE(engine->IsActivePanelWindow(a));
    EXPECT_FALSE(engine->IsActivePanelWindow(b));
    EXPECT_EQ(engine->DetachPanelWindow(a), b);
    EXPECT_TRUE(engine->IsActivePanelWindow(b));
    EXPECT_EQ(engine->DetachPanelWindow(b), nullptr);
    // No window is active now, yet asking about null must still say no; a bare comparison with an
    // empty active window would say yes.
    EXPECT_FALSE(engine->IsActivePanelWindow(nullptr));
}

TEST_F(EngineServices, ProfileTextsAreCutWithoutSplittingACharacter)
{
    Handle<ZRXEngineI> engine = Find<ZRXEngineI>("ZRXEngine");
    std::string out;
    engine->ReadProfileString("Report", "FastMouseInfo", "", out, 1024, 7, Json::Value());
    // Searched with both commas, so that 97 has to be an entry of its own and not part of a longer
    // number.
    EXPECT_NE(out.find(",97,"), std::string::npos);
    // The limit of 8 includes the terminating zero. Five bytes are taken by the text kept, and
    // three more would make 8 where 7 fit.
    engine->ReadProfileString("Data", "AutoHedgeExchangeName", "", out, 8, 3, Json::Value());
    EXPECT_EQ(out, "SHFE,"); // the next character is three bytes and would not fit in 7
    engine->ReadProfileString("No", "Such", "default", out, 512, 3, Json::Value());
    EXPECT_EQ(out, "default");
}

} // namespace
