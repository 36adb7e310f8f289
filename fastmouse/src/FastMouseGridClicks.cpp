// Clicks on the ladder's cells: the buttons, the leaving pointer, the hand cursor over a cell
// that reacts, and the hand-over of a click to the owner's callback by column.
#include <ZarnFastMouse/GridCallback.h>

// A click counts only if the pointer is still on the cell that was pressed, so band, row and
// column must all agree. In both points x is the row and y the column index. Band 2 is the totals
// line and band 3 the price rows; other bands have no callback.
void CFastMouseGrid::DispatchClick()
{
    if (!m_callback || m_hoverBand != m_pressBand || m_hoverCell.x < 0 || m_hoverCell.x != m_pressCell.x ||
        m_hoverCell.y < 0 || m_hoverCell.y != m_pressCell.y || m_hoverCell.y >= static_cast<int>(m_columns.size()))
        return;
    IGridCallback& cb = *m_callback;
    const int id = m_columns[m_hoverCell.y].id;
    if (m_hoverBand == 2) {
        FastMouseGridTotals* t = &m_totals;
        switch (id) {
        case kColBid: cb.OnSumBuy(t); break;
        case kColAsk: cb.OnSumSell(t); break;
        case kColBuyPending: cb.OnSumBuyHang(t); break;
        case kColSellPending: cb.OnSumSellHang(t); break;
        case kColLongPosition: cb.OnSumBuyPosition(t); break;
        case kColShortPosition: cb.OnSumSellPosition(t); break;
        case kColLongCondition: cb.OnSumBuyCondition(t); break;
        case kColShortCondition: cb.OnSumSellCondition(t); break;
        default: break;
        }
    } else if (m_hoverBand == 3 && m_hoverCell.x < static_cast<int>(m_rows.size())) {
        // Points into m_rows itself, so it holds only until the vector changes; an owner that
        // needs the row for longer has to copy it.
        FastMouseGridRow* r = &m_rows[m_hoverCell.x];
        switch (id) {
        case kColBid: cb.OnRowBuy(r); break;
        case kColAsk: cb.OnRowSell(r); break;
        case kColBuyPending: cb.OnRowBuyHang(r); break;
        case kColSellPending: cb.OnRowSellHang(r); break;
        case kColLongPosition: cb.OnRowBuyPosition(r); break;
        case kColShortPosition: cb.OnRowSellPosition(r); break;
        case kColLongCondition: cb.OnRowBuyCondition(r); break;
        case kColShortCondition: cb.OnRowSellCondition(r); break;
        default: break;
        }
    }
}

LRESULT CFastMouseGrid::OnMouseLeave(WPARAM, LPARAM)
{
    // Has to run before the hover cell is reset, because it marks the cell those fields still
    // name. FlushDamage below then has the highlight painted away.
    DamageHoverCell();
    // Dropping the press as well means that a button released after the pointer has left and
    // returned does not count as a click.
    m_hoverCell = m_pressCell = POINT{-1, -1};
    m_hoverBand = m_pressBand = 0;
    m_hoverClickable = false;
    // Windows ends leave tracking when it sends this message, so the flag has to fall with it.
    m_leaveTracking = false;
    FlushDamage();
    return 0;
}

BOOL CFastMouseGrid::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    if (m_hoverClickable) {
        ::SetCursor(m_handCursor);
        // TRUE stops further handling; the default would put the class's arrow back.
        return TRUE;
    }
    return CWnd::OnSetCursor(wnd, hitTest, message);
}

void CFastMouseGrid::OnLButtonDown(UINT, CPoint point)
{
    if (m_contract.isNull())
        return;
    SetFocus();
    HitTest(point);
    // The press is taken from the hover fields that the hit test has just worked on, so both
    // describe the same point in the same terms.
    m_pressCell = m_hoverCell;
    m_pressBand = m_hoverBand;
    if (m_pressBand != 3 || m_pressCell.y < 0)
        return;
    if (m_columns[m_pressCell.y].id == kColPrice) {
        DragScrollPrice(point);
        return;
    }
    // If this window already holds the capture, a drag loop is running, and a second one must not
    // start inside it.
    if (!m_hoverClickable || ::GetCapture() == m_hWnd)
        return;
    switch (m_columns[m_pressCell.y].id) {
    case kColBuyPending: DragCells(kColBuyPending, kColBuyPending); break;
    case kColSellPending: DragCells(kColSellPending, kColSellPending); break;
    // Positions are dropped on a depth column, long ones on the ask and short ones on the bid.
    // Pending orders and conditions stay within their own column.
    case kColLongPosition: DragCells(kColLongPosition, kColAsk); break;
    case kColShortPosition: DragCells(kColShortPosition, kColBid); break;
    case kColLongCondition: DragCells(kColLongCondition, kColLongCondition); break;
    case kColShortCondition: DragCells(kColShortCondition, kColShortCondition); break;
    default: break;
    }
}

// Runs its own message loop until the button is released, Escape is pressed or the capture is
// lost. The loop swallows the button-up, so OnLButtonUp does not see it, and a press that never
// left its cell is dispatched from here as a click.
void CFastMouseGrid::DragCells(std::int32_t source, std::int32_t target)
{
    // Runs on each way out and before any owner callback, so that a callback which opens a dialog
    // finds neither the capture held nor a drop mark left on the ladder.
    auto end = [this] {
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        m_dragTarget = 0;
        Repaint();
        RestoreCursor();
    };
    SetCapture();
    if (::GetCapture() != m_hWnd) {
        end();
        return;
    }
    bool started = false;
    MSG msg;
    POINT up{0, 0};
    bool released = false;
    while (::GetCapture() == m_hWnd && NextDragMessage(msg)) {
        if (msg.message == WM_KEYDOWN) {
            if (msg.wParam == VK_ESCAPE) {
                end();
                return;
            }
        } else if (msg.message == WM_MOUSEMOVE) {
            HitTest(POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)});
            // The drag starts only when the pointer leaves the pressed cell; small movements
            // inside it remain a click.
            if (!started && (m_hoverBand != m_pressBand || m_hoverCell.x != m_pressCell.x ||
                             m_hoverCell.y != m_pressCell.y)) {
                started = true;
                m_dragTarget = target;
                UpdateDragCursor();
                Repaint();
            }
        } else if (msg.message == WM_LBUTTONUP) {
            up = POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            released = true;
            break;
        } else {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        // A message dispatched above may have taken the capture away, which cancels the drag.
        if (::GetCapture() != m_hWnd) {
            end();
            return;
        }
    }
    if (!released) {
        end();
        return;
    }
    // The release can be at another point than the last move, so the drop cell is worked out
    // afresh.
    HitTest(up);
    end();
    if (!started) {
        // Mode 0 acts on a single click; in mode 1 nothing happens here and the cell waits for
        // OnLButtonDblClk.
        if (m_clickMode == 0)
            DispatchClick();
        return;
    }
    const int rows = static_cast<int>(m_rows.size()), columns = static_cast<int>(m_columns.size());
    // Both cells are checked against the present sizes, because messages handled during the loop
    // may have changed the rows since the press.
    if (!m_callback || m_hoverBand != 3 || m_hoverCell.x < 0 || m_hoverCell.x >= rows || m_pressCell.x < 0 ||
        m_pressCell.x >= rows || m_hoverCell.y < 0 || m_hoverCell.y >= columns || m_pressCell.y < 0 ||
        m_pressCell.y >= columns || m_columns[m_hoverCell.y].id != target)
        return;
    FastMouseGridRow* from = &m_rows[m_pressCell.x];
    FastMouseGridRow* to = &m_rows[m_hoverCell.x];
    switch (source) {
    case kColBuyPending: m_callback->OnDragBuyHang(from, to); break;
    case kColSellPending: m_callback->OnDragSellHang(from, to); break;
    case kColLongPosition: m_callback->OnDragBuyPosition(from, to); break;
    case kColShortPosition: m_callback->OnDragSellPosition(from, to); break;
    case kColLongCondition: m_callback->OnDragBuyCondition(from, to); break;
    case kColShortCondition: m_callback->OnDragSellCondition(from, to); break;
    default: break;
    }
}

void CFastMouseGrid::OnLButtonUp(UINT, CPoint)
{
    if (m_contract.isNull())
        return;
    SetFocus();
    if (m_clickMode == 0)
        DispatchClick();
    Default();
}

void CFastMouseGrid::OnLButtonDblClk(UINT, CPoint)
{
    if (m_contract.isNull())
        return;
    SetFocus();
    // The second press of a pair arrives here rather than at OnLButtonDown, so the press fields
    // still hold the first one. DispatchClick therefore fires only if the pointer is still on the
    // cell first pressed.
    if (m_clickMode == 1)
        DispatchClick();
    Default();
}

void CFastMouseGrid::OnRButtonDown(UINT, CPoint)
{
    SetFocus();
    Default();
}
