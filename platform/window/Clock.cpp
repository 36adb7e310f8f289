#include "Clock.h"

#include "Queue.h"

#include <atomic>
#include <time.h>

namespace Zarn::Platform::Detail {
namespace {

std::atomic<bool> g_manual{false};
std::atomic<std::uint64_t> g_manualNow{0};

// Milliseconds since the first use. The coarse monotonic clock is exact enough for message
// times and timers (Windows' own tick has a coarser step) and is read on every post.
std::uint64_t Monotonic()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
}

std::uint64_t RealNow()
{
    static const std::uint64_t start = Monotonic();
    return Monotonic() - start;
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
