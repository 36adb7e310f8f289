// Rectangles, coordinate mapping, hit testing, the screen and its metrics.
#include "Queue.h"

#include <algorithm>

using namespace Zarn::Platform::Detail;

namespace {

// Answers questions about places and sizes on a fixed virtual screen: window rectangles,
// coordinate mapping, the window under a point, system metrics and plain rectangle arithmetic.
// Window queries look up the handle and read its state under the shared mutex. For hit testing,
// the candidates are collected under the lock and then asked by message after its release. The
// screen constants feed the metrics, the work area and the monitor data, so these agree with one
// another.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kTaskbarHeight = 40;

// Works in screen coordinates; the right and bottom edges are outside. The caller must hold the
// state lock, as for the two helpers below.
bool ContainsScreen(const Window& w, POINT p)
{
    POINT o = WindowOrigin(w);
    return p.x >= o.x && p.y >= o.y && p.x < o.x + (w.rect.right - w.rect.left) && p.y < o.y + (w.rect.bottom - w.rect.top);
}

bool InClientScreen(const Window& w, POINT p)
{
    POINT o = ClientOrigin(w);
    RECT c = ClientInWindow(w);
    return p.x >= o.x && p.y >= o.y && p.x < o.x + (c.right - c.left) && p.y < o.y + (c.bottom - c.top);
}

// Adds children before their parent, so the deepest windows come first and w comes last.
// Overlapping siblings are both added: a button and a group box under the point in a dialog give
// button, group box, dialog if they are listed in that order. A hidden or disabled child is
// skipped with everything inside it.
void Visit(const Window& w, POINT p, std::vector<HWND>& out)
{
    if (InClientScreen(w, p)) {
        for (Window* c : w.children) {
            if ((c->style & WS_VISIBLE) && !(c->style & WS_DISABLED) && ContainsScreen(*c, p))
                Visit(*c, p, out);
        }
    }
    out.push_back(w.hwnd);
}

} // namespace

namespace Zarn::Platform::Detail {

std::vector<HWND> WindowsUnderPoint(POINT screen)
{
    std::vector<HWND> out;
    std::lock_guard lock(S().mutex);
    for (Window* t : S().topLevels) {
        if ((t->style & WS_VISIBLE) && ContainsScreen(*t, screen)) {
            // A disabled top-level window gives an empty list, yet still hides the windows below
            // it.
            if (!(t->style & WS_DISABLED))
                Visit(*t, screen, out);
            break; // the topmost window under the point hides the others
        }
    }
    return out;
}

HWND HitTestScreen(POINT screen, int* hitCode)
{
    for (HWND h : WindowsUnderPoint(screen)) {
        auto code = static_cast<int>(SendMessage(h, WM_NCHITTEST, 0,
            MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y))));
        // HTTRANSPARENT passes the point on to the next candidate, such as a sibling or the
        // parent.
        if (code == HTTRANSPARENT)
            continue;
        if (hitCode)
            *hitCode = code;
        return h;
    }
    if (hitCode)
        *hitCode = HTNOWHERE;
    return nullptr;
}

} // namespace Zarn::Platform::Detail

namespace {

// Runs `read` on the live window under the state lock: FALSE for a null output or a window
// that is gone.
template <class Out, class Read>
BOOL ReadWindow(HWND hwnd, Out* out, Read read)
{
    if (!out)
        return FALSE;
    std::lock_guard lock(Zarn::Platform::Detail::S().mutex);
    Zarn::Platform::Detail::Window* w = Zarn::Platform::Detail::Find(hwnd);
    if (!w)
        return FALSE;
    read(*w, *out);
    return TRUE;
}

} // namespace

BOOL GetWindowRect(HWND hwnd, LPRECT rect)
{
    return ReadWindow(hwnd, rect, [](const auto& w, RECT& r) {
        // A child's rect is relative to its parent's client area, so it supplies just the size
        // here; the screen position comes from WindowOrigin.
        POINT o = WindowOrigin(w);
        r = RECT{o.x, o.y, o.x + (w.rect.right - w.rect.left), o.y + (w.rect.bottom - w.rect.top)};
    });
}

BOOL GetClientRect(HWND hwnd, LPRECT rect)
{
    return ReadWindow(hwnd, rect, [](const auto& w, RECT& r) {
        RECT c = ClientInWindow(w);
        r = RECT{0, 0, c.right - c.left, c.bottom - c.top};
    });
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point)
{
    return ReadWindow(hwnd, point, [](const auto& w, POINT& p) {
        POINT o = ClientOrigin(w);
        p.x += o.x;
        p.y += o.y;
    });
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point)
{
    return ReadWindow(hwnd, point, [](const auto& w, POINT& p) {
        POINT o = ClientOrigin(w);
        p.x -= o.x;
        p.y -= o.y;
    });
}

// A null window stands for the screen, with origin 0,0. Both origins are fetched before a point is
// changed, so a failed lookup leaves the points as they were.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count)
{
    POINT a{0, 0};
    POINT b{0, 0};
    if (from && !ClientToScreen(from, &a))
        return 0;
    if (to && !ClientToScreen(to, &b))
        return 0;
    // With client origins 100,50 and 30,20 the offset is 70,30, and the point 5,5 becomes 75,35.
    int dx = a.x - b.x;
    int dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // The result is also 0 when both origins are equal; the cleared error code lets a caller tell
    // that from a failure.
    SetLastErrorCode(0);
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

HWND WindowFromPoint(POINT screenPoint)
{
    return HitTestScreen(screenPoint, nullptr);
}

// Looks at direct children alone, and the first match in list order wins. A point outside the
// client area gives null, a point on no child gives the parent itself.
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint)
{
    std::lock_guard lock(S().mutex);
    Window* p = Find(parent);
    if (!p)
        return nullptr;
    RECT c = ClientInWindow(*p);
    if (clientPoint.x < 0 || clientPoint.y < 0 || clientPoint.x >= c.right - c.left || clientPoint.y >= c.bottom - c.top)
        return nullptr;
    for (Window* w : p->children) {
        if (clientPoint.x >= w->rect.left && clientPoint.x < w->rect.right && clientPoint.y >= w->rect.top &&
            clientPoint.y < w->rect.bottom)
            return w->hwnd; // hidden and disabled children count, as on Windows
    }
    return parent;
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle)
{
    if (!rect)
        return FALSE;
    RECT in = FrameInsets(style, exStyle, false); // scroll bars are not added, as on Windows
    rect->left -= in.left;
    // The top grows by the caption inset plus one menu row of 20, if there is a menu.
    rect->top -= in.top + (menu ? GetSystemMetrics(SM_CYMENU) : 0);
    rect->right += in.right;
    rect->bottom += in.bottom;
    return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu)
{
    return AdjustWindowRectEx(rect, style, menu, 0);
}

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN: case SM_CXVIRTUALSCREEN: case SM_CXFULLSCREEN: return kScreenWidth;
    case SM_CYSCREEN: case SM_CYVIRTUALSCREEN: return kScreenHeight;
    // 1080 - 40 - 19 = 1021: the height left under the taskbar and a caption.
    case SM_CYFULLSCREEN: return kScreenHeight - kTaskbarHeight - 19;
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL:
    case SM_CYVTHUMB: case SM_CXHTHUMB: return 17;
    // The caption heights 19 and 15 are also written as numbers in HitTest and PaintFrame; they
    // have to change together.
    case SM_CYCAPTION: return 19;
    case SM_CYSMCAPTION: return 15;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME: case SM_CYFRAME: return 4;
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 20;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXSIZE: case SM_CYSIZE: return 18;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CXMAXTRACK: return kScreenWidth + 12;
    case SM_CYMAXTRACK: return kScreenHeight + 12;
    case SM_CXMAXIMIZED: return kScreenWidth + 8;
    case SM_CYMAXIMIZED: return kScreenHeight - kTaskbarHeight + 8;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    case SM_CMONITORS: return 1;
    default: return 0;
    }
}

BOOL SystemParametersInfo(UINT action, UINT, LPVOID pvParam, UINT)
{
    if (action == SPI_GETWORKAREA && pvParam) {
        *static_cast<RECT*>(pvParam) = RECT{0, 0, kScreenWidth, kScreenHeight - kTaskbarHeight};
        return TRUE;
    }
    return FALSE;
}

HMONITOR MonitorFromPoint(POINT, DWORD)
{
    // The handle is a mere marker that is not null; GetMonitorInfo tests it for null and does not
    // read through it.
    return reinterpret_cast<HMONITOR>(static_cast<std::uintptr_t>(1)); // the one monitor
}

HMONITOR MonitorFromWindow(HWND, DWORD)
{
    return MonitorFromPoint(POINT{}, 0);
}

BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO* info)
{
    if (!monitor || !info)
        return FALSE;
    info->rcMonitor = RECT{0, 0, kScreenWidth, kScreenHeight};
    info->rcWork = RECT{0, 0, kScreenWidth, kScreenHeight - kTaskbarHeight};
    info->dwFlags = 1; // MONITORINFOF_PRIMARY
    return TRUE;
}

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom)
{
    if (!rect)
        return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT rect)
{
    return SetRect(rect, 0, 0, 0, 0);
}

BOOL CopyRect(LPRECT dst, const RECT* src)
{
    if (!dst || !src)
        return FALSE;
    *dst = *src;
    return TRUE;
}

BOOL IsRectEmpty(const RECT* rect)
{
    // A null or inverted rectangle counts as empty too.
    return (!rect || rect->right <= rect->left || rect->bottom <= rect->top) ? TRUE : FALSE;
}

BOOL PtInRect(const RECT* rect, POINT p)
{
    // Right and bottom are excluded, so two rectangles that share an edge do not both contain a
    // point on it.
    return (rect && p.x >= rect->left && p.x < rect->right && p.y >= rect->top && p.y < rect->bottom) ? TRUE : FALSE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

// Negative values shrink, and can turn the rectangle inside out: 0 to 10 with dx -6 becomes 6 to
// 4, which IsRectEmpty reports as empty.
BOOL InflateRect(LPRECT rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b)
        return FALSE;
    // Built in a local first, so dst may be the same rectangle as a or b. Ranges that just touch,
    // such as 0 to 10 and 10 to 20, count as no overlap.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right), std::min(a->bottom, b->bottom)};
    if (r.right <= r.left || r.bottom <= r.top) {
        *dst = RECT{};
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b)
        return FALSE;
    // Empty inputs are left out, because an empty rectangle at 0,0 would otherwise stretch the
    // union to the origin.
    if (IsRectEmpty(a)) {
        *dst = IsRectEmpty(b) ? RECT{} : *b;
    } else if (IsRectEmpty(b)) {
        *dst = *a;
    } else {
        *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    }
    return IsRectEmpty(dst) ? FALSE : TRUE;
}

BOOL SubtractRect(LPRECT dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b)
        return FALSE;
    RECT r = *a;
    RECT i;
    // Taking 60 to 100 at full height from a rectangle 0 to 100 wide leaves 0 to 60. A hole in the
    // middle or a bitten corner leaves it unchanged, and full cover leaves it empty, with FALSE
    // returned.
    if (IntersectRect(&i, a, b)) {
        // Only a rectangle fully covered along one axis shrinks, as on Windows.
        if (i.top == r.top && i.bottom == r.bottom) {
            if (i.left == r.left)
                r.left = i.right;
            else if (i.right == r.right)
                r.right = i.left;
        } else if (i.left == r.left && i.right == r.right) {
            if (i.top == r.top)
                r.top = i.bottom;
            else if (i.bottom == r.bottom)
                r.bottom = i.top;
        }
    }
    *dst = r;
    return IsRectEmpty(dst) ? FALSE : TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b)
{
    return (a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom) ? TRUE : FALSE;
}
