// The ladder's picture: fixed limit slots, depth zones, the balance bar and the last-price line,
// probed on the painted surface; the whole picture is written as a PNG.
#include <ZarnPlatform/Testing.h>

#include "GridFixture.h"

namespace {

using Zarn::Platform::Testing::ProbePixel;
using Zarn::Platform::Testing::RepaintTree;
using Zarn::Platform::Testing::WriteWindowPng;

class GridPicture : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        CreateTenRowGrid();
        // Known colours, whatever the theme holds.
        grid->m_colorRise = 0x0000FF;
        grid->m_colorFall = 0x00A000;
        grid->m_colorFlat = 0x808080;
        grid->m_colorBack = 0xF0F0F0;
    }
    // The colour at x within the price column, at the middle of slot k (or of a band).
    COLORREF At(int x, int y)
    {
        RepaintTree(parent);
        auto c = ProbePixel(grid->GetSafeHwnd(), POINT{x, y});
        return c ? *c : 0xDEADBEEF;
    }
    int PriceLeft()
    {
        RECT r;
        EXPECT_TRUE(grid->GetHeaderCellRect(4, r));
        return r.left;
    }
    void Redraw()
    {
        grid->m_repaintNeeded = true;
        grid->Invalidate(FALSE);
    }
};

TEST_F(GridPicture, PlaceholderRowsShowTheLimitLabelsOnTheirColours)
{
    grid->BuildPlaceholderRows();
    Redraw();
    const int x = PriceLeft() + 2;
    EXPECT_EQ(At(x, 2 * h + h / 2), 0x0000FFu);          // top slot: limit-up on rising
    EXPECT_EQ(At(x, 2 * h + 9 * h + h / 2), 0x00A000u);  // bottom slot: limit-down on falling
    EXPECT_EQ(At(x, 2 * h + 4 * h + h / 2), 0xFFFFFFu);  // "--" rows on the cell background
    EXPECT_TRUE(WriteWindowPng(grid->GetSafeHwnd(), dir.Path("placeholder.png")));
}

TEST_F(GridPicture, QuotedLadderShadesTheDepthAndDrawsBarAndLastPriceLine)
{
    Build(410.0, 390.0, 0.5, 10, 1, 400.0);
    Zarn::Interface::QuoteSnapshot q;
    q.UpperLimitPrice = 4100;
    q.LowerLimitPrice = 3900;
    q.LastPrice = 4000;
    q.Levels[0] = {3995, 0, 30, 4005, 0, 10};
    grid->OnQuote(q, 4000);
    grid->CenterOnPrice(4000);
    Redraw();

    const int first = grid->m_firstRow;
    const int lastRow = grid->RowOfPrice(4000);
    // The line sits at the top of the slot below the last price's row.
    const int lineY = 2 * h + h * (grid->m_lastMarkerRow - first);
    EXPECT_EQ(grid->m_lastMarkerRow, lastRow + 1);
    EXPECT_EQ(At(PriceLeft() + 5, lineY), 0x000000u);

    // The balance bar: three quarters of the price cell rising, the rest falling.
    RECT price;
    ASSERT_TRUE(grid->GetHeaderCellRect(4, price));
    const int w = price.right - price.left;
    const int barY = h + h / 2;
    EXPECT_EQ(At(price.left + w * 3 / 4 - 2, barY), 0x0000FFu);
    EXPECT_EQ(At(price.left + w * 3 / 4 + 2, barY), 0x00A000u);

    // The bid column is shaded at and above the best ask, plain below it.
    RECT bid;
    ASSERT_TRUE(grid->GetHeaderCellRect(3, bid));
    const int askSlot = grid->RowOfPrice(4005) - first;
    const COLORREF shaded = At(bid.left + 5, 2 * h + askSlot * h + h / 2);
    // Darkest next to the best ask: one twentieth of the way from 0xB2B2F2 to 0xC8C8FF.
    EXPECT_EQ(shaded, 0xB3B3F2u);
    EXPECT_EQ(At(bid.left + 5, 2 * h + (askSlot + 2) * h + h / 2), 0xC8C8FFu); // the cell background
    EXPECT_TRUE(WriteWindowPng(grid->GetSafeHwnd(), dir.Path("ladder.png")));
}

} // namespace
