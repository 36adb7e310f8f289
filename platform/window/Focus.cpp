// Keyboard focus, activation and mouse capture.
#include "Queue.h"

using namespace Zarn::Platform::Detail;

// Looking the stored handle up means a window that no longer exists reads as no focus.
HWND GetFocus()
{
    std::lock_guard lock(S().mutex);
    return Find(S().focus) ? S().focus : nullptr;
}

HWND SetFocus(HWND hwnd)
{
    if (hwnd && !IsWindow(hwnd))
        return nullptr;
    if (hwnd) {
        HWND top = GetAncestor(hwnd, GA_ROOT);
        // Activation must come first: SetActiveWindow clears a focus that lies outside the new
        // active window, and would undo one stored before it.
        if (top != GetActiveWindow())
            SetActiveWindow(top);
    }
    HWND old = nullptr;
    {
        std::lock_guard lock(S().mutex);
        old = Find(S().focus) ? S().focus : nullptr;
        // Setting the focus where it already is sends no messages.
        if (old == hwnd)
            return old;
        S().focus = hwnd;
    }
    if (old)
        SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // The WM_KILLFOCUS handler may have moved the focus on, so the new window is told only if it
    // still has it.
    if (hwnd && GetFocus() == hwnd)
        SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetActiveWindow()
{
    std::lock_guard lock(S().mutex);
    return Find(S().active) ? S().active : nullptr;
}

HWND SetActiveWindow(HWND hwnd)
{
    // A child stands for its root window, so it is the root that becomes active.
    HWND top = hwnd ? GetAncestor(hwnd, GA_ROOT) : nullptr;
    if (hwnd && !top)
        return nullptr;
    HWND old = nullptr;
    HWND dropFocus = nullptr;
    bool minimized = false;
    {
        std::lock_guard lock(S().mutex);
        old = Find(S().active) ? S().active : nullptr;
        if (old == top)
            return old;
        S().active = top;
        if (Window* t = Find(top)) {
            minimized = (t->style & WS_MINIMIZE) != 0;
            auto& list = S().topLevels;
            std::erase(list, t);
            auto pos = list.begin();
            // Topmost windows stay ahead of the others. With T topmost and the list T, A, B,
            // activating B gives T, B, A; activating a topmost window puts it at the very front.
            if (!(t->exStyle & WS_EX_TOPMOST)) {
                while (pos != list.end() && ((*pos)->exStyle & WS_EX_TOPMOST))
                    ++pos;
            }
            list.insert(pos, t);
        }
        Window* f = Find(S().focus);
        Window* t = Find(top);
        // Focus may not stay outside the active window. With a null top, any live focus is
        // dropped.
        if (f && TopLevelOf(f) != t) {
            dropFocus = S().focus;
            S().focus = nullptr;
        }
    }
    // Messages go out after the lock is released, because their handlers may call back into these
    // functions. The old window hears first, then the new one.
    if (old)
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    if (dropFocus)
        SendMessage(dropFocus, WM_KILLFOCUS, 0, 0);
    if (old)
        SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(top));
    if (top) {
        SendMessage(top, WM_NCACTIVATE, TRUE, 0);
        SendMessage(top, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, minimized ? 1 : 0), reinterpret_cast<LPARAM>(old));
    }
    return old;
}

BOOL SetForegroundWindow(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return FALSE;
    SetActiveWindow(hwnd);
    return TRUE;
}

HWND GetForegroundWindow()
{
    return GetActiveWindow();
}

HWND SetCapture(HWND hwnd)
{
    HWND old = nullptr;
    {
        std::lock_guard lock(S().mutex);
        // An unknown handle leaves the present capture as it is.
        if (!Find(hwnd))
            return nullptr;
        old = Find(S().capture) ? S().capture : nullptr;
        S().capture = hwnd;
    }
    // Capturing again for the same window sends no notice.
    if (old && old != hwnd)
        SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

HWND GetCapture()
{
    std::lock_guard lock(S().mutex);
    return Find(S().capture) ? S().capture : nullptr;
}

BOOL ReleaseCapture()
{
    HWND old = nullptr;
    {
        std::lock_guard lock(S().mutex);
        old = Find(S().capture) ? S().capture : nullptr;
        // Cleared before the message, so GetCapture in the handler already answers null.
        S().capture = nullptr;
    }
    if (old)
        SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}
