// The ladder's rows, columns and geometry.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include <ZarnFastMouse/LadderPrice.h>

#include "GridFixture.h"

namespace {

// Row i has the scaled price 1050 - 5 * i, from 105.0 at scale 10 and a step of 0.5 * 10. The
// integer serves lookups, while priceValue keeps the unscaled price for the text.
TEST_F(GridFixture, RowsRunOneStepApartFromLimitUpToLimitDown)
{
    Build(105.0, 95.0, 0.5, 10, 2, 100.0);
    ASSERT_EQ(grid->m_rows.size(), 21u);
    for (std::size_t i = 0; i < grid->m_rows.size(); ++i) {
        EXPECT_EQ(grid->m_rows[i].price, 1050 - 5 * static_cast<int>(i));
        EXPECT_EQ(grid->m_rows[i].flags[5], 1);
    }
    EXPECT_EQ(grid->m_rows.front().texts[kColPrice - 1].Get(), "105.00");
    EXPECT_EQ(grid->m_rows.back().texts[kColPrice - 1].Get(), "95.00");
    EXPECT_DOUBLE_EQ(grid->m_rows[1].priceValue, 104.5);
    EXPECT_EQ(grid->RowOfPrice(1050), 0);
    EXPECT_EQ(grid->RowOfPrice(950), 20);
    EXPECT_EQ(grid->m_lastPrice, 1000);
    EXPECT_EQ(grid->m_limitUp, 1050);
    EXPECT_EQ(grid->m_limitDown, 950);
}

// Rows are counted down from limit-up, so limit-down need not be a row: after 955 the next step
// would be 950, below 951.
TEST_F(GridFixture, RowsStopAtTheLastStepNotBelowLimitDown)
{
    Build(105.0, 95.1, 0.5, 10, 1, 100.0);
    ASSERT_FALSE(grid->m_rows.empty());
    EXPECT_EQ(grid->m_rows.back().price, 955);
    EXPECT_EQ(grid->m_rows.back().texts[kColPrice - 1].Get(), "95.5");
}

// Modes 0 and 2 both take the previous close, 1 the previous settlement and 3 the open. The three
// prices differ, so a mix-up shows.
TEST_F(GridFixture, ReferencePriceFollowsTheRiseFallMode)
{
    grid->m_quote.PreClosePrice = 990;
    grid->m_quote.PreSettlePrice = 995;
    grid->m_quote.OpenPrice = 1001;
    const struct {
        int mode;
        int expected;
    } cases[] = {{0, 990}, {1, 995}, {2, 990}, {3, 1001}};
    for (const auto& c : cases) {
        grid->m_riseFallMode = c.mode;
        // Building works out the reference again from m_quote, so the mode has to be set before
        // it.
        Build(105.0, 95.0, 0.5, 10, 2, 100.0);
        EXPECT_EQ(grid->m_referencePrice, c.expected) << "mode " << c.mode;
    }
}

// With no step every row repeats 1050, so the lookup holds a single price, and that price leads to
// the first of its rows.
TEST_F(GridFixture, ZeroTickGivesRowsOfTheLimitUpPriceWithOneMappedPrice)
{
    Build(105.0, 95.0, 0.0, 10, 2, 100.0);
    ASSERT_EQ(grid->m_rows.size(), 5001u);
    EXPECT_EQ(grid->m_rows.back().price, 1050);
    EXPECT_EQ(grid->MappedPrices(), 1u);
    EXPECT_EQ(grid->RowOfPrice(1050), 0);
}

// The rows are found by reckoning from the price; what is found is what a search of every row
// finds: the first row of a price, and the nearest row closer than a step (the higher on a tie).
TEST_F(GridFixture, APriceFindsTheRowASearchOfEveryRowWouldFind)
{
    // Prices and tick are unscaled here; the checks below work in units of 1 / scale.
    struct Case {
        double up, down, tick;
        int scale, decimals;
    } cases[] = {
        {105.0, 95.0, 0.5, 10, 2},       // the usual ladder
        {4303.6, 3521.2, 0.2, 10, 1},    // thousands of rows
        {0.40, 0.20, 0.01, 100, 2},      // prices binary cannot hold
        {10.5, 9.5, 0.25, 1, 2},         // a step below one unit: rows share prices
        {3.0, -3.0, 0.7, 1, 1},          // negative prices, a step that is no whole number
        {2.0, -2.0, 0.5, 10, 1},
        {105.0, 95.0, 0.0, 10, 2},       // no usable tick
    };
    for (const Case& c : cases) {
        Build(c.up, c.down, c.tick, c.scale, c.decimals, (c.up + c.down) / 2);
        const auto& rows = grid->m_rows;
        ASSERT_FALSE(rows.empty());
        std::map<std::int32_t, int> first;
        // emplace keeps the entry already there, so a price shared by several rows maps to the
        // topmost of them.
        for (std::size_t i = 0; i < rows.size(); ++i)
            first.emplace(rows[i].price, static_cast<int>(i));
        // Distinct prices are counted, not rows.
        EXPECT_EQ(grid->MappedPrices(), first.size()) << c.up << "/" << c.tick;
        // The step is truncated to whole units. Ticks of 0.25 and 0.7 at scale 1 both give 0, and
        // since no distance is below 0, the search then finds no row even for an exact price.
        const auto step = static_cast<std::int64_t>(c.scale * c.tick);
        // The plain search that NearestRow is measured against. It goes through every row, so the
        // ladder of 3913 rows alone costs some 120 million comparisons; a much longer case would
        // slow the test badly.
        auto searched = [&](double price) {
            const std::int32_t q = LadderScaledPrice(price, c.scale);
            if (q < grid->m_limitDown || q > grid->m_limitUp)
                return -1;
            int best = -1;
            std::int64_t bestDistance = 0;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                // Widened before subtracting, so that the difference of two 32-bit prices cannot
                // overflow.
                const std::int64_t d = std::llabs(static_cast<std::int64_t>(rows[i].price) - q);
                // Both comparisons are strict: a row a full step away does not count, and on a tie
                // the earlier row stays, which is the one with the higher price.
                if (d < step && (best < 0 || d < bestDistance)) {
                    best = static_cast<int>(i);
                    bestDistance = d;
                }
            }
            return best;
        };
        // Three units past each limit are included, so that prices off the ladder are seen to give
        // -1.
        for (std::int32_t p = grid->m_limitDown - 3; p <= grid->m_limitUp + 3; ++p) {
            const auto it = first.find(p);
            EXPECT_EQ(grid->RowOfPrice(p), it == first.end() ? -1 : it->second) << c.up << "/" << c.tick << " at " << p;
            // Offsets are fractions of one scaled unit, which brings truncation into play on both
            // sides of a whole price.
            for (double offset : {0.0, 0.3, 0.5, -0.5})
                EXPECT_EQ(grid->NearestRow((p + offset) / c.scale), searched((p + offset) / c.scale))
                    << c.up << "/" << c.tick << " at " << p + offset;
        }
        // The price texts are the format's.
        char format[16], text[64];
        // The doubled percent sign survives the first formatting: two decimals give "%.2lf".
        std::snprintf(format, sizeof format, "%%.%dlf", c.decimals);
        for (const FastMouseGridRow& row : rows) {
            std::snprintf(text, sizeof text, format, row.priceValue);
            ASSERT_EQ(row.texts[kColPrice - 1].Get(), text) << c.up << "/" << c.tick;
        }
    }
}

// Limits far more steps apart than the ladder has rows for: the rows around the last price, as
// many as the cap allows, and items near that price still find their rows.
TEST_F(GridFixture, ALadderOfTooManyStepsKeepsTheRowsAroundItsLastPrice)
{
    // The rows on each side of the middle one when the ladder is cut to kMaxRows.
    const int half = (CFastMouseGrid::kMaxRows - 1) / 2;
    struct Case {
        double up, down, tick, last;
        int scale;
        std::int32_t top; // the first row's scaled price
    } cases[] = {
        {1000.0, 0.0, 0.001, 500.0, 1000, 500000 + half},         // around the last price
        {1000.0, 0.0, 0.001, 999.0, 1000, 1000000},               // the top row at the limit
        {1000.0, 0.0, 0.001, 1.0, 1000, 2 * half},                // the bottom row at the limit
        {1e8, 0.0, 1e-9, 5e7, 1, 50000000},                       // a tick far too fine: no row per tick
    };
    // The window of rows is centred on the last price, then pushed back inside the limits. At
    // 999.0 the top would pass 1000000 and is held there; at 1.0 the bottom would fall below 0, so
    // the rows run from 2 * half down to 0.
    for (const Case& c : cases) {
        Build(c.up, c.down, c.tick, c.scale, 3, c.last);
        ASSERT_EQ(grid->m_rows.size(), static_cast<std::size_t>(CFastMouseGrid::kMaxRows)) << c.up << "/" << c.tick;
        EXPECT_EQ(grid->m_rows.front().price, c.top) << c.up << "/" << c.tick;
        const std::int32_t last = LadderScaledPrice(c.last, c.scale);
        const int lastRow = grid->RowOfPrice(last);
        ASSERT_GE(lastRow, 0) << c.up << "/" << c.tick;
        // A tick of 1e-9 at scale 1 truncates to a step of 0, for which the nearest-row search has
        // no answer, so that case checks the exact lookup alone.
        if (c.tick >= 0.001) {
            EXPECT_EQ(grid->NearestRow(c.last), lastRow) << c.up << "/" << c.tick;
        }
    }
    // An item within the limits but beyond the rows is on none.
    Build(1000.0, 0.0, 0.001, 1000, 3, 500.0);
    // 900000 passes the limit test, but the rows reach only half units above 500000, so the
    // nearest of them is more than a step away.
    EXPECT_EQ(grid->NearestRow(900.0), -1);
    EXPECT_EQ(grid->RowOfPrice(900000), -1);
}

// Real rows and a total are set up first to show that they are dropped: no price stays mapped and
// the sum returns to 0. Rows 0 and 49 have the price flag off; the 48 between carry the dashes.
TEST_F(GridFixture, PlaceholderRowsShowDashesBetweenTwoEmptyLimitRows)
{
    Build(105.0, 95.0, 0.5, 10, 2, 100.0);
    grid->m_totals.bidSum = 7;
    grid->BuildPlaceholderRows();
    ASSERT_EQ(grid->m_rows.size(), 50u);
    EXPECT_EQ(grid->m_rows[0].flags[5], 0);
    EXPECT_EQ(grid->m_rows[49].flags[5], 0);
    for (int i = 1; i < 49; ++i) {
        EXPECT_EQ(grid->m_rows[i].flags[5], 1);
        EXPECT_EQ(grid->m_rows[i].texts[kColPrice - 1].Get(), "--");
    }
    EXPECT_EQ(grid->MappedPrices(), 0u);
    EXPECT_EQ(grid->m_totals.bidSum, 0);
    EXPECT_EQ(grid->m_firstRow, 0);
}

TEST_F(GridFixture, HiddenConditionColumnsTakeNoSpace)
{
    const int h = grid->RowHeight();
    // Odd values that no layout gives: they prove that a refused call leaves the rectangle
    // untouched.
    RECT r{-7, -7, -7, -7};
    EXPECT_FALSE(grid->GetHeaderCellRect(0, r));
    EXPECT_FALSE(grid->GetHeaderCellRect(8, r));
    EXPECT_FALSE(grid->GetHeaderCellRect(9, r));
    EXPECT_FALSE(grid->GetHeaderCellRect(-1, r));
    EXPECT_EQ(r.left, -7);
    ASSERT_TRUE(grid->GetHeaderCellRect(1, r));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.bottom, h);
    ASSERT_TRUE(grid->GetHeaderCellRect(4, r));
    // Column 0 is hidden and adds nothing, so the price column begins after columns 1 to 3.
    EXPECT_EQ(r.left, grid->m_columns[1].width + grid->m_columns[2].width + grid->m_columns[3].width);
    EXPECT_EQ(r.right - r.left, grid->m_columns[4].width);
    EXPECT_EQ(grid->GridLines().size(), 7u);

    int columnsWidth = 0;
    for (int i = 1; i < 8; ++i)
        columnsWidth += grid->m_columns[i].width;
    // There is one line per visible column, and the last lies on the final pixel inside the
    // columns, hence the - 1.
    EXPECT_EQ(grid->GridLines().back(), columnsWidth - 1);
    const int narrow = grid->GetRequiredWidth();

    grid->m_showConditionColumns = true;
    // Setting the flag alone moves nothing; the layout has to be worked out again before
    // rectangles, lines and the required width follow it.
    grid->UpdateColumnLayout(false);
    EXPECT_TRUE(grid->GetHeaderCellRect(0, r));
    EXPECT_EQ(grid->GridLines().size(), 9u);
    EXPECT_EQ(grid->GetRequiredWidth(), narrow + grid->m_columns[0].width + grid->m_columns[8].width);
}

// Ids run from 1 while the vector runs from 0. The title at index 2 appears again at index 6, so a
// title does not identify a column; the id does.
TEST_F(GridFixture, ColumnsCarryTheirIdsTitlesAndScaledWidths)
{
    ASSERT_EQ(grid->m_columns.size(), 9u);
    const char* titles[] = {"多单", "多持仓", "未成交", "买入", "价格", "卖出", "未成交", "空持仓", "空单"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(grid->m_columns[i].id, i + 1);
        EXPECT_EQ(grid->m_columns[i].title.Get(), titles[i]);
    }
    EXPECT_EQ(grid->m_columns[4].width, static_cast<int>(std::lround(120 * grid->m_scale)));
}

TEST_F(GridFixture, FitHeightKeepsWholeRowsAndNeverLessThanBothBands)
{
    const int h = grid->RowHeight();
    // What FitHeight adds around the client area, found by taking the two header bands off the
    // smallest height it returns.
    const int frame = grid->FitHeight(0) - 2 * h;
    EXPECT_GE(frame, 0);
    EXPECT_EQ(grid->FitHeight(1), frame + 2 * h);
    // Room for ten rows and all but one pixel of an eleventh still gives ten: a part row is cut,
    // never rounded up.
    EXPECT_EQ(grid->FitHeight(frame + 2 * h + 10 * h + h - 1), frame + 12 * h);
    EXPECT_EQ(grid->FitHeight(frame + 2 * h + 10 * h), frame + 12 * h);
}

// Six slots: the first and last are pinned to rows 0 and 20, and slot s between them shows
// m_firstRow + s. With the position at 5, rows 5 and 10 would fall in the end slots and are hidden
// by the limit rows.
TEST_F(GridFixture, SlotsShowLimitRowsFixedAndTheScrolledRowsBetween)
{
    Build(105.0, 95.0, 0.5, 10, 2, 100.0);
    const int h = grid->RowHeight();
    const int height = 2 * h + 6 * h;
    grid->m_firstRow = 5;
    EXPECT_EQ(grid->RowOfSlot(0, height), 0);
    EXPECT_EQ(grid->RowOfSlot(1, height), 6);
    EXPECT_EQ(grid->RowOfSlot(4, height), 9);
    EXPECT_EQ(grid->RowOfSlot(5, height), 20);
}

TEST_F(GridFixture, ScrollBarPageFollowsTheWindowAndClampsThePosition)
{
    const int h = grid->RowHeight();
    const int frame = grid->FitHeight(0) - 2 * h;
    // The window is made anew with the frame added, so that exactly ten slots remain below the
    // bands.
    CreateGrid(frame + 2 * h + 10 * h);
    Build(110.0, 90.0, 0.5, 10, 2, 100.0);
    SCROLLINFO si{};
    // Windows needs the structure's size filled in before it is passed to GetScrollInfo.
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    grid->GetScrollInfo(SB_VERT, &si);
    // The range is inclusive, so 41 rows end at 40. With a page of 10 the furthest position is 40
    // - 10 + 1 = 31.
    EXPECT_EQ(si.nMax, 40);
    EXPECT_EQ(si.nPage, 10u);

    // Three rows in room for ten: the position cannot leave the top.
    Build(105.0, 104.0, 0.5, 10, 2, 105.0);
    ASSERT_EQ(grid->m_rows.size(), 3u);
    grid->m_firstRow = 2;
    // The position set by hand is out of reach, and the update writes the clamped value back into
    // m_firstRow as well as to the bar.
    grid->UpdateScrollBar();
    grid->GetScrollInfo(SB_VERT, &si);
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, 2);
    EXPECT_EQ(grid->m_firstRow, 0);
}

// With nine slots the middle one is slot 4, so the first row is the price's row less 4, held
// between 0 and 41 - 9 = 32.
TEST_F(GridFixture, CentringPutsThePriceInTheMiddleSlot)
{
    const int h = grid->RowHeight();
    const int frame = grid->FitHeight(0) - 2 * h;
    CreateGrid(frame + 2 * h + 9 * h);
    Build(110.0, 90.0, 0.5, 10, 2, 100.0);
    ASSERT_EQ(grid->m_rows.size(), 41u);

    grid->CenterOnPrice(CFastMouseGrid::kUnknownPrice);
    // Row 20 is both the row of the last price, 1000, and the middle of the 41 rows.
    EXPECT_EQ(grid->m_firstRow, 20 - 4);
    EXPECT_TRUE(grid->m_repaintNeeded);
    grid->CenterOnPrice(1030);
    // (1100 - 1030) / 5 = 14.
    EXPECT_EQ(grid->m_firstRow, 14 - 4);
    // A price above every row centres the top row; below every row, the bottom one, as far as
    // the scroll bar lets the position go.
    grid->CenterOnPrice(1200);
    EXPECT_EQ(grid->m_firstRow, 0);
    grid->CenterOnPrice(800);
    // Centring row 40 would ask for 36, but the position stops at 32, where the last row is in the
    // last slot.
    EXPECT_EQ(grid->m_firstRow, 41 - 9);
}

// The limit counts characters, not bytes: twelve Chinese characters lose just the last one, and
// none is split.
TEST_F(GridFixture, LongTextsAreCutAtElevenCharacters)
{
    FastMouseGridText t;
    t.Set("123456789012345");
    EXPECT_EQ(t.Get(), "12345678901");
    t.Set("未成交未成交未成交未成交");
    EXPECT_EQ(t.Get(), "未成交未成交未成交未成");
}

} // namespace
