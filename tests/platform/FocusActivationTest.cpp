// Focus and activation: the messages each change sends, in Windows' order.
#include "PlatformTestWindows.h"

#include <ZarnPlatform/Gdi.h>
#include <ZarnPlatform/Testing.h>

#include <gtest/gtest.h>

using Zarn::Platform::TestSupport::RecordingClass;
using Zarn::Platform::TestSupport::Seen;
namespace T = Zarn::Platform::Testing;

namespace {

// Keeps only the focus and activation messages, in the order they arrived across every recorded
// window. Each is paired with its receiver, so one vector comparison checks both the sequence and
// who got each message.
std::vector<std::pair<HWND, UINT>> FocusTrail(const RecordingClass& rec)
{
    std::vector<std::pair<HWND, UINT>> out;
    for (const Seen& s : rec.seen) {
        if (s.message == WM_SETFOCUS || s.message == WM_KILLFOCUS || s.message == WM_ACTIVATE)
            out.emplace_back(s.hwnd, s.message);
    }
    return out;
}

// Works on two top-level windows and a child of the second. Focus goes straight to the child, so
// activating its parent has to come out of SetFocus alone.
TEST(FocusActivation, FocusMovesWithKillThenSetAndActivatesItsWindow)
{
    RecordingClass rec;
    HWND first = rec.Create(nullptr, {0, 0, 100, 100}, WS_POPUP);
    HWND second = rec.Create(nullptr, {200, 0, 300, 100}, WS_POPUP);
    HWND edit = rec.Create(second, {0, 0, 50, 20});
    ShowWindow(first, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(GetFocus(), first); // the default activation handling focuses the window
    // SW_SHOWNA shows the window without activating it, so first is still active and the later
    // SetFocus has an activation to perform.
    ShowWindow(second, SW_SHOWNA);
    EXPECT_EQ(GetActiveWindow(), first);
    // Drops the messages from creating and showing the windows; otherwise the trail would not
    // start at SetFocus.
    rec.Clear();

    SetFocus(edit);
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_EQ(GetFocus(), edit);
    using P = std::pair<HWND, UINT>;
    // The window second gains focus and loses it again because the default WM_ACTIVATE handling
    // focuses the activated window itself, before the focus reaches edit.
    std::vector<P> expected{{first, WM_KILLFOCUS}, {first, WM_ACTIVATE}, {second, WM_ACTIVATE},
        {second, WM_SETFOCUS}, {second, WM_KILLFOCUS}, {edit, WM_SETFOCUS}};
    EXPECT_EQ(FocusTrail(rec), expected);
    auto activations = rec.Of(WM_ACTIVATE);
    // In WM_ACTIVATE, lParam names the other window of the pair: the loser is told who takes over,
    // the winner whom it replaces.
    EXPECT_EQ(LOWORD(activations[0].wParam), WA_INACTIVE);
    EXPECT_EQ(reinterpret_cast<HWND>(activations[0].lParam), second);
    EXPECT_EQ(LOWORD(activations[1].wParam), WA_ACTIVE);
    EXPECT_EQ(reinterpret_cast<HWND>(activations[1].lParam), first);
    auto kills = rec.Of(WM_KILLFOCUS);
    // The last kill is the one sent to second; its wParam names the window about to receive the
    // focus.
    EXPECT_EQ(reinterpret_cast<HWND>(kills.back().wParam), edit);

    // Destroying the focus window leaves no focus behind.
    DestroyWindow(edit);
    EXPECT_EQ(GetFocus(), nullptr);
    DestroyWindow(first);
    DestroyWindow(second);
    EXPECT_EQ(GetActiveWindow(), nullptr);
}

// Covers two ways an active popup can go away, hiding and destruction. Both must hand activation
// to the owner.
TEST(FocusActivation, HidingTheActiveOwnedPopupActivatesItsOwner)
{
    RecordingClass rec;
    HWND owner = rec.Create(nullptr, {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    HWND popup = rec.Create(nullptr, {10, 10, 50, 50}, WS_POPUP);
    // For a top-level window this index sets the owner, not a parent, so popup stays a top-level
    // window.
    SetWindowLongPtr(popup, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    ShowWindow(popup, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), popup);
    ShowWindow(popup, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), owner);
    // Hiding has already moved activation to owner, so popup must be made active again before its
    // destruction can show a second handover.
    SetActiveWindow(popup);
    DestroyWindow(popup);
    EXPECT_EQ(GetActiveWindow(), owner);
    DestroyWindow(owner);
}

TEST(FocusActivation, TopmostWindowsStayAboveTheOthers)
{
    RecordingClass rec;
    // Both windows cover the same rectangle, so the hit test at (50, 50) reveals which one is on
    // top.
    HWND a = rec.Create(nullptr, {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    HWND b = rec.Create(nullptr, {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    // SWP_NOMOVE and SWP_NOSIZE make the four zeros ignored; only the stacking order and the
    // topmost style change.
    SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_TRUE(GetWindowLong(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(GetTopWindow(nullptr), a);
    SetActiveWindow(b); // activation brings b up, but not above a topmost window
    EXPECT_EQ(GetTopWindow(nullptr), a);
    EXPECT_EQ(WindowFromPoint(POINT{50, 50}), a);
    SetWindowPos(a, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_FALSE(GetWindowLong(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // Leaving the topmost group does not put a below b, so b has to be raised before the hit test
    // can find it.
    BringWindowToTop(b);
    EXPECT_EQ(WindowFromPoint(POINT{50, 50}), b);
    DestroyWindow(a);
    DestroyWindow(b);
}

TEST(FocusActivation, EraseUsesTheClassBrushAndTheScreenContextReportsTheDpi)
{
    WNDCLASS wc;
    // With DefWindowProc as the window procedure, the background can only come from the default
    // erase handling and the class brush.
    wc.lpfnWndProc = &DefWindowProc;
    wc.hbrBackground = CreateSolidBrush(RGB(10, 200, 30));
    wc.lpszClassName = "ZarnTestBrushed";
    RegisterClass(&wc);
    HWND w = CreateWindowEx(0, "ZarnTestBrushed", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr, nullptr, nullptr);
    // The pending paint has to be processed before the pixel is probed.
    T::PumpUntilIdle();
    EXPECT_EQ(T::ProbePixel(w, {20, 20}), RGB(10, 200, 30));
    DestroyWindow(w);
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), GetProcessDpi());
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}

} // namespace
