#pragma once
// The host's own windows, made on the calling (user-interface) thread when the window system
// is there: the main window, owner of pop-ups and modal dialogs, and inside it the page that
// content windows are placed in.
#include <functional>

#include <ZarnInterface/WinTypes.h>

namespace Zarn::Host {

struct HostWindows {
    HWND main = nullptr;
    HWND page = nullptr;
};

// Null handles when the window system is absent or the windows cannot be made.
HostWindows CreateHostWindows();
void DestroyHostWindows(HostWindows& windows);
// Runs `handler` each time the page changes its size (none: an empty handler).
void SetPageSizedHandler(const HostWindows& windows, std::function<void()> handler);
// Handles the calls other threads sent to this thread's windows, and nothing else, so a centre
// handler waiting in SendMessage gets its answer while this thread waits for the centre.
void ServeSentCalls();
// Runs `task` later on the main window's thread, from its message loop, after the call that
// asked for it has returned. False (and nothing runs) without a main window.
bool RunLater(const HostWindows& windows, std::function<void()> task);
// Forgets the tasks not yet run (before the objects they name go away).
void DropPendingTasks();

} // namespace Zarn::Host
