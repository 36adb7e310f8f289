/*
 * Answers the library's service calls from memory, so that a test controls what each call returns
 * and when notifications arrive. A lookup goes from the installed kernel to the registry and from
 * there to a service, or from the kernel straight to one of the two message centres. The centres
 * and the quote service keep handlers under a lock, copy them, and call them after letting the
 * lock go. Contract comparisons in the engine and the catalogue go through MakeContractKey, whose
 * null result stands for no contract. Host's constructor must fill the registry before it installs
 * the kernel, and its destructor takes the kernel out again.
 */
#include "FakeHost.h"

#include <ZarnFrame/ContractKey.h>
#include <ZarnFrame/ServiceAccess.h>

namespace FakeHost {

// Duplicates are kept: a handler subscribed twice to one id is called twice for each delivery and
// needs two calls of Unsubscribe.
void Centre::Subscribe(std::uint32_t id, Handle<Zarn::Interface::MsgHandlerI> handler)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_handlers.emplace(id, handler);
}

// Matches by object identity and removes a single entry. The return right after erase matters,
// because the erased iterator may not be advanced. A handler that was not subscribed is ignored.
void Centre::Unsubscribe(std::uint32_t id, Handle<Zarn::Interface::MsgHandlerI> handler)
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto [first, last] = m_handlers.equal_range(id);
    for (auto it = first; it != last; ++it)
        if (it->second.GetRaw() == handler.GetRaw()) {
            m_handlers.erase(it);
            return;
        }
}

void Centre::Deliver(std::uint32_t id, const Json::Value& data, const Json::Value& extra)
{
    // The handlers are copied so that they run without the lock. A handler may then subscribe or
    // unsubscribe from inside its callback; with this non-recursive mutex still held, that would
    // deadlock. One removed during a delivery is still called in that round.
    std::vector<Handle<Zarn::Interface::MsgHandlerI>> handlers;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto [first, last] = m_handlers.equal_range(id);
        for (auto it = first; it != last; ++it)
            handlers.push_back(it->second);
    }
    for (auto& h : handlers)
        h->OnZarnNotify(id, data, extra);
}

bool Centre::IsSubscribed(std::uint32_t id) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_handlers.count(id) != 0;
}

namespace {

// A filter without a contract key lets every row through; otherwise a row passes when its own key
// equals the filter's. The result starts as an array, so no match gives size 0 and not null.
Json::Value Matching(const Json::Value& rows, const Json::Value& filter)
{
    Json::Value out(Json::arrayValue);
    const Json::Value key = MakeContractKey(filter);
    for (const Json::Value& row : rows)
        if (key.isNull() || MakeContractKey(row) == key)
            out.append(row);
    return out;
}

} // namespace

int Engine::QueryOrders(Json::Value& out, const Json::Value&, const Json::Value& filter, const Json::Value&)
{
    out = Matching(orders, filter);
    return static_cast<int>(out.size());
}

int Engine::QueryPositions(Json::Value& out, const Json::Value&, const Json::Value& filter, const Json::Value&)
{
    out = Matching(positions, filter);
    return static_cast<int>(out.size());
}

// The prepared reply is stamped with the contract fields of the request, so one value of maxOpen
// serves any contract. The call is logged here directly, with no account or options, and takes
// nothing from `verdicts`.
void Engine::QueryMaxOpen(Json::Value& out, const Json::Value&, const Json::Value& request)
{
    out = maxOpen;
    out["54"] = request["54"];
    out["63"] = request["63"];
    Json::Value call(Json::objectValue);
    call["Op"] = "QueryMaxOpen";
    call["Request"] = request;
    calls.push_back(call);
}

// Stamps the request's contract on the prepared reply as QueryMaxOpen does, but leaves no entry in
// `calls`.
void Engine::QueryMarginRate(Json::Value& out, const Json::Value&, const Json::Value& request)
{
    out = marginRate;
    out["54"] = request["54"];
    out["63"] = request["63"];
}

void Engine::QueryCommissionRate(Json::Value& out, const Json::Value&, const Json::Value& request)
{
    out = commissionRate;
    out["54"] = request["54"];
    out["63"] = request["63"];
}

// Common path of the order operations: log the call, choose the code, build the reply. With
// verdicts {-2} and verdict 0, the first call returns -2 with "1" = "-2", "5" = "100" and the
// refusal text in "2"; the second returns 0 with "5" = "101" and an empty "2". The call is logged
// even when it is refused, and a refused call uses up a request number too.
int Engine::Answer(const char* op, Json::Value& reply, const Json::Value& a, const Json::Value& request,
                   const Json::Value& options)
{
    Json::Value call(Json::objectValue);
    call["Op"] = op;
    call["Account"] = a;
    call["Request"] = request;
    call["Options"] = options;
    calls.push_back(call);
    int code = verdict;
    if (!verdicts.empty()) {
        code = verdicts.front();
        verdicts.erase(verdicts.begin());
    }
    reply = Json::Value(Json::objectValue);
    reply["1"] = std::to_string(code);
    reply["5"] = std::to_string(nextRequest++);
    reply["2"] = code < 0 ? refusal : "";
    return code;
}

class Host::Registry : public Zarn::Interface::APIMgrI {
public:
    bool RegisterService(Handle<Zarn::Interface::ServiceInterfaceI> service) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // emplace keeps the service already stored under a name and returns false for the
        // newcomer, so a replacement needs a removal first.
        return m_services.emplace(service->GetName(), service).second;
    }
    bool UnregisterService(Handle<Zarn::Interface::ServiceInterfaceI> service) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Erases by name alone, so another object with the same name also removes the entry.
        return m_services.erase(service->GetName()) != 0;
    }
    void QueryService(Handle<Zarn::Interface::ServiceInterfaceI>& service, const std::string& id, std::int32_t) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto it = m_services.find(id);
        // An unknown name overwrites the caller's handle with null, so a stale service is never
        // left in it.
        service = it == m_services.end() ? nullptr : it->second;
    }
    void Remove(const std::string& name)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_services.erase(name);
    }

private:
    std::mutex m_lock;
    std::map<std::string, Handle<Zarn::Interface::ServiceInterfaceI>> m_services;
};

class Host::Kernel : public Zarn::Interface::KernelI {
public:
    Kernel(Handle<Registry> registry, Handle<Centre> normal, Handle<Centre> hp)
        : m_registry(registry), m_normal(normal), m_hp(hp)
    {
    }
    bool RegisterDataUnit(const std::string&, Handle<Zarn::Utility::Shared>) override { return true; }
    bool UnregisterDataUnit(const std::string&) override { return true; }
    void QueryObject(Handle<Zarn::Utility::Shared>& object, const std::string& name) override
    {
        object = name == Zarn::Interface::kAPIMgrName ? Handle<Zarn::Utility::Shared>(m_registry.GetRaw()) : nullptr;
    }
    bool IsCachingAllowed() override { return false; }
    void QueryMsgCenter(Handle<Zarn::Utility::Shared>& centre, const std::string& name) override
    {
        // Centre has two interface bases; the cast fixes the one through which the pointer becomes
        // a Shared, and both centres take the same path.
        if (name == Zarn::Interface::kNormalMsgCenter)
            centre = Handle<Zarn::Utility::Shared>(static_cast<Zarn::Interface::MsgCenterI*>(m_normal.GetRaw()));
        else if (name == Zarn::Interface::kHighPerformanceMsgCenter)
            centre = Handle<Zarn::Utility::Shared>(static_cast<Zarn::Interface::MsgCenterI*>(m_hp.GetRaw()));
        else
            centre = nullptr;
    }

private:
    Handle<Registry> m_registry;
    Handle<Centre> m_normal;
    Handle<Centre> m_hp;
};

Host::Host()
    : normal(new Centre), highPerformance(new Centre), engine(new Engine), config(new Config),
      contracts(new Contracts), quotes(new Quotes), m_registry(new Registry)
{
    // Built in the body because it needs the registry, which is declared after m_kernel and so is
    // initialised later. SetKernel comes last, when the services, the quote and the account are
    // already in place.
    m_kernel = new Kernel(m_registry, normal, highPerformance);
    Add(engine);
    Add(config);
    Add(contracts);
    Add(quotes);
    quotes->snapshots[IF2312().MarketID] = IF2312Quote();
    engine->account = Account();
    SetKernel(m_kernel.GetRaw());
}

Host::~Host()
{
    // Runs before the member handles are released, so the global pointer is cleared while the
    // kernel still exists.
    SetKernel(nullptr);
}

void Host::Add(Handle<Zarn::Interface::ServiceInterfaceI> service)
{
    m_registry->RegisterService(service);
}

void Host::Remove(const std::string& name)
{
    // Takes the short name, such as "ZRXEngine", and adds the prefix that Service puts before it.
    // The host's own handle to the service stays valid.
    m_registry->Remove("Zarn.Platform.Service." + name);
}

namespace {

// The callers check KnownCode first, which also guarantees the two characters that substr(2)
// skips: "IF2312" gives a name ending in "2312". The tick and multiplier texts must agree with the
// numbers in GetContractDetail.
Json::Value IFInfo(const std::string& code)
{
    Json::Value info(Json::objectValue);
    info["54"] = "CFFEX";
    info["63"] = code;
    info["245"] = "0.2";
    info["244"] = "300";
    info["ContractName"] = "沪深300股指" + code.substr(2);
    return info;
}

bool KnownCode(const std::string& code)
{
    return code == "IF2312" || code == "IF2401";
}

} // namespace

bool Contracts::FindContract(Json::Value& out, const Json::Value&, const std::string& text)
{
    // Cleared first, so a failed lookup leaves null and not the previous contract. The answer uses
    // the long field names, unlike the numbered ones of IFInfo.
    out = Json::Value();
    if (!KnownCode(text))
        return false;
    out["ExchangeCode"] = "CFFEX";
    out["ContractCode"] = text;
    return true;
}

bool Contracts::GetContractInfo(Json::Value& out, const Json::Value& contract)
{
    const Json::Value key = MakeContractKey(contract);
    out = Json::Value();
    if (key.isNull() || !KnownCode(key["63"].asString()))
        return false;
    out = IFInfo(key["63"].asString());
    return true;
}

bool Contracts::GetStockPtr(Zarn::STKPTR& out, const Json::Value&, const Json::Value& contract)
{
    const Json::Value key = MakeContractKey(contract);
    out = Zarn::STKPTR();
    if (key.isNull() || !KnownCode(key["63"].asString()))
        return false;
    // These ids must match the ones used elsewhere: IF2312() also carries 3, and the quote
    // snapshots are stored by this number.
    out.MarketID = key["63"].asString() == "IF2312" ? 3 : 4;
    out.ZRCode = key["63"].asString();
    return true;
}

bool Contracts::GetAccountContractInfo(Json::Value& out, const Json::Value&, const Zarn::STKPTR& stk)
{
    out = Json::Value();
    if (stk.MarketID < 0 || !KnownCode(stk.ZRCode))
        return false;
    out = IFInfo(stk.ZRCode);
    return true;
}

// Returns null for a negative MarketID or an unknown code. A scale of 10 fits one decimal: the
// price 3520.1 is held as 35201.
std::shared_ptr<const Zarn::Interface::ContractDetail> Contracts::GetContractDetail(const Zarn::STKPTR& stk)
{
    if (stk.MarketID < 0 || !KnownCode(stk.ZRCode))
        return nullptr;
    auto d = std::make_shared<Zarn::Interface::ContractDetail>();
    d->Exchange = "CFFEX";
    d->Code = stk.ZRCode;
    d->PriceDecimals = 1;
    d->PriceScale = 10;
    d->PriceTick = 0.2;
    d->Multiplier = 300;
    return d;
}

bool Contracts::IsSameContract(const Json::Value& a, const Json::Value& b)
{
    const Json::Value ka = MakeContractKey(a);
    // The null test keeps two values without a contract from counting as the same one.
    return !ka.isNull() && ka == MakeContractKey(b);
}

void Quotes::SubscribeQuote(const Zarn::STKPTR& stk, Handle<Zarn::Interface::QuoteHandlerI> handler)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_handlers.emplace(stk.MarketID, handler);
}

void Quotes::UnsubscribeQuote(const Zarn::STKPTR& stk, Handle<Zarn::Interface::QuoteHandlerI> handler)
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto [first, last] = m_handlers.equal_range(stk.MarketID);
    for (auto it = first; it != last; ++it)
        if (it->second.GetRaw() == handler.GetRaw()) {
            m_handlers.erase(it);
            return;
        }
}

int Quotes::GetQuoteSnapshot(const Zarn::STKPTR& stk, Zarn::Interface::QuoteSnapshot& out, std::size_t size)
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto it = snapshots.find(stk.MarketID);
    // The caller's size must equal that of QuoteSnapshot. On a mismatch or an unknown MarketID the
    // result is 0 and `out` is left untouched.
    if (it == snapshots.end() || size != sizeof out)
        return 0;
    out = it->second;
    return 1;
}

// The data names the contract but carries no prices, so a test sets the snapshot before it ticks.
// The lock is free during the callbacks, which lets a handler call GetQuoteSnapshot, a user of the
// same mutex.
void Quotes::Tick(const Zarn::STKPTR& stk)
{
    std::vector<Handle<Zarn::Interface::QuoteHandlerI>> handlers;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto [first, last] = m_handlers.equal_range(stk.MarketID);
        for (auto it = first; it != last; ++it)
            handlers.push_back(it->second);
    }
    Json::Value data(Json::objectValue);
    data["MarketID"] = stk.MarketID;
    data["ZRCode"] = stk.ZRCode;
    for (auto& h : handlers)
        h->OnDynData(stk, data);
}

int Quotes::Subscribers(const Zarn::STKPTR& stk) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return static_cast<int>(m_handlers.count(stk.MarketID));
}

Zarn::STKPTR IF2312()
{
    Zarn::STKPTR stk;
    stk.MarketID = 3;
    stk.ZRCode = "IF2312";
    stk.Market = 3;
    stk.Serial = 1;
    return stk;
}

Zarn::Interface::QuoteSnapshot IF2312Quote()
{
    Zarn::Interface::QuoteSnapshot q;
    q.PriceScale = 10;
    q.PreClosePrice = 35000;
    q.PreSettlePrice = 35100;
    q.LastPrice = 35201;
    q.UpperLimitPrice = 38720;
    q.LowerLimitPrice = 31680;
    q.Levels[0].BidPrice = 35200;
    q.Levels[0].BidVolume = 2;
    q.Levels[0].AskPrice = 35202;
    q.Levels[0].AskVolume = 1;
    return q;
}

// Engine compares accounts as whole values, so an account with one field more or less than this
// does not count as connected.
Json::Value Account()
{
    Json::Value account(Json::objectValue);
    account["EAccountID"] = "FUT-001";
    account["AccountID"] = "880001";
    return account;
}

} // namespace FakeHost
