// The main road's first step: the host executes "PopNormalTradePanel" and the traditional panel
// appears in the pop-up frame. Measured from the instruct to the first paint of the frame with
// the panel inside, on a fresh instruct provider each time (the frame is created on first use);
// the panel's content window is closed between iterations, the add-in's provider kept.
#include <benchmark/benchmark.h>

#include <memory>

#include <ZarnHost/Host.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>
#include <ZarnShell/AddinInstruct.h>
#include <ZarnShell/Component.h>
#include <ZarnShell/DlgPopup.h>

using namespace Zarn::Platform::Testing;

namespace {

void BM_PopNormalTradePanelToFirstPaint(benchmark::State& state)
{
    ManualClock clock(1000);
    Zarn::Host::HostOptions options;
    options.settingsPath = "/tmp/zarn-bench-shell-settings.json";
    options.logPath.push_back('-'); // no log file
    options.delivery = Zarn::Host::MsgCentre::Delivery::Manual;
    options.trading = true;
    options.windows = true; // the main window the pop-up frame and its panel need
    Zarn::Host::Host host(options);
    host.Login("880001", "888888", nullptr);
    Zarn::Utility::Handle<ThisComponent> component(new ThisComponent(host.KernelHandle()));
    component->Load();
    host.Normal().Drain();

    for (auto _ : state) {
        auto provider = Zarn::Utility::MakeShared<ZRXAddinFutureInstruct>();
        provider->Execute("PopNormalTradePanel", Json::Value(), Json::Value());
        HWND frame = provider->Popup() != nullptr ? provider->Popup()->GetSafeHwnd() : nullptr;
        if (frame == nullptr) {
            state.SkipWithError("no pop-up frame");
            break;
        }
        RepaintTree(frame);
        benchmark::DoNotOptimize(ProbePixel(frame, {10, 10}));
        state.PauseTiming();
        const auto windows = host.ContentWindows().Windows();
        if (windows.empty() || !IsWindow(windows.front()->GetHwnd())) {
            state.SkipWithError("the traditional panel was not made");
            break;
        }
        for (const auto& window : windows)
            host.ContentWindows().CloseWindow(window);
        provider = nullptr; // destroys the frame
        host.Normal().Drain();
        PumpUntilIdle();
        state.ResumeTiming();
    }
    component->Unload();
}
BENCHMARK(BM_PopNormalTradePanelToFirstPaint)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
