// The MFC-shaped window contexts on real windows: CPaintDC with a CMemDC back buffer, and
// CClientDC drawing outside a paint; children stay clipped out of their parent's copies.
#include "PlatformTestWindows.h"

#include <ZarnPlatform/Afx.h>
#include <ZarnPlatform/Testing.h>

#include <gtest/gtest.h>

using Zarn::Platform::TestSupport::RecordingClass;
namespace T = Zarn::Platform::Testing;

namespace {

// The tests paint a parent and a child window through window contexts and then probe single
// pixels. SetUp gives each window its paint handler and pumps messages until both have painted;
// the tests then check that picture or draw over it. The parent paints blue with a red square and
// white text, the child plain green, so a probed colour tells which window it came from.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The ladder's way of painting: everything into a memory bitmap, then one copy to the window.
LRESULT PaintBuffered(HWND hwnd, WPARAM, LPARAM)
{
    CWnd* wnd = CWnd::FromHandle(hwnd);
    CPaintDC dc(wnd);
    // Declared after dc and so destroyed before it: the destructor copies the buffer while the
    // window's context is still open.
    CMemDC mem(dc, wnd);
    CDC& buffer = mem.GetDC();
    RECT rc;
    wnd->GetClientRect(&rc);
    buffer.FillSolidRect(&rc, kBlue);
    buffer.FillSolidRect(10, 10, 10, 10, kRed);
    CFont font;
    font.CreatePointFont(90, "宋体", &dc);
    CFont* old = buffer.SelectObject(&font);
    buffer.SetBkMode(TRANSPARENT);
    buffer.SetTextColor(kWhite);
    RECT text{100, 0, 200, 40};
    buffer.DrawText("卖出", &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The font is deselected before its destructor deletes it.
    buffer.SelectObject(old);
    return 0;
}

LRESULT PaintGreen(HWND hwnd, WPARAM, LPARAM)
{
    CWnd* wnd = CWnd::FromHandle(hwnd);
    CPaintDC dc(wnd);
    RECT rc;
    wnd->GetClientRect(&rc);
    dc.FillSolidRect(&rc, kGreen);
    return 0;
}

class GdiWindowDc : public ::testing::Test {
protected:
    void SetUp() override
    {
        // WS_CLIPCHILDREN keeps the parent's full-size copy off the child's area.
        top = rec.Create(nullptr, {0, 0, 200, 100}, WS_VISIBLE | WS_POPUP | WS_CLIPCHILDREN);
        child = rec.Create(top, {150, 60, 190, 90});
        rec.On(WM_PAINT, &PaintBuffered, top);
        rec.On(WM_PAINT, &PaintGreen, child);
        T::PumpUntilIdle();
    }
    void TearDown() override { DestroyWindow(top); }
    RecordingClass rec{"ZarnGdiWindowDc"};
    HWND top = nullptr;
    HWND child = nullptr;
};

TEST_F(GdiWindowDc, BufferedPaintReachesTheWindowAroundItsChild)
{
    EXPECT_EQ(T::ProbePixel(top, {12, 12}), kRed);
    EXPECT_EQ(T::ProbePixel(top, {25, 25}), kBlue);
    EXPECT_EQ(T::ProbePixel(top, {199, 99}), kBlue);
    // In the child's own coordinates this is 10,10.
    EXPECT_EQ(T::ProbePixel(top, {160, 70}), kGreen);
    EXPECT_EQ(T::ProbePixel(child, {0, 0}), kGreen);
    int text = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 100; x < 200; ++x)
            text += T::ProbePixel(top, {x, y}) != kBlue;
    EXPECT_GT(text, 10);
}

TEST_F(GdiWindowDc, ClientDcDrawsAtOnceAndOnlyOnItsWindow)
{
    {
        // The inner block ends the context before the probes, and no messages are pumped, so the
        // white must come from the direct drawing.
        CClientDC dc(CWnd::FromHandle(top));
        dc.FillSolidRect(0, 0, 200, 100, kWhite);
    }
    EXPECT_EQ(T::ProbePixel(top, {12, 12}), kWhite);
    EXPECT_EQ(T::ProbePixel(top, {160, 70}), kGreen); // the child is clipped out
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    ReleaseDC(nullptr, screen);
}

} // namespace
