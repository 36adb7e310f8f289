// Mouse and keyboard input as a person produces it: routing, double-clicks, capture, wheel,
// tracking and cursors.
#include "PlatformTestWindows.h"

#include <ZarnPlatform/Testing.h>

#include <gtest/gtest.h>

using Zarn::Platform::TestSupport::RecordingClass;
using Zarn::Platform::TestSupport::Seen;
namespace T = Zarn::Platform::Testing;

namespace {

// The tests send synthetic mouse and keyboard input, pump the message loop and check what the
// recording window class saw. SetUp makes a 300 x 200 parent with a child at 100,50, sets a clock
// that moves only by hand, and discards the messages from creation so that only the test's own
// input is counted. Mouse points are given relative to the parent, which sits at the screen's
// origin, so they are screen points as well. Messages are recorded as they are dispatched, so a
// test pumps before it looks at them.
class Input : public ::testing::Test {
protected:
    void SetUp() override
    {
        T::UseManualClock(10000);
        T::ResetInput();
        top = rec.Create(nullptr, {0, 0, 300, 200}, WS_VISIBLE | WS_POPUP);
        child = rec.Create(top, {100, 50, 200, 150}, WS_VISIBLE, 0, 5);
        T::PumpUntilIdle();
        rec.Clear();
    }
    void TearDown() override
    {
        DestroyWindow(top);
        // Messages left over from the destruction are handled while rec still exists and before
        // the next test starts.
        T::PumpUntilIdle();
        T::UseRealClock();
    }
    RecordingClass rec;
    HWND top = nullptr;
    HWND child = nullptr;
};

TEST_F(Input, ClickGoesToTheWindowUnderThePointInItsClientCoordinates)
{
    T::Click(top, {150, 100});
    T::PumpUntilIdle();
    auto downs = rec.Of(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].hwnd, child);
    // The child starts at 100,50, so the click at 150,100 arrives as 50,50.
    EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 50);
    EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), 50);
    EXPECT_EQ(downs[0].wParam & MK_LBUTTON, MK_LBUTTON);
    // The parent heard of the press first, at its own coordinates.
    auto notes = rec.Of(WM_PARENTNOTIFY);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].hwnd, top);
    EXPECT_EQ(LOWORD(notes[0].wParam), WM_LBUTTONDOWN);
    EXPECT_EQ(GET_X_LPARAM(notes[0].lParam), 150);
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 150);
    ASSERT_FALSE(rec.Of(WM_SETCURSOR).empty());
    EXPECT_EQ(rec.Of(WM_SETCURSOR)[0].hwnd, child);
}

TEST_F(Input, TransparentAndDisabledWindowsPassTheClickToTheParent)
{
    // HTTRANSPARENT sends the hit test on to the window beneath, here the parent.
    rec.On(WM_NCHITTEST, [](HWND, WPARAM, LPARAM) -> LRESULT { return HTTRANSPARENT; }, child);
    T::Click(top, {150, 100});
    T::PumpUntilIdle();
    ASSERT_EQ(rec.Of(WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(rec.Of(WM_LBUTTONDOWN)[0].hwnd, top);

    // Default hit testing is put back, so in the second half only the disabled state can turn the
    // click away from the child.
    rec.On(WM_NCHITTEST, [](HWND h, WPARAM w, LPARAM l) -> LRESULT { return DefWindowProc(h, WM_NCHITTEST, w, l); }, child);
    EnableWindow(child, FALSE);
    T::ResetInput(); // the next press is not the second half of a double-click
    rec.Clear();
    T::Click(top, {150, 100});
    T::PumpUntilIdle();
    ASSERT_EQ(rec.Of(WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(rec.Of(WM_LBUTTONDOWN)[0].hwnd, top);
}

// A second press is a double-click only on the same window, within the double-click time and
// within SM_CXDOUBLECLK x SM_CYDOUBLECLK of the first.
TEST_F(Input, DoubleClickByTimeAndDistance)
{
    struct Case {
        const char* name;
        DWORD gapMs;
        POINT second;
        bool doubled;
    };
    // The cases sit on both sides of each limit: 500 ms still doubles and 501 does not, an offset
    // of two pixels still doubles and three does not.
    const Case cases[] = {
        {"same place, quick", 100, {150, 100}, true},
        {"at the time limit", 500, {150, 100}, true},
        {"too slow", 501, {150, 100}, false},
        {"two pixels off", 100, {152, 98}, true},
        {"three pixels off", 100, {153, 100}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        T::ResetInput();
        T::UseManualClock(20000);
        rec.Clear();
        T::Click(top, {150, 100});
        // Both clicks are pumped together afterwards, so the gap can count only if each click
        // keeps the time at which it was sent.
        T::UseManualClock(20000 + c.gapMs);
        T::Click(top, c.second);
        T::PumpUntilIdle();
        EXPECT_EQ(rec.Of(WM_LBUTTONDBLCLK).size(), c.doubled ? 1u : 0u);
        // The double-click message takes the place of the second press, which leaves one ordinary
        // press instead of two.
        EXPECT_EQ(rec.Of(WM_LBUTTONDOWN).size(), c.doubled ? 1u : 2u);
    }
}

TEST_F(Input, ClassesWithoutDoubleClicksGetTwoPresses)
{
    RecordingClass plain("ZarnTestPlain", 0);
    HWND p = plain.Create(top, {0, 0, 50, 50}, WS_VISIBLE);
    T::PumpUntilIdle();
    plain.Clear();
    T::DoubleClick(top, {10, 10});
    T::PumpUntilIdle();
    EXPECT_EQ(plain.Of(WM_LBUTTONDOWN).size(), 2u);
    EXPECT_TRUE(plain.Of(WM_LBUTTONDBLCLK).empty());
    // The local class object goes out of scope before TearDown destroys the parent, so its window
    // has to go first.
    DestroyWindow(p);
}

TEST_F(Input, CaptureKeepsTheDragOnTheWindowOutsideIt)
{
    rec.On(WM_LBUTTONDOWN, [](HWND h, WPARAM, LPARAM) -> LRESULT {
        SetCapture(h);
        return 0;
    }, child);
    rec.On(WM_LBUTTONUP, [](HWND, WPARAM, LPARAM) -> LRESULT {
        ReleaseCapture();
        return 0;
    }, child);
    T::MouseDown(top, {120, 60});
    // The press is handled here, so the capture is already in place when the moves are sent.
    T::PumpUntilIdle();
    EXPECT_EQ(GetCapture(), child);
    rec.Clear();
    T::MouseMove(top, {10, 10}); // over the parent, far outside the child
    T::MouseMove(top, {-40, 300}); // outside every window
    T::MouseUp(top, {-40, 300});
    T::PumpUntilIdle();
    auto moves = rec.Of(WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 2u);
    for (const Seen& m : moves)
        EXPECT_EQ(m.hwnd, child);
    // Outside the child the coordinates turn negative, here -90. GET_X_LPARAM keeps the sign,
    // where LOWORD would give 65446.
    EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), 10 - 100);
    EXPECT_EQ(GET_Y_LPARAM(moves[1].lParam), 300 - 50);
    ASSERT_EQ(rec.Of(WM_LBUTTONUP).size(), 1u);
    EXPECT_EQ(rec.Of(WM_LBUTTONUP)[0].hwnd, child);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(rec.Of(WM_CAPTURECHANGED).size(), 1u);
    EXPECT_TRUE(rec.Of(WM_SETCURSOR).empty()); // no cursor changes while captured
}

// Input queued all at once is routed as it comes up: keys typed after a click that moves the
// focus go to the new focus, and a drag queued up front follows the capture taken on the press.
TEST_F(Input, QueuedInputMeetsTheStateLeftByEarlierMessages)
{
    HWND other = rec.Create(top, {0, 0, 50, 50}, WS_VISIBLE, 0, 6);
    T::PumpUntilIdle();
    // The focus starts on the other window, so a key routed at the time it was queued would end up
    // there and fail the test.
    SetFocus(other);
    rec.On(WM_LBUTTONDOWN, [](HWND h, WPARAM, LPARAM) -> LRESULT {
        SetFocus(h);
        SetCapture(h);
        return 0;
    }, child);
    rec.On(WM_LBUTTONUP, [](HWND, WPARAM, LPARAM) -> LRESULT {
        ReleaseCapture();
        return 0;
    }, child);
    rec.Clear();
    T::MouseDown(top, {150, 100});
    T::MouseMove(top, {20, 20}); // over `other`: the capture keeps it on the child
    T::MouseUp(top, {20, 20});
    T::TypeText("7");
    T::PumpUntilIdle();
    for (UINT m : {WM_MOUSEMOVE, WM_LBUTTONUP, WM_KEYDOWN, WM_CHAR}) {
        SCOPED_TRACE(m);
        ASSERT_FALSE(rec.Of(m).empty());
        for (const Seen& s : rec.Of(m))
            EXPECT_EQ(s.hwnd, child);
    }
    EXPECT_EQ(GET_X_LPARAM(rec.Of(WM_LBUTTONUP)[0].lParam), 20 - 100);
    EXPECT_EQ(rec.Of(WM_CHAR)[0].wParam, static_cast<WPARAM>('7'));
}

TEST_F(Input, WheelUnhandledByTheChildReachesTheParent)
{
    T::Wheel(top, {150, 100}, -WHEEL_DELTA);
    T::PumpUntilIdle();
    auto wheels = rec.Of(WM_MOUSEWHEEL);
    // The child leaves the wheel to default handling, which passes it up, so one turn is recorded
    // twice, child first.
    ASSERT_EQ(wheels.size(), 2u);
    EXPECT_EQ(wheels[0].hwnd, child);
    EXPECT_EQ(wheels[1].hwnd, top);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels[0].wParam), -WHEEL_DELTA);
    EXPECT_EQ(GET_X_LPARAM(wheels[0].lParam), 150); // screen coordinates
}

TEST_F(Input, TrackMouseEventLeaveAndHover)
{
    // The pointer has to be over the child before tracking is requested; otherwise the leave would
    // be reported straight away.
    T::MouseMove(top, {150, 100});
    T::PumpUntilIdle();
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE | TME_HOVER;
    track.hwndTrack = child;
    track.dwHoverTime = 300;
    ASSERT_TRUE(TrackMouseEvent(&track));
    // The hover falls due at exactly 300 ms: not after 299, but with the one that follows.
    T::AdvanceClock(299);
    EXPECT_TRUE(rec.Of(WM_MOUSEHOVER).empty());
    T::AdvanceClock(1);
    ASSERT_EQ(rec.Of(WM_MOUSEHOVER).size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(rec.Of(WM_MOUSEHOVER)[0].lParam), 50);
    T::AdvanceClock(1000);
    EXPECT_EQ(rec.Of(WM_MOUSEHOVER).size(), 1u); // once per request
    T::MouseMove(top, {10, 10});
    // A second move over the parent shows that leaving, too, is reported once and not for each
    // move.
    T::MouseMove(top, {12, 10});
    T::PumpUntilIdle();
    ASSERT_EQ(rec.Of(WM_MOUSELEAVE).size(), 1u);
    EXPECT_EQ(rec.Of(WM_MOUSELEAVE)[0].hwnd, child);
}

TEST_F(Input, SetCursorUsesTheClassCursorUnlessTheWindowSetsOne)
{
    HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
    rec.On(WM_SETCURSOR, [&](HWND, WPARAM, LPARAM l) -> LRESULT {
        if (LOWORD(l) != HTCLIENT)
            return FALSE;
        // Returning TRUE after setting the cursor stops further handling, which would otherwise
        // put the class cursor back.
        SetCursor(hand);
        return TRUE;
    }, child);
    T::MouseMove(top, {150, 100});
    T::PumpUntilIdle();
    EXPECT_EQ(T::CurrentCursor(), hand);
    EXPECT_NE(LoadCursor(nullptr, IDC_ARROW), hand);
    // Loading a system cursor again gives the same handle, so comparing handles is enough to
    // identify it.
    EXPECT_EQ(LoadCursor(nullptr, IDC_HAND), hand);
}

TEST_F(Input, KeysGoToTheFocusWindowWithState)
{
    SetFocus(child);
    T::PumpUntilIdle();
    rec.Clear();
    bool shiftSeenWithTab = false;
    rec.On(WM_KEYDOWN, [&](HWND, WPARAM w, LPARAM) -> LRESULT {
        if (w == VK_TAB)
            shiftSeenWithTab = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        return 0;
    });
    // The whole sequence is sent before any message is pumped. Shift is already up when the Tab
    // message is handled, so a handler that saw the present key state would miss it.
    T::KeyDown(VK_SHIFT);
    EXPECT_TRUE(GetAsyncKeyState(VK_SHIFT) & 0x8000); // the key is down at once...
    T::PressKey(VK_TAB);
    T::KeyUp(VK_SHIFT);
    EXPECT_FALSE(GetAsyncKeyState(VK_SHIFT) & 0x8000);
    T::KeyDown(VK_MENU);
    T::PressKey('X');
    T::KeyUp(VK_MENU);
    T::PumpUntilIdle();
    EXPECT_TRUE(shiftSeenWithTab); // ...and messages see the state of their own moment
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
    auto downs = rec.Of(WM_KEYDOWN);
    // Shift and Tab come as ordinary key messages; Alt and the X pressed with it come as system
    // keys and are counted separately.
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].hwnd, child);
    EXPECT_EQ(downs[1].wParam, static_cast<WPARAM>(VK_TAB));
    auto sys = rec.Of(WM_SYSKEYDOWN);
    ASSERT_EQ(sys.size(), 2u); // Alt, then X with Alt held
    EXPECT_EQ(sys[1].wParam, static_cast<WPARAM>('X'));
    // Bit 29 is the context code, set when Alt is held during the key press.
    EXPECT_TRUE(sys[1].lParam & (1 << 29));
    EXPECT_EQ(rec.Of(WM_SYSCHAR).size(), 1u);
}

} // namespace
