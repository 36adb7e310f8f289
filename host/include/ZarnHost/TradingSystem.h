#pragma once
// The trading side of the stand-in host: the simulated exchanges, the trading engine and the
// trading services, registered with the API manager under "Zarn.Platform.Service." + name
// (ZRXEngine, ZRXContract, EntityAccountMgr, BaseQuoteDataSvc, AdvanceDataSvc, OptionsDataSvc,
// CloudService, ActiveStkService). Changes are announced on the normal centre.
//
//     TradingSystem trading(kernel, normalCentre, [&] { return clock.NowMs(); });
//     if (!trading.Start(&error)) ...               // reads data/contracts.json and data/accounts.json
//     trading.Login("880001", password, &text);
//     trading.SetLive(true);
//     trading.Advance();                            // from the host's timer: the market moves
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include <ZarnInterface/KernelI.h>
#include <ZarnInterface/MsgCenterI.h>
#include <ZarnInterface/ServiceInterfaceI.h>
#include <ZarnInterface/StkPtr.h>
#include <ZarnInterface/WinTypes.h>
#include <ZarnUtility/Handle.h>

namespace Zarn::Host {

struct Contract;
struct TradingCore;
class TradingEngine;
class BaseQuoteDataSvc;
class ZRXEngineSvc;
class ActiveStkSvc;

struct TradingSystemOptions {
    std::string DataDir = "data";        // contracts.json and accounts.json
    std::uint32_t Seed = 20250314;       // the random walk's seed
    std::int64_t QuoteIntervalMs = 500;  // one walk step per interval in live mode
};

class TradingSystem {
public:
    using ClockFn = std::function<std::int64_t()>; // milliseconds since the epoch

    TradingSystem(Zarn::Utility::Handle<Zarn::Interface::KernelI> kernel,
                  Zarn::Utility::Handle<Zarn::Interface::MsgCenterI> normalCentre, ClockFn clock,
                  TradingSystemOptions options = {});
    ~TradingSystem();
    TradingSystem(const TradingSystem&) = delete;
    TradingSystem& operator=(const TradingSystem&) = delete;

    // Loads the catalogue and the accounts and registers the services; false with a message
    // when a data file is missing or broken.
    bool Start(std::string* error);
    // Unregisters the services (also done by the destructor).
    void Stop();

    void SetLive(bool live);
    // In live mode, steps the market for the time passed on the clock; then fills resting
    // orders, triggers condition orders and calls the quote subscribers.
    void Advance();
    // A quote pushed by hand (tests, scripts): {"LastPrice", "Bids": [[price, volume]...],
    // "Asks": [...]} in display prices. False for an unknown contract or a refused quote.
    bool PushQuote(const std::string& exchange, const std::string& code, const Json::Value& quote);

    // The record of a listed contract; an invalid record (MarketID -1) for any other.
    Zarn::STKPTR FindRecord(const std::string& exchange, const std::string& code) const;
    // The position rows of the current account, as its positions list shows them.
    Json::Value CurrentPositions() const;
    // Requests that reach the trading services from outside (step requests with their answers,
    // cloud condition-order requests and their control) are reported here as they come.
    void SetRecorder(std::function<void(Json::Value event)> recorder);

    // How a refused request is told to the user; by default a line in the host's log.
    void SetUserNotice(std::function<void(HWND owner, const std::string& text)> notice);

    int Login(const std::string& accountId, const std::string& password, std::string* text);
    void Logout(const std::string& accountId);

    TradingEngine& Engine();
    ZRXEngineSvc& EngineService();
    ActiveStkSvc& ActiveStock();

private:
    void AfterMarketMoved(const std::vector<const Contract*>& moved);

    Zarn::Utility::Handle<Zarn::Interface::KernelI> m_kernel;
    Zarn::Utility::Handle<Zarn::Interface::MsgCenterI> m_normal;
    ClockFn m_clock;
    TradingSystemOptions m_options;
    std::shared_ptr<TradingCore> m_core;
    std::vector<Zarn::Utility::Handle<Zarn::Interface::ServiceInterfaceI>> m_services;
    Zarn::Utility::Handle<BaseQuoteDataSvc> m_quotes;
    Zarn::Utility::Handle<ZRXEngineSvc> m_engineSvc;
    Zarn::Utility::Handle<ActiveStkSvc> m_active;
    bool m_registered = false;
};

} // namespace Zarn::Host
