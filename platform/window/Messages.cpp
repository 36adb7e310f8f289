// The message functions of WinMessage.h.
#include "Clock.h"
#include "Queue.h"

namespace Zarn::Platform::Detail {
namespace {

// What a send needs to know of a window, copied out so that the global lock is not held during the
// call. The shared pointer keeps the queue alive even if the window goes away meanwhile. A null
// queue means there is no such window.
struct Target {
    WNDPROC proc = nullptr;
    std::shared_ptr<ThreadQueue> queue;
};

Target TargetOf(HWND hwnd)
{
    std::lock_guard lock(S().mutex);
    Window* w = Find(hwnd);
    if (!w)
        return {};
    return {w->proc.load(), w->queue};
}

MSG MakeMsg(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = static_cast<DWORD>(NowMs());
    return msg;
}

// Hands a call to the thread that owns the window. When waiting, it returns the procedure's
// result; otherwise TRUE once the call is queued. It returns 0 if the queue does not accept the
// call.
LRESULT SendAcross(const std::shared_ptr<ThreadQueue>& target, HWND hwnd, UINT message, WPARAM wParam,
    LPARAM lParam, bool waitForResult)
{
    auto call = std::make_shared<SentCall>();
    call->hwnd = hwnd;
    call->message = message;
    call->wParam = wParam;
    call->lParam = lParam;
    std::shared_ptr<ThreadQueue> me = CurrentQueue();
    // Only a waiting call names its sender; without one there is nobody to answer.
    if (waitForResult)
        call->sender = me;
    if (!target->Send(call))
        return 0;
    if (!waitForResult)
        return TRUE;

    // Wait for the answer, handling calls sent to this thread meanwhile (the owner may be
    // sending to us while it handles ours).
    std::unique_lock lock(me->mutex);
    // Each pass looks at `done` first, so an answer that came while another call was being handled
    // is seen before the thread sleeps.
    for (;;) {
        if (call->done)
            return call->result;
        if (!me->sent.empty()) {
            auto incoming = std::move(me->sent.front());
            me->sent.pop_front();
            me->sentWaiting.fetch_sub(1, std::memory_order_release);
            // The lock must be open while the call is handled: the window procedure may send or
            // post, which locks this same queue again.
            lock.unlock();
            HandleSent(incoming);
            lock.lock();
            continue;
        }
        // Read under the same lock as the two checks above, so a change arriving between them and
        // the wait still alters the generation and ends the wait.
        std::uint64_t generation = me->generation;
        me->wake.wait(lock, [&] { return me->generation != generation; });
    }
}

} // namespace
} // namespace Zarn::Platform::Detail

using namespace Zarn::Platform::Detail;

// A window of the calling thread has its procedure called directly, past the queue; any other goes
// through SendAcross and blocks until it is answered.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (WNDPROC own = OwnProc(hwnd))
        return CallProc(own, hwnd, message, wParam, lParam);
    Target t = TargetOf(hwnd);
    if (!t.queue) {
        SetLastErrorCode(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (t.queue->threadId == CurrentThreadId())
        return CallProc(t.proc, hwnd, message, wParam, lParam);
    return SendAcross(t.queue, hwnd, message, wParam, lParam, true);
}

// Within the same thread this is as synchronous as SendMessage, with the result dropped; only
// across threads does it return without waiting.
BOOL SendNotifyMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Target t = TargetOf(hwnd);
    if (!t.queue) {
        SetLastErrorCode(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (t.queue->threadId == CurrentThreadId()) {
        CallProc(t.proc, hwnd, message, wParam, lParam);
        return TRUE;
    }
    return static_cast<BOOL>(SendAcross(t.queue, hwnd, message, wParam, lParam, false));
}

// A null window posts to the calling thread itself. Such a message has no window procedure, so the
// message loop has to pick it out.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!hwnd)
        return CurrentQueue()->Post(MakeMsg(nullptr, message, wParam, lParam)) ? TRUE : FALSE;
    ThreadQueue* queue = QueueSlot(IdOf(hwnd));
    if (!queue) {
        SetLastErrorCode(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    MSG msg = MakeMsg(hwnd, message, wParam, lParam);
    msg.pt = CursorPos();
    return queue->Post(msg) ? TRUE : FALSE;
}

BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto queue = QueueOfThread(threadId);
    if (!queue) {
        SetLastErrorCode(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    return queue->Post(MakeMsg(nullptr, message, wParam, lParam)) ? TRUE : FALSE;
}

// Quitting is a flag beside the queue, not a queued message, so a second call merely replaces the
// exit code.
void PostQuitMessage(int exitCode)
{
    auto q = CurrentQueue();
    std::lock_guard lock(q->mutex);
    q->quit = true;
    q->quitCode = exitCode;
    ++q->generation;
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    // The Win32 error value: neither TRUE nor 0, so a loop that tests only for nonzero would carry
    // on.
    if (!msg)
        return -1;
    return Retrieve(msg, hwnd, filterMin, filterMax, true, true);
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (!msg)
        return FALSE;
    int r = Retrieve(msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0, false);
    // 0 is the quit message, as in GetMessage, and counts as a message found; other values mean
    // there was none.
    return (r == 0 || r == 1) ? TRUE : FALSE;
}

BOOL WaitMessage()
{
    MSG msg;
    // Blocks like GetMessage but removes nothing, so the message is still there for the next
    // retrieval.
    return Retrieve(&msg, nullptr, 0, 0, false, true) >= 0 ? TRUE : FALSE;
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg)
        return 0;
    // A timer with a callback carries its address in lParam. This is tested before hwnd, because
    // such a timer may belong to no window.
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        try {
            proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        } catch (...) {
            Zarn::Platform::Log("exception in timer procedure");
        }
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    WNDPROC proc = OwnProc(msg->hwnd);
    if (!proc)
        proc = ProcOf(msg->hwnd);
    if (!proc)
        return 0;
    return CallProc(proc, msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

BOOL InSendMessage()
{
    return CurrentQueue()->sendDepth > 0 ? TRUE : FALSE;
}

DWORD GetMessageTime()
{
    return CurrentQueue()->lastTime;
}

DWORD GetMessagePos()
{
    return CurrentQueue()->lastPos;
}

LPARAM GetMessageExtraInfo()
{
    return 0;
}

// The filter is ignored and the result is a plain count of queued messages and waiting sent calls,
// not a set of QS_ flags.
DWORD GetQueueStatus(UINT)
{
    ThreadQueue& q = MyQueue();
    q.CountTaken();
    std::lock_guard lock(q.mutex);
    return static_cast<DWORD>(q.Queued() + q.sent.size());
}
