// DefWindowProc: what a window does with the messages its procedure leaves alone.
#include "Queue.h"
#include "Tracking.h"

#include <ZarnPlatform/Gdi.h>

#include <algorithm>

using namespace Zarn::Platform::Detail;

namespace {

// Null for top-level windows even when they have an owner, so messages handed upwards by
// DefWindowProc stop at the top-level window.
HWND ParentOf(HWND hwnd)
{
    std::lock_guard lock(S().mutex);
    Window* w = Find(hwnd);
    return (w && w->parent && (w->style & WS_CHILD)) ? w->parent->hwnd : nullptr;
}

// A copy of what hit testing and painting need, taken in one go under the lock, so the work after
// it can draw and send messages without holding the lock.
struct Frame {
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT window{};   // window rectangle in window coordinates
    RECT client{};   // client rectangle in window coordinates
    HBRUSH background = nullptr;
    HCURSOR cursor = nullptr;
    ScrollState vscroll;
    ScrollState hscroll;
};

bool FrameOf(HWND hwnd, Frame& f)
{
    std::lock_guard lock(S().mutex);
    Window* w = Find(hwnd);
    if (!w)
        return false;
    f.style = w->style;
    f.exStyle = w->exStyle;
    // Moves the rectangle to origin 0, 0: a window at (100, 50)-(500, 350) becomes (0, 0, 400,
    // 300).
    f.window = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    f.client = ClientInWindow(*w);
    f.background = w->cls->wc.hbrBackground;
    f.cursor = w->cls->wc.hCursor;
    f.vscroll = w->scroll[SB_VERT];
    f.hscroll = w->scroll[SB_HORZ];
    return true;
}

// Tests from the inside out: client, scroll bars, sizing edges, caption. A point inside the window
// that matches none of them is HTBORDER.
LRESULT HitTest(HWND hwnd, LPARAM lParam)
{
    Frame f;
    if (!FrameOf(hwnd, f))
        return HTNOWHERE;
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    RECT wr;
    GetWindowRect(hwnd, &wr);
    p.x -= wr.left;
    p.y -= wr.top;
    if (!PtInRect(&f.window, p))
        return HTNOWHERE;
    if (PtInRect(&f.client, p))
        return HTCLIENT;
    // The bars lie just outside the client rectangle. The corner where both would meet belongs to
    // neither and falls through to the tests below.
    int sb = GetSystemMetrics(SM_CXVSCROLL);
    if ((f.style & WS_VSCROLL) && p.x >= f.client.right && p.x < f.client.right + sb && p.y >= f.client.top && p.y < f.client.bottom)
        return HTVSCROLL;
    if ((f.style & WS_HSCROLL) && p.y >= f.client.bottom && p.y < f.client.bottom + sb && p.x >= f.client.left && p.x < f.client.right)
        return HTHSCROLL;
    if (f.style & WS_THICKFRAME) {
        // Corners are tested before sides, because a corner point also satisfies both side tests:
        // (2, 2) is HTTOPLEFT, (2, 100) is HTLEFT.
        int edge = 4;
        bool left = p.x < edge, right = p.x >= f.window.right - edge;
        bool top = p.y < edge, bottom = p.y >= f.window.bottom - edge;
        if (top && left) return HTTOPLEFT;
        if (top && right) return HTTOPRIGHT;
        if (bottom && left) return HTBOTTOMLEFT;
        if (bottom && right) return HTBOTTOMRIGHT;
        if (left) return HTLEFT;
        if (right) return HTRIGHT;
        if (top) return HTTOP;
        if (bottom) return HTBOTTOM;
    }
    // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME, so both must be set; a window
    // with just a border has no caption.
    if ((f.style & WS_CAPTION) == WS_CAPTION && p.y < f.client.top) {
        RECT in = FrameInsets(f.style, f.exStyle, false);
        // The caption band ends at in.top and is 19 pixels high, or 15 for a tool window: with
        // in.top at 23 it starts at 4. PaintFrame draws with the same heights, so change both
        // together.
        int captionTop = in.top - ((f.exStyle & WS_EX_TOOLWINDOW) ? 15 : 19);
        if (p.y >= captionTop) {
            // The close box is the last 18 pixels inside the right frame: with a width of 400 and
            // an inset of 4 it starts at x = 378.
            if ((f.style & WS_SYSMENU) && p.x >= f.window.right - in.right - 18)
                return HTCLOSE;
            return HTCAPTION;
        }
    }
    return HTBORDER;
}

// Clicks on a window scroll bar: arrows scroll a line, the track a page, the thumb reports its
// position; each click ends with SB_ENDSCROLL.
void ScrollBarClick(HWND hwnd, int bar, POINT screen)
{
    Frame f;
    if (!FrameOf(hwnd, f))
        return;
    const ScrollState& s = bar == SB_VERT ? f.vscroll : f.hscroll;
    // With an empty range or both arrows disabled the click does nothing, and not even
    // SB_ENDSCROLL is sent.
    if (s.max <= s.min || s.disabledArrows == ESB_DISABLE_BOTH)
        return;
    RECT wr;
    GetWindowRect(hwnd, &wr);
    // Distance from the start of the bar, which begins level with the client area, so 0 is the
    // outer end of the first arrow.
    int along = bar == SB_VERT ? screen.y - wr.top - f.client.top : screen.x - wr.left - f.client.left;
    int length = bar == SB_VERT ? f.client.bottom - f.client.top : f.client.right - f.client.left;
    int arrow = GetSystemMetrics(SM_CYVSCROLL);
    int track = std::max(0, length - 2 * arrow);
    int range = s.max - s.min + 1;
    // The thumb's share of the track is the page's share of the range: track 200, range 0 to 99
    // and page 10 give 200 * 10 / 100 = 20 pixels. It is at least 8, the size of an arrow when no
    // page is set, and never longer than the track.
    int thumb = s.page ? std::max(8, static_cast<int>(static_cast<long long>(track) * static_cast<int>(s.page) / range)) : arrow;
    thumb = std::min(thumb, track);
    // The last position that still shows a full page: 99 - 10 + 1 = 90 in that example. A page of
    // 0 counts as 1, which makes it s.max.
    int maxPos = std::max(s.min, s.max - std::max(static_cast<int>(s.page), 1) + 1);
    // Spreads the positions over the free part of the track: with 16-pixel arrows and position 45,
    // 16 + 180 * 45 / 90 = 106. The 64-bit product keeps large ranges from overflowing.
    int thumbAt = arrow + (maxPos > s.min ? static_cast<int>(static_cast<long long>(track - thumb) * (s.pos - s.min) / (maxPos - s.min)) : 0);
    UINT message = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    auto send = [&](int code, int pos) {
        SendMessage(hwnd, message, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)), 0);
    };
    // With the bar 232 pixels long and the thumb at 106 to 125, a click at 50 pages up, one at 130
    // pages down and one at 110 starts a drag.
    if (along < arrow)
        send(SB_LINEUP, 0);
    else if (along >= length - arrow)
        send(SB_LINEDOWN, 0);
    else if (along < thumbAt)
        send(SB_PAGEUP, 0);
    else if (along >= thumbAt + thumb)
        send(SB_PAGEDOWN, 0);
    else {
        // The thumb follows the pointer: SB_THUMBTRACK on each move with the position under it
        // (also in nTrackPos, for ranges beyond 16 bits), SB_THUMBPOSITION where it is let go.
        int startAt = along;
        int startPos = s.pos;
        // At least 1, because a thumb that fills the track would otherwise cause a division by
        // zero in follow.
        int travel = std::max(1, track - thumb);
        int pos = startPos;
        auto follow = [&](POINT p) {
            // Read again on each move, since a handler of SB_THUMBTRACK may have moved the window
            // meanwhile.
            RECT now;
            GetWindowRect(hwnd, &now);
            int at = bar == SB_VERT ? p.y - now.top - f.client.top : p.x - now.left - f.client.left;
            // Measured from where the drag began, so rounding does not add up over many moves: 18
            // pixels give 18 * 90 / 180 = 9, taking position 45 to 54.
            long long moved = static_cast<long long>(at - startAt) * (maxPos - s.min) / travel;
            pos = std::clamp(static_cast<int>(startPos + moved), s.min, maxPos);
            SCROLLINFO si;
            // Only the tracking position is stored; the scroll position itself is left to the
            // window's handler. The message has just 16 bits for it, so 70000 would arrive there
            // as 4464.
            si.fMask = SIF_TRACKPOS;
            si.nTrackPos = pos;
            SetScrollInfo(hwnd, bar, &si, FALSE);
            send(SB_THUMBTRACK, pos);
        };
        // If TrackDrag returns false, the starting position is reported, so a window that scrolled
        // along can go back.
        if (TrackDrag(hwnd, follow))
            send(SB_THUMBPOSITION, pos);
        else
            send(SB_THUMBPOSITION, startPos);
    }
    send(SB_ENDSCROLL, 0);
}

void PaintFrame(HWND hwnd)
{
    Frame f;
    if (!FrameOf(hwnd, f))
        return;
    HDC dc = GetWindowDC(hwnd);
    if (!dc)
        return;
    RECT in = FrameInsets(f.style, f.exStyle, false);
    // Without insets there is no border or caption to draw, and only the scroll bars below remain.
    if (in.left || in.top) {
        HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
        HBRUSH line = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
        // The border around the client only: the client is the window's own to paint.
        const RECT& c = f.client;
        const RECT& b = f.window;
        // Top and bottom strips span the full width, left and right ones fill the height between
        // them, so the four meet without touching the client.
        const RECT parts[] = {{b.left, b.top, b.right, c.top}, {b.left, c.bottom, b.right, b.bottom},
                              {b.left, c.top, c.left, c.bottom}, {c.right, c.top, b.right, c.bottom}};
        for (const RECT& part : parts)
            FillRect(dc, &part, face);
        FrameRect(dc, &b, line);
        if ((f.style & WS_CAPTION) == WS_CAPTION) {
            int h = (f.exStyle & WS_EX_TOOLWINDOW) ? 15 : 19;
            RECT caption{in.left, in.top - h, f.window.right - in.right, in.top};
            bool active = GetActiveWindow() == hwnd;
            HBRUSH cb = CreateSolidBrush(GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
            FillRect(dc, &caption, cb);
            DeleteObject(cb);
            // Holds 255 characters and the terminator; a longer title is cut before DrawText
            // shortens it further to fit.
            char title[256];
            GetWindowText(hwnd, title, sizeof title);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
            caption.left += 4;
            DrawText(dc, title, -1, &caption, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        }
        DeleteObject(face);
        DeleteObject(line);
    }
    int sb = GetSystemMetrics(SM_CXVSCROLL);
    HBRUSH track = CreateSolidBrush(GetSysColor(COLOR_SCROLLBAR));
    HBRUSH thumb = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
    // Drawn after the border strips, which also cover the places where the scroll bars lie.
    if (f.style & WS_VSCROLL) {
        RECT r{f.client.right, f.client.top, f.client.right + sb, f.client.bottom};
        FillRect(dc, &r, track);
    }
    if (f.style & WS_HSCROLL) {
        RECT r{f.client.left, f.client.bottom, f.client.right, f.client.bottom + sb};
        FillRect(dc, &r, track);
    }
    DeleteObject(track);
    DeleteObject(thumb);
    ReleaseDC(hwnd, dc);
}

} // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        // The name may be a resource number in pointer form, which must not be read as a string;
        // such a window starts without text. The TRUE below is what lets CreateWindowEx go on.
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
            StoreText(hwnd, cs->lpszName);
        return TRUE;
    }
    case WM_SETTEXT:
        StoreText(hwnd, reinterpret_cast<const char*>(lParam));
        if (GetWindowLong(hwnd, GWL_STYLE) & WS_CAPTION)
            RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
        return TRUE;
    case WM_GETTEXT:
        return CopyText(StoredText(hwnd), reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(StoredText(hwnd).size());
    case WM_CLOSE:
        // Closing destroys by default, so a window that wants to ask first or merely hide has to
        // handle WM_CLOSE itself.
        DestroyWindow(hwnd);
        return 0;
    // The empty pair marks the update area as painted; without it the area would stay invalid and
    // WM_PAINT would keep coming.
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_NCPAINT:
        PaintFrame(hwnd);
        return 0;
    case WM_NCACTIVATE:
        // The caption shows whether its window is the active one.
        if ((GetWindowLong(hwnd, GWL_STYLE) & (WS_CAPTION | WS_VISIBLE)) == (WS_CAPTION | WS_VISIBLE))
            PaintFrame(hwnd);
        return TRUE;
    case WM_ERASEBKGND: {
        Frame f;
        // Zero tells the sender that nothing was erased, which is the case for a class without a
        // background brush.
        if (!FrameOf(hwnd, f) || !f.background)
            return 0;
        RECT rc;
        GetClientRect(hwnd, &rc);
        FillRect(reinterpret_cast<HDC>(wParam), &rc, f.background);
        return 1;
    }
    case WM_NCHITTEST:
        return HitTest(hwnd, lParam);
    case WM_SETCURSOR: {
        // The parent is asked first, and through its own default handling so are the windows above
        // it. A nonzero answer keeps this window from setting its cursor.
        if (HWND parent = ParentOf(hwnd)) {
            if (SendMessage(parent, WM_SETCURSOR, wParam, lParam))
                return TRUE;
        }
        // Sign-extended because some hit codes, such as HTTRANSPARENT, are negative.
        auto hit = static_cast<short>(LOWORD(lParam));
        if (hit == HTCLIENT) {
            Frame f;
            if (FrameOf(hwnd, f) && f.cursor) {
                SetCursor(f.cursor);
                return TRUE;
            }
            return FALSE;
        }
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        return FALSE;
    }
    case WM_MOUSEACTIVATE:
        // A nonzero answer from the parent wins, so a container can keep clicks on its children
        // from activating the window.
        if (HWND parent = ParentOf(hwnd)) {
            if (LRESULT r = SendMessage(parent, WM_MOUSEACTIVATE, wParam, lParam))
                return r;
        }
        return MA_ACTIVATE;
    case WM_ACTIVATE:
        // The high word is set for a minimized window, which takes no focus. Focus already inside
        // the window is left alone, so a control the handler chose keeps it.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
            HWND focus = GetFocus();
            if (focus != hwnd && !IsChild(hwnd, focus))
                SetFocus(hwnd);
        }
        return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        // An unhandled wheel goes to the parent, as on Windows.
        if (HWND parent = ParentOf(hwnd))
            return SendMessage(parent, message, wParam, lParam);
        return 0;
    case WM_RBUTTONUP: {
        // WM_RBUTTONUP has client coordinates but WM_CONTEXTMENU takes screen ones. Its wParam
        // names the clicked window and stays unchanged as the message climbs the parents.
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(hwnd, &p);
        SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
        return 0;
    }
    case WM_CONTEXTMENU:
        if (HWND parent = ParentOf(hwnd))
            return SendMessage(parent, WM_CONTEXTMENU, wParam, lParam);
        return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: {
        // Non-client mouse messages already carry screen coordinates, so the point is passed on
        // without conversion.
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (wParam == HTVSCROLL)
            ScrollBarClick(hwnd, SB_VERT, p);
        else if (wParam == HTHSCROLL)
            ScrollBarClick(hwnd, SB_HORZ, p);
        else if (wParam == HTCAPTION && message == WM_NCLBUTTONDOWN)
            MoveByCaption(hwnd, p);
        else if (wParam == HTCLOSE && message == WM_NCLBUTTONDOWN)
            SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
        return 0;
    }
    case WM_SYSCOMMAND:
        // The low four bits are reserved for the system and masked off: 0xF063 is handled as
        // SC_CLOSE, 0xF060.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            SendMessage(hwnd, WM_CLOSE, 0, 0);
            break;
        case SC_MINIMIZE:
            ShowWindow(hwnd, SW_MINIMIZE);
            break;
        case SC_MAXIMIZE:
            ShowWindow(hwnd, SW_SHOWMAXIMIZED);
            break;
        case SC_RESTORE:
            ShowWindow(hwnd, SW_RESTORE);
            break;
        default:
            break;
        }
        return 0;
    case WM_SYSKEYDOWN:
        // Bit 29 says that Alt was down. The command is posted to the root window, not sent, so
        // this key message finishes before anything is destroyed.
        if (wParam == VK_F4 && (lParam & (1 << 29)))
            PostMessage(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        auto dc = reinterpret_cast<HDC>(wParam);
        // Edit and list boxes get the window colour, the rest the button face. Text background and
        // returned brush use the same colour, so text blends into its surroundings; the brush
        // belongs to the system and must not be deleted.
        bool window = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(window ? COLOR_WINDOW : COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(window ? COLOR_WINDOW : COLOR_BTNFACE));
    }
    default:
        return 0;
    }
}
