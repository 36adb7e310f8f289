// Showing, enabling, moving, sizing and stacking windows.
#include "Queue.h"

#include <algorithm>

using namespace Zarn::Platform::Detail;

namespace {

// The list is returned by reference, from the topmost window down, so the caller edits the real
// stacking order and must hold S().mutex.
std::vector<Window*>& SiblingList(Window& w)
{
    return w.parent ? w.parent->children : S().topLevels;
}

// Moves `w` among its siblings; topmost top-level windows stay above the others.
bool Restack(Window& w, HWND after)
{
    auto& list = SiblingList(w);
    // Kept for the comparison at the end: a window put back where it was reports false, which
    // spares SetWindowPos a redraw.
    auto before = list;
    std::erase(list, &w);
    bool topLevel = !w.parent;
    // Run only after the window has been taken out, so it cannot find the window itself. If all
    // others are topmost it gives the end of the list.
    auto firstNonTopmost = [&] {
        return std::find_if(list.begin(), list.end(), [](Window* s) { return !(s->exStyle & WS_EX_TOPMOST); });
    };
    if (after == HWND_TOPMOST) {
        if (topLevel)
            w.exStyle |= WS_EX_TOPMOST;
        list.insert(list.begin(), &w);
    } else if (after == HWND_NOTOPMOST) {
        w.exStyle &= ~WS_EX_TOPMOST;
        list.insert(topLevel ? firstNonTopmost() : list.begin(), &w);
    } else if (after == HWND_TOP) {
        // An ordinary window goes to the top of the ordinary ones only: with T1 and T2 topmost,
        // raising B in T1, T2, A, B gives T1, T2, B, A.
        list.insert((topLevel && !(w.exStyle & WS_EX_TOPMOST)) ? firstNonTopmost() : list.begin(), &w);
    } else if (after == HWND_BOTTOM) {
        // Sending a top-level window to the bottom also ends its being topmost; otherwise a
        // topmost window would lie beneath ordinary ones.
        if (topLevel)
            w.exStyle &= ~WS_EX_TOPMOST;
        list.push_back(&w);
    } else {
        auto it = std::find_if(list.begin(), list.end(), [&](Window* s) { return s->hwnd == after; });
        // One past the match, which puts the window directly beneath `after`.
        list.insert(it == list.end() ? list.begin() : it + 1, &w);
    }
    return before != list;
}

// SW_SHOWNA is not among these: SetWindowPos shows windows with it and decides on activation
// itself.
bool ActivatesOnShow(int command)
{
    return command == SW_SHOW || command == SW_SHOWNORMAL || command == SW_RESTORE ||
        command == SW_SHOWDEFAULT || command == SW_SHOWMAXIMIZED;
}

} // namespace

BOOL IsWindowVisible(HWND hwnd)
{
    std::lock_guard lock(S().mutex);
    Window* w = Find(hwnd);
    return (w && IsVisibleLocked(*w)) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    std::lock_guard lock(S().mutex);
    Window* w = Find(hwnd);
    return (w && !(w->style & WS_DISABLED)) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd)
{
    return (GetWindowLong(hwnd, GWL_STYLE) & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd)
{
    return (GetWindowLong(hwnd, GWL_STYLE) & WS_MAXIMIZE) ? TRUE : FALSE;
}

// Returns whether the window was visible before, not whether the call succeeded.
BOOL ShowWindow(HWND hwnd, int command)
{
    bool wasVisible = false;
    bool child = false;
    {
        std::lock_guard lock(S().mutex);
        Window* w = Find(hwnd);
        if (!w) {
            SetLastErrorCode(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        // The window's own style bit; a child of a hidden parent counts as visible here.
        wasVisible = (w->style & WS_VISIBLE) != 0;
        child = (w->style & WS_CHILD) != 0;
        if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE)
            w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
        else if (command == SW_RESTORE || command == SW_SHOWNORMAL)
            w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        else if (command == SW_SHOWMAXIMIZED)
            w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
    }
    bool show = command != SW_HIDE;
    if (show != wasVisible) {
        // Sent before WS_VISIBLE changes and without the lock. The handler may destroy the window,
        // which is why it is looked up again below.
        SendMessage(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        HWND activateNext = nullptr;
        {
            std::lock_guard lock(S().mutex);
            Window* w = Find(hwnd);
            if (!w)
                return wasVisible ? TRUE : FALSE;
            if (show) {
                w->style |= WS_VISIBLE;
                InvalidateLocked(*w, nullptr, true, true);
            } else {
                InvalidateParentArea(*w);
                w->style &= ~WS_VISIBLE;
                if (S().active == hwnd) {
                    // Activation falls to a visible owner; without one activateNext stays null and
                    // no window is active.
                    Window* o = Find(w->owner);
                    activateNext = (o && IsVisibleLocked(*o)) ? o->hwnd : nullptr;
                }
            }
        }
        if (!show && GetActiveWindow() == hwnd)
            SetActiveWindow(activateNext);
    }
    // Outside the test for a change, so showing a window that is already visible still activates
    // it.
    if (show && !child && ActivatesOnShow(command) && !(GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_NOACTIVATE))
        SetActiveWindow(hwnd);
    return wasVisible ? TRUE : FALSE;
}

// Returns whether the window was disabled before.
BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    bool wasDisabled = false;
    bool focusInside = false;
    {
        std::lock_guard lock(S().mutex);
        Window* w = Find(hwnd);
        if (!w)
            return FALSE;
        wasDisabled = (w->style & WS_DISABLED) != 0;
        // Nothing to change, so no redraw and no WM_ENABLE: for a disabled window and `enable`
        // FALSE both sides are true.
        if (wasDisabled == !enable)
            return wasDisabled ? TRUE : FALSE;
        if (enable) {
            w->style &= ~WS_DISABLED;
        } else {
            w->style |= WS_DISABLED;
            Window* f = Find(S().focus);
            // The focus may sit on a descendant, which cannot keep it either once this window is
            // disabled. It is only noted here and taken away after the lock is released.
            focusInside = f && (f == w || IsDescendant(w, f));
        }
        if (IsVisibleLocked(*w))
            InvalidateLocked(*w, nullptr, true, false);
    }
    if (focusInside)
        SetFocus(nullptr);
    if (!enable && GetCapture() == hwnd)
        ReleaseCapture();
    SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    bool moved = false;
    bool sized = false;
    bool topLevel = false;
    {
        std::lock_guard lock(S().mutex);
        Window* w = Find(hwnd);
        if (!w) {
            SetLastErrorCode(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        topLevel = !w->parent;
        // A reference to the live rectangle, so the new one must be worked out in full before
        // w->rect is assigned.
        const RECT& was = w->rect;
        // A part its flag holds back is filled in from the present rectangle: with SWP_NOSIZE,
        // {10, 10, 110, 60} and a position of 30, 40 ask for 100 by 50 at 30, 40.
        const RECT r = PlacedRect(flags & SWP_NOMOVE ? was.left : x, flags & SWP_NOMOVE ? was.top : y,
                                  flags & SWP_NOSIZE ? was.right - was.left : cx,
                                  flags & SWP_NOSIZE ? was.bottom - was.top : cy);
        moved = r.left != w->rect.left || r.top != w->rect.top;
        sized = (r.right - r.left) != (w->rect.right - w->rect.left) || (r.bottom - r.top) != (w->rect.bottom - w->rect.top);
        bool visible = IsVisibleLocked(*w);
        bool redraw = visible && !(flags & SWP_NOREDRAW);
        // Before the new rectangle is stored, as the area being left is read from w->rect.
        if ((moved || sized) && redraw)
            InvalidateParentArea(*w);
        w->rect = r;
        if (sized)
            ReleasePaintState(*w); // a top-level window's surface follows its size
        // With SWP_NOZORDER the second half is not evaluated, so the order and the topmost style
        // stay untouched.
        bool restacked = !(flags & SWP_NOZORDER) && Restack(*w, insertAfter);
        if ((moved || sized || restacked || (flags & SWP_FRAMECHANGED)) && redraw)
            InvalidateLocked(*w, nullptr, true, true);
    }
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(hwnd, SW_SHOWNA);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(hwnd, SW_HIDE);
    if (moved) {
        // WM_MOVE carries the corner of the client area, not of the window: in screen coordinates,
        // or in the parent's client coordinates when there is a parent.
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        if (HWND parent = GetAncestor(hwnd, GA_PARENT))
            ScreenToClient(parent, &origin);
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
    }
    if (sized) {
        RECT client;
        GetClientRect(hwnd, &client);
        // The client size, which is smaller than the cx and cy asked for when the window has a
        // frame.
        SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
    }
    // Last, so that a window just shown by SWP_SHOWWINDOW counts as visible and one just hidden is
    // not activated.
    if (topLevel && !(flags & SWP_NOACTIVATE) && IsWindowVisible(hwnd))
        SetActiveWindow(hwnd);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    // SWP_NOZORDER makes the null insertAfter meaningless; without it the window would also be
    // restacked.
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd)
{
    // Without SWP_NOACTIVATE, a visible top-level window is activated as well as raised.
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}
