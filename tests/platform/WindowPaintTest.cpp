// Painting into the top-level surfaces: update regions, erase, children clipped out of their
// parent, and snapshots.
#include "PlatformTestWindows.h"

#include <ZarnPlatform/Gdi.h>
#include <ZarnPlatform/Testing.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>

using Zarn::Platform::TestSupport::RecordingClass;
namespace T = Zarn::Platform::Testing;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// Paints its whole client area in the colour kept in GWLP_USERDATA.
LRESULT FillWithUserColour(HWND hwnd, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    // BeginPaint validates the update region; without it the window would be asked to paint again
    // and again and the pump would not come to rest.
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    // The colour is read afresh at each paint, so a test recolours a window by storing a new value
    // and then getting it repainted; storing alone changes no pixel.
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtr(hwnd, GWLP_USERDATA)));
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    return 0;
}

class WindowPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler goes in before either window exists, and the colours before the pump, so
        // that the first paint finds both.
        rec.On(WM_PAINT, &FillWithUserColour);
        top = rec.Create(nullptr, {0, 0, 200, 100}, WS_VISIBLE | WS_POPUP | WS_CLIPCHILDREN);
        // Left, top, right, bottom in the parent's client area: 50 wide and 40 high, so the
        // child's own pixels run from (0, 0) to (49, 39).
        child = rec.Create(top, {50, 20, 100, 60});
        SetWindowLongPtr(top, GWLP_USERDATA, kRed);
        SetWindowLongPtr(child, GWLP_USERDATA, kBlue);
        T::PumpUntilIdle();
    }
    void TearDown() override { DestroyWindow(top); }
    RecordingClass rec;
    HWND top = nullptr;
    HWND child = nullptr;
};

TEST_F(WindowPaint, PaintingAfterShowFillsParentAndChild)
{
    EXPECT_EQ(T::ProbePixel(top, {10, 10}), kRed);
    EXPECT_EQ(T::ProbePixel(top, {60, 30}), kBlue);
    EXPECT_EQ(T::ProbePixel(child, {0, 0}), kBlue);
    EXPECT_EQ(T::ProbePixel(child, {49, 39}), kBlue);
    EXPECT_EQ(T::ProbePixel(top, {100, 30}), kRed); // just right of the child
}

TEST_F(WindowPaint, ParentRepaintLeavesItsChildAlone)
{
    SetWindowLongPtr(top, GWLP_USERDATA, kGreen);
    rec.Clear();
    InvalidateRect(top, nullptr, TRUE); // WS_CLIPCHILDREN: the child is not invalidated
    // UpdateWindow sends WM_PAINT straight to the window procedure, so no pump is needed. Blue
    // still at (60, 30) then shows that the green fill was clipped around the child.
    UpdateWindow(top);
    EXPECT_TRUE(rec.Of(WM_PAINT).size() == 1 && rec.Of(WM_PAINT)[0].hwnd == top);
    EXPECT_EQ(T::ProbePixel(top, {10, 10}), kGreen);
    EXPECT_EQ(T::ProbePixel(top, {60, 30}), kBlue);
}

TEST_F(WindowPaint, BeginPaintHandsTheUpdateRectangleAndValidates)
{
    RECT part{10, 10, 30, 20};
    RECT seen{};
    rec.On(WM_PAINT, [&](HWND h, WPARAM, LPARAM) -> LRESULT {
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        seen = ps.rcPaint;
        EndPaint(h, &ps);
        return 0;
    }, top);
    // Asks for no erase, which the WM_ERASEBKGND check at the end relies on. The records are not
    // cleared after SetUp, so that check looks only at the latest erase.
    InvalidateRect(top, &part, FALSE);
    RECT update;
    EXPECT_TRUE(GetUpdateRect(top, &update, FALSE));
    T::PumpUntilIdle();
    EXPECT_TRUE(EqualRect(&seen, &part));
    EXPECT_FALSE(GetUpdateRect(top, &update, FALSE));
    EXPECT_TRUE(rec.Of(WM_ERASEBKGND).empty() || rec.Of(WM_ERASEBKGND).back().hwnd != top);
}

TEST_F(WindowPaint, HiddenChildUncoversItsParent)
{
    ShowWindow(child, SW_HIDE);
    T::PumpUntilIdle();
    EXPECT_EQ(T::ProbePixel(top, {60, 30}), kRed);
}

// A bordered child with a scroll bar: its frame is drawn when the frame changes, never because
// the client was invalidated, and then only the border is filled, not the client.
TEST_F(WindowPaint, AFrameIsDrawnWhenItChangesAndCoversOnlyTheBorder)
{
    HWND framed = rec.Create(top, {110, 10, 190, 90}, WS_VISIBLE | WS_BORDER | WS_VSCROLL);
    SetWindowLongPtr(framed, GWLP_USERDATA, kGreen);
    T::PumpUntilIdle();
    const COLORREF border = GetSysColor(COLOR_WINDOWFRAME);
    // Client coordinates may be negative: with a one-pixel border, x = -1 is the left border
    // column.
    EXPECT_EQ(T::ProbePixel(framed, {-1, 5}), border);
    EXPECT_EQ(T::ProbePixel(framed, {5, 5}), kGreen);

    // Its client is painted no more from here on: what is there stays unless something else
    // draws over it.
    rec.On(WM_PAINT, [](HWND h, WPARAM, LPARAM) -> LRESULT {
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        EndPaint(h, &ps);
        return 0;
    }, framed);
    // The cases run in this order on one window, so state carries over: the resize from 80 by 80
    // to 70 by 70 holds for those after it, and (5, 5) stays inside the client. The frame member
    // tells whether exactly one WM_NCPAINT is due.
    struct Case {
        const char* what;
        std::function<void()> change;
        bool frame;
    } cases[] = {
        {"client invalidated", [&] { InvalidateRect(framed, nullptr, TRUE); }, false},
        {"part of the client invalidated", [&] { RECT r{0, 0, 5, 5}; InvalidateRect(framed, &r, FALSE); }, false},
        {"frame redraw asked for", [&] { RedrawWindow(framed, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME); }, true},
        {"resized", [&] { SetWindowPos(framed, nullptr, 0, 0, 70, 70, SWP_NOMOVE | SWP_NOZORDER); }, true},
        {"shown again", [&] { ShowWindow(framed, SW_HIDE); ShowWindow(framed, SW_SHOW); }, true},
        {"the parent's whole tree redrawn", [&] { T::RepaintTree(top); }, true},
    };
    for (const Case& c : cases) {
        rec.Clear();
        c.change();
        T::PumpUntilIdle();
        int frames = 0;
        // Counts for this window only, since redrawing the parent's tree may send WM_NCPAINT to
        // others. A second drawing fails the case as much as a missing one.
        for (const auto& seen : rec.Of(WM_NCPAINT))
            frames += seen.hwnd == framed;
        EXPECT_EQ(frames, c.frame ? 1 : 0) << c.what;
        EXPECT_EQ(T::ProbePixel(framed, {-1, 5}), border) << c.what;
        EXPECT_EQ(T::ProbePixel(framed, {5, 5}), kGreen) << c.what;
    }
}

// The caption follows activation at once, without waiting for a repaint of the window.
TEST_F(WindowPaint, ACaptionIsRedrawnWhenItsWindowIsActivatedOrDeactivated)
{
    HWND first = rec.Create(nullptr, {0, 0, 120, 80}, WS_VISIBLE | WS_POPUP | WS_CAPTION);
    HWND second = rec.Create(nullptr, {200, 0, 320, 80}, WS_VISIBLE | WS_POPUP | WS_CAPTION);
    T::PumpUntilIdle();
    const POINT caption{40, -10};
    SetActiveWindow(first);
    EXPECT_EQ(T::ProbePixel(first, caption), GetSysColor(COLOR_ACTIVECAPTION));
    // One call changes both windows. Both captions are probed with no pump in between, which would
    // let a deferred redraw pass.
    SetActiveWindow(second);
    EXPECT_EQ(T::ProbePixel(first, caption), GetSysColor(COLOR_INACTIVECAPTION));
    EXPECT_EQ(T::ProbePixel(second, caption), GetSysColor(COLOR_ACTIVECAPTION));
    // Neither window is a child of the fixture's top window, so TearDown would leave them
    // standing.
    DestroyWindow(second);
    DestroyWindow(first);
}

TEST_F(WindowPaint, SnapshotIsAPngOfTheWindow)
{
    std::string path = ::testing::TempDir() + "zarn-window-snapshot.png";
    ASSERT_TRUE(T::WriteWindowPng(top, path));
    std::ifstream in(path, std::ios::binary);
    // A PNG file starts with the byte 0x89 and then the letters PNG, hence the offset of one
    // below. Zero-filled, so that a file too short fails the comparison.
    char magic[8] = {};
    in.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    std::remove(path.c_str());
}

} // namespace
