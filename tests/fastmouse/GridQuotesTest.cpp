// The ladder's depth, last-price marker, reference price and the placing of items by price.
#include <cmath>

#include "GridFixture.h"

namespace {

using Zarn::Interface::QuoteSnapshot;

// The levels stay as a default snapshot has them, so a test fills in just the depth it is about.
// Prices are in scaled units: 4100 is the fixture's limit-up of 410.0 at scale 10.
QuoteSnapshot Quote(int last)
{
    QuoteSnapshot q;
    q.UpperLimitPrice = 4100;
    q.LowerLimitPrice = 3900;
    q.LastPrice = last;
    return q;
}

// Every test starts from 41 rows already built, (4100 - 3900) / 5 + 1, so the row of a price is
// (4100 - price) / 5: 4010 is row 18 and 4005 is row 19.
class GridQuotes : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        // 4100 down to 3900 in steps of 5 (tick 0.5 at scale 10).
        Build(410.0, 390.0, 0.5, 10, 1, 400.0);
    }
};

TEST_F(GridQuotes, DepthLevelsLandOnTheirRowsAndSumInTheTotals)
{
    QuoteSnapshot q = Quote(4010);
    // A fractional volume is cut, not rounded: 7.9 is held and shown as 7.
    q.Levels[0] = {4005, 0, 7.9, 4010, 0, 3};
    q.Levels[1] = {4000, 0, 2, 4015, 0, 4};
    q.Levels[2] = {4002, 0, 50, 4013, 0, 60}; // between rows: shown nowhere, counted nowhere
    grid->OnQuote(q, 3990);

    const int bid = grid->RowOfPrice(4005);
    EXPECT_EQ(grid->BestBidRow(), bid);
    EXPECT_EQ(grid->BestAskRow(), grid->RowOfPrice(4010));
    // A row's flags are indexed by the column id, which counts from 1, while its texts are indexed
    // by id - 1.
    EXPECT_EQ(grid->m_rows[bid].flags[4], 1);
    EXPECT_EQ(grid->m_rows[bid].bidVolume, 7);
    EXPECT_EQ(grid->m_rows[bid].texts[kColBid - 1].Get(), "7");
    // Levels count from 1 on the rows, so Levels[0] gives 1 and Levels[1] gives 2 on the ask side
    // below.
    EXPECT_EQ(grid->m_rows[bid].bidLevel, 1);
    EXPECT_EQ(grid->m_rows[grid->RowOfPrice(4015)].askLevel, 2);
    // 7 + 2; the 50 at 4002 is left out because no row holds that price. The ask side likewise
    // sums 3 + 4 without the 60.
    EXPECT_EQ(grid->m_totals.bidSum, 9);
    EXPECT_EQ(grid->m_totals.askSum, 7);
    EXPECT_EQ(grid->m_totals.bestBidVolume, 7);
    EXPECT_EQ(grid->m_totals.texts[3].Get(), "9");
    EXPECT_EQ(grid->m_totals.texts[4].Get(), "7");
    EXPECT_EQ(grid->m_totals.flags[5], 1);
    // The reference is OnQuote's second argument; this snapshot sets no such price itself.
    EXPECT_EQ(grid->m_referencePrice, 3990);

    // The next quote clears the depth it does not repeat.
    QuoteSnapshot next = Quote(4010);
    // Both best prices fall between rows, so the quote has depth and yet no best row: both lookups
    // must go back to -1 rather than keep rows 19 and 18.
    next.Levels[0] = {4002, 0, 5, 4013, 0, 5};
    grid->OnQuote(next, 3990);
    EXPECT_EQ(grid->m_rows[bid].flags[4], 0);
    EXPECT_EQ(grid->BestBidRow(), -1);
    EXPECT_EQ(grid->BestAskRow(), -1);
    EXPECT_EQ(grid->m_totals.bidSum, 0);
    EXPECT_EQ(grid->m_totals.flags[5], 0);
}

// Volumes beyond 32 bits are shown and summed as they are; what no number is counts as none.
TEST_F(GridQuotes, DepthVolumesBeyondThirtyTwoBitsAreShownAndSummedWhole)
{
    QuoteSnapshot q = Quote(4010);
    // 3e9 is past the signed 32-bit limit of 2147483647, and the bid sum of 6e9 is past the
    // unsigned one too, so row volumes and totals both need a wider type.
    q.Levels[0] = {4005, 0, 3e9, 4010, 0, 2.5e9};
    q.Levels[1] = {4000, 0, 3e9, 4015, 0, std::nan("")};
    grid->OnQuote(q, 3990);
    const FastMouseGridRow& best = grid->m_rows[grid->RowOfPrice(4005)];
    EXPECT_EQ(best.bidVolume, 3000000000);
    EXPECT_EQ(best.texts[kColBid - 1].Get(), "3000000000");
    EXPECT_EQ(grid->m_totals.bidSum, 6000000000);
    EXPECT_EQ(grid->m_totals.texts[3].Get(), "6000000000");
    EXPECT_EQ(grid->m_totals.askSum, 2500000000);
    EXPECT_EQ(grid->m_totals.bestAskVolume, 2500000000);
    // The level that is not a number still takes its row and shows "0"; it adds nothing to the ask
    // sum above.
    EXPECT_EQ(grid->m_rows[grid->RowOfPrice(4015)].texts[kColAsk - 1].Get(), "0");
}

// The marker row is the one whose top edge carries the line. With the trade at 4010 (row 18), a
// bid of 4010 or more gives 18, the line above the trade's row; a lower bid or a bid of 0 gives
// 19, the line below it.
TEST_F(GridQuotes, MarkerSitsAboveTheLastRowWhenTheTradeWasAtOrBelowABid)
{
    const struct {
        int bid;
        int offset;
    } cases[] = {{4010, 0}, {4015, 0}, {4005, 1}, {0, 1}};
    for (const auto& c : cases) {
        QuoteSnapshot q = Quote(4010);
        q.Levels[0] = {c.bid, 0, 1, 4020, 0, 1};
        grid->OnQuote(q, 0);
        EXPECT_EQ(grid->m_lastMarkerRow, grid->RowOfPrice(4010) + c.offset) << "bid " << c.bid;
        EXPECT_EQ(grid->m_lastPrice, 4010);
    }
    // 4012 lies between two rows, so the marker left by the last case must be taken away, not
    // kept.
    grid->OnQuote(Quote(4012), 0);
    EXPECT_EQ(grid->m_lastMarkerRow, -1);
}

// Until limits are known the ladder holds 50 placeholder rows. The first quote with limits
// replaces them with 41 real ones; a later limit of 4200 would make 61, but the rows stay as
// built.
TEST_F(GridQuotes, FirstQuoteWithLimitsBuildsTheRowsOnce)
{
    grid->SetStock(Zarn::STKPTR(), Json::Value(), 1, 10, 0.5);
    EXPECT_EQ(grid->m_rows.size(), 50u);
    EXPECT_EQ(grid->m_limitUp, CFastMouseGrid::kUnknownPrice);
    QuoteSnapshot q = Quote(4000);
    q.PreClosePrice = 3990;
    grid->OnQuote(q, 3990);
    EXPECT_EQ(grid->m_rows.size(), 41u);
    q.UpperLimitPrice = 4200;
    grid->OnQuote(q, 3990);
    EXPECT_EQ(grid->m_rows.size(), 41u);
}

// An item's price is unscaled and is truncated after scaling: 400.25 becomes 4002, which is 2 from
// 4000 and 3 from 4005. The limits are tested first, so 410.1 (4101) has no row although the top
// row is one unit away.
TEST_F(GridQuotes, ItemsGoToTheNearestRowWithinAStep)
{
    const struct {
        double price;
        int rowPrice; // 0: no row
    } cases[] = {
        {400.0, 4000}, {400.2, 4000}, {400.25, 4000}, // scaled and truncated to 4002
        {400.4, 4005}, {410.0, 4100}, {390.0, 3900}, {410.1, 0}, {389.9, 0},
    };
    for (const auto& c : cases) {
        const int row = grid->NearestRow(c.price);
        if (c.rowPrice == 0)
            EXPECT_EQ(row, -1) << c.price;
        else
            EXPECT_EQ(row, grid->RowOfPrice(c.rowPrice)) << c.price;
    }
}

TEST_F(GridQuotes, TheSameRiseFallModeFetchesNothing)
{
    // A value the fixture's prices do not give, so any fresh reading of the reference would show.
    grid->m_referencePrice = 1234;
    grid->m_repaintNeeded = false;
    grid->SetRiseFallBase(grid->m_riseFallMode);
    EXPECT_EQ(grid->m_referencePrice, 1234);
    EXPECT_FALSE(grid->m_repaintNeeded);
}

// Leftovers of earlier overlays are planted by hand on rows and totals. Each fill has to clear its
// old marks even when there is no contract to fetch new ones for.
TEST_F(GridQuotes, OverlaysWithoutAContractClearAndPlaceNothing)
{
    grid->m_rows[3].flags[2] = 1;
    grid->m_rows[3].longHeld = 4;
    grid->m_rows[5].flags[3] = 1;
    grid->m_rows[5].buyPending = 2;
    grid->m_totals.flags[3] = 1;
    grid->m_rows[7].flags[10] = 1;
    grid->FillPositions();
    grid->FillHang();
    grid->FillConditions();
    EXPECT_EQ(grid->m_rows[3].flags[2], 0);
    EXPECT_EQ(grid->m_rows[3].longHeld, 0);
    EXPECT_EQ(grid->m_rows[5].flags[3], 0);
    EXPECT_EQ(grid->m_totals.flags[3], 0);
    EXPECT_EQ(grid->m_rows[7].flags[10], 0);
}

} // namespace

namespace {

// The step is 10 units, so 100.5 becomes 1005, exactly 5 from both 1010 and 1000; the tie goes to
// the row nearer the top.
TEST_F(GridFixture, AnItemHalfAStepBetweenTwoRowsGoesToTheHigherPrice)
{
    Build(101.0, 99.0, 1.0, 10, 0, 100.0); // rows 1010, 1000, 990
    EXPECT_EQ(grid->NearestRow(100.5), grid->RowOfPrice(1010));
    EXPECT_EQ(grid->NearestRow(99.5), grid->RowOfPrice(1000));
}

// With a tick of one scaled unit every unit is a row: a price that binary cannot hold exactly
// (0.29 x 100 = 28.999999999999996) still belongs to its own row, not the one below.
TEST_F(GridFixture, APriceNotExactInBinaryFindsItsOwnRowWhenEveryUnitIsARow)
{
    Build(0.40, 0.20, 0.01, 100, 2, 0.30); // rows 40 .. 20
    // 0.57 / 2 scales to 28.5 and belongs to 28, so the allowance for binary error must stay
    // small: rounding to the nearest unit would be wrong here.
    for (const auto& [price, row] : {std::pair{0.29, 29}, std::pair{0.57 / 2, 28}, std::pair{0.23, 23}})
        EXPECT_EQ(grid->NearestRow(price), grid->RowOfPrice(row)) << price;
}

} // namespace
