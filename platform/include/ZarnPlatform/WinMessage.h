#pragma once
// Messages and the per-thread queue.
//
// SendMessage on the window's thread calls its procedure directly; from another thread it
// queues the call and blocks until the owner has handled it, handling calls sent to the
// waiting thread meanwhile. PostMessage works from any thread and fails for a dead window or
// a queue already holding 10,000 messages. GetMessage and PeekMessage hand out sent calls
// first, then posted and input messages in order, then WM_QUIT, then WM_PAINT, then WM_TIMER:
// paint and timer messages only come when nothing else is waiting.
//
//     MSG msg;
//     while (GetMessage(&msg, nullptr, 0, 0) > 0) { TranslateMessage(&msg); DispatchMessage(&msg); }
//
// A procedure that throws never lets the exception out: the dispatcher logs it through the
// platform log sink (PlatformLog.h) and the message returns 0.
#include <functional>

#include <ZarnPlatform/WinWindow.h>

// The most messages one thread's queue holds; PostMessage fails beyond it.
inline constexpr std::size_t kMaxQueuedMessages = 10000;

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
// Returns without waiting: for a window of another thread the call is queued and its result
// dropped.
BOOL SendNotifyMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// > 0 for a message, 0 for WM_QUIT, -1 for an error (or when the wait guard of Testing.h fired).
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL WaitMessage();
// Posts WM_CHAR (WM_SYSCHAR) for a WM_KEYDOWN (WM_SYSKEYDOWN) that produces a character; it is
// the next message the thread retrieves. Returns TRUE when it posted one.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL InSendMessage();
DWORD GetMessageTime();
DWORD GetMessagePos();
LPARAM GetMessageExtraInfo();
DWORD GetQueueStatus(UINT flags);

// Timers. A timer with a window posts WM_TIMER(id) to it; without a window the returned id
// is new and WM_TIMER goes to the thread (or calls `proc`). Times come from the process clock:
// real by default, manual under test (Testing.h).
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);
// Milliseconds of the process clock.
DWORD GetTickCount();
unsigned long long GetTickCount64();
UINT GetDoubleClickTime();

// Message filters, as a desktop's message-filter hook: the modal loops of a thread (dialog boxes
// and message boxes) offer every message they retrieve to that thread's filters before handling
// it themselves, through CallMsgFilter with the loop's code. The filter installed last is asked
// first; one answering TRUE has taken the message, and the loop goes on to the next.
//
//     HHOOK hook = SetMessageFilter([](int code, MSG* msg) { return code == MSGF_DIALOGBOX && Mine(msg); });
//     ...
//     UnhookMessageFilter(hook);
struct HHOOK__;
using HHOOK = HHOOK__*;
inline constexpr int MSGF_DIALOGBOX = 0;
using MessageFilterProc = std::function<BOOL(int code, MSG* msg)>;
// For the thread `threadId` (0: the calling one); null when `filter` is empty.
HHOOK SetMessageFilter(MessageFilterProc filter, DWORD threadId = 0);
BOOL UnhookMessageFilter(HHOOK hook);
// TRUE when a filter of the calling thread took the message.
BOOL CallMsgFilter(LPMSG msg, int code);
