// The engine's order-to-fill round trip: an order that crosses the book, from the gateway call
// until its trade notice reaches a handler on the normal centre's thread. Baselines: the same
// order with the announcements dropped (the engine's own work), and a position query.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>

#include <benchmark/benchmark.h>

#include <ZarnHost/Host.h>
#include <ZarnHost/Paths.h>
#include <ZarnHost/TradingSystem.h>
#include <ZarnInterface/MsgHandlerI.h>
#include <ZarnInterface/OrderGatewayI.h>

#include "../host/engine/TradingEngine.h"
#include "../host/engine/ZRXEngineSvc.h"

namespace {

using Zarn::Host::Host;
using Zarn::Host::HostOptions;
using Zarn::Host::TradingSystem;
using Zarn::Utility::Handle;

// Counts trade notices on the thread that delivers them and lets the benchmark thread block until
// a total is reached. The count never goes back to zero, so callers pass a running total, not the
// number expected per iteration.
class TradeWaiter : public Zarn::Interface::MsgHandlerI {
public:
    void OnZarnNotifyEx(std::uint32_t, const Json::Value&, const Json::Value&) override {}
    // Neither the id nor the payload is looked at: each call counts as one trade, so a waiter must
    // be subscribed to the trade notice alone.
    void OnZarnNotify(std::uint32_t, const Json::Value&, const Json::Value&) override
    {
        std::lock_guard lock(m_mutex);
        ++m_trades;
        m_cv.notify_one();
    }
    void WaitFor(std::int64_t trades)
    {
        std::unique_lock lock(m_mutex);
        // The condition is tested under the lock before sleeping, so a notice that came before
        // this call is not lost and a spurious wake-up does not end the wait. There is no timeout:
        // with fewer than `trades` notices it blocks for good.
        m_cv.wait(lock, [&] { return m_trades >= trades; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::int64_t m_trades = 0;
};

struct Session {
    std::unique_ptr<Host> host;
    std::unique_ptr<TradingSystem> trading;
    Json::Value account;
    Json::Value buy, sell;

    Session()
    {
        HostOptions options;
        options.settingsPath = (std::filesystem::temp_directory_path() / "zarn-bench-engine-settings.json").string();
        options.logPath = std::string(1, '-'); // no log file
        host = std::make_unique<Host>(options);
        // The host's data folder, as zarn-host finds it, wherever the benchmark is started from.
        Zarn::Host::TradingSystemOptions tradingOptions;
        tradingOptions.DataDir = Zarn::Host::DataDir();
        trading = std::make_unique<TradingSystem>(host->KernelHandle(), Handle<Zarn::Interface::MsgCenterI>(&host->Normal()),
                                                  [] { return std::int64_t{1741915800000}; }, tradingOptions);
        std::string error;
        // Login runs only once Start has succeeded and does not fill `error`, so an empty string
        // selects the login message below.
        if (!trading->Start(&error) || trading->Login("880001", "888888", nullptr) != 0) {
            std::fprintf(stderr, "bench_engine: the trading system did not start: %s\n",
                         error.empty() ? "the demo trader cannot log in" : error.c_str());
            std::exit(1);
        }
        account = trading->Engine().CurrentAccount();
        // Deep levels so that the book never runs dry.
        Json::Value quote(Json::objectValue);
        Json::Value bid(Json::arrayValue), ask(Json::arrayValue);
        bid.append(3119);
        bid.append(1000000000);
        ask.append(3120);
        ask.append(1000000000);
        quote["Bids"].append(bid);
        quote["Asks"].append(ask);
        quote["LastPrice"] = 3120;
        trading->PushQuote("SHFE", "rb2505", quote);
        // Both orders cross the quote just pushed: the buy at 3120 meets the ask at 3120, the sell
        // at 3119 the bid at 3119. They are built once here, which keeps their JSON out of the
        // timed loops.
        buy = Order("0", "0", "3120");
        sell = Order("1", "2", "3119"); // close today's lot (SHFE)
    }
    ~Session()
    {
        // The trading system was built on the host's kernel and normal centre, so it has to go
        // before the host shuts down.
        trading.reset();
        host->Shutdown();
    }

    static Json::Value Order(const char* direction, const char* offset, const char* price)
    {
        Json::Value o(Json::objectValue);
        o["54"] = "SHFE";
        o["63"] = "rb2505";
        o["112"] = direction;
        o["117"] = offset;
        o["40"] = "0";
        o["129"] = price;
        o["130"] = "1";
        o["119"] = "1";
        o["41"] = "3";
        o["42"] = "1";
        return o;
    }
};

// Open and close one lot per iteration, so that positions and funds stay where they were.
void BM_OrderToTradeNotice(benchmark::State& state)
{
    Session s;
    Handle<TradeWaiter> waiter(new TradeWaiter);
    s.host->Normal().Subscribe(58007023, waiter);
    Zarn::Interface::OrderGatewayI& gateway = s.trading->EngineService();
    std::int64_t trades = 0;
    for (auto _ : state) {
        Json::Value reply;
        // The sell is sent only if the buy was accepted, so on failure `reply` belongs to the call
        // that failed.
        if (gateway.InsertOrder(reply, s.account, s.buy, nullptr) != 0 ||
            gateway.InsertOrder(reply, s.account, s.sell, nullptr) != 0) {
            state.SkipWithError(reply["2"].asCString());
            break;
        }
        trades += 2;
        // One wait covers the pair: the total is 2 in the first iteration, 4 in the second, and
        // the iteration ends when both notices have arrived.
        waiter->WaitFor(trades);
    }
    state.SetItemsProcessed(state.iterations() * 2);
    s.host->Normal().Unsubscribe(58007023, waiter);
}
// The benchmark thread sleeps while the notice travels on another thread, so its own processor
// time would leave out part of the round trip.
BENCHMARK(BM_OrderToTradeNotice)->UseRealTime();

void BM_OrderToFillInEngine(benchmark::State& state)
{
    Session s;
    // Without an announcer there is no notice to wait for, and an iteration ends when the second
    // InsertOrder returns.
    s.trading->Engine().SetAnnouncer(nullptr);
    Zarn::Interface::OrderGatewayI& gateway = s.trading->EngineService();
    for (auto _ : state) {
        Json::Value reply;
        if (gateway.InsertOrder(reply, s.account, s.buy, nullptr) != 0 ||
            gateway.InsertOrder(reply, s.account, s.sell, nullptr) != 0) {
            state.SkipWithError(reply["2"].asCString());
            break;
        }
        benchmark::DoNotOptimize(reply);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_OrderToFillInEngine);

void BM_PositionQuery(benchmark::State& state)
{
    Session s;
    Json::Value filter(Json::objectValue);
    filter["54"] = "SHFE";
    // No order is placed in this benchmark, so the rows found are those the session holds after
    // login.
    filter["63"] = "au2508";
    for (auto _ : state) {
        Json::Value rows = s.trading->Engine().QueryPositions(s.account, filter);
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PositionQuery);

} // namespace

BENCHMARK_MAIN();
