// The up-down control class (msctls_updown32): a position within a range moved by its two
// arrows, UDN_DELTAPOS (which may refuse) then WM_VSCROLL / WM_HSCROLL to the parent, and an
// optional buddy window that shows the position.
#include "ControlSupport.h"
#include "StandardClasses.h"

#include <algorithm>
#include <cstdlib>

namespace Zarn::Platform::Controls {
namespace {

// Holds a number inside a range and moves it one step at a time from mouse presses or arrow keys,
// keeping a buddy window's text in line with it. Input arrives in UpDownProc and goes to Step,
// which first reads the buddy, then asks the parent, stores the result, rewrites the buddy and
// finally sends the scroll messages. The range may run either way, so code that limits a value has
// to sort the two ends first. The buddy counts as a source as well as a display, which is why the
// position queries read it before answering.
struct UpDownState {
    int lower = 100; // Windows' default range runs from 100 down to 0
    int upper = 0;
    int position = 0;
    HWND buddy = nullptr;
    int pressed = 0;  // +1 upper arrow, -1 lower arrow
};

bool Horizontal(HWND hwnd)
{
    return (StyleOf(hwnd) & UDS_HORZ) != 0;
}

// Formats the position with a comma every three digits unless UDS_NOTHOUSANDS is set. ReadBuddy
// takes the commas out again, so the two must agree on the separator.
std::string PositionText(HWND hwnd, int value)
{
    // Widening before taking the absolute value matters for the smallest int, whose positive
    // counterpart does not fit in an int.
    std::string digits = std::to_string(std::abs(static_cast<long long>(value)));
    bool separate = (StyleOf(hwnd) & UDS_NOTHOUSANDS) == 0;
    std::string text = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the number of digits still to come is a multiple of three. For
        // 1234567 that is before index 1 (six left) and index 4 (three left), giving 1,234,567.
        // The test on i prevents a leading comma in 123.
        if (separate && i > 0 && (digits.size() - i) % 3 == 0)
            text.push_back(',');
        text.push_back(digits[i]);
    }
    return text;
}

void ShowInBuddy(HWND hwnd, const UpDownState& state)
{
    // Without UDS_SETBUDDYINT the buddy's text is left alone, and IsWindow covers a buddy that was
    // destroyed after it was attached.
    if ((StyleOf(hwnd) & UDS_SETBUDDYINT) != 0 && state.buddy != nullptr && IsWindow(state.buddy))
        SetWindowText(state.buddy, PositionText(hwnd, state.position).c_str());
}

// The buddy's number, when it shows one, is the position a person sees.
void ReadBuddy(HWND hwnd, UpDownState& state)
{
    if ((StyleOf(hwnd) & UDS_SETBUDDYINT) == 0 || state.buddy == nullptr || !IsWindow(state.buddy))
        return;
    std::string text = WindowText(state.buddy);
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // The text is taken only if strtol used at least one character and stopped at the end. Empty
    // text or "12a" leaves the stored position as it was.
    if (end != text.c_str() && *end == '\0')
        state.position = static_cast<int>(value);
}

int Clamp(const UpDownState& state, int value)
{
    // std::clamp requires its low bound not to exceed its high one, and the default range of 100
    // down to 0 would break that without the min and max.
    return std::clamp(value, std::min(state.lower, state.upper), std::max(state.lower, state.upper));
}

// Records the buddy and, with an alignment style, fits both windows into the space the buddy had.
// A null buddy detaches the old one and moves nothing.
void AttachBuddy(HWND hwnd, UpDownState& state, HWND buddy)
{
    state.buddy = buddy;
    if (buddy == nullptr)
        return;
    DWORD style = StyleOf(hwnd);
    if ((style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) != 0) {
        RECT mine{};
        RECT theirs{};
        GetWindowRect(hwnd, &mine);
        GetWindowRect(buddy, &theirs);
        HWND parent = GetParent(hwnd);
        // GetWindowRect gives screen coordinates, but MoveWindow on a child expects the parent's
        // client coordinates. The two points converted are the corners of the rectangle.
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&theirs), 2);
        int width = mine.right - mine.left;
        int height = theirs.bottom - theirs.top;
        // The buddy gives up exactly the arrows' width. A buddy from 10 to 110 with arrows 16 wide
        // becomes 10 to 94, with the arrows at 94 to 110; aligned left, the arrows take 10 to 26
        // and the buddy 26 to 110. If both styles are set, right wins.
        if ((style & UDS_ALIGNRIGHT) != 0) {
            MoveWindow(buddy, theirs.left, theirs.top, theirs.right - theirs.left - width, height, TRUE);
            MoveWindow(hwnd, theirs.right - width, theirs.top, width, height, TRUE);
        } else {
            MoveWindow(buddy, theirs.left + width, theirs.top, theirs.right - theirs.left - width, height, TRUE);
            MoveWindow(hwnd, theirs.left, theirs.top, width, height, TRUE);
        }
    }
    ShowInBuddy(hwnd, state);
}

// Makes one move, where `arrow` is +1 for the upper or right arrow and -1 for the other. Both
// mouse presses and keys come through here.
void Step(HWND hwnd, UpDownState& state, int arrow)
{
    ReadBuddy(hwnd, state);
    // The upper arrow moves towards `upper`, whichever way the range runs.
    int delta = state.upper >= state.lower ? arrow : -arrow;
    NMUPDOWN info;
    info.iPos = state.position;
    info.iDelta = delta;
    if (NotifyParent(hwnd, info.hdr, UDN_DELTAPOS) != 0)
        return;
    // The delta is read back from the notification, so a parent can change the step size by
    // writing `iDelta`. The base is the stored position, not `iPos`.
    int next = state.position + info.iDelta;
    int low = std::min(state.lower, state.upper);
    int high = std::max(state.lower, state.upper);
    // Wrapping jumps to the opposite end and drops any excess: in a range of 0 to 10, a step of 5
    // from 8 gives 13 and lands on 0. Without UDS_WRAP the clamp below stops it at 10.
    if ((StyleOf(hwnd) & UDS_WRAP) != 0) {
        if (next > high)
            next = low;
        else if (next < low)
            next = high;
    }
    state.position = std::clamp(next, low, high);
    ShowInBuddy(hwnd, state);
    if (HWND parent = GetParent(hwnd)) {
        // The position and the buddy are already updated, so the parent can query either one from
        // its handler. The message carries just the low 16 bits of the position; UDM_GETPOS32
        // gives the full value.
        SendMessage(parent, Horizontal(hwnd) ? WM_HSCROLL : WM_VSCROLL,
            MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(state.position)), reinterpret_cast<LPARAM>(hwnd));
        SendMessage(parent, Horizontal(hwnd) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(state.position)),
            reinterpret_cast<LPARAM>(hwnd));
    }
}

// Splits the control at its middle, the same point Paint uses, so that a press acts on the arrow
// drawn there. In horizontal layout the right half is +1; in vertical layout the top half is.
int ArrowAt(HWND hwnd, LPARAM lParam)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    if (Horizontal(hwnd))
        return GET_X_LPARAM(lParam) >= (client.right - client.left) / 2 ? 1 : -1;
    return GET_Y_LPARAM(lParam) < (client.bottom - client.top) / 2 ? 1 : -1;
}

void PaintArrow(HDC dc, const RECT& box, int direction, bool horizontal, bool pressed)
{
    FillSolid(dc, box, GetSysColor(COLOR_BTNFACE));
    Edge(dc, box, pressed);
    int cx = (box.left + box.right) / 2;
    int cy = (box.top + box.bottom) / 2;
    // The triangle's size follows the shorter side of the box, with a minimum of 2 so that it
    // stays visible in a tiny control. A box of 16 by 12 gives 3.
    int half = std::max(2, std::min(box.right - box.left, box.bottom - box.top) / 4);
    POINT points[3];
    if (horizontal) {
        int tip = direction > 0 ? cx + half / 2 : cx - half / 2;
        int back = direction > 0 ? cx - half / 2 : cx + half / 2;
        points[0] = {back, cy - half};
        points[1] = {back, cy + half};
        points[2] = {tip, cy};
    } else {
        int tip = direction > 0 ? cy - half / 2 : cy + half / 2;
        int back = direction > 0 ? cy + half / 2 : cy - half / 2;
        points[0] = {cx - half, back};
        points[1] = {cx + half, back};
        points[2] = {cx, tip};
    }
    HBRUSH ink = CreateSolidBrush(GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ oldBrush = SelectObject(dc, ink);
    // With the null pen, Polygon fills the triangle without an outline. The brush must be
    // deselected before DeleteObject, since GDI does not delete an object still selected in a DC.
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    Polygon(dc, points, 3);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(ink);
}

void Paint(HWND hwnd, const UpDownState& state)
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(hwnd, &paint);
    if (dc == nullptr)
        return;
    RECT client{};
    GetClientRect(hwnd, &client);
    bool horizontal = Horizontal(hwnd);
    RECT first = client;
    RECT second = client;
    if (horizontal) {
        first.right = second.left = (client.left + client.right) / 2;
        PaintArrow(dc, first, -1, true, state.pressed == -1);
        PaintArrow(dc, second, 1, true, state.pressed == 1);
    } else {
        first.bottom = second.top = (client.top + client.bottom) / 2;
        PaintArrow(dc, first, 1, false, state.pressed == 1);
        PaintArrow(dc, second, -1, false, state.pressed == -1);
    }
    EndPaint(hwnd, &paint);
}

LRESULT CALLBACK UpDownProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    UpDownState* state = StateOf<UpDownState>(hwnd);
    if (message == WM_NCCREATE) {
        AttachState(hwnd, new UpDownState);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    if (state == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        // GW_HWNDPREV is the sibling just before this one in the window order, so the intended
        // buddy has to be created directly before the up-down control.
        if ((StyleOf(hwnd) & UDS_AUTOBUDDY) != 0)
            AttachBuddy(hwnd, *state, GetWindow(hwnd, GW_HWNDPREV));
        return 0;
    case WM_NCDESTROY:
        DetachState<UpDownState>(hwnd);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case UDM_SETRANGE:
        // The upper limit is in the low word and the lower limit in the high word. The cast to
        // short restores the sign: 0xFFFB becomes -5 rather than 65531.
        state->upper = static_cast<short>(LOWORD(static_cast<WPARAM>(lParam)));
        state->lower = static_cast<short>(HIWORD(static_cast<WPARAM>(lParam)));
        state->position = Clamp(*state, state->position);
        return 0;
    case UDM_GETRANGE:
        return MAKELONG(static_cast<WORD>(state->upper), static_cast<WORD>(state->lower));
    case UDM_SETRANGE32:
        state->lower = static_cast<int>(static_cast<INT_PTR>(wParam));
        state->upper = static_cast<int>(lParam);
        state->position = Clamp(*state, state->position);
        return 0;
    case UDM_GETRANGE32:
        if (auto* low = reinterpret_cast<int*>(wParam))
            *low = state->lower;
        if (auto* high = reinterpret_cast<int*>(lParam))
            *high = state->upper;
        return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
        int old = state->position;
        int wanted = message == UDM_SETPOS ? static_cast<short>(LOWORD(static_cast<WPARAM>(lParam))) : static_cast<int>(lParam);
        state->position = Clamp(*state, wanted);
        ShowInBuddy(hwnd, *state);
        return old;
    }
    case UDM_GETPOS:
        // Reading the buddy first means that a number typed by hand is what the caller gets, even
        // if no arrow has been pressed since.
        ReadBuddy(hwnd, *state);
        return MAKELONG(static_cast<WORD>(state->position), 0);
    case UDM_GETPOS32:
        ReadBuddy(hwnd, *state);
        if (auto* error = reinterpret_cast<BOOL*>(lParam))
            *error = FALSE;
        return state->position;
    case UDM_SETBUDDY: {
        HWND old = state->buddy;
        AttachBuddy(hwnd, *state, reinterpret_cast<HWND>(wParam));
        return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(state->buddy);
    case WM_LBUTTONDOWN:
    // The class is registered with CS_DBLCLKS, so the second of two quick presses arrives as a
    // double click. Handling it here makes each press count as a step.
    case WM_LBUTTONDBLCLK:
        state->pressed = ArrowAt(hwnd, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        Step(hwnd, *state, state->pressed);
        // Capture brings the button release to this window even when the pointer has left it, so
        // that the arrow does not stay drawn as pressed.
        SetCapture(hwnd);
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == hwnd)
            ReleaseCapture();
        state->pressed = 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    // Capture can also be taken by another window, in which case the button release may go
    // elsewhere; the pressed look is cleared here as well.
    case WM_CAPTURECHANGED:
        state->pressed = 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_KEYDOWN:
        if ((StyleOf(hwnd) & UDS_ARROWKEYS) != 0 && (wParam == VK_UP || wParam == VK_DOWN))
            Step(hwnd, *state, wParam == VK_UP ? 1 : -1);
        return 0;
    default:
        return PaintedControlMessage(hwnd, message, wParam, lParam, *state, Paint);
    }
}

} // namespace

bool RegisterUpDownClass()
{
    return RegisterControlClass(UPDOWN_CLASS, UpDownProc, CS_DBLCLKS);
}

} // namespace Zarn::Platform::Controls
