// The pointer over the ladder: hover cell and clickable cells, and scrolling by wheel and bar.
#include "GridFixture.h"

namespace {

class GridMouse : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        CreateTenRowGrid();
        Build(410.0, 390.0, 0.5, 10, 1, 400.0);
    }
    int ColumnX(int index)
    {
        RECT r;
        EXPECT_TRUE(grid->GetHeaderCellRect(index, r));
        return r.left + 2;
    }
};

TEST_F(GridMouse, HoverFindsBandRowAndColumnAndWhetherTheCellReacts)
{
    grid->m_firstRow = 10;
    grid->m_rows[13].flags[3] = 1; // own buy orders on row 13
    grid->m_totals.flags[2] = 1;
    const struct {
        int column, y, band, row;
        bool clickable;
    } cases[] = {
        {4, h / 2, 1, 0, false},               // header
        {1, h + h / 2, 2, 0, true},            // totals with long positions
        {2, h + h / 2, 2, 0, false},           // totals without buy orders
        {3, 2 * h + 2, 3, 0, true},            // fixed limit-up slot, bid column
        {2, 2 * h + 3 * h + 2, 3, 13, true},   // row 13 with its orders
        {2, 2 * h + 4 * h + 2, 3, 14, false},  // row 14 without
        {4, 2 * h + 4 * h + 2, 3, 14, false},  // the price column never reacts
        {5, 2 * h + 9 * h + 2, 3, 40, true},   // fixed limit-down slot, ask column
    };
    for (const auto& c : cases) {
        grid->HitTest(POINT{ColumnX(c.column), c.y});
        EXPECT_EQ(grid->m_hoverBand, c.band) << c.column << "," << c.y;
        EXPECT_EQ(grid->m_hoverCell.x, c.row) << c.column << "," << c.y;
        EXPECT_EQ(grid->m_hoverCell.y, c.column);
        EXPECT_EQ(grid->m_hoverClickable, c.clickable) << c.column << "," << c.y;
    }
    // Hidden condition columns are never under the pointer.
    grid->HitTest(POINT{0, 2 * h + 2});
    EXPECT_EQ(grid->m_hoverCell.y, 1);
    grid->HitTest(POINT{-1, 2 * h + 2});
    EXPECT_EQ(grid->m_hoverBand, 0);
    EXPECT_EQ(grid->m_hoverCell.x, -1);
}

TEST_F(GridMouse, WheelAndScrollBarMoveTheFirstRowWithinTheRange)
{
    grid->m_firstRow = 10;
    grid->UpdateScrollBar();
    const struct {
        UINT keys;
        short delta;
        int expected;
    } wheel[] = {{0, -120, 12}, {MK_SHIFT, -120, 16}, {MK_CONTROL, 120, 15}, {0, 120, 13}};
    for (const auto& c : wheel) {
        grid->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(c.keys, static_cast<WORD>(c.delta)), 0);
        EXPECT_EQ(grid->m_firstRow, c.expected);
    }
    grid->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(grid->m_firstRow, 13 + 8);
    grid->SendMessage(WM_VSCROLL, SB_LINEUP);
    EXPECT_EQ(grid->m_firstRow, 20);
    grid->SendMessage(WM_VSCROLL, SB_TOP);
    EXPECT_EQ(grid->m_firstRow, 0);
    grid->SendMessage(WM_VSCROLL, SB_BOTTOM);
    EXPECT_EQ(grid->m_firstRow, 41 - 10); // as far as the page lets it go
    grid->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 5));
    EXPECT_EQ(grid->m_firstRow, 5);
}

} // namespace
