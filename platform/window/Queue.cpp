#include "Queue.h"

#include "Clock.h"
#include "Input.h"
#include "Paint.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <optional>

#include <sys/eventfd.h>
#include <unistd.h>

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
        queue->inbox.clear();
        queue->inboxHead = 0;
        queue->timers.clear();
    }
    for (auto& call : pending)
        Complete(call, 0);
    std::lock_guard lock(g_queuesMutex);
    Queues().erase(queue->threadId);
}

struct QueueHolder {
    std::shared_ptr<ThreadQueue> queue;
    ~QueueHolder();
};

// Initial-exec: the library is linked by its users, and the queue is looked up on every message.
[[gnu::tls_model("initial-exec")]] thread_local QueueHolder t_holder;
[[gnu::tls_model("initial-exec")]] thread_local DWORD t_threadId = 0;
// The same queue through a plain pointer: a thread_local with a destructor is reached through
// an initialisation check on every use.
[[gnu::tls_model("initial-exec")]] thread_local ThreadQueue* t_queue = nullptr;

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

// The queue holds only this thread's windows; its own map says which are alive.
bool Alive(ThreadQueue& q, HWND hwnd)
{
    return q.FindOwn(hwnd) != nullptr;
}

bool TakeTimer(ThreadQueue& q, HWND filter, bool remove, MSG* out)
{
    if (q.timers.empty())
        return false;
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
    out->pt = CursorPos();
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

ThreadQueue::~ThreadQueue()
{
    std::free(ringSlots.load());
    if (int fd = wake.fd.load(); fd >= 0)
        close(fd);
}

void QueueWake::Poke()
{
    if (int target = fd.load(std::memory_order_acquire); target >= 0)
        eventfd_write(target, 1); // a full counter still reads as readable: nothing to retry
}

PostRing::Slot* ThreadQueue::Slots()
{
    PostRing::Slot* slots = ringSlots.load(std::memory_order_acquire);
    if (slots) [[likely]]
        return slots;
    // calloc of this size maps fresh zero pages: a thread that is posted little pays little.
    auto* made = static_cast<PostRing::Slot*>(std::calloc(PostRing::kSlots, sizeof(PostRing::Slot)));
    if (!made)
        return nullptr;
    if (ringSlots.compare_exchange_strong(slots, made, std::memory_order_acq_rel))
        return made;
    std::free(made); // another poster was first
    return slots;
}

std::size_t ThreadQueue::Queued() const
{
    // In this order each value read is at least as new as the ones it is measured against.
    std::uint64_t done = released.load(std::memory_order_acquire);
    std::uint64_t front = frontAdded.load(std::memory_order_acquire);
    std::uint64_t tickets = ringTail.load(std::memory_order_acquire) & ~kSleeping;
    return static_cast<std::size_t>(tickets + front - done);
}

// Takes a ticket, writes the message into its slot and publishes it; wakes the owner only when
// it sleeps. Posters that race past the limit together overshoot it by at most their number,
// which the ring's spare slots absorb.
bool ThreadQueue::Post(const MSG& msg)
{
    if (dead.load(std::memory_order_acquire)) {
        SetLastErrorCode(ERROR_INVALID_THREAD_ID);
        return false;
    }
    if (Queued() >= kMaxQueuedMessages) {
        SetLastErrorCode(ERROR_NOT_ENOUGH_QUOTA);
        return false;
    }
    PostRing::Slot* slots = Slots();
    if (!slots) {
        SetLastErrorCode(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    std::uint64_t taken = ringTail.fetch_add(1, std::memory_order_acq_rel);
    std::uint64_t ticket = taken & ~kSleeping;
    PostRing::Slot& slot = slots[ticket & (PostRing::kSlots - 1)];
    slot.msg = msg;
    std::atomic_ref<std::uint64_t>(slot.seq).store(ticket + 1, std::memory_order_release);
    if (taken & kSleeping) {
        { std::lock_guard lock(mutex); } // the owner is before its last look, or inside wait
        wake.notify_one();
    }
    return true;
}

void ThreadQueue::CountTaken()
{
    if (takenUncounted) {
        released.store(released.load(std::memory_order_relaxed) + takenUncounted, std::memory_order_release);
        takenUncounted = 0;
    }
}

// Posters read `released` on every post: publishing it per message would pull its line away
// from them each time. The limit binds up to this many messages early meanwhile.
void ThreadQueue::CountTakenNowAndThen()
{
    if (takenUncounted >= 256)
        CountTaken();
}

bool ThreadQueue::PostFront(const MSG& msg)
{
    CountTaken();
    if (Queued() >= kMaxQueuedMessages) {
        SetLastErrorCode(ERROR_NOT_ENOUGH_QUOTA);
        return false;
    }
    frontAdded.store(frontAdded.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    if (inboxHead > 0)
        inbox[--inboxHead] = msg;
    else
        inbox.insert(inbox.begin(), msg);
    return true;
}

bool ThreadQueue::RingReady()
{
    PostRing::Slot* slots = ringSlots.load(std::memory_order_acquire);
    return slots && std::atomic_ref<std::uint64_t>(slots[ringHead & (PostRing::kSlots - 1)].seq).load(std::memory_order_acquire) == ringHead + 1;
}

bool ThreadQueue::DrainRing()
{
    PostRing::Slot* slots = ringSlots.load(std::memory_order_acquire);
    if (!slots)
        return false;
    bool moved = false;
    for (;;) {
        PostRing::Slot& slot = slots[ringHead & (PostRing::kSlots - 1)];
        if (std::atomic_ref<std::uint64_t>(slot.seq).load(std::memory_order_acquire) != ringHead + 1)
            break;
        if (!moved && inboxHead == inbox.size()) {
            inbox.clear();
            inboxHead = 0;
        }
        inbox.push_back(slot.msg);
        ++ringHead;
        moved = true;
    }
    CountTakenNowAndThen();
    return moved;
}

bool ThreadQueue::Sleep(std::unique_lock<std::mutex>& lock, std::uint64_t seen, std::chrono::steady_clock::time_point deadline)
{
    CountTaken();
    // Only when every ticket taken has been drained: a poster between its ticket and its
    // publication would otherwise not know to wake us.
    std::uint64_t drained = ringHead;
    if (!ringTail.compare_exchange_strong(drained, ringHead | kSleeping, std::memory_order_acq_rel))
        return false;
    auto done = [&] { return generation != seen || RingReady(); };
    bool woke = true;
    if (display) {
        // Whatever gives us work after this look pokes the descriptor the display polls.
        if (!done()) {
            lock.unlock();
            display->Wait(wake.fd.load(std::memory_order_relaxed), deadline);
            lock.lock();
            woke = done() || std::chrono::steady_clock::now() < deadline;
        }
    } else if (deadline == std::chrono::steady_clock::time_point::max())
        wake.wait(lock, done);
    else
        woke = wake.wait_until(lock, deadline, done);
    ringTail.fetch_and(~kSleeping, std::memory_order_acq_rel);
    return woke;
}

void ThreadQueue::Wake()
{
    {
        std::lock_guard lock(mutex);
        ++generation;
    }
    wake.notify_all();
}

bool ThreadQueue::Send(const std::shared_ptr<SentCall>& call)
{
    {
        std::lock_guard lock(mutex);
        if (dead)
            return false;
        sent.push_back(call);
        sentWaiting.fetch_add(1, std::memory_order_release);
        ++generation;
    }
    wake.notify_all();
    return true;
}

QueueHolder::~QueueHolder()
{
    if (queue)
        Retire(queue);
    t_queue = nullptr;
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
        t_queue = q.get();
        // Kept for the life of the process: lock-free lookups may still hold a pointer to it.
        static auto* keep = new std::vector<std::shared_ptr<ThreadQueue>>();
        static std::mutex keepMutex;
        std::lock_guard lock(keepMutex);
        keep->push_back(q);
    }
    return t_holder.queue;
}

ThreadQueue& MyQueue()
{
    if (!t_queue) [[unlikely]]
        CurrentQueue();
    return *t_queue;
}

Window* ThreadQueue::FindOwn(HWND hwnd)
{
    if (hwnd == lastOwn && hwnd)
        return lastOwnWindow;
    auto it = own.find(hwnd);
    if (it == own.end())
        return nullptr;
    lastOwn = hwnd;
    lastOwnWindow = it->second;
    return it->second;
}

WNDPROC OwnProc(HWND hwnd)
{
    Window* w = MyQueue().FindOwn(hwnd);
    return w ? w->proc.load(std::memory_order_relaxed) : nullptr;
}

std::shared_ptr<ThreadQueue> QueueOfThread(DWORD threadId)
{
    std::lock_guard lock(g_queuesMutex);
    auto it = Queues().find(threadId);
    return it == Queues().end() ? nullptr : it->second.lock();
}

std::shared_ptr<ThreadQueue> QueueOfWindow(HWND hwnd)
{
    std::lock_guard lock(S().mutex);
    Window* w = Find(hwnd);
    return w ? w->queue : nullptr;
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
    ThreadQueue& q = MyQueue();
    LRESULT result = 0;
    if (WNDPROC proc = OwnProc(call->hwnd)) {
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
    // Messages still in the ring, or queued from another thread's view, are dropped when they
    // come up: the window is no longer among the owner's.
    if (queue.threadId == CurrentThreadId()) {
        queue.DrainRing();
        auto from = queue.inbox.begin() + static_cast<std::ptrdiff_t>(queue.inboxHead);
        auto kept = std::remove_if(from, queue.inbox.end(), [hwnd](const MSG& m) { return m.hwnd == hwnd; });
        queue.takenUncounted += static_cast<std::size_t>(queue.inbox.end() - kept);
        queue.inbox.erase(kept, queue.inbox.end());
        queue.CountTaken();
    }
}

namespace {

// Takes the next matching message out of the owner's inbox; messages for windows that died
// since they were posted are dropped on the way.
bool TakeFromInbox(ThreadQueue& q, MSG* out, HWND filter, UINT minMsg, UINT maxMsg, bool remove)
{
    for (auto it = q.inbox.begin() + static_cast<std::ptrdiff_t>(q.inboxHead); it != q.inbox.end();) {
        if (it->message == kRawInput) {
            // Raw input becomes messages only when it is next in line, so it meets the capture,
            // focus and key state left by everything before it.
            if (it != q.inbox.begin() + static_cast<std::ptrdiff_t>(q.inboxHead)) {
                ++it;
                continue;
            }
            MSG raw = *it;
            ++q.inboxHead;
            ++q.takenUncounted;
            ConvertRawInput(raw);
            it = q.inbox.begin() + static_cast<std::ptrdiff_t>(q.inboxHead);
            continue;
        }
        if (it->hwnd && !Alive(q, it->hwnd)) {
            if (it == q.inbox.begin() + static_cast<std::ptrdiff_t>(q.inboxHead)) {
                ++q.inboxHead;
                ++it;
            } else {
                it = q.inbox.erase(it);
            }
            ++q.takenUncounted;
            continue;
        }
        if (!InRange(it->message, minMsg, maxMsg) || !MatchesWindow(it->hwnd, filter)) {
            ++it;
            continue;
        }
        *out = *it;
        if (remove) {
            if (it == q.inbox.begin() + static_cast<std::ptrdiff_t>(q.inboxHead))
                ++q.inboxHead;
            else
                q.inbox.erase(it);
            ++q.takenUncounted;
        }
        q.lastTime = out->time;
        q.lastPos = static_cast<DWORD>(MAKELONG(static_cast<WORD>(out->pt.x), static_cast<WORD>(out->pt.y)));
        return true;
    }
    return false;
}

// A sleeping owner costs each poster a wake-up and itself a reschedule. Messages tend to come
// in streams, so before sleeping the owner watches a moment for the next one. Messages that
// come further apart than the watch (a market's quotes, a millisecond apart) make every watch
// a loss: after a run of misses the owner sleeps at once, and watches again now and then to
// find out whether a stream has begun.
bool WorkArrivesSoon(ThreadQueue& q)
{
    constexpr auto kWatch = std::chrono::microseconds(20);
    constexpr int kMissesBeforeResting = 8;
    constexpr unsigned kWatchWhileResting = 16; // one sleep in this many still watches
    if (q.idleWatchMisses >= kMissesBeforeResting && ++q.idleWatchSkipped % kWatchWhileResting != 0)
        return false;
    auto until = std::chrono::steady_clock::now() + kWatch;
    for (int round = 1;; ++round) {
        if (q.RingReady() || q.sentWaiting.load(std::memory_order_acquire) != 0) {
            q.idleWatchMisses = 0;
            q.idleWatchSkipped = 0;
            return true;
        }
        if (round % 64 == 0 && std::chrono::steady_clock::now() >= until) {
            q.idleWatchMisses = std::min(q.idleWatchMisses + 1, kMissesBeforeResting);
            return false;
        }
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
}

thread_local std::function<bool()> t_idleHook;

} // namespace

void SetIdleHook(std::function<bool()> hook)
{
    t_idleHook = std::move(hook);
}

int Retrieve(MSG* out, HWND filter, UINT minMsg, UINT maxMsg, bool remove, bool wait)
{
    ThreadQueue& q = MyQueue();
    q.waitGuardFired = false;
    std::optional<std::chrono::steady_clock::time_point> waitStart; // set when a wait begins
    for (;;) {
        // The fast path, without the lock: no call waiting to be sent, and a message in the
        // inbox or just posted.
        if (q.sentWaiting.load(std::memory_order_acquire) == 0) {
            if (TakeFromInbox(q, out, filter, minMsg, maxMsg, remove))
                return out->message == WM_QUIT ? 0 : 1;
            if (q.DrainRing() && TakeFromInbox(q, out, filter, minMsg, maxMsg, remove))
                return out->message == WM_QUIT ? 0 : 1;
        }

        std::unique_lock lock(q.mutex);
        q.CountTakenNowAndThen();
        std::uint64_t generation = q.generation;
        if (!q.sent.empty()) {
            auto call = std::move(q.sent.front());
            q.sent.pop_front();
            q.sentWaiting.fetch_sub(1, std::memory_order_release);
            lock.unlock();
            HandleSent(call);
            continue;
        }
        if (q.DrainRing()) {
            lock.unlock();
            if (TakeFromInbox(q, out, filter, minMsg, maxMsg, remove))
                return out->message == WM_QUIT ? 0 : 1;
            lock.lock();
        }
        if (q.quit && InRange(WM_QUIT, minMsg, maxMsg)) {
            *out = MSG{};
            out->message = WM_QUIT;
            out->wParam = static_cast<WPARAM>(q.quitCode);
            if (remove)
                q.quit = false;
            return 0;
        }
        if (q.maybePaint.load() && InRange(WM_PAINT, minMsg, maxMsg)) {
            lock.unlock();
            if (FindPaintMessage(q, filter, out))
                return 1;
            lock.lock();
        }
        if (InRange(WM_TIMER, minMsg, maxMsg) && TakeTimer(q, filter, remove, out))
            return 1;
        if (q.display) {
            // Nothing else is waiting: the display's events become queued input, and its
            // windows catch up with what was drawn before this thread waits or reports idle.
            lock.unlock();
            bool handled = q.display && q.display->Serve();
            if (q.display)
                q.display->Present();
            lock.lock();
            if (handled)
                continue;
        }
        if (!wait) {
            q.CountTaken();
            return 2;
        }
        if (t_idleHook) {
            // A copy: the hook may replace itself while it runs.
            std::function<bool()> hook = t_idleHook;
            lock.unlock();
            const bool more = hook();
            if (more)
                continue;
            lock.lock();
        }
        if (q.generation != generation || q.RingReady())
            continue;
        lock.unlock();
        bool soon = WorkArrivesSoon(q);
        lock.lock();
        if (soon || q.generation != generation)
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
        if (!waitStart)
            waitStart = std::chrono::steady_clock::now();
        auto guardAt = *waitStart + std::chrono::milliseconds(q.waitGuardMs);
        if (guarded && guardAt < deadline)
            deadline = guardAt;
        bool woke = q.Sleep(lock, generation, deadline);
        if (!woke && (q.ringTail.load(std::memory_order_acquire) & ~ThreadQueue::kSleeping) != q.ringHead)
            continue; // a post is on its way
        if (!woke && guarded && std::chrono::steady_clock::now() >= guardAt) {
            q.waitGuardFired = true;
            SetLastErrorCode(ERROR_TIMEOUT);
            return -1;
        }
        if (woke)
            waitStart = std::chrono::steady_clock::now();
    }
}

} // namespace Zarn::Platform::Detail
