#include "TradingEngine.h"

#include <climits>
#include <cmath>
#include <ctime>

#include <ZarnHost/JsonFile.h>

#include <ZarnInterface/ZRXEngineI.h>

#include "../market/DataFields.h"
#include "OrderPricing.h"
#include "PasswordHash.h"
#include "RecordJson.h"

namespace Zarn::Host {

namespace {

// Accepts a plain ID, an object with a nested EAccountID, or one with a flat AccountID, in that
// order. Anything else gives an empty ID, which matches no account because LoadAccounts refuses
// empty ones.
std::string AccountIdOf(const Json::Value& account)
{
    if (account.isString())
        return account.asString();
    if (!account.isObject())
        return {};
    const Json::Value& e = account["EAccountID"];
    if (e.isObject() && e["AccountID"].isString())
        return e["AccountID"].asString();
    if (account["AccountID"].isString())
        return account["AccountID"].asString();
    return {};
}

// China Standard Time, which the exchanges' sessions and trade dates follow.
std::tm LocalTime(std::int64_t ms)
{
    // The shift is added before a UTC conversion, so the result does not depend on the machine's
    // time zone: 0 ms gives 08:00:00.
    std::time_t t = static_cast<std::time_t>(ms / 1000 + 8 * 3600);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return tm;
}

} // namespace

TradingEngine::TradingEngine(const ContractCatalogue& catalogue, MarketSimulator& market, ClockFn clock)
    : m_catalogue(catalogue), m_market(market), m_clock(std::move(clock))
{
}

TradingEngine::~TradingEngine() = default;

bool TradingEngine::LoadAccountsFile(const std::string& path, std::string* error)
{
    Json::Value root;
    std::string problem;
    if (!ReadJsonObjectFile(path, root, problem) || !LoadAccounts(root, &problem)) {
        if (error != nullptr)
            *error = problem.rfind(path, 0) == 0 ? problem : path + ": " + problem;
        return false;
    }
    return true;
}

bool TradingEngine::LoadAccounts(const Json::Value& root, std::string* error)
{
    auto fail = [error](const std::string& text) {
        if (error != nullptr)
            *error = text;
        return false;
    };
    DataFields file(root);
    const Json::Value& list = file.OptionalList("Accounts");
    if (!file.Ok())
        return fail(file.Problem());
    std::lock_guard lock(m_mutex);
    std::vector<std::unique_ptr<TradingAccount>> accounts;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        auto a = std::make_unique<TradingAccount>();
        std::string problem;
        if (!ReadAccount(list[i], *a, problem)) {
            return fail("account " + DataFields::NameOf(list[i], "AccountID", i) + ": " + problem);
        }
        for (const auto& earlier : accounts)
            if (earlier->Id == a->Id)
                return fail("account " + a->Id + ": listed twice");
        accounts.push_back(std::move(a));
    }
    m_accounts = std::move(accounts);
    m_loggedIn.clear();
    m_current.clear();
    return true;
}

bool TradingEngine::ReadAccount(const Json::Value& record, TradingAccount& a, std::string& problem) const
{
    DataFields f(record);
    a.Id = f.Text("AccountID");
    a.Name = f.OptionalText("AccountName");
    a.Broker = f.OptionalText("BrokerID");
    a.Seat = f.OptionalText("SeatNumber");
    a.LoginType = static_cast<int>(f.OptionalInteger("LoginType", 1, INT32_MIN, INT32_MAX));
    a.PreBalance = f.OptionalNumber("PreBalance", 0);
    DataFields password(f.Object("Password"));
    a.Password.SaltHex = password.Text("Salt");
    a.Password.DigestHex = password.Text("Digest");
    a.Password.Iterations = static_cast<int>(password.OptionalInteger("Iterations", 0, 1, kMaxHashIterations));
    const Json::Value& exchangeAccounts = f.OptionalList("ExchangeAccounts");
    const Json::Value& positions = f.OptionalList("Positions");
    if (f.Ok() && a.Id.empty())
        f.Refuse("\"AccountID\" is empty");
    if (f.Ok() && password.Ok() && a.Password.Iterations == 0)
        password.Refuse("\"Iterations\" is missing");
    if (!f.Ok() || !password.Ok()) {
        problem = f.Ok() ? "password: " + password.Problem() : f.Problem();
        return false;
    }
    for (const Json::Value& e : exchangeAccounts) {
        DataFields x(e);
        ExchangeAccount ea{x.Text("54"), x.Text("52"), x.Text("161")};
        if (!x.Ok()) {
            problem = "exchange account: " + x.Problem();
            return false;
        }
        a.ExchangeAccounts.push_back(std::move(ea));
    }
    for (const Json::Value& p : positions) {
        DataFields x(p);
        const std::string exchange = x.Text("54");
        const std::string code = x.Text("63");
        const std::int64_t volume = x.OptionalInteger("Volume", 0, 1, kMaxOrderVolume);
        const std::string direction = x.OptionalText("112", "0");
        const std::string hedge = x.OptionalText("119", "1");
        const Contract* k = m_catalogue.Find(exchange, code);
        if (x.Ok() && volume == 0)
            x.Refuse("\"Volume\" is missing");
        if (x.Ok() && k == nullptr)
            x.Refuse("no contract " + code + " on " + exchange);
        if (x.Ok() && direction != "0" && direction != "1")
            x.Refuse("\"112\" must be \"0\" or \"1\"");
        if (!x.Ok()) {
            problem = "position " + code + ": " + x.Problem();
            return false;
        }
        // Earlier positions are carried at the settlement price.
        a.Positions.AddYesterday(*k, direction == "1" ? Side::Sell : Side::Buy, hedge.empty() ? '1' : hedge[0],
                                 k->PreSettlePrice, volume);
    }
    return true;
}

void TradingEngine::SetAnnouncer(Announcer announcer)
{
    std::lock_guard lock(m_mutex);
    m_announcer = std::move(announcer);
}

void TradingEngine::SetPriceHook(PriceHook hook)
{
    std::lock_guard lock(m_mutex);
    m_priceHook = std::move(hook);
}

// Only queues. The caller must hold m_mutex, which guards m_pending, and must call Flush after
// releasing it, or the message waits until some later Flush.
void TradingEngine::Announce(unsigned long id, Json::Value body)
{
    m_pending.emplace_back(id, std::move(body));
}

void TradingEngine::Flush()
{
    // One sender at a time, so that announcements leave in the order they were queued even when
    // two threads call the engine.
    std::lock_guard send(m_sendMutex);
    for (;;) {
        std::pair<unsigned long, Json::Value> next;
        Announcer announcer;
        {
            // The message and a copy of the announcer are taken under the lock, but the call
            // happens outside it, so the receiver may query the engine. A copy already taken still
            // runs if SetAnnouncer replaces the announcer meanwhile.
            std::lock_guard lock(m_mutex);
            if (m_pending.empty())
                return;
            next = std::move(m_pending.front());
            m_pending.pop_front();
            announcer = m_announcer;
        }
        // Without an announcer the message has already left the queue and is dropped, not kept for
        // one set later.
        if (announcer)
            announcer(next.first, next.second);
    }
}

void TradingEngine::Publish(unsigned long id, const Json::Value& body)
{
    {
        std::lock_guard lock(m_mutex);
        Announce(id, body);
    }
    Flush();
}

// Gives 0 when the contract has no book. Unlike MarkPrice it does not fall back to the settlement
// price.
std::int64_t TradingEngine::LastPrice(const Contract& contract) const
{
    std::lock_guard lock(m_mutex);
    const OrderBook* book = m_market.Book(contract);
    return book != nullptr ? book->LastPrice() : 0;
}

// A null `k` reports every position. With a contract given, the message names it even if Records
// is empty, so a receiver can tell which contract has no position left. Funds follow as a second
// message.
void TradingEngine::AnnounceAccountChange(const TradingAccount& a, const Contract* k)
{
    Json::Value positions(Json::objectValue);
    positions["EAccountID"] = a.EAccountId();
    Json::Value rows(Json::arrayValue);
    for (const Position* p : a.Positions.All())
        if (k == nullptr || p->Instrument == k)
            AppendPositionRows(rows, *p, m_market);
    positions["Records"] = rows;
    if (k != nullptr) {
        positions["54"] = k->Exchange;
        positions["63"] = k->Code;
    }
    Announce(58007072, positions);
    Announce(58007061, FundsRecord(FundsOf(a), a.EAccountId()));
}

// Matches any loaded account, logged in or not. The pointer holds only while m_mutex is held,
// since LoadAccounts may replace the list.
TradingAccount* TradingEngine::FindAccount(const Json::Value& account)
{
    std::string id = AccountIdOf(account);
    for (auto& a : m_accounts)
        if (a->Id == id)
            return a.get();
    return nullptr;
}

const TradingAccount* TradingEngine::FindAccount(const Json::Value& account) const
{
    // The cast only lets both versions share one search; nothing is modified.
    return const_cast<TradingEngine*>(this)->FindAccount(account);
}

// The gate for the Query methods and step requests: an unknown account and one not logged in both
// give null.
TradingAccount* TradingEngine::LoggedIn(const Json::Value& account)
{
    TradingAccount* a = FindAccount(account);
    return a != nullptr && m_loggedIn.count(a->Id) != 0 ? a : nullptr;
}

int TradingEngine::Login(const std::string& accountId, const std::string& password, std::string* text)
{
    {
        std::lock_guard lock(m_mutex);
        TradingAccount* a = FindAccount(Json::Value(accountId));
        // One answer for an unknown account and a wrong password, so the answer tells nothing.
        if (a == nullptr || !Zarn::Host::VerifyPassword(a->Password, password)) {
            if (text != nullptr)
                *text = "账号或密码错误";
            return kWrongPassword;
        }
        // Several accounts can be logged in at once, and the latest login becomes the current one.
        // Repeating a login changes no membership but makes that account current again and resends
        // its state.
        m_loggedIn.insert(a->Id);
        m_current = a->Id;
        if (text != nullptr)
            *text = "登录成功";
        // The account goes out first, then its positions and funds, so a receiver knows whose
        // figures follow.
        Announce(58007060, a->ToJson());
        AnnounceAccountChange(*a, nullptr);
    }
    Flush();
    return kAccepted;
}

// An account that is not logged in is ignored without a message.
void TradingEngine::Logout(const std::string& accountId)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_loggedIn.erase(accountId) == 0)
            return;
        if (m_current == accountId) {
            // When the current account leaves, the first one remaining takes its place: with A and
            // B logged in and B current, logging out B announces A. With none left a null body is
            // announced. Logging out another account sends nothing.
            m_current = m_loggedIn.empty() ? std::string() : *m_loggedIn.begin();
            const TradingAccount* next = m_current.empty() ? nullptr : FindAccount(Json::Value(m_current));
            Announce(58007060, next != nullptr ? next->ToJson() : Json::Value());
        }
    }
    Flush();
}

// Can only choose among accounts already logged in. It announces the account alone, without the
// positions and funds that Login sends.
bool TradingEngine::SwitchAccount(const std::string& accountId)
{
    {
        std::lock_guard lock(m_mutex);
        TradingAccount* a = LoggedIn(Json::Value(accountId));
        if (a == nullptr)
            return false;
        m_current = a->Id;
        Announce(58007060, a->ToJson());
    }
    Flush();
    return true;
}

Json::Value TradingEngine::CurrentAccount() const
{
    std::lock_guard lock(m_mutex);
    const TradingAccount* a = m_current.empty() ? nullptr : FindAccount(Json::Value(m_current));
    return a != nullptr ? a->ToJson() : Json::Value();
}

bool TradingEngine::IsLoggedIn(const Json::Value& account) const
{
    std::lock_guard lock(m_mutex);
    return const_cast<TradingEngine*>(this)->LoggedIn(account) != nullptr;
}

bool TradingEngine::VerifyPassword(const std::string& accountId, const std::string& password) const
{
    std::lock_guard lock(m_mutex);
    const TradingAccount* a = FindAccount(Json::Value(accountId));
    // The qualified name is needed: inside the class a plain VerifyPassword would find this method
    // and not the free function.
    return a != nullptr && Zarn::Host::VerifyPassword(a->Password, password);
}

std::vector<std::string> TradingEngine::AccountIds() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> ids;
    for (const auto& a : m_accounts)
        ids.push_back(a->Id);
    return ids;
}

// Uses FindAccount, so the trading codes are available before login. An unknown account gives an
// empty array.
Json::Value TradingEngine::ExchangeAccounts(const Json::Value& account) const
{
    std::lock_guard lock(m_mutex);
    Json::Value out(Json::arrayValue);
    const TradingAccount* a = FindAccount(account);
    if (a == nullptr)
        return out;
    for (const ExchangeAccount& e : a->ExchangeAccounts) {
        Json::Value r(Json::objectValue);
        r["54"] = e.Exchange;
        r["52"] = e.TradingCode;
        r["161"] = e.Seat;
        out.append(r);
    }
    return out;
}

// The shape depends on `what`: "PlatformInfo" gives an array of two objects, any other value one
// object of account details, and an unknown account gives null.
Json::Value TradingEngine::AccountInfo(const std::string& accountId, const std::string& what) const
{
    std::lock_guard lock(m_mutex);
    const TradingAccount* a = FindAccount(Json::Value(accountId));
    if (a == nullptr)
        return Json::Value();
    if (what == "PlatformInfo") {
        Json::Value info(Json::arrayValue);
        Json::Value platform(Json::objectValue);
        platform["Platform"] = "ZarnSim";
        info.append(platform);
        Json::Value detail(Json::objectValue);
        detail["813"] = "0";
        info.append(detail);
        return info;
    }
    Json::Value info(Json::objectValue);
    info["AccountID"] = a->Id;
    info["AccountName"] = a->Name;
    info["BrokerID"] = a->Broker;
    info["SeatNumber"] = a->Seat;
    return info;
}

bool TradingEngine::IsTradingLocked() const
{
    std::lock_guard lock(m_mutex);
    return m_locked;
}

void TradingEngine::SetTradingLocked(bool locked)
{
    {
        std::lock_guard lock(m_mutex);
        // Setting the value it already has sends nothing, so receivers hear only of real changes.
        if (m_locked == locked)
            return;
        m_locked = locked;
        Json::Value body(Json::objectValue);
        body["Locked"] = locked;
        Announce(Zarn::Interface::kMsgTradingLockChanged, body);
    }
    Flush();
}

std::string TradingEngine::TimeText() const
{
    std::tm tm = LocalTime(m_clock());
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

// From 21:00 the night session counts for the next trading day, and weekend times count for
// Monday. Friday 21:30 adds 3 days, Saturday 01:00 adds 2, Sunday adds 1 and Thursday 21:00 adds
// 1, while Tuesday 02:00 stays on Tuesday.
std::string TradingEngine::TradeDateText() const
{
    // The clock is read once, so that the weekday test and the final date rest on the same moment
    // even around midnight.
    std::int64_t ms = m_clock();
    std::tm tm = LocalTime(ms);
    int days = 0;
    if (tm.tm_hour >= 21)
        days = tm.tm_wday == 5 ? 3 : (tm.tm_wday == 6 ? 2 : 1); // Friday night trades for Monday
    else if (tm.tm_wday == 6)
        days = 2;
    else if (tm.tm_wday == 0)
        days = 1;
    // Shifting the milliseconds and converting again carries over month and year ends, which
    // adding to tm_mday would not. The fixed offset has no daylight saving, so a day is exactly
    // 86400000 ms.
    tm = LocalTime(ms + days * 86400000LL);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return buf;
}

// The plain calendar date, which differs from TradeDateText from 21:00 on and at weekends.
std::string TradingEngine::DateText() const
{
    std::tm tm = LocalTime(m_clock());
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return buf;
}

void TradingEngine::FrozenTotals(const TradingAccount& a, double& margin, double& commission, double& premium) const
{
    margin = commission = premium = 0;
    for (std::int64_t id : m_live) {
        // `at` throws for a missing ID, so each ID in m_live must have its order in m_orders; an
        // order may leave that map only after leaving m_live.
        const Order& o = m_orders.at(id);
        if (o.AccountId != a.Id)
            continue;
        margin += o.FrozenMargin;
        commission += o.FrozenCommission;
        premium += o.FrozenPremium;
    }
}

FundsView TradingEngine::FundsOf(const TradingAccount& a) const
{
    double margin = 0, commission = 0, premium = 0;
    FrozenTotals(a, margin, commission, premium);
    return a.Funds(m_market, margin, commission, premium);
}

// Numbers are written as text: function 1007, code 0 and request 42 become "1007", "0" and "42".
Json::Value TradingEngine::Header(int func, int code, std::int64_t requestNo, const std::string& text) const
{
    Json::Value h(Json::objectValue);
    h["3"] = std::to_string(func);
    h["1"] = std::to_string(code);
    h["5"] = std::to_string(requestNo);
    h["2"] = text;
    return h;
}

// An account that is not logged in gets an empty array, the same answer as one without orders, so
// callers who need the difference must ask IsLoggedIn.
Json::Value TradingEngine::QueryOrders(const Json::Value& account, const Json::Value& filter, const Json::Value& options) const
{
    std::lock_guard lock(m_mutex);
    Json::Value out(Json::arrayValue);
    const TradingAccount* a = const_cast<TradingEngine*>(this)->LoggedIn(account);
    if (a == nullptr)
        return out;
    // Only a JSON boolean true limits the result to live orders; a 1 or the text "true" is
    // ignored.
    bool liveOnly = options.isObject() && options["CanBeCancelled"].isBool() && options["CanBeCancelled"].asBool();
    for (const auto& [id, o] : m_orders) {
        if (o.AccountId != a->Id || (liveOnly && !o.IsLive()))
            continue;
        if (MatchesFilter(filter, *o.Instrument, o.Direction, o.Hedge))
            out.append(OrderRecord(o, a->EAccountId()));
    }
    return out;
}

Json::Value TradingEngine::QueryTrades(const Json::Value& account, const Json::Value& filter) const
{
    std::lock_guard lock(m_mutex);
    Json::Value out(Json::arrayValue);
    const TradingAccount* a = const_cast<TradingEngine*>(this)->LoggedIn(account);
    if (a == nullptr)
        return out;
    for (const Trade& t : m_trades)
        if (t.AccountId == a->Id && MatchesFilter(filter, *t.Instrument, t.Direction, t.Hedge))
            out.append(TradeRecord(t, a->EAccountId()));
    return out;
}

Json::Value TradingEngine::QueryPositions(const Json::Value& account, const Json::Value& filter) const
{
    std::lock_guard lock(m_mutex);
    Json::Value out(Json::arrayValue);
    const TradingAccount* a = const_cast<TradingEngine*>(this)->LoggedIn(account);
    if (a == nullptr)
        return out;
    Json::Value rows(Json::arrayValue);
    for (const Position* p : a->Positions.All())
        if (MatchesFilter(filter, *p->Instrument, p->Direction, p->Hedge))
            AppendPositionRows(rows, *p, m_market);
    std::string date = filter.isObject() && filter["742"].isString() ? filter["742"].asString() : "";
    if (date.empty())
        return rows; // asked on every quote by the panels that show a floating profit
    for (Json::Value& r : rows)
        if (r["742"].asString() == date || r["742"].asString() == "0")
            out.append(std::move(r));
    return out;
}

// Gives one record, worked out afresh from current prices and live orders, or an empty array
// without a login.
Json::Value TradingEngine::QueryFunds(const Json::Value& account) const
{
    std::lock_guard lock(m_mutex);
    Json::Value out(Json::arrayValue);
    const TradingAccount* a = const_cast<TradingEngine*>(this)->LoggedIn(account);
    if (a != nullptr)
        out.append(FundsRecord(FundsOf(*a), a->EAccountId()));
    return out;
}

} // namespace Zarn::Host
