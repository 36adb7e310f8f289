#include <ZarnHost/HostWindows.h>

#include <deque>
#include <map>
#include <mutex>
#include <utility>

#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>

namespace Zarn::Host {

namespace {

constexpr const char* kFrameClass = "ZarnHostFrame";
constexpr const char* kPageClass = "ZarnHostPage";
// No posted message carries this number, so peeking for it only serves sent calls.
constexpr UINT kNoSuchMessage = 0xBFFE;
// Posted to the main window when a task waits.
constexpr UINT kRunTasks = WM_APP + 0x3F01;

std::mutex g_tasksMutex;
std::deque<std::function<void()>> g_tasks;

std::mutex g_pagesMutex;
std::map<HWND, std::function<void()>> g_pageSized;

LRESULT CALLBACK PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE) {
        std::function<void()> handler;
        {
            std::lock_guard lock(g_pagesMutex);
            if (auto it = g_pageSized.find(hwnd); it != g_pageSized.end())
                handler = it->second;
        }
        if (handler)
            handler();
        return 0;
    }
    if (message == WM_NCDESTROY) {
        std::lock_guard lock(g_pagesMutex);
        g_pageSized.erase(hwnd);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void RunTasks()
{
    for (;;) {
        std::function<void()> task;
        {
            std::lock_guard lock(g_tasksMutex);
            if (g_tasks.empty())
                return;
            // Moved out so that the task runs without the lock and may itself call RunLater. A
            // task added that way can run in this same drain, and its own message later finds the
            // queue empty.
            task = std::move(g_tasks.front());
            g_tasks.pop_front();
        }
        task();
    }
}

LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kRunTasks) {
        RunTasks();
        return 0;
    }
    if (message == WM_SIZE) {
        // The page fills the frame's client area.
        if (HWND page = FindWindowEx(hwnd, nullptr, kPageClass, nullptr))
            MoveWindow(page, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

bool RegisterClasses()
{
    static const bool registered = [] {
        WNDCLASS frame;
        frame.lpfnWndProc = FrameProc;
        frame.lpszClassName = kFrameClass;
        WNDCLASS page;
        page.lpfnWndProc = PageProc;
        page.lpszClassName = kPageClass;
        return RegisterClass(&frame) != 0 && RegisterClass(&page) != 0;
    }();
    return registered;
}

} // namespace

HostWindows CreateHostWindows()
{
    HostWindows windows;
    if (!RegisterClasses())
        return windows;
    windows.main = CreateWindowEx(0, kFrameClass, "zarn-host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40, 40, 1280,
                                  800, nullptr, nullptr, nullptr, nullptr);
    if (windows.main == nullptr)
        return windows;
    RECT client;
    GetClientRect(windows.main, &client);
    windows.page = CreateWindowEx(0, kPageClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                  client.right - client.left, client.bottom - client.top, windows.main, nullptr,
                                  nullptr, nullptr);
    ShowWindow(windows.main, SW_SHOW);
    return windows;
}

bool RunLater(const HostWindows& windows, std::function<void()> task)
{
    if (windows.main == nullptr || !IsWindow(windows.main))
        return false;
    {
        std::lock_guard lock(g_tasksMutex);
        // Queued before the message is posted, so the task is already there when the message is
        // handled.
        g_tasks.push_back(std::move(task));
    }
    PostMessage(windows.main, kRunTasks, 0, 0);
    return true;
}

void DropPendingTasks()
{
    // Declared outside the locked scope so the tasks are destroyed after the mutex is released; a
    // captured object whose destructor calls RunLater would otherwise deadlock.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(g_tasksMutex);
        dropped.swap(g_tasks);
    }
}

void SetPageSizedHandler(const HostWindows& windows, std::function<void()> handler)
{
    if (windows.page == nullptr)
        return;
    std::lock_guard lock(g_pagesMutex);
    if (handler)
        g_pageSized[windows.page] = std::move(handler);
    else
        g_pageSized.erase(windows.page);
}

void DestroyHostWindows(HostWindows& windows)
{
    DropPendingTasks();
    // Destroying the frame destroys its child page too, so both handles are then reset together.
    if (windows.main != nullptr && IsWindow(windows.main))
        DestroyWindow(windows.main);
    windows = HostWindows();
}

void ServeSentCalls()
{
    MSG msg;
    // PeekMessage first delivers calls sent from other threads, which frees a thread blocked in
    // SendMessage. Posted messages, kRunTasks among them, stay queued.
    PeekMessage(&msg, nullptr, kNoSuchMessage, kNoSuchMessage, PM_NOREMOVE);
}

} // namespace Zarn::Host
