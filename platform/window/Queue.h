#pragma once
// Per-thread message queues: posted and input messages, calls sent from other threads, the
// quit flag and the thread's timers.
#include "State.h"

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

struct ThreadQueue {
    DWORD threadId = 0;
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<MSG> posted;         // filled by any thread under the mutex
    std::size_t queued = 0;          // posted + inbox, for the limit (under the mutex)
    alignas(64) std::atomic<std::size_t> sentWaiting{0};
    bool waiting = false;            // the owner sleeps on `wake`
    std::deque<std::shared_ptr<SentCall>> sent;
    std::vector<Timer> timers;
    std::uint64_t timerOrder = 0;
    std::uint64_t generation = 0; // bumped by anything that may give the owner new work
    bool quit = false;
    int quitCode = 0;
    bool dead = false;
    std::atomic<bool> maybePaint{false}; // a window of this thread may need WM_PAINT

    // Owner thread only, on its own cache line away from what posting threads write.
    // The inbox is a vector read from `inboxHead`; it trades buffers with `posted`, so a
    // steady stream of posts allocates nothing.
    alignas(64) std::vector<MSG> inbox;
    std::size_t inboxHead = 0;
    std::size_t takenUncounted = 0;  // taken from the inbox, not yet subtracted from `queued`
    void CountTaken();               // with the mutex held
    std::unordered_map<HWND, Window*> own; // this thread's live windows, read without locks
    HWND lastOwn = nullptr;          // the last lookup in `own`: messages come in runs per window
    Window* lastOwnWindow = nullptr;
    Window* FindOwn(HWND hwnd);
    int sendDepth = 0;
    DWORD lastTime = 0;
    DWORD lastPos = 0;
    DWORD waitGuardMs = 0;
    bool waitGuardFired = false;

    // Queues a message; false when the queue is full or its thread ended.
    bool Post(const MSG& msg);
    // Owner thread only: the message is the next one retrieved.
    bool PostFront(const MSG& msg);
    void Wake();
    // Queues a call sent from another thread; false when the thread ended.
    bool Send(const std::shared_ptr<SentCall>& call);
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
// Handles one call sent from another thread.
void HandleSent(const std::shared_ptr<SentCall>& call);
// Removes the window's timers and queued messages.
void ForgetWindow(ThreadQueue& queue, HWND hwnd);
// Wakes every thread's queue (the clock moved).
void WakeAll();
// Earliest timer due time of the calling thread's queue, or UINT64_MAX.
std::uint64_t NextTimerDue(ThreadQueue& queue);

} // namespace Zarn::Platform::Detail
