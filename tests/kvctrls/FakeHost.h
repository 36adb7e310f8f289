/*
 * Lets a test play both ends of the host: what it puts into the public fields is what the library
 * reads back, and what the library sends is kept for inspection. Host holds the services and the
 * two centres, and the library reaches them through the installed kernel. Nothing moves on its
 * own; a message or a quote travels when Deliver or Tick is called, on the caller's thread. The
 * subscriber lists have a mutex for that, but the answer fields have none, so set them while no
 * other thread is reading them.
 */
#pragma once
// A small host for the library's tests: a kernel with a service registry and two message
// centres whose deliveries the test makes (on the thread it chooses), and an engine, settings,
// contract catalogue, quotes and accounts with the answers each test sets.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <json/value.h>

#include <ZarnInterface/APIMgrI.h>
#include <ZarnInterface/BaseQuoteDataSvcI.h>
#include <ZarnInterface/EntityAccountI.h>
#include <ZarnInterface/EntityAccountMgrI.h>
#include <ZarnInterface/HPMsgCenterI.h>
#include <ZarnInterface/KernelI.h>
#include <ZarnInterface/MsgCenterI.h>
#include <ZarnInterface/OrderGatewayI.h>
#include <ZarnInterface/ZRXConfigI.h>
#include <ZarnInterface/ZRXContractI.h>
#include <ZarnInterface/ZRXEngineI.h>
#include <ZarnUtility/Handle.h>

namespace FakeHost {

using Zarn::Utility::Handle;

// Supplies the part that is the same for each fake service, so the classes below write only the
// methods of their own interface. Start and Stop do nothing, so a service answers from the moment
// it is constructed.
template <class I>
class Service : public I {
public:
    // The short name gets the prefix: "ZRXEngine" becomes "Zarn.Platform.Service.ZRXEngine", and
    // its instance name the same with ".1" behind it. The number in GetInstanceNo has to agree
    // with that ending.
    explicit Service(std::string name) : m_name("Zarn.Platform.Service." + std::move(name)) {}
    std::string GetName() const override { return m_name; }
    std::string GetInstanceName() const override { return m_name + ".1"; }
    std::int32_t GetInstanceNo() const override { return 1; }
    Zarn::Interface::ParamMap GetProperties() const override { return {}; }
    void Start() override {}
    void Stop() override {}

private:
    std::string m_name;
};

// A centre that remembers its subscribers; the test delivers.
class Centre : public Zarn::Interface::MsgCenterI, public Zarn::Interface::HPMsgCenterI {
public:
    void Subscribe(std::uint32_t id, Handle<Zarn::Interface::MsgHandlerI> handler) override;
    void Unsubscribe(std::uint32_t id, Handle<Zarn::Interface::MsgHandlerI> handler) override;
    // Notify, Broadcast and Signal all end in Deliver and drop their last argument. The call
    // therefore returns after the subscribers have run, and a test can't tell from a delivery
    // which of the three was used.
    void Notify(std::uint32_t id, const Json::Value& data, std::int32_t) override { Deliver(id, data); }
    void Broadcast(std::uint32_t id, const Json::Value& data, std::int32_t) override { Deliver(id, data); }
    void Signal(std::uint32_t id, const Json::Value& data, std::int32_t) override { Deliver(id, data); }

    // Calls every subscriber of `id` on the calling thread.
    void Deliver(std::uint32_t id, const Json::Value& data, const Json::Value& extra = Json::Value());
    bool IsSubscribed(std::uint32_t id) const;

private:
    // Mutable so that the const IsSubscribed can take it too. Subscriptions come from the window's
    // thread while a test may deliver from another one.
    mutable std::mutex m_lock;
    // A multimap, as several handlers may wait for the same id.
    std::multimap<std::uint32_t, Handle<Zarn::Interface::MsgHandlerI>> m_handlers;
};

// One object serves as both the engine and the order gateway, so orders sent through one interface
// and queries made through the other see the same account, positions and orders. Methods that no
// test steers give a fixed neutral answer: an empty list, an empty text or 0.
class Engine : public Service<Zarn::Interface::ZRXEngineI>, public Zarn::Interface::OrderGatewayI {
public:
    Engine() : Service("ZRXEngine") {}

    // While this is null, IsTradeConnected and CheckTradePassword refuse a null account too, so an
    // unset account can't match itself by accident.
    Json::Value account;             // GetCurrentAccount
    // Starts as an empty array and not as null, so that a query without positions still deals with
    // a list.
    Json::Value positions = Json::Value(Json::arrayValue);
    Json::Value orders = Json::Value(Json::arrayValue);
    int verdict = 0;                 // answer of the order operations
    // With {0, -1} the first operation gets 0, the second gets -1 and is refused, and later ones
    // get `verdict`. This lets a test fail a sequence in the middle.
    std::vector<int> verdicts;       // when not empty: the answers in turn, then `verdict`
    std::string refusal = "资金不足";
    Json::Value maxOpen;             // reply of QueryMaxOpen
    Json::Value marginRate;
    Json::Value commissionRate;
    // The number the next operation will carry. After an order, the number it was sent with is
    // read as nextRequest - 1, so 101 here means the last one was 100.
    int nextRequest = 100;
    std::string password = "135790";  // the account's trading password
    // Counts the attempts, wrong ones included, so a test can see how often the password was asked
    // for and not just whether it was right.
    int passwordChecks = 0;
    // Every order operation: {"Op", "Account", "Request", "Options"}.
    std::vector<Json::Value> calls;

    void GetCurrentAccount(Json::Value& out) override { out = account; }
    int GetLoginType(const Json::Value&) override { return 0; }
    // The whole JSON value is compared. An account that differs in a single field, or has one
    // more, counts as not connected.
    bool IsTradeConnected(const Json::Value& a) override { return !a.isNull() && a == account; }
    bool IsTradingLocked() override { return false; }
    void SetTradingLocked(bool) override {}
    void SetNamedFlag(const std::string&, int) override {}
    int GetNamedFlag(const std::string&) override { return 0; }
    bool CheckRequestAllowed(const Json::Value&, HWND) override { return true; }
    void GetTimeText(std::string& out) override { out.clear(); }
    void GetTradeDate(std::string& out, const Json::Value&) override { out.clear(); }
    // There is no profile behind this: the caller's default comes back whole, and the size
    // argument is not applied. Code under test thus runs on its own defaults.
    int ReadProfileString(const std::string&, const std::string&, const std::string& def, std::string& out,
                          std::size_t, int, const Json::Value&) override
    {
        out = def;
        return 0;
    }
    // The output is replaced by an empty array before returning 0, so nothing the caller had in it
    // before survives.
    int QueryTradingCodes(Json::Value& out, const Json::Value&, const Json::Value&) override
    {
        out = Json::Value(Json::arrayValue);
        return 0;
    }
    int SplitOrder(Json::Value& out, const Json::Value&, const Json::Value&, int) override
    {
        out = Json::Value(Json::objectValue);
        return 0;
    }
    // Insert and cancel differ only in the name they hand to Answer, which keeps their records in
    // one list and in the order they were made. A test can therefore check that the cancels came
    // before the new order.
    std::int32_t InsertOrder(Json::Value& reply, const Json::Value& a, const Json::Value& order, HWND) override
    {
        return Answer("InsertOrder", reply, a, order, Json::Value());
    }
    std::int32_t CancelOrder(Json::Value& reply, const Json::Value& a, const Json::Value& order, HWND) override
    {
        return Answer("CancelOrder", reply, a, order, Json::Value());
    }
    std::vector<Json::Value> reported; // OnOrderControlCall
    void OnOrderControlCall(const Json::Value& call) override { reported.push_back(call); }
    bool CheckTradePassword(const Json::Value& a, const std::string& text) override
    {
        // Counted before the comparison, so a null account or a wrong text still raises the
        // number.
        ++passwordChecks;
        return !a.isNull() && text == password;
    }
    int QueryOrders(Json::Value& out, const Json::Value&, const Json::Value& filter, const Json::Value&) override;
    int QueryPositions(Json::Value& out, const Json::Value&, const Json::Value& filter, const Json::Value&) override;
    int QueryFunds(Json::Value& out, const Json::Value&, const Json::Value&) override
    {
        out = Json::Value(Json::arrayValue);
        return 0;
    }
    void QueryMaxOpen(Json::Value& out, const Json::Value&, const Json::Value& request) override;
    void QueryMarginRate(Json::Value& out, const Json::Value&, const Json::Value& request) override;
    void QueryCommissionRate(Json::Value& out, const Json::Value&, const Json::Value& request) override;
    int GetTimeConditionMask(const std::string&, const Json::Value&, const Zarn::STKPTR&) override { return 15; }
    int SendRequest(Json::Value& out, const Json::Value&, int, const Json::Value&, const Json::Value&, int) override
    {
        out = Json::Value(Json::objectValue);
        return 0;
    }
    void RequestForQuote(Json::Value&, const Json::Value&, const Json::Value&, HWND) override {}
    bool CheckConditionGate(const Json::Value&, HWND) override { return true; }
    bool IsConditionOrderSupported(const std::string&) override { return true; }
    void OpenCloudConditionOrder(const Json::Value&, const Json::Value&, HWND) override {}
    // Returns 0 without touching the output, so the caller is left with whatever value it passed
    // in.
    int CloudRequest(const Json::Value&, const std::string&, const Json::Value&, const std::string&, const Json::Value&,
                     HWND, Json::Value&) override
    {
        return 0;
    }
    int ControlConditionOrder(const Json::Value&, int, int, HWND) override { return 0; }
    int QueryRecords(Json::Value& out, const Json::Value&, const Json::Value&, const Json::Value&) override
    {
        out = Json::Value(Json::arrayValue);
        return 0;
    }
    void AttachPanelWindow(HWND) override {}
    HWND DetachPanelWindow(HWND) override { return nullptr; }
    void SetActivePanelWindow(HWND) override {}
    // True for whatever window asks, although Attach and SetActive remember nothing. Several
    // panels can therefore hold themselves active at once.
    bool IsActivePanelWindow(HWND) override { return true; }
    void NotifyPanelShown(HWND) override {}

private:
    // The common end of the order operations: it takes the operation's name and its request and
    // gives the verdict back as the return value.
    int Answer(const char* op, Json::Value& reply, const Json::Value& a, const Json::Value& request,
               const Json::Value& options);
};

class Config : public Service<Zarn::Interface::ZRXConfigI> {
public:
    Config() : Service("ZRXConfig") {}

    // What SetSection and SetValue write, GetSection reads back. GetBool and GetInt don't look
    // here, so a switch set in this map is seen only by code that reads the section.
    std::map<std::string, Json::Value> sections;
    std::map<std::string, bool> accountFlags; // every account's switches ("撤单无需确认")
    bool recheckOn = false;

    // A section that was never set comes back as an empty object with true, so the caller can't
    // tell it from an empty one. The lookup uses find, as operator[] would add the section by
    // merely asking.
    bool GetSection(const std::string& section, Json::Value& value, std::int32_t) override
    {
        auto it = sections.find(section);
        value = it == sections.end() ? Json::Value(Json::objectValue) : it->second;
        return true;
    }
    bool SetSection(const std::string& section, const Json::Value& value) override
    {
        sections[section] = value;
        return true;
    }
    // False with the output untouched: the caller keeps the default it had put there. GetInt does
    // the same.
    bool GetBool(const std::string&, const std::string&, bool&, std::int32_t) override { return false; }
    bool GetInt(const std::string&, const std::string&, std::int32_t&, std::int32_t) override { return false; }
    // Creates the section on the first write, as a null Json::Value turns into an object when it
    // is indexed by a key. The section's other keys stay, whereas SetSection replaces them all.
    bool SetValue(const std::string& section, const std::string& key, const Json::Value& value) override
    {
        sections[section][key] = value;
        return true;
    }
    bool GetLinkUrl(const std::string&, std::string& url, std::int32_t) override
    {
        url.clear();
        return false;
    }
    bool GetClearPriceAfterOrder(const std::string&) override { return false; }
    bool GetResetPriceTypeAfterOrder(const std::string&) override { return false; }
    bool GetResetVolumeAfterOrder(const std::string&) override { return false; }
    std::int32_t GetDefaultVolume(const std::string&, const Json::Value&, std::int32_t) override { return 0; }
    std::int32_t GetPriceEditWorkMode() override { return 0; }
    std::string GetListClickPriceType(const std::string&) override { return "1"; }
    // The character '1' returned as an integer, so the caller gets 49 and not 1.
    std::int32_t GetDefaultCloseOffset(const std::string&) override { return '1'; }
    std::string GetClosePriceType(const std::string&) override { return "1"; }
    std::int32_t GetOverPriceTicks(const std::string&) override { return 0; }
    bool GetAutoStopParams(const Json::Value&, const std::string&, Json::Value&, const Json::Value&,
                           const std::string&) override
    {
        return false;
    }
    // A name that isn't in the map counts as switched off. The account argument is ignored, so a
    // switch can't be set for one account alone.
    bool GetAccountFlag(const Json::Value&, const std::string& name) override
    {
        auto found = accountFlags.find(name);
        return found != accountFlags.end() && found->second;
    }
    std::string GetDefaultHedgeFlag(const std::string&) override { return "1"; }
    bool IsPasswordRecheckOn(const Json::Value&) override { return recheckOn; }
    bool GetPasswordRecheckFlag(const Json::Value&) override { return false; }
    std::int32_t GetPasswordRecheckValue(const Json::Value&) override { return 0; }
};

// One contract: IF2312 on CFFEX (MarketID 3), tick 0.2, one decimal, price scale 10.
class Contracts : public Service<Zarn::Interface::ZRXContractI> {
public:
    Contracts() : Service("ZRXContract") {}

    bool shfeStyle = false;

    // The three maps chain by key: exchange CFFEX leads to product IF, and IF leads to IF2312 and
    // IF2401.
    void GetExchangeMap(Zarn::Interface::TextMap& out, const Json::Value&) override { out = {{"CFFEX", "中金所"}}; }
    void GetProductMap(Zarn::Interface::TextListMap& out, const Json::Value&) override { out = {{"CFFEX", {"IF"}}}; }
    void GetContractMap(Zarn::Interface::TextListMap& out, const Json::Value&) override
    {
        out = {{"IF", {"IF2312", "IF2401"}}};
    }
    bool FindContract(Json::Value& out, const Json::Value&, const std::string& text) override;
    bool GetContractInfo(Json::Value& out, const Json::Value& contract) override;
    bool GetStockPtr(Zarn::STKPTR& out, const Json::Value&, const Json::Value& contract) override;
    bool GetAccountContractInfo(Json::Value& out, const Json::Value&, const Zarn::STKPTR& stk) override;
    std::shared_ptr<const Zarn::Interface::ContractDetail> GetContractDetail(const Zarn::STKPTR& stk) override;
    // Returns 0 and leaves the snapshot as it was. Quotes set by a test come from the Quotes
    // service and not from here.
    int GetQuoteSnapshot(const Zarn::STKPTR&, Zarn::Interface::QuoteSnapshot&) override { return 0; }
    bool AllowsNegativePrice(const Json::Value&) override { return false; }
    bool IsShfeStyleContract(const Json::Value&) override { return shfeStyle; }
    bool IsIneContract(const Json::Value&) override { return false; }
    bool IsArbitrageAllowed(const Json::Value&) override { return false; }
    bool IsAutoExerciseOption(const Json::Value&) override { return false; }
    bool IsDceSelfHedgeContract(const Json::Value&) override { return false; }
    bool IsSameContract(const Json::Value& a, const Json::Value& b) override;
    int GetPriceEditKind(const Json::Value&, const Zarn::STKPTR&) override { return 0; }
    int GetContractState(const Zarn::STKPTR&) override { return 1; }
    bool GetRelatedKey(Json::Value& out, const Zarn::STKPTR&) override
    {
        out = Json::Value();
        return false;
    }
    bool GetProductName(std::string& out, const Json::Value&, int, const std::string&) override
    {
        out.clear();
        return false;
    }
};

// Quotes the test sets; subscribers are called when the test says the quote moved.
class Quotes : public Service<Zarn::Interface::BaseQuoteDataSvcI> {
public:
    Quotes() : Service("BaseQuoteDataSvc") {}

    // One snapshot for each MarketID, so records with the same MarketID share it. To move a quote,
    // replace the entry first and call Tick after it, because subscribers read the snapshot when
    // they react.
    std::map<int, Zarn::Interface::QuoteSnapshot> snapshots; // by MarketID

    void SubscribeQuote(const Zarn::STKPTR& stk, Handle<Zarn::Interface::QuoteHandlerI> handler) override;
    void UnsubscribeQuote(const Zarn::STKPTR& stk, Handle<Zarn::Interface::QuoteHandlerI> handler) override;
    // Reports no entry and empties the pointer, so the caller can't go on with an older one and
    // has to use the snapshot.
    bool FindContractQuote(std::shared_ptr<const Zarn::Interface::ContractQuote>& entry, const Zarn::STKPTR&) override
    {
        entry.reset();
        return false;
    }
    int GetQuoteSnapshot(const Zarn::STKPTR& stk, Zarn::Interface::QuoteSnapshot& out, std::size_t size) override;
    // Calls the subscribers of `stk` on the calling thread.
    void Tick(const Zarn::STKPTR& stk);
    // Lets a test see that a panel subscribed once to its contract and gave the subscription up on
    // leaving it.
    int Subscribers(const Zarn::STKPTR& stk) const;

private:
    mutable std::mutex m_lock;
    std::multimap<int, Handle<Zarn::Interface::QuoteHandlerI>> m_handlers;
};

// The record of IF2312 and a snapshot of it: bid 3520.0 x2, ask 3520.2 x1, last 3520.1, limits
// 3872.0 / 3168.0.
Zarn::STKPTR IF2312();
// Prices in a snapshot are integers at the contract's price scale: with a scale of 10, the last
// price 3520.1 is held as 35201.
Zarn::Interface::QuoteSnapshot IF2312Quote();

// The host with its kernel installed (SetKernel) for the fixture's lifetime.
class Host {
public:
    // Construct the Host before the objects that use its services, and destroy it after them. As a
    // fixture member it belongs above the control or panel, since members are destroyed in reverse
    // order.
    Host();
    ~Host();
    // Not copyable, as the installed kernel belongs to one Host and a copy's destructor would run
    // for the same installation a second time.
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    void Add(Handle<Zarn::Interface::ServiceInterfaceI> service);
    void Remove(const std::string& name);

    // Two separate centres of one class, each with its own subscribers. A message delivered
    // through one is not heard by handlers subscribed only to the other.
    Handle<Centre> normal;
    Handle<Centre> highPerformance;
    Handle<Engine> engine;
    Handle<Config> config;
    Handle<Contracts> contracts;
    Handle<Quotes> quotes;

private:
    // Declared only, so the header stays free of their details. The constructor and destructor are
    // defined in the source file, where both types are complete.
    class Kernel;
    class Registry;
    Handle<Kernel> m_kernel;
    Handle<Registry> m_registry;
};

// The standard trading account of the tests.
Json::Value Account();

} // namespace FakeHost
