// The scroll bar class: range, page and position with Windows' clamping (SBM_*), arrows, page
// areas and a thumb that send WM_VSCROLL / WM_HSCROLL to the parent, which moves the position.
#include "ControlSupport.h"
#include "StandardClasses.h"

#include <algorithm>

namespace Zarn::Platform::Controls {
namespace {

// The position changes only through SBM_* messages; a drag moves trackPosition instead, which
// counts only while dragging is set. The drag offset is the distance from the thumb's start to the
// point where it was pressed.
struct ScrollState {
    int minimum = 0;
    int maximum = 100;
    UINT page = 0;
    int position = 0;
    int trackPosition = 0;
    bool dragging = false;
    int dragOffset = 0;
};

bool Vertical(HWND hwnd)
{
    return (StyleOf(hwnd) & SBS_VERT) != 0;
}

// Limits the page to the range, then the position to the last one that still shows a full page: 0
// to 49 with page 10 allows positions up to 40. A page of 0 counts as 1 here, so 49 is then
// reachable. With the maximum below the minimum, the position falls back to the minimum.
void Clamp(ScrollState& state)
{
    int range = state.maximum - state.minimum + 1;
    state.page = std::min<UINT>(state.page, static_cast<UINT>(std::max(range, 0)));
    int top = std::max(state.minimum, state.maximum - std::max(static_cast<int>(state.page), 1) + 1);
    state.position = std::clamp(state.position, state.minimum, top);
}

struct Layout {
    int length = 0; // along the bar
    int arrow = 0;
    int thumbStart = 0;
    int thumbLength = 0;
};

// Computes the parts in pixels along the bar. A vertical bar 16 wide and 200 long, range 0 to 49,
// page 10 and position 20 has arrows of 16 and a track of 168. The thumb is 168 * 10 / 50 = 33
// long, leaving 135 free, and starts at 16 + 135 * 20 / 40 = 83.
Layout LayoutOf(HWND hwnd, const ScrollState& state)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    Layout layout;
    layout.length = Vertical(hwnd) ? client.bottom - client.top : client.right - client.left;
    int thickness = Vertical(hwnd) ? client.right - client.left : client.bottom - client.top;
    // On a bar too short for two square arrows, each takes half and the track shrinks to nothing
    // or one pixel.
    layout.arrow = std::min(thickness, layout.length / 2);
    int track = std::max(0, layout.length - 2 * layout.arrow);
    int range = std::max(1, state.maximum - state.minimum + 1);
    int thumb = state.page > 0 ? track * static_cast<int>(state.page) / range : Scaled(8);
    // The lower bound is itself limited to the track, since std::clamp requires it not to exceed
    // the upper one.
    layout.thumbLength = std::clamp(thumb, std::min(Scaled(8), track), track);
    // At least 1, because a page covering the whole range leaves no travel to divide by.
    int travel = std::max(1, range - std::max(static_cast<int>(state.page), 1));
    int free = track - layout.thumbLength;
    // During a drag the thumb follows the mouse even if the parent hasn't set a new position yet.
    int shown = state.dragging ? state.trackPosition : state.position;
    layout.thumbStart = layout.arrow + (free * (shown - state.minimum)) / travel;
    return layout;
}

int Along(HWND hwnd, LPARAM lParam)
{
    return Vertical(hwnd) ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam);
}

// The message carries only the low 16 bits of the position; a parent with a larger range can read
// the full value with SBM_GETSCROLLINFO and SIF_TRACKPOS. The bar's handle in lParam tells it
// apart from the parent's own scroll bars.
void Tell(HWND hwnd, WORD code, int position)
{
    if (HWND parent = GetParent(hwnd)) {
        SendMessage(parent, Vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(position)),
            reinterpret_cast<LPARAM>(hwnd));
    }
}

// Reverses LayoutOf's thumb calculation. On the bar described there, a thumb start of 100 gives
// (100 - 16) * 40 / 135 = 24. Starts beyond either end of the track are clamped, so dragging past
// the bar holds the end position.
int PositionAt(HWND hwnd, const ScrollState& state, int thumbStart)
{
    Layout layout = LayoutOf(hwnd, state);
    int free = std::max(1, layout.length - 2 * layout.arrow - layout.thumbLength);
    int travel = std::max(0, state.maximum - state.minimum + 1 - std::max(static_cast<int>(state.page), 1));
    int position = state.minimum + (thumbStart - layout.arrow) * travel / free;
    return std::clamp(position, state.minimum, state.minimum + travel);
}

void Paint(HWND hwnd, const ScrollState& state)
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(hwnd, &paint);
    if (dc == nullptr)
        return;
    RECT client{};
    GetClientRect(hwnd, &client);
    FillSolid(dc, client, GetSysColor(COLOR_SCROLLBAR));
    Layout layout = LayoutOf(hwnd, state);
    // Maps a stretch along the bar to a rectangle across its full thickness, so one drawing path
    // serves both orientations.
    auto band = [&](int from, int to) {
        return Vertical(hwnd) ? RECT{client.left, from, client.right, to} : RECT{from, client.top, to, client.bottom};
    };
    RECT first = band(0, layout.arrow);
    RECT last = band(layout.length - layout.arrow, layout.length);
    RECT thumb = band(layout.thumbStart, layout.thumbStart + layout.thumbLength);
    for (const RECT& box : {first, last, thumb}) {
        FillSolid(dc, box, GetSysColor(COLOR_BTNFACE));
        Edge(dc, box, false);
    }
    EndPaint(hwnd, &paint);
}

LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ScrollState* state = StateOf<ScrollState>(hwnd);
    // The state is attached here, before the other messages need it; anything arriving without a
    // state gets default handling.
    if (message == WM_NCCREATE) {
        AttachState(hwnd, new ScrollState);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    if (state == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        DetachState<ScrollState>(hwnd);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case SBM_SETPOS: {
        int old = state->position;
        state->position = static_cast<int>(static_cast<INT_PTR>(wParam));
        Clamp(*state);
        if (lParam != 0)
            InvalidateRect(hwnd, nullptr, TRUE);
        return old;
    }
    case SBM_GETPOS:
        return state->position;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        int old = state->position;
        state->minimum = static_cast<int>(static_cast<INT_PTR>(wParam));
        state->maximum = static_cast<int>(lParam);
        Clamp(*state);
        InvalidateRect(hwnd, nullptr, TRUE);
        return old;
    }
    case SBM_GETRANGE:
        if (auto* low = reinterpret_cast<int*>(wParam))
            *low = state->minimum;
        if (auto* high = reinterpret_cast<int*>(lParam))
            *high = state->maximum;
        return 0;
    case SBM_SETSCROLLINFO: {
        const auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
        if (info == nullptr)
            return state->position;
        if ((info->fMask & SIF_RANGE) != 0) {
            state->minimum = info->nMin;
            state->maximum = info->nMax;
        }
        if ((info->fMask & SIF_PAGE) != 0)
            state->page = info->nPage;
        if ((info->fMask & SIF_POS) != 0)
            state->position = info->nPos;
        // Clamping waits until all masked fields are stored. Done earlier, it could cut a position
        // that is valid in the new range but not in the old one.
        Clamp(*state);
        if (wParam != 0)
            InvalidateRect(hwnd, nullptr, TRUE);
        return state->position;
    }
    case SBM_GETSCROLLINFO: {
        auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
        if (info == nullptr)
            return FALSE;
        if ((info->fMask & SIF_RANGE) != 0) {
            info->nMin = state->minimum;
            info->nMax = state->maximum;
        }
        if ((info->fMask & SIF_PAGE) != 0)
            info->nPage = state->page;
        if ((info->fMask & SIF_POS) != 0)
            info->nPos = state->position;
        if ((info->fMask & SIF_TRACKPOS) != 0)
            info->nTrackPos = state->dragging ? state->trackPosition : state->position;
        return TRUE;
    }
    case WM_LBUTTONDOWN: {
        Layout layout = LayoutOf(hwnd, *state);
        int at = Along(hwnd, lParam);
        // Captured for arrow and page presses too, so the button's release reaches this window
        // even outside the bar.
        SetCapture(hwnd);
        if (at < layout.arrow)
            Tell(hwnd, SB_LINEUP, 0);
        else if (at >= layout.length - layout.arrow)
            Tell(hwnd, SB_LINEDOWN, 0);
        else if (at < layout.thumbStart)
            Tell(hwnd, SB_PAGEUP, 0);
        else if (at >= layout.thumbStart + layout.thumbLength)
            Tell(hwnd, SB_PAGEDOWN, 0);
        else {
            state->dragging = true;
            // Keeps the grabbed point of the thumb under the pointer: pressing at 90 on a thumb
            // starting at 83 stores 7, which each move subtracts again.
            state->dragOffset = at - layout.thumbStart;
            state->trackPosition = state->position;
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        if (state->dragging && GetCapture() == hwnd) {
            int position = PositionAt(hwnd, *state, Along(hwnd, lParam) - state->dragOffset);
            // Moves that yield the same position send nothing. The new one is stored before the
            // parent is told, so a parent asking for SIF_TRACKPOS from its handler gets the
            // current value.
            if (position != state->trackPosition) {
                state->trackPosition = position;
                InvalidateRect(hwnd, nullptr, TRUE);
                Tell(hwnd, SB_THUMBTRACK, position);
            }
        }
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == hwnd) {
            ReleaseCapture();
            if (state->dragging) {
                state->dragging = false;
                Tell(hwnd, SB_THUMBPOSITION, state->trackPosition);
            }
            Tell(hwnd, SB_ENDSCROLL, 0);
        }
        return 0;
    case WM_CAPTURECHANGED:
        state->dragging = false;
        return 0;
    default:
        return PaintedControlMessage(hwnd, message, wParam, lParam, *state, Paint);
    }
}

} // namespace

bool RegisterScrollBarClass()
{
    return RegisterControlClass(WC_SCROLLBAR, ScrollBarProc, CS_DBLCLKS);
}

} // namespace Zarn::Platform::Controls
