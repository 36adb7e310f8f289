// The pointer over the ladder: which cell it is on and whether that cell reacts, the cursors of
// the drags, and scrolling by the wheel, the scroll bar and a grab in the price column.
#include <ZarnFastMouse/FastMouseGrid.h>
#include <ZarnFastMouse/ScaledSize.h>

#include <algorithm>
#include <cmath>

// Bands are 0 outside the window, 1 header, 2 totals and 3 rows; m_hoverCell holds the row in x
// and the column in y, with -1 for none. With no window the client rectangle stays empty, so each
// point falls outside.
void CFastMouseGrid::HitTest(POINT p)
{
    RECT client{0, 0, 0, 0};
    if (m_hWnd)
        GetClientRect(&client);
    const int h = m_rowHeight, H = client.bottom;
    int band = 0, row = -1, column = -1;
    if (p.x >= client.left && p.x < client.right && p.y >= client.top && p.y < client.bottom) {
        if (p.y < h) {
            band = 1;
            row = 0;
        } else if (p.y < 2 * h) {
            band = 2;
            row = 0;
        } else {
            band = 3;
            if (!m_rows.empty()) {
                const int d = p.y - 2 * h;
                // The top slot stands for row 0 and the last row height of the window for the last
                // row, whatever the scroll position; only between them does m_firstRow count. With
                // h 20, H 400 and m_firstRow 30, y 95 gives d 55 and row 32, while y 385 gives the
                // last row. In a ladder shorter than the window the result can pass the end of
                // m_rows, hence the range check before flags are read.
                row = d < h ? 0 : p.y < H - h ? d / h + m_firstRow : static_cast<int>(m_rows.size()) - 1;
            }
        }
        int x = 0;
        for (int c = 0; c < static_cast<int>(m_columns.size()); ++c) {
            // Hidden columns take no width but keep their index, so column indexes m_columns and
            // is not a position on screen.
            if (!m_columns[c].visible)
                continue;
            if (p.x >= x && p.x < x + m_columns[c].width) {
                column = c;
                break;
            }
            x += m_columns[c].width;
        }
    }

    // The flag of each column's own items (none for the depth and price columns).
    auto itemFlag = [](int id) {
        switch (id) {
        case kColLongCondition: return 0;
        case kColLongPosition: return 2;
        case kColBuyPending: return 3;
        case kColSellPending: return 7;
        case kColShortPosition: return 8;
        case kColShortCondition: return 10;
        default: return -1;
        }
    };
    bool clickable = false;
    if (column >= 0) {
        const int id = m_columns[column].id;
        const int flag = itemFlag(id);
        if (band == 2)
            clickable = flag >= 0 && m_totals.flags[flag];
        else if (band == 3 && row >= 0 && row < static_cast<int>(m_rows.size()))
            clickable = id == kColBid || id == kColAsk || (flag >= 0 && m_rows[row].flags[flag]);
    }
    // Stored ahead of the early return because orders or positions may change under a pointer that
    // has not left its cell.
    m_hoverClickable = clickable;

    if (band == m_hoverBand && row == m_hoverCell.x && column == m_hoverCell.y)
        return;
    // The cell the pointer leaves and the one it enters: only rows show the pointer.
    DamageHoverCell();
    // The first damage call needs the old cell still in the members and the second the new one, so
    // the assignment must stay between them.
    m_hoverBand = band;
    m_hoverCell = POINT{row, column};
    DamageHoverCell();
    UpdateDragCursor();
    FlushDamage();
}

HCURSOR CFastMouseGrid::LoadModuleCursor(int id)
{
    return ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
}

// Picks cursor 1 over the target column's rows and cursor 2 elsewhere; m_dragTarget 0 means no
// such drag is running and leaves the cursor alone.
void CFastMouseGrid::UpdateDragCursor()
{
    if (m_dragTarget == 0)
        return;
    const bool onTarget = m_hoverBand == 3 && m_hoverCell.y >= 0 &&
                          m_hoverCell.y < static_cast<int>(m_columns.size()) &&
                          m_columns[m_hoverCell.y].id == m_dragTarget;
    ::SetCursor(m_dragCursors[onTarget ? 1 : 2]);
}

void CFastMouseGrid::RestoreCursor()
{
    const HCURSOR current = ::GetCursor();
    // Acts only while one of the drag cursors is showing; the window is then asked for its usual
    // cursor at once instead of at the next mouse move.
    if (m_hWnd && std::find(std::begin(m_dragCursors), std::end(m_dragCursors), current) != std::end(m_dragCursors))
        SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

// Returns false both on a quit request and when GetMessage fails with -1, so a drag loop ends in
// either case.
bool CFastMouseGrid::NextDragMessage(MSG& msg)
{
    const BOOL got = ::GetMessage(&msg, nullptr, 0, 0);
    // A quit request belongs to the loop outside the drag's: put it back for that one.
    if (got == 0)
        ::PostQuitMessage(static_cast<int>(msg.wParam));
    return got > 0;
}

// Runs its own message loop until the button is released, Escape is pressed, the capture is lost
// or NextDragMessage fails. Only the release keeps the new position. It does nothing if this
// window already holds the capture, which keeps a second drag from nesting in the first.
void CFastMouseGrid::DragScrollPrice(POINT start)
{
    if (::GetCapture() == m_hWnd)
        return;
    SetCapture();
    if (::GetCapture() != m_hWnd)
        return;
    const int startRow = m_firstRow;
    const int deadZone = ScaledSize(5, m_scale);
    bool moved = false, kept = false;
    MSG msg;
    while (::GetCapture() == m_hWnd && NextDragMessage(msg)) {
        if (msg.message == WM_KEYDOWN) {
            if (msg.wParam == VK_ESCAPE)
                break;
        } else if (msg.message == WM_MOUSEMOVE) {
            const int dy = GET_Y_LPARAM(msg.lParam) - start.y;
            // Once the pointer has left the dead zone, moved stays true, so coming back near the
            // start still scrolls.
            if (!moved && dy > -deadZone && dy < deadZone)
                continue;
            if (!moved) {
                moved = true;
                ::SetCursor(m_dragCursors[0]);
            }
            const int before = m_firstRow;
            // Reckoned from startRow and the whole distance, so rounding does not add up over many
            // moves. From row 30 with a row height of 20, dragging down 45 pixels gives 30 - 2 =
            // 28.
            SetScrollPos(SB_VERT, startRow - dy / m_rowHeight, TRUE);
            const int now = GetScrollPos(SB_VERT);
            if (now != before) {
                m_firstRow = now;
                Repaint();
            }
        } else if (msg.message == WM_LBUTTONUP) {
            kept = true;
            break;
        } else {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    // Any other ending puts back the row the drag began with.
    if (!kept) {
        ScrollTo(startRow);
        Repaint();
    }
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    HitTest(start);
    RestoreCursor();
}

void CFastMouseGrid::OnMouseMove(UINT, CPoint point)
{
    if (!m_leaveTracking) {
        TRACKMOUSEEVENT track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = m_hWnd;
        m_leaveTracking = ::TrackMouseEvent(&track) != FALSE;
    }
    HitTest(point);
    Default();
}

// Reads the position back from the scroll bar so that m_firstRow holds what the bar accepted, not
// what was asked for. It does not repaint; callers do that.
void CFastMouseGrid::ScrollTo(int position)
{
    SetScrollPos(SB_VERT, position, TRUE);
    m_firstRow = GetScrollPos(SB_VERT);
}

BOOL CFastMouseGrid::OnMouseWheel(UINT keys, short delta, CPoint point)
{
    // Ctrl wins when both keys are down. Only the sign of delta counts, so from row 40 a plain
    // turn away from the user goes to 38 however large delta is.
    const int step = (keys & MK_CONTROL) ? 1 : (keys & MK_SHIFT) ? 4 : 2;
    ScrollTo(delta > 0 ? m_firstRow - step : m_firstRow + step);
    Repaint();
    POINT client = point;
    ScreenToClient(&client);
    // The rows have moved under a resting pointer, so its cell is found again; the wheel point
    // comes in screen coordinates and is converted first.
    HitTest(client);
    return TRUE;
}

void CFastMouseGrid::OnVScroll(UINT code, UINT position, CScrollBar*)
{
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(SB_VERT, &si);
    // A page of 18 moves by 16, and a page of 2 or less still moves by one row.
    const int pageStep = std::max(1, static_cast<int>(si.nPage) - 2);
    int pos = m_firstRow;
    switch (code) {
    case SB_LINEUP: pos -= 1; break;
    case SB_LINEDOWN: pos += 1; break;
    case SB_PAGEUP: pos -= pageStep; break;
    case SB_PAGEDOWN: pos += pageStep; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = static_cast<int>(position); break;
    case SB_TOP: pos = si.nMin; break;
    case SB_BOTTOM: pos = si.nMax; break;
    // Other codes, SB_ENDSCROLL among them, keep the current row.
    default: break;
    }
    ScrollTo(pos);
    // The pointer's cell is looked up again only when scrolling ends, not at each step of a thumb
    // drag.
    if (code == SB_ENDSCROLL) {
        POINT cursor;
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        HitTest(cursor);
    }
    Repaint();
}
