// Scroll-bar state with Windows' clamping, and clicks on a window's own scroll bar.
#include "PlatformTestWindows.h"

#include <ZarnPlatform/Testing.h>

#include <gtest/gtest.h>

using Zarn::Platform::TestSupport::RecordingClass;
using Zarn::Platform::TestSupport::Seen;
namespace T = Zarn::Platform::Testing;

namespace {

// The position stays within [min, max(min, max - max(page, 1) + 1)]; the page within the range.
TEST(ScrollBar, SetScrollInfoClampsAsWindowsDoes)
{
    struct Case {
        const char* name;
        int min, max;
        UINT page;
        int pos;
        int wantPos;
        UINT wantPage;
    };
    // The highest reachable position is max - page + 1, so that the last page just fits. With 0 to
    // 100 and page 10 that is 91, hence 95 becomes 91. A page of 10 over 0 to 2 is cut to the 3
    // units there are, which leaves 0 as the only position. With no page the formula counts it as
    // 1, so 100 stays reachable. In the inverted range max(min, ...) gives 10 and the page drops
    // to 0.
    const Case cases[] = {
        {"inside", 0, 100, 10, 50, 50, 10},
        {"past the last full page", 0, 100, 10, 95, 91, 10},
        {"page larger than the range", 0, 2, 10, 1, 0, 3},
        {"no page", 0, 100, 0, 100, 100, 0},
        {"below the minimum", 5, 20, 4, -3, 5, 4},
        {"empty range", 7, 7, 1, 9, 7, 1},
        {"inverted range", 10, 0, 5, 3, 10, 0},
    };
    RecordingClass rec;
    HWND w = rec.Create(nullptr, {0, 0, 100, 100}, WS_VSCROLL);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SCROLLINFO si;
        si.fMask = SIF_ALL;
        si.nMin = c.min;
        si.nMax = c.max;
        si.nPage = c.page;
        si.nPos = c.pos;
        EXPECT_EQ(SetScrollInfo(w, SB_VERT, &si, TRUE), c.wantPos);
        SCROLLINFO out;
        out.fMask = SIF_ALL;
        ASSERT_TRUE(GetScrollInfo(w, SB_VERT, &out));
        EXPECT_EQ(out.nPos, c.wantPos);
        EXPECT_EQ(out.nPage, c.wantPage);
        EXPECT_EQ(GetScrollPos(w, SB_VERT), c.wantPos);
    }
    SCROLLINFO range;
    // SIF_POS is left out, so the position of 10 from the inverted-range case carries over into
    // the new range.
    range.fMask = SIF_RANGE | SIF_PAGE;
    range.nMin = 0;
    range.nMax = 50;
    range.nPage = 10;
    SetScrollInfo(w, SB_VERT, &range, FALSE);
    EXPECT_EQ(SetScrollPos(w, SB_VERT, 60, TRUE), 10); // the old position, clamped to the new range
    // 50 - 10 + 1 = 41 is the last position for this range, so the requested 60 stops there.
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 41);
    DestroyWindow(w);
}

TEST(ScrollBar, ClicksOnTheBarSendScrollCodes)
{
    T::ManualClock clock;
    T::ResetInput();
    RecordingClass rec;
    HWND w = rec.Create(nullptr, {0, 0, 120, 200}, WS_VISIBLE | WS_POPUP | WS_VSCROLL);
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    si.nMin = 0;
    si.nMax = 99;
    si.nPage = 10;
    si.nPos = 0;
    SetScrollInfo(w, SB_VERT, &si, TRUE);
    T::PumpUntilIdle();
    RECT client;
    GetClientRect(w, &client);
    int arrow = GetSystemMetrics(SM_CYVSCROLL);
    int x = client.right + arrow / 2; // on the bar, outside the client area
    struct Case {
        const char* name;
        int y;
        int code;
    };
    // With the position at 0 the thumb sits at the top of the track, so a point 5 pixels above the
    // down arrow falls on the track beneath it.
    const Case cases[] = {
        {"down arrow", client.bottom - arrow / 2, SB_LINEDOWN},
        {"up arrow", arrow / 2, SB_LINEUP},
        {"track below the thumb", client.bottom - arrow - 5, SB_PAGEDOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder and the input state are shared by the cases, so both start afresh;
        // otherwise the count of two would include earlier clicks.
        rec.Clear();
        T::ResetInput();
        T::Click(w, {x, c.y});
        T::PumpUntilIdle();
        auto scrolls = rec.Of(WM_VSCROLL);
        ASSERT_EQ(scrolls.size(), 2u);
        EXPECT_EQ(LOWORD(scrolls[0].wParam), c.code);
        EXPECT_EQ(LOWORD(scrolls[1].wParam), SB_ENDSCROLL);
        EXPECT_TRUE(rec.Of(WM_LBUTTONDOWN).empty()); // a bar click is not a client click
    }
    DestroyWindow(w);
}

} // namespace
