#include "Queue.h"

#include "Clock.h"
#include "Paint.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace Zarn::Platform::Detail {
namespace {

std::mutex g_queuesMutex;
std::unordered_map<DWORD, std::weak_ptr<ThreadQueue>>& Queues()
{
    static auto* queues = new std::unordered_map<DWORD, std::weak_ptr<ThreadQueue>>();
    return *queues;
}
std::atomic<DWORD> g_nextThreadId{1};

void Complete(const std::shared_ptr<SentCall>& call, LRESULT result)
{
    if (!call->sender)
        return;
    {
        std::lock_guard lock(call->sender->mutex);
        call->result = result;
        call->done = true;
        ++call->sender->generation;
    }
    call->sender->wake.notify_all();
}

// A thread's queue ends with the thread: calls still waiting in it are answered with 0 so no
// sender blocks for ever.
void Retire(const std::shared_ptr<ThreadQueue>& queue)
{
    std::deque<std::shared_ptr<SentCall>> pending;
    {
        std::lock_guard lock(queue->mutex);
        queue->dead = true;
        pending.swap(queue->sent);
        queue->posted.clear();
        queue->timers.clear();
    }
    for (auto& call : pending)
        Complete(call, 0);
    std::lock_guard lock(g_queuesMutex);
    Queues().erase(queue->threadId);
}

struct QueueHolder {
    std::shared_ptr<ThreadQueue> queue;
    ~QueueHolder()
    {
        if (queue)
            Retire(queue);
    }
};

thread_local QueueHolder t_holder;
thread_local DWORD t_threadId = 0;

bool InRange(UINT message, UINT minMsg, UINT maxMsg)
{
    return (minMsg == 0 && maxMsg == 0) || (message >= minMsg && message <= maxMsg);
}

// The caller holds the queue's mutex; the window lookup nests inside it (queue before state).
bool MatchesWindow(HWND msgHwnd, HWND filter)
{
    if (!filter)
        return true;
    if (filter == reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1)))
        return msgHwnd == nullptr;
    if (msgHwnd == filter)
        return true;
    if (!msgHwnd)
        return false;
    std::lock_guard lock(S().mutex);
    Window* f = Find(filter);
    Window* w = Find(msgHwnd);
    return f && w && IsDescendant(f, w);
}

bool Alive(HWND hwnd)
{
    std::lock_guard lock(S().mutex);
    return Find(hwnd) != nullptr;
}

bool TakeTimer(ThreadQueue& q, HWND filter, bool remove, MSG* out)
{
    std::uint64_t now = NowMs();
    Timer* best = nullptr;
    for (Timer& t : q.timers) {
        if (t.due > now)
            continue;
        if (filter && t.hwnd != filter && !(filter == reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1)) && !t.hwnd))
            continue;
        if (!best || t.due < best->due || (t.due == best->due && t.order < best->order))
            best = &t;
    }
    if (!best)
        return false;
    *out = MSG{};
    out->hwnd = best->hwnd;
    out->time = static_cast<DWORD>(now);
    {
        std::lock_guard lock(S().mutex);
        out->pt = S().cursorPos;
    }
    if (best->hover) {
        POINT p = out->pt;
        ScreenToClient(best->hwnd, &p);
        out->message = WM_MOUSEHOVER;
        out->wParam = HoverKeys();
        out->lParam = MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
        if (remove)
            q.timers.erase(q.timers.begin() + (best - q.timers.data()));
        return true;
    }
    out->message = WM_TIMER;
    out->wParam = best->id;
    out->lParam = reinterpret_cast<LPARAM>(best->proc);
    if (remove)
        best->due = now + best->elapse;
    return true;
}

} // namespace

bool ThreadQueue::Post(const MSG& msg, bool front)
{
    {
        std::lock_guard lock(mutex);
        if (dead) {
            SetLastErrorCode(ERROR_INVALID_THREAD_ID);
            return false;
        }
        if (posted.size() >= kMaxQueuedMessages) {
            SetLastErrorCode(ERROR_NOT_ENOUGH_QUOTA);
            return false;
        }
        if (front)
            posted.push_front(msg);
        else
            posted.push_back(msg);
        ++generation;
    }
    wake.notify_one();
    return true;
}

void ThreadQueue::Wake()
{
    {
        std::lock_guard lock(mutex);
        ++generation;
    }
    wake.notify_all();
}

DWORD CurrentThreadId()
{
    if (!t_threadId)
        t_threadId = g_nextThreadId.fetch_add(1);
    return t_threadId;
}

std::shared_ptr<ThreadQueue> CurrentQueue()
{
    if (!t_holder.queue) {
        auto q = std::make_shared<ThreadQueue>();
        q->threadId = CurrentThreadId();
        {
            std::lock_guard lock(g_queuesMutex);
            Queues()[q->threadId] = q;
        }
        t_holder.queue = q;
    }
    return t_holder.queue;
}

std::shared_ptr<ThreadQueue> QueueOfThread(DWORD threadId)
{
    std::lock_guard lock(g_queuesMutex);
    auto it = Queues().find(threadId);
    return it == Queues().end() ? nullptr : it->second.lock();
}

std::vector<std::shared_ptr<ThreadQueue>> AllQueues()
{
    std::vector<std::shared_ptr<ThreadQueue>> all;
    std::lock_guard lock(g_queuesMutex);
    for (auto& [id, weak] : Queues()) {
        if (auto q = weak.lock())
            all.push_back(std::move(q));
    }
    return all;
}

void WakeAll()
{
    for (auto& q : AllQueues())
        q->Wake();
}

std::uint64_t NextTimerDue(ThreadQueue& queue)
{
    std::lock_guard lock(queue.mutex);
    std::uint64_t next = std::numeric_limits<std::uint64_t>::max();
    for (const Timer& t : queue.timers)
        next = std::min(next, t.due);
    return next;
}

void HandleSent(const std::shared_ptr<SentCall>& call)
{
    ThreadQueue& q = *CurrentQueue();
    LRESULT result = 0;
    if (WNDPROC proc = ProcOf(call->hwnd)) {
        ++q.sendDepth;
        result = CallProc(proc, call->hwnd, call->message, call->wParam, call->lParam);
        --q.sendDepth;
    }
    Complete(call, result);
}

void ForgetWindow(ThreadQueue& queue, HWND hwnd)
{
    std::lock_guard lock(queue.mutex);
    std::erase_if(queue.timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
    std::erase_if(queue.posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
}

int Retrieve(MSG* out, HWND filter, UINT minMsg, UINT maxMsg, bool remove, bool wait)
{
    ThreadQueue& q = *CurrentQueue();
    q.waitGuardFired = false;
    auto waitStart = std::chrono::steady_clock::now();
    for (;;) {
        std::unique_lock lock(q.mutex);
        std::uint64_t generation = q.generation;
        if (!q.sent.empty()) {
            auto call = std::move(q.sent.front());
            q.sent.pop_front();
            lock.unlock();
            HandleSent(call);
            continue;
        }
        for (auto it = q.posted.begin(); it != q.posted.end();) {
            if (it->hwnd && !Alive(it->hwnd)) {
                it = q.posted.erase(it); // posted to a window that has died since
                continue;
            }
            if (!InRange(it->message, minMsg, maxMsg) || !MatchesWindow(it->hwnd, filter)) {
                ++it;
                continue;
            }
            *out = *it;
            if (remove)
                q.posted.erase(it);
            q.lastTime = out->time;
            q.lastPos = static_cast<DWORD>(MAKELONG(static_cast<WORD>(out->pt.x), static_cast<WORD>(out->pt.y)));
            return out->message == WM_QUIT ? 0 : 1;
        }
        if (q.quit && InRange(WM_QUIT, minMsg, maxMsg)) {
            *out = MSG{};
            out->message = WM_QUIT;
            out->wParam = static_cast<WPARAM>(q.quitCode);
            if (remove)
                q.quit = false;
            return 0;
        }
        lock.unlock();
        if (InRange(WM_PAINT, minMsg, maxMsg) && FindPaintMessage(q, filter, out))
            return 1;
        lock.lock();
        if (InRange(WM_TIMER, minMsg, maxMsg) && TakeTimer(q, filter, remove, out))
            return 1;
        if (!wait)
            return 2;
        if (q.generation != generation)
            continue;

        std::uint64_t next = std::numeric_limits<std::uint64_t>::max();
        if (!ClockIsManual()) {
            for (const Timer& t : q.timers)
                next = std::min(next, t.due);
        }
        auto deadline = std::chrono::steady_clock::time_point::max();
        if (next != std::numeric_limits<std::uint64_t>::max()) {
            std::uint64_t now = NowMs();
            deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(next > now ? next - now : 0);
        }
        bool guarded = q.waitGuardMs != 0;
        auto guardAt = waitStart + std::chrono::milliseconds(q.waitGuardMs);
        if (guarded && guardAt < deadline)
            deadline = guardAt;
        auto changed = [&] { return q.generation != generation; };
        if (deadline == std::chrono::steady_clock::time_point::max())
            q.wake.wait(lock, changed);
        else if (!q.wake.wait_until(lock, deadline, changed) && guarded &&
                 std::chrono::steady_clock::now() >= guardAt) {
            q.waitGuardFired = true;
            SetLastErrorCode(ERROR_TIMEOUT);
            return -1;
        }
        if (changed())
            waitStart = std::chrono::steady_clock::now();
    }
}

} // namespace Zarn::Platform::Detail
