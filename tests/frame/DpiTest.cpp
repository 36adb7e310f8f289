/*
 * Checks the scaling of pixel values by the screen resolution and two helpers that walk a window's
 * children. The scale factors are process-wide state that changes only when InitDpiScale runs
 * again, so the scaling test depends on the order of its steps. The window tests build a small
 * tree of real windows for each test and look at update regions and style bits afterwards.
 */
#include "ZarnFrame/Dpi.h"

#include <gtest/gtest.h>

#include <ZarnPlatform/Gdi.h>

namespace {

// The screen is read once, at the first use, so one test walks through the resolutions in order.
TEST(DpiTest, ScalesByTheScreenReadAtFirstUse)
{
    // Must come before the first scaling call, which reads and keeps the resolution.
    SetProcessDpi(96);
    int width = 13;
    EXPECT_EQ(ScaleX(width), 13);
    EXPECT_EQ(width, 13);
    EXPECT_EQ(GetDpiScaleX(), 1.0);
    EXPECT_EQ(ScaledY(7), 7);

    // Later changes are not seen until the factors are read again.
    SetProcessDpi(120);
    // At 120 the result would be 16; 13 shows that the old factor of 1.0 is still in use.
    EXPECT_EQ(ScaledY(13), 13);
    InitDpiScale();

    struct Case {
        int dpi;
        int value;
        int scaled;
    };
    // The fraction is dropped toward zero, not rounded: 7 * 1.25 = 8.75 gives 8, and -8.75 gives
    // -8 rather than -9.
    const Case cases[] = {
        {120, 13, 16}, // 16.25
        {120, 7, 8},   // 8.75
        {120, -7, -8},
        {144, 7, 10},  // 10.5
        {144, 0, 0},
        {192, 13, 26},
        {96, 13, 13},  // back to 96: identity again
    };
    for (const Case& c : cases) {
        SetProcessDpi(c.dpi);
        InitDpiScale();
        // ScaleX and ScaleY write the result back into their argument, so each needs its own copy.
        // ScaledY leaves its argument alone.
        int x = c.value;
        int y = c.value;
        EXPECT_EQ(ScaleX(x), c.scaled) << c.dpi << " " << c.value;
        EXPECT_EQ(ScaleY(y), c.scaled) << c.dpi << " " << c.value;
        EXPECT_EQ(x, c.scaled);
        EXPECT_EQ(ScaledY(c.value), c.scaled) << c.dpi << " " << c.value;
        EXPECT_DOUBLE_EQ(GetDpiScaleX(), c.dpi / 96.0);
    }
}

LRESULT CALLBACK Plain(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The tree is parent with children first and second, and grandchild under first. The styles are
// mixed on purpose: first and grandchild lack WS_CLIPSIBLINGS and carry WS_EX_NOPARENTNOTIFY,
// while second is the other way round.
class ChildWindowsTest : public testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASS wc;
        wc.lpfnWndProc = &Plain;
        wc.lpszClassName = "ZarnFrameChildTest";
        RegisterClass(&wc);
        parent = Create(nullptr, WS_OVERLAPPED | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 200, 200);
        first = Create(parent, WS_CHILD | WS_VISIBLE, WS_EX_NOPARENTNOTIFY, 0, 0, 100, 100);
        grandchild = Create(first, WS_CHILD | WS_VISIBLE, WS_EX_NOPARENTNOTIFY, 10, 10, 50, 50);
        second = Create(parent, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 100, 0, 100, 100);
    }
    // Destroying the parent takes its descendants with it.
    void TearDown() override { DestroyWindow(parent); }

    // Takes style before exStyle, the reverse of CreateWindowEx.
    static HWND Create(HWND owner, DWORD style, DWORD exStyle, int x, int y, int w, int h)
    {
        return CreateWindowEx(exStyle, "ZarnFrameChildTest", "", style, x, y, w, h, owner, nullptr, nullptr, nullptr);
    }
    static bool HasUpdate(HWND hwnd)
    {
        RECT update{};
        // FALSE asks for no background erase, so the query only looks at the update region.
        return GetUpdateRect(hwnd, &update, FALSE) != FALSE;
    }
    static DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
    static DWORD ExStyle(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE)); }

    HWND parent = nullptr;
    HWND first = nullptr;
    HWND grandchild = nullptr;
    HWND second = nullptr;
};

TEST_F(ChildWindowsTest, InvalidateChildTreeReachesEveryDescendantOnly)
{
    // New visible windows may already have an update region; clearing it first ties what is found
    // later to the call under test.
    for (HWND hwnd : {parent, first, grandchild, second})
        ValidateRect(hwnd, nullptr);
    InvalidateChildTree(parent);
    EXPECT_FALSE(HasUpdate(parent));
    EXPECT_TRUE(HasUpdate(first));
    EXPECT_TRUE(HasUpdate(grandchild));
    EXPECT_TRUE(HasUpdate(second));
}

TEST_F(ChildWindowsTest, AdjustChildStylesTouchesDirectChildrenOnly)
{
    AdjustChildStyles(parent);
    // For first both bits have to change; second already has the wanted state and must keep it.
    for (HWND child : {first, second}) {
        EXPECT_NE(Style(child) & WS_CLIPSIBLINGS, 0u);
        EXPECT_EQ(ExStyle(child) & WS_EX_NOPARENTNOTIFY, 0u);
        EXPECT_NE(Style(child) & WS_VISIBLE, 0u); // the other bits stay
    }
    EXPECT_EQ(Style(grandchild) & WS_CLIPSIBLINGS, 0u);
    EXPECT_NE(ExStyle(grandchild) & WS_EX_NOPARENTNOTIFY, 0u);
}

} // namespace
