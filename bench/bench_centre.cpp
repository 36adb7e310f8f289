// Centre delivery throughput: one sender thread notifying a handler that runs on the centre's
// own thread, against the baseline of calling the handler directly on the sender's thread.
#include <atomic>
#include <cstdint>

#include <benchmark/benchmark.h>

#include <ZarnHost/MsgCentre.h>
#include <ZarnInterface/MsgHandlerI.h>
#include <ZarnUtility/Handle.h>

namespace {

using Zarn::Host::MsgCentre;
using Zarn::Utility::Handle;

// Measures how fast integer and object messages reach a counting handler through a centre, and how
// fast plain calls do. The centre benchmarks subscribe, send batches of kBatch, and wait for the
// centre to go idle inside the timed loop, so that delivery is measured and not just queuing. The
// handler's sum is atomic because the centre's thread adds to it while another thread owns the
// benchmark.
class CountingHandler : public Zarn::Interface::MsgHandlerI {
public:
    std::atomic<std::int64_t> sum{0};
    void OnZarnNotifyEx(std::uint32_t, const Json::Value&, const Json::Value&) override {}
    void OnZarnNotify(std::uint32_t, const Json::Value& data, const Json::Value&) override
    {
        // An integer body adds its value and any other body adds 1, so with a body of 1 three
        // batches give 30000. Relaxed order is enough for a plain total.
        sum.fetch_add(data.isInt() ? data.asInt64() : 1, std::memory_order_relaxed);
    }
};

constexpr int kBatch = 10000;

void BM_DirectCall(benchmark::State& state)
{
    Handle<CountingHandler> handler(new CountingHandler);
    const Json::Value body(1);
    const Json::Value extra;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            handler->OnZarnNotify(58007072, body, extra);
    }
    // Using the sum keeps the compiler from treating the counted work as unused.
    benchmark::DoNotOptimize(handler->sum.load());
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_DirectCall);

void BM_CentreNotifyToHandler(benchmark::State& state)
{
    MsgCentre centre("Zarn.MsgCenter.Normal", MsgCentre::Delivery::OwnThread);
    Handle<CountingHandler> handler(new CountingHandler);
    centre.Subscribe(58007072, handler);
    const Json::Value body(1);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            centre.Notify(58007072, body, 0);
        centre.WaitIdle();
    }
    // Read after the last WaitIdle, so the total is final; a shortfall reports an error instead of
    // a throughput figure.
    if (handler->sum.load() != static_cast<std::int64_t>(state.iterations()) * kBatch)
        state.SkipWithError("messages were lost");
    state.SetItemsProcessed(state.iterations() * kBatch);
    centre.Unsubscribe(58007072, handler);
}
// Delivery runs on another thread, so the sender's CPU time alone would miss it.
BENCHMARK(BM_CentreNotifyToHandler)->UseRealTime();

void BM_CentreObjectBodyToHandler(benchmark::State& state)
{
    MsgCentre centre("Zarn.MsgCenter.Normal", MsgCentre::Delivery::OwnThread);
    Handle<CountingHandler> handler(new CountingHandler);
    centre.Subscribe(10000011, handler);
    Json::Value body;
    body["CW"] = "CWDlgTradeMini";
    body["State"] = "";
    body["Opt"] = "ShowFrameCW";
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            centre.Notify(10000011, body, 0);
        centre.WaitIdle();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    centre.Unsubscribe(10000011, handler);
}
BENCHMARK(BM_CentreObjectBodyToHandler)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
