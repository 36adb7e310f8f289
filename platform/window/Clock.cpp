#include "Clock.h"

#include "Queue.h"

#include <atomic>
#include <chrono>

namespace Zarn::Platform::Detail {
namespace {

std::atomic<bool> g_manual{false};
std::atomic<std::uint64_t> g_manualNow{0};

std::uint64_t RealNow()
{
    static const auto start = std::chrono::steady_clock::now();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

} // namespace

std::uint64_t NowMs()
{
    return g_manual.load(std::memory_order_acquire) ? g_manualNow.load(std::memory_order_acquire) : RealNow();
}

bool ClockIsManual()
{
    return g_manual.load(std::memory_order_acquire);
}

void SetManualClock(std::uint64_t startMs)
{
    g_manualNow.store(startMs, std::memory_order_release);
    g_manual.store(true, std::memory_order_release);
    WakeAll();
}

void SetRealClock()
{
    g_manual.store(false, std::memory_order_release);
    WakeAll();
}

void SetManualNow(std::uint64_t ms)
{
    g_manualNow.store(ms, std::memory_order_release);
    WakeAll();
}

} // namespace Zarn::Platform::Detail

DWORD GetTickCount()
{
    return static_cast<DWORD>(Zarn::Platform::Detail::NowMs());
}

unsigned long long GetTickCount64()
{
    return Zarn::Platform::Detail::NowMs();
}

UINT GetDoubleClickTime()
{
    return 500;
}
