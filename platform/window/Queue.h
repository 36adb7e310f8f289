#pragma once
#include <functional>
// Per-thread message queues: posted and input messages, calls sent from other threads, the
// quit flag and the thread's timers.
#include "State.h"

#include <ZarnPlatform/Display.h>

#include <chrono>
#include <condition_variable>
#include <deque>

namespace Zarn::Platform::Detail {

struct SentCall {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    bool done = false;
    std::shared_ptr<ThreadQueue> sender; // null: nobody waits for the result
};

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT elapse = 0;
    std::uint64_t due = 0;
    std::uint64_t order = 0;
    TIMERPROC proc = nullptr;
    bool hover = false; // TrackMouseEvent's hover: one WM_MOUSEHOVER, then gone
};

// What other threads post, in order: a ring of slots claimed by a ticket and published by a
// sequence number, so posting takes no lock and touches nothing the owner writes per message.
// Admission against the queue limit keeps fewer messages outstanding than the ring holds, so a
// claimed slot is always free.
struct PostRing {
    static constexpr std::size_t kSlots = 16384;
    static_assert(kSlots > kMaxQueuedMessages && (kSlots & (kSlots - 1)) == 0);
    struct Slot {
        std::uint64_t seq; // ticket + 1 once the message is written; read through atomic_ref
        MSG msg;
    };
};

// The owner's wake-up. While a display serves the owner's waits it sleeps in the display's
// poll, not on the condition variable, so every wake-up also pokes the display's descriptor.
struct QueueWake {
    std::condition_variable cv;
    std::atomic<int> fd{-1}; // an eventfd, made when a display is attached and kept from then on

    void notify_one() { cv.notify_one(); Poke(); }
    void notify_all() { cv.notify_all(); Poke(); }
    template <class Done> void wait(std::unique_lock<std::mutex>& lock, Done done) { cv.wait(lock, done); }
    template <class Done>
    bool wait_until(std::unique_lock<std::mutex>& lock, std::chrono::steady_clock::time_point deadline, Done done)
    {
        return cv.wait_until(lock, deadline, done);
    }
    void Poke();
};

struct ThreadQueue {
    ThreadQueue() = default;
    ~ThreadQueue();
    ThreadQueue(const ThreadQueue&) = delete;
    ThreadQueue& operator=(const ThreadQueue&) = delete;

    DWORD threadId = 0;
    std::mutex mutex;
    QueueWake wake;
    std::deque<std::shared_ptr<SentCall>> sent;
    std::vector<Timer> timers;
    std::uint64_t timerOrder = 0;
    std::uint64_t generation = 0; // bumped (under the mutex) by anything but a post that gives the owner work
    bool quit = false;
    int quitCode = 0;
    std::atomic<bool> dead{false};
    std::atomic<bool> maybePaint{false}; // a window of this thread may need WM_PAINT

    alignas(64) std::atomic<std::size_t> sentWaiting{0};
    std::atomic<PostRing::Slot*> ringSlots{nullptr}; // zero-filled on the first post, pages touched as used

    // The next ticket, taken by posting threads; kSleeping is set while the owner sleeps, so
    // the poster that takes a ticket learns in the same step whether to wake it.
    static constexpr std::uint64_t kSleeping = std::uint64_t{1} << 63;
    alignas(64) std::atomic<std::uint64_t> ringTail{0};

    // For the limit (queued = tickets + front - released), written by the owner only now and
    // then: messages it is done with, and messages it put at the front itself.
    alignas(64) std::atomic<std::uint64_t> released{0};
    std::atomic<std::uint64_t> frontAdded{0};
    std::size_t Queued() const;

    // Owner thread only, on its own cache line away from what posting threads write.
    alignas(64) std::vector<MSG> inbox;
    std::size_t inboxHead = 0;
    std::uint64_t ringHead = 0;      // the next ticket to take out of the ring
    std::size_t takenUncounted = 0;  // done with, not yet added to `released`
    void CountTaken();               // publishes `takenUncounted`
    void CountTakenNowAndThen();     // the same once enough has gathered
    std::unordered_map<HWND, Window*> own; // this thread's live windows, read without locks
    HWND lastOwn = nullptr;          // the last lookup in `own`: messages come in runs per window
    Window* lastOwnWindow = nullptr;
    Window* FindOwn(HWND hwnd);
    int sendDepth = 0;
    DWORD lastTime = 0;
    DWORD lastPos = 0;
    DWORD waitGuardMs = 0;
    bool waitGuardFired = false;
    int idleWatchMisses = 0;         // watches before sleeping in a row that caught nothing
    unsigned idleWatchSkipped = 0;   // sleeps without a watch since the misses stopped them
    std::unique_ptr<Display> display; // serves this thread's waits when set (owner only)

    // Queues a message; false when the queue is full or its thread ended.
    bool Post(const MSG& msg);
    // Owner thread only: the message is the next one retrieved.
    bool PostFront(const MSG& msg);
    void Wake();
    // Queues a call sent from another thread; false when the thread ended.
    bool Send(const std::shared_ptr<SentCall>& call);
    // Owner thread only: whether the ring holds a published message not yet taken.
    bool RingReady();
    // Owner thread only: moves what the ring holds into the inbox; true when it moved any.
    bool DrainRing();
    // Sleeps until `generation` moves past `seen` or a post arrives; the caller holds `lock`.
    // False when `deadline` passed first or a post was on its way (nothing slept then).
    bool Sleep(std::unique_lock<std::mutex>& lock, std::uint64_t seen, std::chrono::steady_clock::time_point deadline);

private:
    PostRing::Slot* Slots();
};

std::shared_ptr<ThreadQueue> CurrentQueue();
// The calling thread's queue without touching its reference count.
ThreadQueue& MyQueue();
// The procedure of a window of the calling thread, or null when it is not one (or dead).
WNDPROC OwnProc(HWND hwnd);
std::shared_ptr<ThreadQueue> QueueOfThread(DWORD threadId);
// The queue of a live window's thread, or null.
std::shared_ptr<ThreadQueue> QueueOfWindow(HWND hwnd);
std::vector<std::shared_ptr<ThreadQueue>> AllQueues();
DWORD CurrentThreadId();

// Retrieves the next message for the calling thread as GetMessage/PeekMessage do.
// Returns 1 for a message, 0 for WM_QUIT, -1 when the wait guard fired, and (with
// wait == false) 2 when nothing was there.
int Retrieve(MSG* out, HWND filter, UINT minMsg, UINT maxMsg, bool remove, bool wait);
// The calling thread's hook for a wait about to begin (Testing::SetIdleHook).
void SetIdleHook(std::function<bool()> hook);
// Drops the automation entries a window offered (Testing::OfferEntry); on its destruction.
void ForgetEntries(HWND hwnd);
// Handles one call sent from another thread.
void HandleSent(const std::shared_ptr<SentCall>& call);
// Removes the window's timers and queued messages.
void ForgetWindow(ThreadQueue& queue, HWND hwnd);
// Wakes every thread's queue (the clock moved).
void WakeAll();
// Earliest timer due time of the calling thread's queue, or UINT64_MAX.
std::uint64_t NextTimerDue(ThreadQueue& queue);

} // namespace Zarn::Platform::Detail
