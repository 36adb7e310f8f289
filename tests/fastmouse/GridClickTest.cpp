// Clicks on the ladder's cells reach the owner through the callback, by column and band.
#include <string>
#include <vector>

#include <ZarnFastMouse/GridCallback.h>

#include "GridFixture.h"

namespace {

// Writes down each call as its operation's name and the row's price (0 for the totals).
class Recorder : public IGridCallback {
public:
    // Kept in call order; the tests compare the whole list, so an extra, missing or reordered call
    // fails.
    std::vector<std::string> calls;
    void Row(const char* name, FastMouseGridRow* r) { calls.push_back(std::string(name) + ":" + std::to_string(r->price)); }
    void Sum(const char* name, FastMouseGridTotals*) { calls.push_back(std::string(name) + ":0"); }
    // The source row comes first and the row dropped on second, as in
    // "OnDragBuyPosition:4035>4025".
    void Drag(const char* name, FastMouseGridRow* a, FastMouseGridRow* b)
    {
        calls.push_back(std::string(name) + ":" + std::to_string(a->price) + ">" + std::to_string(b->price));
    }
    void OnSumBuy(FastMouseGridTotals* t) override { Sum("OnSumBuy", t); }
    void OnSumSell(FastMouseGridTotals* t) override { Sum("OnSumSell", t); }
    void OnSumBuyHang(FastMouseGridTotals* t) override { Sum("OnSumBuyHang", t); }
    void OnSumSellHang(FastMouseGridTotals* t) override { Sum("OnSumSellHang", t); }
    void OnRowBuy(FastMouseGridRow* r) override { Row("OnRowBuy", r); }
    void OnRowSell(FastMouseGridRow* r) override { Row("OnRowSell", r); }
    void OnRowBuyHang(FastMouseGridRow* r) override { Row("OnRowBuyHang", r); }
    void OnRowSellHang(FastMouseGridRow* r) override { Row("OnRowSellHang", r); }
    void OnSumBuyPosition(FastMouseGridTotals* t) override { Sum("OnSumBuyPosition", t); }
    void OnSumSellPosition(FastMouseGridTotals* t) override { Sum("OnSumSellPosition", t); }
    void OnSumBuyCondition(FastMouseGridTotals* t) override { Sum("OnSumBuyCondition", t); }
    void OnSumSellCondition(FastMouseGridTotals* t) override { Sum("OnSumSellCondition", t); }
    void OnRowBuyPosition(FastMouseGridRow* r) override { Row("OnRowBuyPosition", r); }
    void OnRowSellPosition(FastMouseGridRow* r) override { Row("OnRowSellPosition", r); }
    void OnRowBuyCondition(FastMouseGridRow* r) override { Row("OnRowBuyCondition", r); }
    void OnRowSellCondition(FastMouseGridRow* r) override { Row("OnRowSellCondition", r); }
    void OnDragBuyHang(FastMouseGridRow* a, FastMouseGridRow* b) override { Drag("OnDragBuyHang", a, b); }
    void OnDragSellHang(FastMouseGridRow* a, FastMouseGridRow* b) override { Drag("OnDragSellHang", a, b); }
    void OnDragBuyPosition(FastMouseGridRow* a, FastMouseGridRow* b) override { Drag("OnDragBuyPosition", a, b); }
    void OnDragSellPosition(FastMouseGridRow* a, FastMouseGridRow* b) override { Drag("OnDragSellPosition", a, b); }
    void OnDragBuyCondition(FastMouseGridRow* a, FastMouseGridRow* b) override { Drag("OnDragBuyCondition", a, b); }
    void OnDragSellCondition(FastMouseGridRow* a, FastMouseGridRow* b) override { Drag("OnDragSellCondition", a, b); }
};

class GridClick : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        CreateTenRowGrid();
        // Prices are held as scaled integers: limits of 4100 and 3900 with a step of 5 give 41
        // rows, and row i costs 4100 - 5 * i.
        Build(410.0, 390.0, 0.5, 10, 1, 400.0);
        grid->m_contract["ContractCode"] = "rb2510";
        // The grid keeps a bare pointer. The base TearDown destroys the grid while this fixture's
        // recorder still exists, so the pointer doesn't outlive its target.
        grid->m_callback = &recorder;
        // Slot n below the two header bands now shows row 10 + n, except the first and last slots,
        // which stay on the limit prices.
        grid->m_firstRow = 10;
        // The test's pointer is not really over the grid: no leave notice may end its drags.
        grid->m_leaveTracking = true;
    }
    // Takes x from the header cell, two pixels inside its left edge, so the tests name columns by
    // index whatever their widths; y is a client coordinate.
    LPARAM At(int column, int y)
    {
        RECT r;
        EXPECT_TRUE(grid->GetHeaderCellRect(column, r));
        return MAKELPARAM(r.left + 2, y);
    }
    // SendMessage returns once the handler is done. Where a press starts a drag or a grab, the
    // handler runs its own message loop, so the moves and the release must be posted before this
    // call.
    void Press(LPARAM p) { grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, p); }
    // The move goes first so that the hover cell is already the one under the release.
    void Release(LPARAM p)
    {
        grid->SendMessage(WM_MOUSEMOVE, 0, p);
        grid->SendMessage(WM_LBUTTONUP, 0, p);
    }
    Recorder recorder;
};

TEST_F(GridClick, PressAndReleaseOnOneCellIsAClickOfItsColumn)
{
    // 2 * h skips the header and the totals, 3 * h skips three slots and 2 lands inside the row:
    // 10 + 3 = 13, and 4100 - 13 * 5 = 4035.
    const int rowY = 2 * h + 3 * h + 2; // row 13, price 4035
    Press(At(3, rowY));
    Release(At(3, rowY));
    Press(At(5, rowY));
    Release(At(5, rowY));
    // No order flag is set on the totals, yet a call is expected: a click doesn't depend on the
    // cell having something to show.
    Press(At(2, h + 2)); // the totals cell of own buy orders
    Release(At(2, h + 2));
    grid->PostMessage(WM_LBUTTONUP, 0, At(4, rowY)); // the price column grabs: no click
    Press(At(4, rowY));
    Press(At(3, rowY)); // released on another row: no click
    Release(At(3, rowY + h));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"OnRowBuy:4035", "OnRowSell:4035", "OnSumBuyHang:0"}));
}

TEST_F(GridClick, InDoubleClickModeOnlyTheDoubleClickActs)
{
    grid->m_clickMode = 1;
    // Slot 0 holds row 0 even though scrolling starts at row 10, hence 4100 below and not 4050.
    const LPARAM p = At(1, 2 * h + 2); // the fixed limit-up slot's long positions
    Press(p);
    Release(p);
    EXPECT_TRUE(recorder.calls.empty());
    grid->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, p);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"OnRowBuyPosition:4100"}));
}

TEST_F(GridClick, WithoutAContractTheButtonsDoNothing)
{
    grid->m_contract = Json::Value();
    Press(At(3, 2 * h + 2));
    Release(At(3, 2 * h + 2));
    EXPECT_TRUE(recorder.calls.empty());
}

} // namespace

namespace {

TEST_F(GridClick, LeavingTheGridForgetsTheHoverAndPressCells)
{
    const LPARAM p = At(3, 2 * h + 3 * h + 2);
    Press(p);
    // Sets the hover state first, so the checks after the leave message prove a reset and not just
    // initial values.
    grid->SendMessage(WM_MOUSEMOVE, 0, p);
    EXPECT_TRUE(grid->m_hoverClickable);
    grid->SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(grid->m_hoverBand, 0);
    EXPECT_EQ(grid->m_hoverCell.x, -1);
    EXPECT_EQ(grid->m_pressCell.y, -1);
    EXPECT_FALSE(grid->m_hoverClickable);
    // The release is on the pressed cell, but the press was forgotten, so there is nothing for it
    // to complete.
    grid->SendMessage(WM_LBUTTONUP, 0, p);
    EXPECT_TRUE(recorder.calls.empty());
}

} // namespace

namespace {

TEST_F(GridClick, APositionDraggedOntoTheAskColumnReachesTheCallbackOnceDropped)
{
    // The flag marks the cell as holding a position, which is what makes it draggable; without it
    // the press would start no drag.
    grid->m_rows[13].flags[2] = 1; // a long position at 4035
    const LPARAM from = At(1, 2 * h + 3 * h + 2);
    const LPARAM onAsk = At(5, 2 * h + 5 * h + 2); // row 15, 4025
    const LPARAM onBid = At(3, 2 * h + 5 * h + 2);
    grid->SendMessage(WM_MOUSEMOVE, 0, from);
    // Posted messages wait in the queue until the drag loop started by Press reads them, move
    // before release.
    grid->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, onAsk);
    grid->PostMessage(WM_LBUTTONUP, 0, onAsk);
    Press(from);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"OnDragBuyPosition:4035>4025"}));
    // A finished drag must leave neither a target nor the mouse capture behind.
    EXPECT_EQ(grid->m_dragTarget, 0);
    EXPECT_NE(GetCapture(), grid->GetSafeHwnd());

    // Dropped on a column that takes no drop, or cancelled with Escape: nothing.
    recorder.calls.clear();
    grid->SendMessage(WM_MOUSEMOVE, 0, from);
    grid->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, onBid);
    grid->PostMessage(WM_LBUTTONUP, 0, onBid);
    Press(from);
    grid->SendMessage(WM_MOUSEMOVE, 0, from);
    grid->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, onAsk);
    // Escape comes while the pointer is over a column that accepts the drop, so the cancel alone
    // accounts for the missing call.
    grid->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    Press(from);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_NE(GetCapture(), grid->GetSafeHwnd());
}

TEST_F(GridClick, AnOwnOrderPressedAndReleasedInPlaceIsAClick)
{
    // Own buy orders make this cell draggable too, so its release has to be posted ahead of the
    // press. With no move to another cell in between, the loop ends as a click on 4035.
    grid->m_rows[13].flags[3] = 1;
    const LPARAM p = At(2, 2 * h + 3 * h + 2);
    grid->SendMessage(WM_MOUSEMOVE, 0, p);
    grid->PostMessage(WM_LBUTTONUP, 0, p);
    Press(p);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"OnRowBuyHang:4035"}));
}

} // namespace
