// A press in the price column grabs the ladder and scrolls it; the drags show where a drop lands
// by their cursors, and every drag leaves the cursor to the window when it ends.
#include <string>
#include <vector>

#include <ZarnFastMouse/GridCallback.h>
#include <ZarnPlatform/Testing.h>

#include "GridFixture.h"

namespace {

// A window the tests post to while a drag's loop runs: WM_APP notes the cursor of that moment,
// WM_APP + 1 takes the capture away from the grid.
struct Probe {
    static inline std::vector<HCURSOR> cursors;
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_APP) {
            cursors.push_back(Zarn::Platform::Testing::CurrentCursor());
            return 0;
        }
        if (message == WM_APP + 1) {
            ::ReleaseCapture();
            return 0;
        }
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
};

// Counts every callback; a press in the price column must never reach the owner.
class CountingCallback : public IGridCallback {
public:
    int calls = 0;
    void OnSumBuy(FastMouseGridTotals*) override { ++calls; }
    void OnSumSell(FastMouseGridTotals*) override { ++calls; }
    void OnSumBuyHang(FastMouseGridTotals*) override { ++calls; }
    void OnSumSellHang(FastMouseGridTotals*) override { ++calls; }
    void OnRowBuy(FastMouseGridRow*) override { ++calls; }
    void OnRowSell(FastMouseGridRow*) override { ++calls; }
    void OnRowBuyHang(FastMouseGridRow*) override { ++calls; }
    void OnRowSellHang(FastMouseGridRow*) override { ++calls; }
    void OnSumBuyPosition(FastMouseGridTotals*) override { ++calls; }
    void OnSumSellPosition(FastMouseGridTotals*) override { ++calls; }
    void OnSumBuyCondition(FastMouseGridTotals*) override { ++calls; }
    void OnSumSellCondition(FastMouseGridTotals*) override { ++calls; }
    void OnRowBuyPosition(FastMouseGridRow*) override { ++calls; }
    void OnRowSellPosition(FastMouseGridRow*) override { ++calls; }
    void OnRowBuyCondition(FastMouseGridRow*) override { ++calls; }
    void OnRowSellCondition(FastMouseGridRow*) override { ++calls; }
    void OnDragBuyHang(FastMouseGridRow*, FastMouseGridRow*) override { ++calls; }
    void OnDragSellHang(FastMouseGridRow*, FastMouseGridRow*) override { ++calls; }
    void OnDragBuyPosition(FastMouseGridRow*, FastMouseGridRow*) override { ++calls; }
    void OnDragSellPosition(FastMouseGridRow*, FastMouseGridRow*) override { ++calls; }
    void OnDragBuyCondition(FastMouseGridRow*, FastMouseGridRow*) override { ++calls; }
    void OnDragSellCondition(FastMouseGridRow*, FastMouseGridRow*) override { ++calls; }
};

class GridDragScroll : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        CreateTenRowGrid();
        Build(410.0, 390.0, 0.5, 10, 1, 400.0); // 41 rows
        grid->m_contract["ContractCode"] = "rb2510";
        grid->m_callback = &callback;
        grid->m_leaveTracking = true; // the test's pointer is not really over the grid
        WNDCLASS wc{};
        wc.lpfnWndProc = &Probe::Proc;
        wc.lpszClassName = "GridDragScrollProbe";
        ::RegisterClass(&wc);
        probe = ::CreateWindowEx(0, "GridDragScrollProbe", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        Probe::cursors.clear();
        // A loop waiting for a message the test forgot to post fails instead of hanging.
        Zarn::Platform::Testing::SetMessageWaitGuard(2000);
    }
    void TearDown() override
    {
        Zarn::Platform::Testing::SetMessageWaitGuard(0);
        ::DestroyWindow(probe);
        GridFixture::TearDown();
    }
    int ColumnX(int index)
    {
        RECT r;
        EXPECT_TRUE(grid->GetHeaderCellRect(index, r));
        return r.left + 2;
    }
    // A press at (x, y) whose loop then reads the posted moves, each `dy` below the press, and
    // ends with `last` (WM_LBUTTONUP, or WM_KEYDOWN for Escape).
    void Grab(int x, int y, const std::vector<int>& moves, UINT last = WM_LBUTTONUP)
    {
        grid->m_firstRow = start;
        grid->UpdateScrollBar();
        for (int dy : moves)
            grid->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y + dy));
        if (last == WM_KEYDOWN)
            grid->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        else
            grid->PostMessage(last, 0, MAKELPARAM(x, y + (moves.empty() ? 0 : moves.back())));
        grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    }
    bool IsDragCursor(HCURSOR c) const
    {
        return c == grid->m_dragCursors[0] || c == grid->m_dragCursors[1] || c == grid->m_dragCursors[2];
    }

    const int start = 20;
    HWND probe = nullptr;
    CountingCallback callback;
};

TEST_F(GridDragScroll, ThePriceColumnScrollsByWholeRowsOutsideTheDeadZone)
{
    ASSERT_EQ(grid->m_scale, 1.0);
    const int x = ColumnX(4), y = 2 * h + 5 * h + 2;
    const struct {
        std::vector<int> moves;
        int expected;
    } cases[] = {
        {{3}, start},             // inside the dead zone of 5 pixels
        {{-4}, start},
        {{30}, start - 1},        // down shows higher prices: one row up
        {{-30}, start + 1},
        {{5 * h + 1}, start - 5},
        {{3, 30}, start - 1},     // the dead zone only holds until the first way out
        {{30, 3}, start},         // once moving, a small offset is a small offset
        {{-23}, start},           // out of the dead zone but less than a row
        {{-10000}, 41 - 10},      // as far as the scroll bar lets it go
        {{10000}, 0},
    };
    for (const auto& c : cases) {
        Grab(x, y, c.moves);
        EXPECT_EQ(grid->m_firstRow, c.expected) << c.moves.back();
        EXPECT_EQ(grid->GetScrollPos(SB_VERT), c.expected);
        EXPECT_NE(::GetCapture(), grid->GetSafeHwnd());
    }
    EXPECT_EQ(callback.calls, 0);
    EXPECT_FALSE(Zarn::Platform::Testing::MessageWaitGuardFired());
}

TEST_F(GridDragScroll, EscapeOrALostCaptureGivesTheOldPositionBack)
{
    const int x = ColumnX(4), y = 2 * h + 5 * h + 2;
    Grab(x, y, {3 * h}, WM_KEYDOWN);
    EXPECT_EQ(grid->m_firstRow, start);
    EXPECT_EQ(grid->GetScrollPos(SB_VERT), start);

    grid->m_firstRow = start;
    grid->UpdateScrollBar();
    grid->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y + 3 * h));
    ::PostMessage(probe, WM_APP, 0, 0);
    ::PostMessage(probe, WM_APP + 1, 0, 0);
    grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    EXPECT_EQ(grid->m_firstRow, start);
    EXPECT_NE(::GetCapture(), grid->GetSafeHwnd());
    // The loop had scrolled before the capture went.
    ASSERT_EQ(Probe::cursors.size(), 1u);
    EXPECT_EQ(Probe::cursors[0], grid->m_dragCursors[0]);
    EXPECT_FALSE(Zarn::Platform::Testing::MessageWaitGuardFired());
}

TEST_F(GridDragScroll, TheGrabCursorShowsOnceTheDeadZoneIsLeftAndGoesWithTheCapture)
{
    const int x = ColumnX(4), y = 2 * h + 5 * h + 2;
    grid->m_firstRow = start;
    grid->UpdateScrollBar();
    ::SetCursor(nullptr);
    grid->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y + 2));
    ::PostMessage(probe, WM_APP, 0, 0);
    grid->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y + 2 * h));
    ::PostMessage(probe, WM_APP, 0, 0);
    grid->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y + 2 * h));
    grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    ASSERT_EQ(Probe::cursors.size(), 2u);
    EXPECT_FALSE(IsDragCursor(Probe::cursors[0]));
    EXPECT_EQ(Probe::cursors[1], grid->m_dragCursors[0]);
    EXPECT_FALSE(IsDragCursor(Zarn::Platform::Testing::CurrentCursor()));
    EXPECT_EQ(grid->m_firstRow, start - 2);
}

TEST_F(GridDragScroll, ACellDragShowsWhetherTheCellUnderThePointerTakesTheDrop)
{
    // The three drag cursors are the module's own, apart from each other and from the hand.
    EXPECT_NE(grid->m_dragCursors[0], nullptr);
    EXPECT_NE(grid->m_dragCursors[0], grid->m_dragCursors[1]);
    EXPECT_NE(grid->m_dragCursors[1], grid->m_dragCursors[2]);
    EXPECT_NE(grid->m_dragCursors[0], grid->m_dragCursors[2]);
    EXPECT_NE(grid->m_handCursor, grid->m_dragCursors[1]);

    grid->m_firstRow = 10;
    grid->UpdateScrollBar();
    grid->m_rows[13].flags[2] = 1; // a long position at 4035: its drop column is the ask column
    const int rowY = 2 * h + 3 * h + 2, otherY = rowY + 2 * h;
    const LPARAM from = MAKELPARAM(ColumnX(1), rowY);
    grid->SendMessage(WM_MOUSEMOVE, 0, from);
    grid->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ColumnX(3), otherY)); // bid: no drop
    ::PostMessage(probe, WM_APP, 0, 0);
    grid->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ColumnX(5), otherY)); // ask
    ::PostMessage(probe, WM_APP, 0, 0);
    grid->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ColumnX(5), h + 2)); // totals band
    ::PostMessage(probe, WM_APP, 0, 0);
    grid->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, from);
    ASSERT_EQ(Probe::cursors.size(), 3u);
    EXPECT_EQ(Probe::cursors[0], grid->m_dragCursors[2]);
    EXPECT_EQ(Probe::cursors[1], grid->m_dragCursors[1]);
    EXPECT_EQ(Probe::cursors[2], grid->m_dragCursors[2]);
    EXPECT_EQ(grid->m_dragTarget, 0);
    EXPECT_FALSE(IsDragCursor(Zarn::Platform::Testing::CurrentCursor()));
    EXPECT_EQ(callback.calls, 0);
    // Without a drag under way the cursor is left alone.
    ::SetCursor(nullptr);
    grid->HitTest(POINT{ColumnX(5), otherY + h});
    EXPECT_EQ(Zarn::Platform::Testing::CurrentCursor(), nullptr);
}

TEST_F(GridDragScroll, AQuitRequestDuringADragEndsItAndReachesTheOuterLoop)
{
    const int x = ColumnX(4), y = 2 * h + 5 * h + 2;
    grid->m_firstRow = start;
    grid->UpdateScrollBar();
    grid->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y + 3 * h));
    ::PostQuitMessage(3);
    grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    EXPECT_EQ(grid->m_firstRow, start);
    EXPECT_NE(::GetCapture(), grid->GetSafeHwnd());
    MSG msg;
    ASSERT_TRUE(::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
}

} // namespace
