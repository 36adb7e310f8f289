#include <ZarnHost/TradingSystem.h>

#include <ZarnInterface/APIMgrI.h>
#include <ZarnInterface/LogServiceI.h>

#include "../cloud/CloudSvc.h"
#include "../market/QuoteDataSvcs.h"
#include "../market/ZRXContractSvc.h"
#include "EntityAccountSvc.h"
#include "TradingCore.h"
#include "ZRXEngineSvc.h"

namespace Zarn::Host {

using Zarn::Interface::APIMgrI;
using Zarn::Interface::ServiceInterfaceI;
using Zarn::Utility::DynamicCast;
using Zarn::Utility::Handle;
using Zarn::Utility::Shared;

TradingSystem::TradingSystem(Handle<Zarn::Interface::KernelI> kernel, Handle<Zarn::Interface::MsgCenterI> normalCentre,
                             ClockFn clock, TradingSystemOptions options)
    : m_kernel(std::move(kernel)), m_normal(std::move(normalCentre)), m_clock(std::move(clock)), m_options(std::move(options))
{
}

TradingSystem::~TradingSystem()
{
    Stop();
    // The services share ownership of the core, so a service handle kept elsewhere can keep the
    // engine alive past this point. Emptying the announcer drops its handle to the message centre.
    if (m_core != nullptr)
        m_core->Engine->SetAnnouncer(nullptr);
}

bool TradingSystem::Start(std::string* error)
{
    // Starting again is a harmless success. m_core is assigned after both files have loaded, so a
    // failed Start leaves it null and may be repeated.
    if (m_core != nullptr)
        return true;
    auto core = std::make_shared<TradingCore>();
    if (!core->Catalogue.LoadFile(m_options.DataDir + "/contracts.json", error))
        return false;
    // Market and engine keep references to the objects passed here, so the order is catalogue,
    // market, engine, and all of them live in the same core.
    core->Market = std::make_unique<MarketSimulator>(core->Catalogue, m_clock, m_options.Seed, m_options.QuoteIntervalMs);
    core->Engine = std::make_unique<TradingEngine>(core->Catalogue, *core->Market, m_clock);
    if (!core->Engine->LoadAccountsFile(m_options.DataDir + "/accounts.json", error))
        return false;
    core->Conditions = std::make_unique<ConditionOrderBook>(*core->Engine);
    // The hook holds a raw pointer because the engine storing it belongs to the core; capturing
    // the shared core instead would form a cycle that is never freed.
    ConditionOrderBook* conditions = core->Conditions.get();
    core->Engine->SetPriceHook([conditions](const Contract& k) { conditions->OnPrice(k); });
    // Copied into a local so that the announcer holds the handle itself and does not depend on
    // this TradingSystem.
    Handle<Zarn::Interface::MsgCenterI> centre = m_normal;
    core->Engine->SetAnnouncer([centre](unsigned long id, const Json::Value& body) {
        if (centre != nullptr)
            centre->Notify(static_cast<std::uint32_t>(id), body, 0);
    });
    m_core = core;

    m_engineSvc = new ZRXEngineSvc(m_core);
    m_quotes = new BaseQuoteDataSvc(m_core);
    m_active = new ActiveStkSvc();
    m_services = {
        Handle<ServiceInterfaceI>(m_engineSvc.Get()),
        Handle<ServiceInterfaceI>(new ZRXContractSvc(m_core)),
        Handle<ServiceInterfaceI>(new EntityAccountMgrSvc(m_core)),
        Handle<ServiceInterfaceI>(m_quotes.Get()),
        Handle<ServiceInterfaceI>(new AdvanceDataSvc(m_core)),
        Handle<ServiceInterfaceI>(new OptionsDataSvc(m_core)),
        Handle<ServiceInterfaceI>(new CloudSvc(m_core)),
        Handle<ServiceInterfaceI>(m_active.Get()),
    };
    // Registration is optional: when no API manager is obtained, Start still succeeds and
    // m_registered stays false.
    Handle<Shared> object;
    if (m_kernel != nullptr)
        m_kernel->QueryObject(object, Zarn::Interface::kAPIMgrName);
    Handle<APIMgrI> apis = DynamicCast<APIMgrI>(object);
    if (apis != nullptr) {
        for (const auto& s : m_services)
            apis->RegisterService(s);
        m_registered = true;
        // Refusals go to the host's log unless the host shows them some other way.
        Handle<ServiceInterfaceI> log;
        apis->QueryService(log, std::string(Zarn::Interface::kServicePrefix) + "Log", 1);
        Handle<Zarn::Interface::LogServiceI> logService = DynamicCast<Zarn::Interface::LogServiceI>(log);
        if (logService != nullptr)
            SetUserNotice([logService](HWND, const std::string& text) {
                logService->WriteLog2(12, "交易请求被拒绝|" + text + "|", "", "交易引擎");
            });
    }
    return true;
}

void TradingSystem::Stop()
{
    if (!m_registered)
        return;
    // Cleared before the services are withdrawn, so the destructor's call after an explicit Stop
    // returns at once. A true flag also implies a kernel, since the manager was obtained through
    // it.
    m_registered = false;
    Handle<Shared> object;
    m_kernel->QueryObject(object, Zarn::Interface::kAPIMgrName);
    Handle<APIMgrI> apis = DynamicCast<APIMgrI>(object);
    if (apis != nullptr)
        for (const auto& s : m_services)
            apis->UnregisterService(s);
}

void TradingSystem::SetLive(bool live)
{
    if (m_core == nullptr)
        return;
    // The market is guarded by the engine's mutex, so the switch cannot fall in the middle of an
    // Advance or Push made under the same lock.
    std::lock_guard lock(m_core->Engine->Mutex());
    m_core->Market->SetLive(live);
}

void TradingSystem::AfterMarketMoved(const std::vector<const Contract*>& moved)
{
    if (moved.empty())
        return;
    // The engine goes first, so resting orders and condition orders have met the new prices by the
    // time the quote service delivers them.
    m_core->Engine->OnMarketMoved(moved);
    m_quotes->Deliver(moved);
}

void TradingSystem::Advance()
{
    if (m_core == nullptr)
        return;
    std::vector<const Contract*> moved;
    {
        // The lock covers the price step alone. Holding it through AfterMarketMoved would keep
        // other threads out of the engine while announcements and quotes are being sent.
        std::lock_guard lock(m_core->Engine->Mutex());
        moved = m_core->Market->Advance();
    }
    AfterMarketMoved(moved);
}

// Returns false when the system is not started, the contract is unknown or the market refuses the
// quote; in those cases nothing is matched or delivered.
bool TradingSystem::PushQuote(const std::string& exchange, const std::string& code, const Json::Value& quote)
{
    if (m_core == nullptr)
        return false;
    const Contract* k = m_core->Catalogue.Find(exchange, code);
    if (k == nullptr)
        return false;
    {
        std::lock_guard lock(m_core->Engine->Mutex());
        if (!m_core->Market->Push(*k, quote))
            return false;
    }
    AfterMarketMoved({k});
    return true;
}

Zarn::STKPTR TradingSystem::FindRecord(const std::string& exchange, const std::string& code) const
{
    const Contract* k = m_core != nullptr ? m_core->Catalogue.Find(exchange, code) : nullptr;
    return k != nullptr ? ZRXContractSvc::RecordOf(*k) : Zarn::STKPTR{};
}

Json::Value TradingSystem::CurrentPositions() const
{
    if (m_core == nullptr)
        return Json::Value(Json::arrayValue);
    return m_core->Engine->QueryPositions(m_core->Engine->CurrentAccount(), Json::Value());
}

void TradingSystem::SetRecorder(std::function<void(Json::Value)> recorder)
{
    if (m_core != nullptr)
        m_core->Recorder = std::move(recorder);
}

void TradingSystem::SetUserNotice(std::function<void(HWND owner, const std::string& text)> notice)
{
    // The engine service exists once Start has created it. A notice set after Start replaces the
    // one that writes refusals to the log.
    if (m_engineSvc != nullptr)
        m_engineSvc->SetUserNotice(std::move(notice));
}

int TradingSystem::Login(const std::string& accountId, const std::string& password, std::string* text)
{
    // Before a successful Start the result is kNotLoggedIn (-1) and text is left untouched.
    if (m_core == nullptr)
        return kNotLoggedIn;
    return m_core->Engine->Login(accountId, password, text);
}

void TradingSystem::Logout(const std::string& accountId)
{
    if (m_core != nullptr)
        m_core->Engine->Logout(accountId);
}

// These three accessors dereference without a check, so call them after Start has returned true.
TradingEngine& TradingSystem::Engine() { return *m_core->Engine; }
ZRXEngineSvc& TradingSystem::EngineService() { return *m_engineSvc; }
ActiveStkSvc& TradingSystem::ActiveStock() { return *m_active; }

} // namespace Zarn::Host
