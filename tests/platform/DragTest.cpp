// Drags a person makes on a window's frame: moving it by the caption and dragging a scroll-bar
// thumb, each queued up front and followed by the window's own tracking loop.
#include "PlatformTestWindows.h"

#include <ZarnPlatform/Testing.h>

#include <gtest/gtest.h>

using Zarn::Platform::TestSupport::RecordingClass;
using Zarn::Platform::TestSupport::Seen;
namespace T = Zarn::Platform::Testing;

namespace {

class Drag : public ::testing::Test {
protected:
    void SetUp() override
    {
        T::UseManualClock(50000);
        T::ResetInput();
    }
    void TearDown() override
    {
        T::PumpUntilIdle();
        T::UseRealClock();
    }
    RecordingClass rec;
};

TEST_F(Drag, TheCaptionMovesTheWindowAndEscPutsItBack)
{
    HWND w = rec.Create(nullptr, {100, 100, 300, 250}, WS_VISIBLE | WS_POPUP | WS_CAPTION);
    T::PumpUntilIdle();
    POINT onCaption{50, -10}; // client coordinates: the caption is above the client area
    T::MouseDown(w, onCaption);
    T::MouseMove(w, {60, -5});
    T::MouseMove(w, {80, 10});
    T::MouseUp(w, {80, 10});
    T::PumpUntilIdle();
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 130);
    EXPECT_EQ(r.top, 120);
    EXPECT_EQ(rec.Of(WM_ENTERSIZEMOVE).size(), 1u);
    EXPECT_EQ(rec.Of(WM_EXITSIZEMOVE).size(), 1u);
    EXPECT_EQ(GetCapture(), nullptr);

    T::MouseDown(w, onCaption);
    T::MouseMove(w, {90, 30});
    T::PressKey(VK_ESCAPE);
    T::MouseUp(w, {90, 30});
    T::PumpUntilIdle();
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 130);
    EXPECT_EQ(r.top, 120);
    DestroyWindow(w);
}

TEST_F(Drag, AMoveStartedWithoutTheButtonDownEndsAtOnce)
{
    HWND w = rec.Create(nullptr, {0, 0, 100, 100}, WS_VISIBLE | WS_POPUP | WS_CAPTION);
    SendMessage(w, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(10, 5));
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(w);
}

// A driver that pumps between the press and the rest of the drag must not hang in the loop.
TEST_F(Drag, ADragWithNothingLeftToFollowEndsWhereThePointerIs)
{
    HWND w = rec.Create(nullptr, {100, 100, 300, 250}, WS_VISIBLE | WS_POPUP | WS_CAPTION);
    T::PumpUntilIdle();
    T::MouseDown(w, {50, -10});
    T::MouseMove(w, {70, -10});
    T::PumpUntilIdle();
    EXPECT_EQ(GetCapture(), nullptr);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 120);
    T::MouseUp(w, {70, -10});
    T::PumpUntilIdle();
    DestroyWindow(w);
}

TEST_F(Drag, TheThumbReportsTrackPositionsAndWhereItWasLetGo)
{
    HWND w = rec.Create(nullptr, {0, 0, 120, 217}, WS_VISIBLE | WS_POPUP | WS_VSCROLL);
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    si.nMin = 0;
    si.nMax = 99;
    si.nPage = 10;
    si.nPos = 0;
    SetScrollInfo(w, SB_VERT, &si, TRUE);
    rec.On(WM_VSCROLL, [](HWND h, WPARAM wp, LPARAM) -> LRESULT {
        if (LOWORD(wp) == SB_THUMBPOSITION)
            SetScrollPos(h, SB_VERT, HIWORD(wp), TRUE);
        return 0;
    });
    T::PumpUntilIdle();
    RECT client;
    GetClientRect(w, &client);
    int arrow = GetSystemMetrics(SM_CYVSCROLL);
    int x = client.right + arrow / 2;
    // Track: 217 - 2 x 17 = 183 pixels, thumb 18, so 165 pixels carry positions 0..90.
    T::MouseDown(w, {x, arrow + 5});
    T::MouseMove(w, {x, arrow + 5 + 55});
    T::MouseMove(w, {x, arrow + 5 + 165 + 40}); // past the end: clamped
    T::MouseMove(w, {x, arrow + 5 + 110});
    T::MouseUp(w, {x, arrow + 5 + 110});
    T::PumpUntilIdle();
    std::vector<std::pair<int, int>> codes;
    for (const Seen& s : rec.Of(WM_VSCROLL))
        codes.emplace_back(LOWORD(s.wParam), HIWORD(s.wParam));
    std::vector<std::pair<int, int>> expected{
        {SB_THUMBTRACK, 30}, {SB_THUMBTRACK, 90}, {SB_THUMBTRACK, 60}, {SB_THUMBTRACK, 60},
        {SB_THUMBPOSITION, 60}, {SB_ENDSCROLL, 0}};
    EXPECT_EQ(codes, expected);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 60);
    DestroyWindow(w);
}

} // namespace
