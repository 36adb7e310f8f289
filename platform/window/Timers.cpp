// SetTimer and KillTimer: timers live in the queue of the window's thread (or the caller's for
// timers without a window) and come out as WM_TIMER when nothing else is waiting.
#include "Clock.h"
#include "Queue.h"

#include <algorithm>

using namespace Zarn::Platform::Detail;

namespace {

constexpr UINT kMinimumElapse = 10;        // Windows raises shorter periods to this
constexpr UINT kMaximumElapse = 0x7FFFFFFF;

std::shared_ptr<ThreadQueue> QueueFor(HWND hwnd)
{
    return hwnd ? QueueOfWindow(hwnd) : CurrentQueue();
}

std::atomic<UINT_PTR> g_nextThreadTimer{0x7FFF0000};

} // namespace

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc)
{
    auto queue = QueueFor(hwnd);
    if (!queue) {
        SetLastErrorCode(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    UINT elapse = std::clamp(elapseMs, kMinimumElapse, kMaximumElapse);
    {
        std::lock_guard lock(queue->mutex);
        if (queue->dead)
            return 0;
        auto it = std::find_if(queue->timers.begin(), queue->timers.end(),
            [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
        if (!hwnd && it == queue->timers.end())
            id = g_nextThreadTimer.fetch_add(1);
        if (it == queue->timers.end()) {
            queue->timers.push_back(Timer{});
            it = queue->timers.end() - 1;
        }
        it->hwnd = hwnd;
        it->id = id;
        it->elapse = elapse;
        it->proc = proc;
        it->due = NowMs() + elapse;
        it->order = queue->timerOrder++;
        ++queue->generation;
    }
    queue->wake.notify_all();
    return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    auto queue = QueueFor(hwnd);
    if (!queue)
        return FALSE;
    std::lock_guard lock(queue->mutex);
    auto n = std::erase_if(queue->timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    // A WM_TIMER already posted stays; one not yet produced never comes.
    return n ? TRUE : FALSE;
}
