// The button class: push, default push, check box, 3-state, radio, group box and owner-drawn
// buttons.
#include "ControlSupport.h"
#include "StandardClasses.h"

#include <algorithm>

namespace Zarn::Platform::Controls {
namespace {

// Draws and runs the button kinds through one window procedure, ButtonProc, which reads the kind
// from the style bits and keeps the rest in a ButtonState. The state is attached at WM_NCCREATE
// and detached at WM_NCDESTROY; messages that find none go to DefWindowProc. Presses by mouse or
// space go through SetPushed while held and end in Click, which updates the check and then
// notifies the parent. State changes invalidate the window, and Paint later picks a drawing
// routine by kind.
struct ButtonState {
    UINT check = BST_UNCHECKED;
    bool pushed = false;     // shown pressed: mouse held inside, or space held
    // Set by a space key-down, cleared by key-up or loss of focus; while it is set,
    // WM_CAPTURECHANGED leaves the button pressed.
    bool spaceDown = false;
    bool focused = false;
    HFONT font = nullptr;
};

UINT Kind(HWND hwnd)
{
    return StyleOf(hwnd) & BS_TYPEMASK;
}

bool IsRadio(UINT kind)
{
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

bool IsCheck(UINT kind)
{
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}

bool IsPush(UINT kind)
{
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_PUSHBOX || kind == BS_OWNERDRAW ||
        kind == BS_USERBUTTON;
}

// Fits the value to the kind before storing it: kinds without a check ignore it, and a value the
// kind can't show becomes BST_CHECKED, so 2 on a plain check box and 7 on a 3-state one both end
// as 1. It sends no notification, so BM_SETCHECK is silent.
void SetCheck(HWND hwnd, ButtonState& state, UINT check)
{
    UINT kind = Kind(hwnd);
    if (!IsRadio(kind) && !IsCheck(kind))
        return;
    if (check == BST_INDETERMINATE && kind != BS_3STATE && kind != BS_AUTO3STATE)
        check = BST_CHECKED;
    if (check > BST_INDETERMINATE)
        check = BST_CHECKED;
    if (state.check != check) {
        state.check = check;
        InvalidateRect(hwnd, nullptr, TRUE);
    }
}

// Unchecks the other radio buttons of this button's WS_GROUP group among its siblings.
void UncheckGroupSiblings(HWND hwnd)
{
    // Steps back to the nearest sibling with WS_GROUP, or to the first sibling if none has it.
    // With A(group) B C D(group) and C clicked, the walk starts at A, clears A and B, skips C and
    // stops at D.
    HWND first = hwnd;
    while ((StyleOf(first) & WS_GROUP) == 0) {
        HWND previous = GetWindow(first, GW_HWNDPREV);
        if (previous == nullptr)
            break;
        first = previous;
    }
    for (HWND walk = first; walk != nullptr; walk = GetWindow(walk, GW_HWNDNEXT)) {
        if (walk != first && (StyleOf(walk) & WS_GROUP) != 0)
            break;
        if (walk == hwnd)
            continue;
        // Siblings can be of any class, so each is asked what it is; a check box answers plain
        // DLGC_BUTTON and keeps its check.
        UINT code = static_cast<UINT>(SendMessage(walk, WM_GETDLGCODE, 0, 0));
        if ((code & DLGC_RADIOBUTTON) != 0)
            SendMessage(walk, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// Completes a click from the mouse, the space key or BM_CLICK. The auto kinds change their check
// first, so a parent that queries the button during BN_CLICKED sees the new value; for other kinds
// the check is left alone. The notification comes last and the callers don't use the state
// afterwards, since the parent's handler may destroy the button.
void Click(HWND hwnd, ButtonState& state)
{
    switch (Kind(hwnd)) {
    case BS_AUTOCHECKBOX:
        SetCheck(hwnd, state, state.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        break;
    case BS_AUTO3STATE:
        SetCheck(hwnd, state, (state.check + 1) % 3);
        break;
    case BS_AUTORADIOBUTTON:
        SetCheck(hwnd, state, BST_CHECKED);
        UncheckGroupSiblings(hwnd);
        break;
    default:
        break;
    }
    NotifyCommand(hwnd, BN_CLICKED);
}

void SetPushed(HWND hwnd, ButtonState& state, bool pushed)
{
    if (state.pushed == pushed)
        return;
    state.pushed = pushed;
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Turns the BS_ alignment bits into DrawText flags. BS_CENTER is BS_LEFT and BS_RIGHT combined, so
// it doubles as the mask; with neither bit set, push buttons centre their text while check boxes
// and radios align left.
UINT TextFormat(DWORD style, bool singleLine)
{
    UINT format = DT_NOPREFIX;
    switch (style & BS_CENTER) {
    case BS_LEFT: format |= DT_LEFT; break;
    case BS_RIGHT: format |= DT_RIGHT; break;
    case BS_CENTER: format |= DT_CENTER; break;
    default: format |= singleLine ? DT_CENTER : DT_LEFT; break;
    }
    // DT_VCENTER takes effect with DT_SINGLELINE, so wrapped text starts at the top of its
    // rectangle instead.
    format |= (style & BS_MULTILINE) != 0 ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER;
    return format;
}

// Leaves the drawing to the parent. SendMessage returns once the parent has handled the message,
// so the struct can live on the stack; without a parent nothing is drawn.
void DrawOwner(HWND hwnd, HDC dc, const ButtonState& state, const RECT& client)
{
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(ControlId(hwnd));
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = (state.pushed ? ODS_SELECTED : 0) | (state.focused ? ODS_FOCUS : 0) |
        (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
    item.hwndItem = hwnd;
    item.hDC = dc;
    item.rcItem = client;
    if (HWND parent = GetParent(hwnd))
        SendMessage(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

void DrawPush(HWND hwnd, HDC dc, const ButtonState& state, const RECT& client, const std::string& text)
{
    ParentBrush(hwnd, dc, WM_CTLCOLORBTN);
    FillSolid(dc, client, GetSysColor(COLOR_BTNFACE));
    RECT frame = client;
    bool isDefault = Kind(hwnd) == BS_DEFPUSHBUTTON;
    if (isDefault) {
        FrameSolid(dc, frame, GetSysColor(COLOR_3DDKSHADOW));
        InflateRect(&frame, -1, -1);
    }
    if (state.pushed)
        FrameSolid(dc, frame, GetSysColor(COLOR_BTNSHADOW));
    else if ((StyleOf(hwnd) & BS_FLAT) != 0)
        FrameSolid(dc, frame, GetSysColor(COLOR_BTNSHADOW));
    else
        Edge(dc, frame, false);
    RECT textRect = frame;
    InflateRect(&textRect, -2, -1);
    if (state.pushed)
        OffsetRect(&textRect, 1, 1);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawText(dc, text.c_str(), -1, &textRect, TextFormat(StyleOf(hwnd), true));
    if (state.focused) {
        RECT focus = frame;
        InflateRect(&focus, -3, -3);
        FrameSolid(dc, focus, GetSysColor(COLOR_BTNSHADOW));
    }
}

void DrawCheckOrRadio(HWND hwnd, HDC dc, const ButtonState& state, const RECT& client, const std::string& text)
{
    HBRUSH background = ParentBrush(hwnd, dc, WM_CTLCOLORSTATIC);
    COLORREF textColour = GetTextColor(dc);
    FillRect(dc, &client, background);
    UINT kind = Kind(hwnd);
    int box = Scaled(13);
    bool leftText = (StyleOf(hwnd) & BS_LEFTTEXT) != 0;
    int top = client.top + (client.bottom - client.top - box) / 2;
    RECT mark = leftText ? RECT{client.right - box, top, client.right, top + box} : RECT{client.left, top, client.left + box, top + box};
    COLORREF ink = GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    COLORREF face = state.pushed ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW);
    if (IsRadio(kind)) {
        HBRUSH fill = CreateSolidBrush(face);
        HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
        HGDIOBJ oldBrush = SelectObject(dc, fill);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        Ellipse(dc, mark.left, mark.top, mark.right, mark.bottom);
        if (state.check == BST_CHECKED) {
            HBRUSH dot = CreateSolidBrush(ink);
            SelectObject(dc, dot);
            SelectObject(dc, GetStockObject(NULL_PEN));
            // For a 13 pixel box the inset is 4, so the dot spans 4 to 10; the extra pixel makes
            // up for the outline the null pen doesn't draw.
            int inset = box * 4 / 13;
            Ellipse(dc, mark.left + inset, mark.top + inset, mark.right - inset + 1, mark.bottom - inset + 1);
            // A brush must not be selected into a dc when it is deleted, so the fill goes back in
            // before the dot is destroyed.
            SelectObject(dc, fill);
            DeleteObject(dot);
        }
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(fill);
        DeleteObject(pen);
    } else {
        FillSolid(dc, mark, face);
        FrameSolid(dc, mark, GetSysColor(COLOR_BTNSHADOW));
        if (state.check == BST_CHECKED) {
            HPEN pen = CreatePen(PS_SOLID, std::max(1, box / 7), ink);
            HGDIOBJ oldPen = SelectObject(dc, pen);
            // Scales a tick laid out on a 13 unit grid: at box 13 it runs from (3,6) through (5,9)
            // to (10,3).
            POINT tick[] = {{mark.left + box * 3 / 13, mark.top + box * 6 / 13},
                {mark.left + box * 5 / 13, mark.top + box * 9 / 13}, {mark.left + box * 10 / 13, mark.top + box * 3 / 13}};
            Polyline(dc, tick, 3);
            SelectObject(dc, oldPen);
            DeleteObject(pen);
        } else if (state.check == BST_INDETERMINATE) {
            RECT inner = mark;
            InflateRect(&inner, -box / 4, -box / 4);
            FillSolid(dc, inner, GetSysColor(COLOR_GRAYTEXT));
        }
    }
    RECT textRect = client;
    if (leftText)
        textRect.right = mark.left - Scaled(4);
    else
        textRect.left = mark.right + Scaled(4);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, IsWindowEnabled(hwnd) ? textColour : GetSysColor(COLOR_GRAYTEXT));
    UINT format = TextFormat(StyleOf(hwnd), false);
    DrawText(dc, text.c_str(), -1, &textRect, format);
    if (state.focused && !text.empty()) {
        RECT measured = textRect;
        DrawText(dc, text.c_str(), -1, &measured, format | DT_CALCRECT);
        measured.bottom = std::min(measured.bottom, client.bottom);
        int height = measured.bottom - measured.top;
        OffsetRect(&measured, 0, (textRect.bottom - textRect.top - height) / 2);
        InflateRect(&measured, 1, 0);
        FrameSolid(dc, measured, GetSysColor(COLOR_BTNSHADOW));
    }
}

// Cuts visible, overlapping siblings out of the dc's clip region, where the cut stays for later
// drawing. GetWindowRect gives screen coordinates, so the overlap is shifted by this window's
// corner: with the box at (100,100), a sibling from (110,120) to (150,140) is excluded as (10,20)
// to (50,40).
void ExcludeSiblings(HWND hwnd, HDC dc)
{
    HWND parent = GetParent(hwnd);
    RECT mine{};
    GetWindowRect(hwnd, &mine);
    for (HWND sibling = GetWindow(parent, GW_CHILD); sibling != nullptr; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        RECT theirs{};
        RECT overlap{};
        if (sibling == hwnd || !IsWindowVisible(sibling) || !GetWindowRect(sibling, &theirs) || !IntersectRect(&overlap, &mine, &theirs))
            continue;
        OffsetRect(&overlap, -mine.left, -mine.top);
        ExcludeClipRect(dc, overlap.left, overlap.top, overlap.right, overlap.bottom);
    }
}

void DrawGroupBox(HWND hwnd, HDC dc, const RECT& client, const std::string& text)
{
    // Children are clipped out of their parent here, so the box paints the background it
    // covers, leaving alone the controls that sit inside it.
    HBRUSH background = ParentBrush(hwnd, dc, WM_CTLCOLORSTATIC);
    COLORREF textColour = GetTextColor(dc);
    ExcludeSiblings(hwnd, dc);
    FillRect(dc, &client, background);
    SIZE size = TextSize(dc, text.empty() ? "M" : text);
    RECT frame = client;
    frame.top += size.cy / 2;
    FrameSolid(dc, frame, GetSysColor(COLOR_BTNSHADOW));
    if (!text.empty()) {
        // Blanks a gap in the frame for the caption. If Scaled returned its argument, text 40 wide
        // would get a gap from 8 to 52, and after the inset below exactly 10 to 50 to draw in.
        RECT label{client.left + Scaled(8), client.top, client.left + Scaled(8) + size.cx + Scaled(4), client.top + size.cy};
        label.right = std::min(label.right, client.right - Scaled(2));
        FillRect(dc, &label, background);
        InflateRect(&label, -Scaled(2), 0);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, textColour);
        DrawText(dc, text.c_str(), -1, &label, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    }
}

// Chooses the routine by kind, with the push button as the fallback. The font is selected before
// text is measured or drawn, and put back before EndPaint releases the dc.
void Paint(HWND hwnd, ButtonState& state)
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(hwnd, &paint);
    if (dc == nullptr)
        return;
    RECT client{};
    GetClientRect(hwnd, &client);
    HGDIOBJ oldFont = SelectObject(dc, FontOr(state.font));
    std::string text = WindowText(hwnd);
    UINT kind = Kind(hwnd);
    if (kind == BS_OWNERDRAW)
        DrawOwner(hwnd, dc, state, client);
    else if (kind == BS_GROUPBOX)
        DrawGroupBox(hwnd, dc, client, text);
    else if (IsRadio(kind) || IsCheck(kind))
        DrawCheckOrRadio(hwnd, dc, state, client, text);
    else
        DrawPush(hwnd, dc, state, client, text);
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &paint);
}

// Answers the dialog manager and UncheckGroupSiblings. The default push button is tested before
// IsPush, which also accepts it and would report it as not default.
UINT DialogCode(HWND hwnd)
{
    UINT kind = Kind(hwnd);
    if (kind == BS_GROUPBOX)
        return DLGC_STATIC;
    if (IsRadio(kind))
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (kind == BS_DEFPUSHBUTTON)
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (IsPush(kind))
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    return DLGC_BUTTON;
}

// The signed macros matter because a captured mouse can be left of or above the client area: x =
// -5 stays -5, where LOWORD would give 65531.
POINT PointOf(LPARAM lParam)
{
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

bool Inside(HWND hwnd, POINT point)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    return PtInRect(&client, point) != 0;
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ButtonState* state = StateOf<ButtonState>(hwnd);
    if (message == WM_NCCREATE) {
        AttachState(hwnd, new ButtonState);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    if (state == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    bool notify = (StyleOf(hwnd) & BS_NOTIFY) != 0;
    switch (message) {
    case WM_NCDESTROY:
        DetachState<ButtonState>(hwnd);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_NCHITTEST:
        // A group box lets the mouse through to what lies under it.
        return Kind(hwnd) == BS_GROUPBOX ? HTTRANSPARENT : HTCLIENT;
    case WM_GETDLGCODE:
        return DialogCode(hwnd);
    case BM_GETCHECK:
        return state->check;
    case BM_SETCHECK:
        SetCheck(hwnd, *state, static_cast<UINT>(wParam));
        return 0;
    case BM_GETSTATE:
        // The parts don't overlap: the check uses the low two bits, BST_PUSHED is 4 and BST_FOCUS
        // 8, so a checked, pressed and focused button returns 13.
        return state->check | (state->pushed ? BST_PUSHED : 0) | (state->focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
        SetPushed(hwnd, *state, wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        // Replaces the low word with the BS_ bits and keeps the high word, which holds WS_CHILD,
        // WS_VISIBLE and the like.
        DWORD style = (StyleOf(hwnd) & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFFu);
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style));
        if (LOWORD(static_cast<WPARAM>(lParam)) != 0)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case BM_CLICK:
        if (IsWindowEnabled(hwnd))
            Click(hwnd, *state);
        return 0;
    case WM_LBUTTONDBLCLK:
        // With CS_DBLCLKS the second press of a fast pair arrives here. These buttons report it;
        // others treat it as one more press, so two quick clicks toggle a plain check box twice.
        if (IsRadio(Kind(hwnd)) || Kind(hwnd) == BS_OWNERDRAW || notify) {
            NotifyCommand(hwnd, BN_DOUBLECLICKED);
            return 0;
        }
        [[fallthrough]];
    case WM_LBUTTONDOWN:
        if (Kind(hwnd) == BS_GROUPBOX)
            return 0;
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        SetCapture(hwnd);
        SetPushed(hwnd, *state, true);
        return 0;
    case WM_MOUSEMOVE:
        if (GetCapture() == hwnd)
            SetPushed(hwnd, *state, Inside(hwnd, PointOf(lParam)));
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == hwnd) {
            // Tested before the release, and the button is raised before Click, so the parent's
            // handler finds it up. Letting go outside cancels the click.
            bool inside = Inside(hwnd, PointOf(lParam));
            SetPushed(hwnd, *state, false);
            ReleaseCapture();
            if (inside)
                Click(hwnd, *state);
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Losing the capture abandons a mouse press, but a press held by the space key doesn't
        // depend on the mouse.
        if (!state->spaceDown)
            SetPushed(hwnd, *state, false);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && Kind(hwnd) != BS_GROUPBOX) {
            state->spaceDown = true;
            SetPushed(hwnd, *state, true);
            return 0;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_KEYUP:
        if (wParam == VK_SPACE && state->spaceDown) {
            state->spaceDown = false;
            SetPushed(hwnd, *state, false);
            Click(hwnd, *state);
            return 0;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SETFOCUS:
        state->focused = true;
        InvalidateRect(hwnd, nullptr, TRUE);
        if (notify)
            NotifyCommand(hwnd, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        state->focused = false;
        // Dropping the flag and the capture cancels a press in progress: the key-up or button-up
        // that follows finds nothing to complete.
        state->spaceDown = false;
        if (GetCapture() == hwnd)
            ReleaseCapture();
        SetPushed(hwnd, *state, false);
        InvalidateRect(hwnd, nullptr, TRUE);
        if (notify)
            NotifyCommand(hwnd, BN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    default:
        return CommonControlMessage(hwnd, message, wParam, lParam, *state, Paint);
    }
}

} // namespace

bool RegisterButtonClass()
{
    return RegisterControlClass(WC_BUTTON, ButtonProc, CS_DBLCLKS);
}

} // namespace Zarn::Platform::Controls
