// Creation and destruction order, parent notifications and handle lifetime.
#include "PlatformTestWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include <ZarnPlatform/Testing.h>

using Zarn::Platform::TestSupport::RecordingClass;
using Zarn::Platform::TestSupport::Seen;

namespace {

// Follows windows from creation to destruction and checks message order, parent notifications,
// tree links, text, geometry and visibility. RecordingClass creates windows whose messages are
// logged in rec.seen in order of arrival, and On sets the answer to one message. Tests make a call
// and then read the log through Of, or through Lifecycle, which keeps the creation and destruction
// messages with their windows. Where setup would add entries of its own, the log is cleared first,
// so the checks cover the step that follows.
std::vector<std::pair<HWND, UINT>> Lifecycle(const RecordingClass& rec)
{
    std::vector<std::pair<HWND, UINT>> out;
    for (const Seen& s : rec.seen) {
        if (s.message == WM_NCCREATE || s.message == WM_CREATE || s.message == WM_DESTROY || s.message == WM_NCDESTROY)
            out.emplace_back(s.hwnd, s.message);
    }
    return out;
}

TEST(WindowLifecycle, CreationSendsNcCreateCreateSizeMoveInOrder)
{
    RecordingClass rec;
    // Style 0 leaves the window hidden, so no messages about showing it join the log, which is
    // compared as a whole. The rectangle holds edges, not a size: 110 - 10 = 100 wide and 70 - 20
    // = 50 high.
    HWND w = rec.Create(nullptr, {10, 20, 110, 70}, 0);
    ASSERT_TRUE(IsWindow(w));
    std::vector<UINT> order;
    for (const Seen& s : rec.seen)
        order.push_back(s.message);
    std::vector<UINT> expected{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE};
    EXPECT_EQ(order, expected);
    auto size = rec.Of(WM_SIZE).at(0);
    EXPECT_EQ(LOWORD(size.lParam), 100);
    EXPECT_EQ(HIWORD(size.lParam), 50);
    DestroyWindow(w);
}

TEST(WindowLifecycle, FailedCreateGivesNoWindow)
{
    RecordingClass rec;
    // Answering WM_CREATE with -1 refuses the window: it is torn down again and the creating call
    // returns null.
    rec.On(WM_CREATE, [](HWND, WPARAM, LPARAM) -> LRESULT { return -1; });
    HWND w = rec.Create(nullptr, {0, 0, 10, 10});
    EXPECT_EQ(w, nullptr);
    // The caller never gets the handle, so it is taken from the log; the check comes first because
    // back() needs an entry.
    ASSERT_FALSE(rec.Of(WM_NCDESTROY).empty());
    EXPECT_FALSE(IsWindow(rec.Of(WM_NCDESTROY).back().hwnd));
    EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
}

// The parent hears WM_DESTROY while its children still exist; the children are gone
// (WM_NCDESTROY) before the parent's own WM_NCDESTROY.
TEST(WindowLifecycle, DescendantsDestroyedBeforeParent)
{
    RecordingClass rec;
    HWND top = rec.Create(nullptr, {0, 0, 200, 200});
    HWND child = rec.Create(top, {0, 0, 100, 100});
    HWND grandchild = rec.Create(child, {0, 0, 50, 50});
    HWND owned = rec.Create(nullptr, {0, 0, 10, 10}, WS_POPUP);
    // The pop-up is created without an owner and then attached to top, which makes it an owned
    // window and not a child.
    SetWindowLongPtr(owned, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(top));
    bool childAliveDuringParentDestroy = false;
    // The handler serves every window of the class, hence the test for top.
    rec.On(WM_DESTROY, [&](HWND h, WPARAM, LPARAM) -> LRESULT {
        if (h == top)
            childAliveDuringParentDestroy = IsWindow(child) && IsWindow(grandchild);
        return 0;
    });
    // Drops the creation messages, so the positions below count destruction events alone.
    rec.Clear();

    ASSERT_TRUE(DestroyWindow(top));

    EXPECT_TRUE(childAliveDuringParentDestroy);
    auto events = Lifecycle(rec);
    // Gives the position of an event in the log. A missing event yields events.size(), which lies
    // after each real position.
    auto at = [&](HWND h, UINT m) {
        return std::find(events.begin(), events.end(), std::make_pair(h, m)) - events.begin();
    };
    // Expected order: the owned window is finished first, WM_DESTROY then runs down from top to
    // grandchild, and WM_NCDESTROY runs back up, with top's as the very last event.
    EXPECT_LT(at(owned, WM_NCDESTROY), at(top, WM_DESTROY));
    EXPECT_LT(at(top, WM_DESTROY), at(child, WM_DESTROY));
    EXPECT_LT(at(child, WM_DESTROY), at(grandchild, WM_DESTROY));
    EXPECT_LT(at(grandchild, WM_NCDESTROY), at(child, WM_NCDESTROY));
    EXPECT_LT(at(child, WM_NCDESTROY), at(top, WM_NCDESTROY));
    EXPECT_EQ(at(top, WM_NCDESTROY), static_cast<long>(events.size()) - 1);
    for (HWND h : {top, child, grandchild, owned})
        EXPECT_FALSE(IsWindow(h));
}

TEST(WindowLifecycle, HandlesAreNeverReused)
{
    RecordingClass rec;
    HWND first = rec.Create(nullptr, {0, 0, 10, 10});
    DestroyWindow(first);
    HWND second = rec.Create(nullptr, {0, 0, 10, 10});
    // A stale handle must not come to name a newer window, even when that window is created right
    // after the old one is destroyed.
    EXPECT_NE(first, second);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_FALSE(IsWindow(nullptr));
    EXPECT_FALSE(IsWindow(HwndFromId(0x7FFFFFF0)));
    DestroyWindow(second);
}

// WM_PARENTNOTIFY climbs from the child to each ancestor until a window of the chain carries
// WS_EX_NOPARENTNOTIFY (or is not a child).
TEST(WindowLifecycle, ParentNotifyClimbsUntilNoParentNotify)
{
    struct Case {
        const char* name;
        DWORD middleExStyle;
        DWORD leafExStyle;
        bool topHears;
        bool middleHears;
    };
    const Case cases[] = {
        {"all notify", 0, 0, true, true},
        {"middle stops", WS_EX_NOPARENTNOTIFY, 0, false, true},
        {"leaf silent", 0, WS_EX_NOPARENTNOTIFY, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingClass rec;
        HWND top = rec.Create(nullptr, {0, 0, 300, 300});
        HWND middle = rec.Create(top, {10, 10, 200, 200}, WS_VISIBLE, c.middleExStyle);
        // Creating middle may already have notified top; clearing the log makes entry 0, read
        // below, belong to the leaf.
        rec.Clear();
        HWND leaf = rec.Create(middle, {0, 0, 20, 20}, WS_VISIBLE, c.leafExStyle, 77);
        // The low word of wParam holds the event and lParam the window it happened to. That stays
        // the leaf even when the listener is its grandparent.
        auto heard = [&](HWND who, WORD event) {
            for (const Seen& s : rec.Of(WM_PARENTNOTIFY)) {
                if (s.hwnd == who && LOWORD(s.wParam) == event && reinterpret_cast<HWND>(s.lParam) == leaf)
                    return true;
            }
            return false;
        };
        // The style silences the window that carries it, not the one below: with it on middle,
        // middle still hears of the leaf but passes nothing on to top.
        EXPECT_EQ(heard(middle, WM_CREATE), c.middleHears);
        EXPECT_EQ(heard(top, WM_CREATE), c.topHears);
        if (c.middleHears) {
            // The high word carries the child's control id, 77 here. It is read only when a
            // notification is expected, because at(0) needs an entry.
            EXPECT_EQ(HIWORD(rec.Of(WM_PARENTNOTIFY).at(0).wParam), 77);
        }
        rec.Clear();
        DestroyWindow(leaf);
        EXPECT_EQ(heard(middle, WM_DESTROY), c.middleHears);
        EXPECT_EQ(heard(top, WM_DESTROY), c.topHears);
        DestroyWindow(top);
    }
}

TEST(WindowLifecycle, TreeRelationsAndZOrder)
{
    RecordingClass rec;
    HWND top = rec.Create(nullptr, {0, 0, 300, 300});
    HWND a = rec.Create(top, {0, 0, 10, 10}, WS_VISIBLE, 0, 1);
    HWND b = rec.Create(top, {0, 0, 10, 10}, WS_VISIBLE, 0, 2);
    HWND c = rec.Create(b, {0, 0, 5, 5}, WS_VISIBLE, 0, 3);
    // Children come in creation order, as a dialog's tab order does.
    EXPECT_EQ(GetWindow(top, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), nullptr);
    EXPECT_TRUE(IsChild(top, c));
    EXPECT_FALSE(IsChild(a, c));
    EXPECT_EQ(GetParent(c), b);
    EXPECT_EQ(GetAncestor(c, GA_ROOT), top);
    EXPECT_EQ(GetDlgCtrlID(c), 3);

    // HWND_TOP moves b in front of its siblings, so it becomes the first child.
    SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), b);

    std::vector<HWND> all;
    // The callback captures nothing, so the vector travels through the LPARAM; returning TRUE
    // continues the enumeration.
    EnumChildWindows(top, [](HWND h, LPARAM p) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&all));
    // The walk goes depth first in the new order: b, its child c, then a.
    EXPECT_EQ(all, (std::vector<HWND>{b, c, a}));

    // SetParent returns the former parent. From here on c sits under a, so the attempt below to
    // put a under c would close a loop.
    EXPECT_EQ(SetParent(c, a), b);
    EXPECT_EQ(GetParent(c), a);
    EXPECT_FALSE(SetParent(a, c)); // never under its own descendant

    HWND popup = rec.Create(nullptr, {0, 0, 10, 10}, WS_POPUP);
    // The owner is given as a, a child window; the link is raised to the top-level window above
    // it.
    SetWindowLongPtr(popup, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(a));
    EXPECT_EQ(GetParent(popup), top); // a pop-up's parent is its owner, a top-level window
    EXPECT_EQ(GetWindow(popup, GW_OWNER), top);
    // The pop-up goes with its owner, although it is not in top's child tree.
    DestroyWindow(top);
    EXPECT_FALSE(IsWindow(popup));
}

TEST(WindowLifecycle, TextsStylesAndClassNames)
{
    RecordingClass rec;
    HWND w = rec.Create(nullptr, {0, 0, 50, 50}, WS_VISIBLE, 0, 0, "买入");
    char buffer[64];
    // Lengths are in bytes without the terminator: two characters of 3 UTF-8 bytes each make 6.
    EXPECT_EQ(GetWindowText(w, buffer, sizeof buffer), 6);
    EXPECT_STREQ(buffer, "买入");
    EXPECT_EQ(GetWindowTextLength(w), 6);
    // A short buffer never splits a character.
    EXPECT_EQ(GetWindowText(w, buffer, 5), 3);
    EXPECT_STREQ(buffer, "买");
    SetWindowText(w, "卖出 10");
    EXPECT_EQ(GetWindowText(w, buffer, sizeof buffer), 9);
    // The log has not been cleared since creation, so the single entry also shows that the initial
    // text sends no WM_SETTEXT.
    EXPECT_EQ(rec.Of(WM_SETTEXT).size(), 1u);

    EXPECT_EQ(GetClassName(w, buffer, sizeof buffer), 16);
    EXPECT_STREQ(buffer, "ZarnTestRecorder");

    LONG style = GetWindowLong(w, GWL_STYLE);
    SetWindowLong(w, GWL_STYLE, style | WS_CLIPSIBLINGS);
    EXPECT_TRUE(GetWindowLong(w, GWL_STYLE) & WS_CLIPSIBLINGS);
    // Two separate slots: the value stored here and the one at DWLP_USER each read back unchanged.
    SetWindowLongPtr(w, GWLP_USERDATA, 1234);
    EXPECT_EQ(GetWindowLongPtr(w, GWLP_USERDATA), 1234);
    SetWindowLongPtr(w, DWLP_USER, 99);
    EXPECT_EQ(GetWindowLongPtr(w, DWLP_USER), 99);
    DestroyWindow(w);
    // Zero could also be a real style, so the last error is what marks the dead handle.
    EXPECT_EQ(GetWindowLong(w, GWL_STYLE), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST(WindowLifecycle, GeometryAndMapping)
{
    RecordingClass rec;
    HWND top = rec.Create(nullptr, {100, 50, 400, 350}, WS_VISIBLE | WS_POPUP | WS_BORDER);
    HWND child = rec.Create(top, {10, 20, 110, 70}, WS_VISIBLE | WS_VSCROLL);
    RECT r;
    GetWindowRect(top, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.right, 400);
    GetClientRect(top, &r);
    // 400 - 100 = 300 wide, less 2 for the borders.
    EXPECT_EQ(r.right, 298); // one pixel of border each side
    GetClientRect(child, &r);
    EXPECT_EQ(r.right, 100 - GetSystemMetrics(SM_CXVSCROLL));
    POINT p{0, 0};
    ClientToScreen(child, &p);
    // Top's left edge, its border and the child's offset in the client area add up to 111.
    EXPECT_EQ(p.x, 100 + 1 + 10);
    EXPECT_EQ(p.y, 50 + 1 + 20);
    ScreenToClient(top, &p);
    // Back in top's client area the border drops out again: 111 - 101 = 10.
    EXPECT_EQ(p.x, 10);
    RECT adjust{0, 0, 0, 0};
    // The scroll bar style adds nothing here: the empty rectangle grows just by one border pixel
    // on each side.
    AdjustWindowRect(&adjust, WS_BORDER | WS_VSCROLL, FALSE);
    EXPECT_EQ(adjust.right - adjust.left, 2);
    EXPECT_EQ(adjust.bottom - adjust.top, 2);

    rec.Clear();
    // Both position and size change, from 100 by 50 to 60 by 60, so one message of each kind is
    // due; the position is relative to the parent's client area.
    MoveWindow(child, 30, 40, 60, 60, TRUE);
    ASSERT_EQ(rec.Of(WM_MOVE).size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(rec.Of(WM_MOVE)[0].lParam), 30);
    ASSERT_EQ(rec.Of(WM_SIZE).size(), 1u);
    DestroyWindow(top);
}

TEST(WindowLifecycle, PlacementsAtTheEndsOfTheIntRangeAreHeldInsideTheWindowSystemsRange)
{
    constexpr int kLimit = Zarn::Platform::kMaxWindowCoordinate;
    RecordingClass rec;
    HWND top = rec.Create(nullptr, {0, 0, 200, 100}, WS_VISIBLE | WS_POPUP);
    HWND child = rec.Create(top, {0, 0, 10, 10}, WS_VISIBLE);
    // The expected rectangles are in screen coordinates, which equal the child's own because top
    // sits at 0,0 without a border. Positions are held within -kLimit to kLimit and sizes within 0
    // to kLimit: INT_MIN with INT_MAX gives -kLimit + kLimit = 0 as the right edge, and a negative
    // size leaves -5 to -5.
    struct Case { int x, y, cx, cy; RECT expected; } cases[] = {
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, {kLimit, kLimit, 2 * kLimit, 2 * kLimit}},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, {-kLimit, -kLimit, 0, 0}},
        {-5, 7, INT_MIN, -1, {-5, 7, -5, 7}},
        {10, 20, 30, 40, {10, 20, 40, 60}},
    };
    for (const Case& c : cases) {
        SetWindowPos(child, nullptr, c.x, c.y, c.cx, c.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        RECT r;
        GetWindowRect(child, &r);
        EXPECT_EQ(r.left, c.expected.left) << c.x;
        EXPECT_EQ(r.top, c.expected.top) << c.y;
        EXPECT_EQ(r.right, c.expected.right) << c.cx;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.cy;
        POINT p{0, 0};
        ClientToScreen(child, &p);
        EXPECT_EQ(p.x, c.expected.left) << c.x;
        // Paints at once, so each extreme placement also passes through the drawing code.
        RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    // A top-level window as wide as the range keeps a picture of bounded size.
    MoveWindow(top, INT_MIN, 0, INT_MAX, INT_MAX, TRUE);
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    EXPECT_TRUE(Zarn::Platform::Testing::ProbePixel(top, POINT{1, 1}).has_value());
    // Creation must apply the same limits as a later move; the width is compared because it does
    // not depend on where top now lies.
    HWND made = CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, INT_MIN, INT_MIN, INT_MAX, INT_MAX, top, nullptr,
                               nullptr, nullptr);
    RECT r;
    GetWindowRect(made, &r);
    EXPECT_EQ(r.right - r.left, kLimit);
    DestroyWindow(top);
}

TEST(WindowLifecycle, ShowHideAndEnable)
{
    RecordingClass rec;
    HWND top = rec.Create(nullptr, {0, 0, 100, 100}, 0);
    HWND child = rec.Create(top, {0, 0, 10, 10});
    // The child's own style is visible, yet a hidden ancestor makes the answer false.
    EXPECT_FALSE(IsWindowVisible(child)); // its parent is hidden
    rec.Clear();
    // The result is the earlier visibility, not success: false on this call and true on the repeat
    // below.
    EXPECT_FALSE(ShowWindow(top, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(child));
    ASSERT_EQ(rec.Of(WM_SHOWWINDOW).size(), 1u);
    EXPECT_EQ(rec.Of(WM_SHOWWINDOW)[0].wParam, static_cast<WPARAM>(TRUE));
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_TRUE(ShowWindow(top, SW_SHOW)); // already visible: no second message
    EXPECT_EQ(rec.Of(WM_SHOWWINDOW).size(), 1u);

    SetFocus(child);
    EXPECT_EQ(GetFocus(), child);
    // The result tells whether the window was disabled before: false here, true when it is enabled
    // again below.
    EXPECT_FALSE(EnableWindow(child, FALSE));
    EXPECT_FALSE(IsWindowEnabled(child));
    EXPECT_EQ(GetFocus(), nullptr); // a disabled window keeps no focus
    EXPECT_TRUE(EnableWindow(child, TRUE));
    DestroyWindow(top);
}

} // namespace
