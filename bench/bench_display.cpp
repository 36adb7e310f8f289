// The live session under the simulated market, on a display (run it through
// bench/display_responsiveness.sh, which gives it a virtual one): the host's main window with
// its quote board, the traditional and the fast-mouse panels open, 1,000 quotes a second from
// another thread, every fifth one for the ladder's contract. Measured: the UI thread's CPU time
// over the wall time, and for each quote of the ladder's contract the time until the GTK window
// of the ladder next sent a redraw of its damaged part to the display server.
//
// One iteration is one session of `seconds` (the argument): Google Benchmark's repetitions of a
// short body do not fit a measurement of a steady load, so the figures are counters. After the
// session, the ladder's window on the screen is compared with its picture (screen_differs_px:
// pixels that differ, which should be none).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

#include <ZarnHost/Host.h>
#include <ZarnHost/MainWindow.h>
#include <ZarnPlatform/GtkDisplay.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>
#include <ZarnShell/Component.h>

// After the window system's headers: GLib's TRUE is not theirs.
#include <cairo.h>
#include <gtk/gtk.h>

using Clock = std::chrono::steady_clock;
namespace T = Zarn::Platform::Testing;

namespace {

constexpr int kQuotesPerSecond = 1000;
constexpr int kLadderEvery = 5;
constexpr UINT kFeedDone = WM_APP + 0x51;

double ThreadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

HWND FindControl(HWND parent, int id)
{
    struct Search {
        int id;
        HWND found;
    } search{id, nullptr};
    EnumChildWindows(parent, [](HWND hwnd, LPARAM param) {
        auto* s = reinterpret_cast<Search*>(param);
        if (GetDlgCtrlID(hwnd) == s->id && IsWindowVisible(hwnd)) {
            s->found = hwnd;
            return FALSE;
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Runs the UI thread's loop, as zarn-host's live session does, for a while.
void RunFor(std::chrono::milliseconds span)
{
    UINT_PTR timer = SetTimer(nullptr, 0, static_cast<UINT>(span.count()), nullptr);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0) > 0) {
        if (!msg.hwnd && msg.message == WM_TIMER && msg.wParam == timer)
            break;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    KillTimer(nullptr, timer);
}

void TypeContract(HWND top, const char* code)
{
    HWND picker = FindControl(top, 1609);
    if (!picker)
        return;
    T::Click(picker, {20, 8});
    T::TypeText(code);
    T::PressKey(VK_RETURN);
    RunFor(std::chrono::milliseconds(200));
}

Json::Value Quote(double last, double tick, int step)
{
    Json::Value q(Json::objectValue);
    q["LastPrice"] = last;
    for (int level = 0; level < 5; ++level) {
        q["Bids"][level][0] = last - tick * (level + 1);
        q["Bids"][level][1] = 5 + (step + level) % 17;
        q["Asks"][level][0] = last + tick * (level + 1);
        q["Asks"][level][1] = 7 + (step * 3 + level) % 13;
    }
    return q;
}

// The pixels of a top-level window's GTK window on the screen that differ from its picture
// (-1 when either cannot be read); at scale 1 the two have one size.
double ScreenDiffers(HWND top, const char* caption)
{
    GtkWindow* found = nullptr;
    GList* all = gtk_window_list_toplevels();
    for (GList* l = all; l; l = l->next) {
        const char* t = gtk_window_get_title(GTK_WINDOW(l->data));
        if (t && std::string(t) == caption)
            found = GTK_WINDOW(l->data);
    }
    g_list_free(all);
    cairo_surface_t* picture = Zarn::Platform::DisplayLink::PictureOf(top);
    GdkWindow* window = found ? gtk_widget_get_window(GTK_WIDGET(found)) : nullptr;
    double differs = -1;
    if (picture && window && gdk_window_get_scale_factor(window) == 1) {
        cairo_surface_flush(picture);
        const int width = cairo_image_surface_get_width(picture), height = cairo_image_surface_get_height(picture);
        if (GdkPixbuf* shown = gdk_pixbuf_get_from_window(window, 0, 0, width, height)) {
            differs = 0;
            const int channels = gdk_pixbuf_get_n_channels(shown), rowstride = gdk_pixbuf_get_rowstride(shown);
            const guchar* screen = gdk_pixbuf_get_pixels(shown);
            const unsigned char* data = cairo_image_surface_get_data(picture);
            const int stride = cairo_image_surface_get_stride(picture);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    std::uint32_t p = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
                    const guchar* s = screen + y * rowstride + x * channels;
                    if (s[0] != ((p >> 16) & 0xff) || s[1] != ((p >> 8) & 0xff) || s[2] != (p & 0xff))
                        ++differs;
                }
            g_object_unref(shown);
        }
    }
    if (picture)
        cairo_surface_destroy(picture);
    return differs;
}

void BM_LiveSessionUnderQuotes(benchmark::State& state)
{
    std::string why;
    auto display = Zarn::Platform::OpenGtkDisplay(why);
    if (!display) {
        why.insert(0, "no display: ");
        state.SkipWithError(why.c_str());
        return;
    }
    Zarn::Platform::AttachDisplay(std::move(display));
    {
        Zarn::Host::HostOptions options;
        options.settingsPath = "/tmp/zarn-bench-display-settings.json";
        options.logPath.push_back('-'); // no log file
        options.trading = true;
        options.windows = true;
        Zarn::Host::Host host(options);
        host.Login("880001", "888888", nullptr);
        // The live session's main window: quote board, positions and working orders.
        Zarn::Host::MainWindow mainWindow(host);
        Zarn::Utility::Handle<ThisComponent> component(new ThisComponent(host.KernelHandle()));
        component->Load();
        Json::Value done;
        host.Instructs().Execute(done, "PopNormalTradePanel", Json::Value(), Json::Value());
        host.Instructs().Execute(done, "ShowFastMousePanel", Json::Value(), Json::Value());
        RunFor(std::chrono::milliseconds(300));
        HWND traditional = FindWindow(nullptr, "交易");
        HWND ladder = FindWindow(nullptr, "快鼠下单面板");
        if (!traditional || !ladder) {
            state.SkipWithError("the traditional or the fast-mouse panel did not open");
        } else {
            // Side by side, so each contract is typed into its own panel.
            SetWindowPos(traditional, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            SetWindowPos(ladder, nullptr, 700, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            TypeContract(traditional, "cu2505");
            TypeContract(ladder, "au2508");
        }

        std::vector<Clock::time_point> redraws;
        redraws.reserve(200000);
        double redrawnPixels = 0;
        Zarn::Platform::SetRedrawObserver([&](HWND top, const RECT&, long pixels) {
            if (top != ladder)
                return;
            redraws.push_back(Clock::now());
            redrawnPixels += static_cast<double>(pixels);
        });
        const auto seconds = static_cast<int>(state.range(0));
        std::vector<Clock::time_point> ladderQuotes(static_cast<std::size_t>(seconds * kQuotesPerSecond / kLadderEvery + 1));
        std::atomic<std::size_t> ladderCount{0};
        const DWORD uiThread = GetCurrentThreadId();

        for (auto _ : state) {
            if (!traditional || !ladder)
                break;
            auto start = Clock::now();
            double cpuStart = ThreadCpuSeconds();
            std::thread feeder([&] {
                auto next = Clock::now();
                for (int i = 0; i < seconds * kQuotesPerSecond; ++i) {
                    next += std::chrono::microseconds(1000000 / kQuotesPerSecond);
                    std::this_thread::sleep_until(next);
                    int step = i / kLadderEvery;
                    if (i % kLadderEvery == 0) {
                        ladderQuotes[ladderCount.load(std::memory_order_relaxed)] = Clock::now();
                        ladderCount.fetch_add(1, std::memory_order_release);
                        // As in a real book, depth changes on every quote, the last price on every
                        // twentieth (ten times a second); a new last price moves every row.
                        host.Trading()->PushQuote("SHFE", "au2508", Quote(771.20 + 0.02 * ((step / 20) % 5), 0.02, step));
                    } else {
                        host.Trading()->PushQuote("SHFE", "cu2505", Quote(78250.0 + 10 * ((step / 20) % 5), 10, step));
                    }
                }
                PostThreadMessage(uiThread, kFeedDone, 0, 0);
            });
            MSG msg;
            while (GetMessage(&msg, nullptr, 0, 0) > 0) {
                if (!msg.hwnd && msg.message == kFeedDone)
                    break;
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
            RunFor(std::chrono::milliseconds(50)); // the last quote's redraw
            double cpu = ThreadCpuSeconds() - cpuStart;
            double wall = std::chrono::duration<double>(Clock::now() - start).count();
            feeder.join();

            std::vector<double> latencies;
            std::size_t missed = 0;
            for (std::size_t k = 0; k < ladderCount.load(std::memory_order_acquire); ++k) {
                auto after = std::lower_bound(redraws.begin(), redraws.end(), ladderQuotes[k]);
                if (after == redraws.end() || *after - ladderQuotes[k] > std::chrono::milliseconds(100)) {
                    ++missed;
                    continue;
                }
                latencies.push_back(std::chrono::duration<double, std::micro>(*after - ladderQuotes[k]).count());
            }
            std::sort(latencies.begin(), latencies.end());
            auto at = [&](double q) {
                return latencies.empty() ? 0.0 : latencies[std::min(latencies.size() - 1, static_cast<std::size_t>(q * static_cast<double>(latencies.size())))];
            };
            state.counters["ui_cpu_pct"] = 100.0 * cpu / wall;
            state.counters["ladder_quotes"] = static_cast<double>(ladderCount.load());
            state.counters["redraws"] = static_cast<double>(redraws.size());
            // The area of a ladder redraw, on average: what the window system damaged.
            state.counters["redraw_px"] = redraws.empty() ? 0.0 : redrawnPixels / static_cast<double>(redraws.size());
            state.counters["missed"] = static_cast<double>(missed);
            state.counters["p50_us"] = at(0.50);
            state.counters["p90_us"] = at(0.90);
            state.counters["p99_us"] = at(0.99);
            state.counters["max_us"] = latencies.empty() ? 0.0 : latencies.back();
            state.counters["screen_differs_px"] = ScreenDiffers(ladder, "快鼠下单面板");
        }
        Zarn::Platform::SetRedrawObserver(nullptr);
        component->Unload();
        T::PumpUntilIdle();
    }
    Zarn::Platform::DetachDisplay();
}
BENCHMARK(BM_LiveSessionUnderQuotes)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
