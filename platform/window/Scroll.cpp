// Scroll-bar state with Windows' clamping rules.
#include "Queue.h"

#include <algorithm>

using namespace Zarn::Platform::Detail;

namespace {

// The caller holds the state mutex: the result points into the window's own array and is good only
// while the window stays alive. A null window is accepted, so callers pass the result of Find
// straight in. SB_BOTH lies past SB_CTL and yields null.
ScrollState* Bar(Window* w, int bar)
{
    if (!w || bar < SB_HORZ || bar > SB_CTL)
        return nullptr;
    return &w->scroll[static_cast<std::size_t>(bar)];
}

// The page never exceeds the range, and the position stays where a full page still fits.
void Clamp(ScrollState& s)
{
    // Widened before subtracting, since a range such as INT_MIN to INT_MAX has more positions than
    // an int can count.
    long long span = static_cast<long long>(s.max) - s.min + 1;
    if (span <= 0)
        s.page = 0;
    else if (s.page > span)
        s.page = static_cast<UINT>(span);
    // With range 0 to 100 and page 10 the last position is 100 - 10 + 1 = 91. Page 0 counts as 1,
    // so the position can then reach 100. The outer max keeps the upper bound from falling below
    // the minimum, which std::clamp requires; an inverted range thus pins the position to its
    // minimum.
    int maxPos = std::max(s.min, s.max - std::max(static_cast<int>(s.page), 1) + 1);
    s.pos = std::clamp(s.pos, s.min, maxPos);
    s.trackPos = std::clamp(s.trackPos, s.min, maxPos);
}

// A scroll-bar control draws itself in its client area, while a window's own bars belong to the
// frame, so there the children are left alone. Callers let go of the state mutex first.
void RedrawBar(HWND hwnd, int bar, BOOL redraw)
{
    if (!redraw)
        return;
    RedrawWindow(hwnd, nullptr, nullptr, bar == SB_CTL ? RDW_INVALIDATE | RDW_ERASE : RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
}

} // namespace

// Merges the fields named in the mask, then clamps once, so a range, page and position given
// together are judged against each other. Returns the position after clamping: asking for 95 with
// range 0 to 100 and page 10 gives 91. Without a bar the result is 0.
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw)
{
    if (!info)
        return 0;
    int pos = 0;
    {
        std::lock_guard lock(S().mutex);
        ScrollState* s = Bar(Find(hwnd), bar);
        if (!s)
            return 0;
        if (info->fMask & SIF_RANGE) {
            s->min = info->nMin;
            s->max = info->nMax;
        }
        if (info->fMask & SIF_PAGE)
            s->page = info->nPage;
        if (info->fMask & SIF_POS)
            s->pos = info->nPos;
        // A new position drags the tracking position along unless the caller supplies one.
        if (info->fMask & SIF_TRACKPOS)
            s->trackPos = info->nTrackPos;
        else if (info->fMask & SIF_POS)
            s->trackPos = info->nPos;
        Clamp(*s);
        pos = s->pos;
    }
    RedrawBar(hwnd, bar, redraw);
    return pos;
}

// Fields outside the mask are left as the caller had them; a mask naming none of the four gives
// FALSE.
BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info)
{
    if (!info)
        return FALSE;
    std::lock_guard lock(S().mutex);
    ScrollState* s = Bar(Find(hwnd), bar);
    if (!s)
        return FALSE;
    if (info->fMask & SIF_RANGE) {
        info->nMin = s->min;
        info->nMax = s->max;
    }
    if (info->fMask & SIF_PAGE)
        info->nPage = s->page;
    if (info->fMask & SIF_POS)
        info->nPos = s->pos;
    if (info->fMask & SIF_TRACKPOS)
        info->nTrackPos = s->trackPos;
    return (info->fMask & (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)) ? TRUE : FALSE;
}

// Returns the position from before the call, unlike SetScrollInfo. A missing bar also gives 0.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw)
{
    int old = 0;
    {
        std::lock_guard lock(S().mutex);
        ScrollState* s = Bar(Find(hwnd), bar);
        if (!s)
            return 0;
        old = s->pos;
        s->pos = pos;
        s->trackPos = pos;
        Clamp(*s);
    }
    RedrawBar(hwnd, bar, redraw);
    return old;
}

int GetScrollPos(HWND hwnd, int bar)
{
    std::lock_guard lock(S().mutex);
    ScrollState* s = Bar(Find(hwnd), bar);
    return s ? s->pos : 0;
}

// Narrowing the range can move the position: 80 becomes 50 when the range shrinks to 0 to 50.
BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw)
{
    {
        std::lock_guard lock(S().mutex);
        ScrollState* s = Bar(Find(hwnd), bar);
        if (!s)
            return FALSE;
        s->min = minPos;
        s->max = maxPos;
        Clamp(*s);
    }
    RedrawBar(hwnd, bar, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos)
{
    std::lock_guard lock(S().mutex);
    ScrollState* s = Bar(Find(hwnd), bar);
    if (!s)
        return FALSE;
    if (minPos)
        *minPos = s->min;
    if (maxPos)
        *maxPos = s->max;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    if (bar == SB_CTL)
        return ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE), TRUE;
    // SB_BOTH matches neither single-bar test, so it needs its own term.
    DWORD flags = (bar == SB_VERT ? WS_VSCROLL : 0) | (bar == SB_HORZ ? WS_HSCROLL : 0) | (bar == SB_BOTH ? WS_VSCROLL | WS_HSCROLL : 0);
    DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    DWORD wanted = show ? (style | flags) : (style & ~flags);
    // Stopping here spares the window a WM_SIZE when no bar appears or disappears.
    if (wanted == style)
        return TRUE;
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(wanted));
    // The client area changed: tell the window as a resize would.
    RECT wr;
    GetWindowRect(hwnd, &wr);
    RECT client;
    GetClientRect(hwnd, &client);
    // The size is read after the style change, so it accounts for the bar. No lock is held, as the
    // window procedure runs during this call.
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows)
{
    std::lock_guard lock(S().mutex);
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    // Handled before Bar, which would reject this value.
    if (bar == SB_BOTH) {
        w->scroll[SB_HORZ].disabledArrows = arrows;
        w->scroll[SB_VERT].disabledArrows = arrows;
    } else if (ScrollState* s = Bar(w, static_cast<int>(bar))) {
        s->disabledArrows = arrows;
    }
    return TRUE;
}
