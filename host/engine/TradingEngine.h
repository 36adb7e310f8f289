#pragma once
// The stand-in host's trading engine: accounts and login, orders matched against the simulated
// market, positions and funds, and the announcements of every change. It is plain C++ with
// JSON at its edges; ZRXEngineSvc puts the boundary's interface on it.
//
//     TradingEngine engine(catalogue, market, clock);
//     engine.LoadAccountsFile("data/accounts.json", &error);
//     engine.SetAnnouncer([&](unsigned long id, const Json::Value& body) { centre->Notify(...); });
//     engine.Login("880001", password, &text);
//     Json::Value reply;
//     int verdict = engine.InsertOrder(reply, engine.CurrentAccount(), order);
//
// Every public operation may be called from any thread; announcements are sent after the
// engine's lock is released, in the order the changes happened.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <json/value.h>

#include "../market/ContractCatalogue.h"
#include "../market/MarketSimulator.h"
#include "TradingAccount.h"
#include "TradingTypes.h"

namespace Zarn::Host {

// Verdicts of the order path (negative = refused).
enum Verdict : int {
    kAccepted = 0,
    kNotLoggedIn = -1,
    kTradingLocked = -2,
    kUnknownContract = -3,
    kBadVolume = -4,
    kBadPrice = -5,
    kPriceOutOfLimits = -6,
    kNoFunds = -7,
    kNoClosable = -8,
    kBadTimeInForce = -9,
    kNoSuchOrder = -10,
    kBadRequest = -11,
    kWrongPassword = -12,
};

class TradingEngine {
public:
    using Announcer = std::function<void(unsigned long id, const Json::Value& body)>;

    TradingEngine(const ContractCatalogue& catalogue, MarketSimulator& market, ClockFn clock);
    ~TradingEngine();

    // False, with a message naming the file and the refused account, when a record is malformed
    // (a member of the wrong type, an unknown contract, a hash iteration count out of bounds).
    bool LoadAccountsFile(const std::string& path, std::string* error);
    bool LoadAccounts(const Json::Value& root, std::string* error);
    void SetAnnouncer(Announcer announcer);

    // --- session
    // 0 when the password matches; the account becomes the current one (58007060).
    int Login(const std::string& accountId, const std::string& password, std::string* text);
    void Logout(const std::string& accountId);
    Json::Value CurrentAccount() const;
    bool IsLoggedIn(const Json::Value& account) const;
    bool SwitchAccount(const std::string& accountId);
    bool VerifyPassword(const std::string& accountId, const std::string& password) const;
    std::vector<std::string> AccountIds() const;
    Json::Value ExchangeAccounts(const Json::Value& account) const;
    Json::Value AccountInfo(const std::string& accountId, const std::string& what) const;
    bool IsTradingLocked() const;
    // A change of the lock is announced (kMsgTradingLockChanged); setting it again is not.
    void SetTradingLocked(bool locked);

    // --- orders; each returns a Verdict and fills `reply` with the step header and the records.
    int InsertOrder(Json::Value& reply, const Json::Value& account, const Json::Value& order);
    // `orders`: working orders (matched by "65"), an array of them, or a filter {"54","63"[,"119"][,"112"]}.
    int CancelOrders(Json::Value& reply, const Json::Value& account, const Json::Value& orders);

    // --- queries
    Json::Value QueryOrders(const Json::Value& account, const Json::Value& filter, const Json::Value& options) const;
    Json::Value QueryTrades(const Json::Value& account, const Json::Value& filter) const;
    Json::Value QueryPositions(const Json::Value& account, const Json::Value& filter) const;
    Json::Value QueryFunds(const Json::Value& account) const;
    Json::Value QueryMaxOpen(const Json::Value& account, const Json::Value& request) const;
    Json::Value QueryMarginRate(const Json::Value& account, const Json::Value& request) const;
    Json::Value QueryCommissionRate(const Json::Value& account, const Json::Value& request) const;

    // --- requests by step identifier; the reply arrives as step data (58007160).
    // Returns the request number (> 0) and fills `out` {"5": number}.
    int SendStepRequest(Json::Value& out, const Json::Value& account, int step, const Json::Value& items);
    int RequestForQuote(Json::Value& out, const Json::Value& account, const Json::Value& key);

    // --- market: re-matches resting orders of the contracts that moved and lets the hooks
    // (condition orders) look at the new prices.
    void OnMarketMoved(const std::vector<const Contract*>& moved);
    using PriceHook = std::function<void(const Contract&)>;
    void SetPriceHook(PriceHook hook);

    const ContractCatalogue& Catalogue() const noexcept { return m_catalogue; }
    MarketSimulator& Market() noexcept { return m_market; }
    std::string TimeText() const;
    std::string DateText() const;
    // The trading day: the night session from 21:00 belongs to the next weekday.
    std::string TradeDateText() const;
    // Sends the queued announcements; public operations call it themselves.
    void Flush();
    // Announces a change made beside the engine (condition orders) in order with its own.
    void Publish(unsigned long id, const Json::Value& body);
    // The contract's last price (scaled), 0 before the first trade.
    std::int64_t LastPrice(const Contract& contract) const;
    // Holds the engine, and with it the market, for one caller.
    std::recursive_mutex& Mutex() const noexcept { return m_mutex; }

private:
    bool ReadAccount(const Json::Value& record, TradingAccount& account, std::string& problem) const;
    TradingAccount* FindAccount(const Json::Value& account);
    const TradingAccount* FindAccount(const Json::Value& account) const;
    TradingAccount* LoggedIn(const Json::Value& account);
    void Announce(unsigned long id, Json::Value body);
    void AnnounceAccountChange(const TradingAccount& a, const Contract* k);

    // Order flow (OrderFlow.cpp); the caller holds the lock.
    int Insert(TradingAccount& a, const Json::Value& order, Json::Value& reply, Order** placed);
    void Match(TradingAccount& a, Order& o);
    void ApplyFill(TradingAccount& a, Order& o, std::int64_t price, std::int64_t volume);
    void EndOrder(TradingAccount& a, Order& o, OrderStatus status, const std::string& text);
    std::vector<Order*> SelectOrders(const TradingAccount& a, const Json::Value& orders);
    void FrozenTotals(const TradingAccount& a, double& margin, double& commission, double& premium) const;
    FundsView FundsOf(const TradingAccount& a) const;
    Json::Value Header(int func, int code, std::int64_t requestNo, const std::string& text) const;

    // Steps (StepRequests.cpp); the caller holds the lock.
    Json::Value StepReply(TradingAccount& a, int step, const Json::Value& items, std::int64_t requestNo);
    Json::Value ExerciseReply(TradingAccount& a, const Json::Value& item, std::int64_t requestNo);
    Json::Value SelfHedgeReply(TradingAccount& a, const Json::Value& item, std::int64_t requestNo);
    bool ExchangeAccountMatches(const TradingAccount& a, const Json::Value& item) const;

    const ContractCatalogue& m_catalogue;
    MarketSimulator& m_market;
    ClockFn m_clock;
    mutable std::recursive_mutex m_mutex;
    std::mutex m_sendMutex; // keeps announcements in order across threads
    Announcer m_announcer;
    PriceHook m_priceHook;
    std::deque<std::pair<unsigned long, Json::Value>> m_pending;

    std::vector<std::unique_ptr<TradingAccount>> m_accounts;
    std::set<std::string> m_loggedIn;
    std::string m_current;
    bool m_locked = false;
    std::map<std::int64_t, Order> m_orders;
    std::set<std::int64_t> m_live; // the orders still working, so that the day's history costs nothing
    std::vector<Trade> m_trades;
    std::int64_t m_nextOrderId = 1;
    std::int64_t m_nextTradeId = 1;
    std::int64_t m_nextRequestNo = 1;
    struct SelfHedge {
        std::string AccountId;
        Json::Value Item;
        std::string Time;
    };
    std::vector<SelfHedge> m_selfHedges;
    struct Exercise {
        std::string AccountId;
        const Contract* Instrument = nullptr;
        std::string Action;
        std::int64_t Volume = 0;
    };
    std::vector<Exercise> m_exercises;
};

} // namespace Zarn::Host
