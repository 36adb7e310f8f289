// The ladder's window: its class, the geometry of bands and row slots, the scroll bar and
// centring on a price.
#include <ZarnFastMouse/FastMouseGrid.h>

#include <algorithm>
#include <iterator>

#include <ZarnFrame/ServiceAccess.h>
#include <ZarnInterface/AdvanceDataSvcI.h>

IMPLEMENT_DYNAMIC(CFastMouseGrid, CWnd)

const AFX_MSGMAP* CFastMouseGrid::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnWm<WM_CREATE, &CFastMouseGrid::OnCreate>(),
        OnWm<WM_SIZE, &CFastMouseGrid::OnSize>(),
        OnWm<WM_PAINT, &CFastMouseGrid::OnPaint>(),
        OnWm<WM_ERASEBKGND, &CFastMouseGrid::OnEraseBkgnd>(),
        OnWm<WM_MOUSEMOVE, &CFastMouseGrid::OnMouseMove>(),
        OnWm<WM_MOUSEWHEEL, &CFastMouseGrid::OnMouseWheel>(),
        OnWm<WM_VSCROLL, &CFastMouseGrid::OnVScroll>(),
        OnMessage<WM_MOUSELEAVE, &CFastMouseGrid::OnMouseLeave>(),
        OnWm<WM_SETCURSOR, &CFastMouseGrid::OnSetCursor>(),
        OnWm<WM_LBUTTONDOWN, &CFastMouseGrid::OnLButtonDown>(),
        OnWm<WM_LBUTTONUP, &CFastMouseGrid::OnLButtonUp>(),
        OnWm<WM_LBUTTONDBLCLK, &CFastMouseGrid::OnLButtonDblClk>(),
        OnWm<WM_RBUTTONDOWN, &CFastMouseGrid::OnRButtonDown>(),
    };
    // Messages without an entry here go on to the map of CWnd. The table is passed with its
    // length, so it needs no closing entry.
    static constexpr AFX_MSGMAP map{&CWnd::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

CFastMouseGrid::~CFastMouseGrid()
{
    for (HFONT& font : m_fonts)
        if (font)
            ::DeleteObject(font);
}

BOOL CFastMouseGrid::PreCreateWindow(CREATESTRUCT& cs)
{
    static constexpr const char* kClass = "FastMouseGrid";
    HINSTANCE instance = AfxGetInstanceHandle();
    WNDCLASS existing;
    // The class is registered once and found again by later ladders, since registering the same
    // name twice would fail.
    if (!::GetClassInfo(instance, kClass, &existing)) {
        WNDCLASS wc;
        // Without CS_DBLCLKS Windows would send no WM_LBUTTONDBLCLK, and the double-click mode
        // would never fire.
        wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
        wc.lpfnWndProc = ::DefWindowProc;
        wc.hInstance = instance;
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = nullptr;
        wc.lpszClassName = kClass;
        if (!::RegisterClass(&wc))
            return FALSE;
    }
    cs.lpszClass = kClass;
    return CWnd::PreCreateWindow(cs);
}

int CFastMouseGrid::OnCreate(LPCREATESTRUCT cs)
{
    const int result = CWnd::OnCreate(cs);
    // A result of -1 makes the creation fail, so the theme and the automation entries are set up
    // only for a window that will live.
    if (result != -1) {
        LoadTheme();
        OfferEntries();
    }
    return result;
}

void CFastMouseGrid::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // Goes before the repaint request because it may move m_firstRow when the new height allows
    // less scrolling.
    UpdateScrollBar();
    UpdateColumnLayout(true);
}

// The ladder draws straight onto the window, which keeps its pixels from paint to paint: a
// paint draws what changed since the last one (no back buffer to fill and copy whole).
void CFastMouseGrid::OnPaint()
{
    RECT client;
    GetClientRect(&client);
    // A whole picture is drawn over the whole window, whatever part of it was invalid.
    if (!m_repaintNeeded && !(CurrentLayout(client) == m_paintedLayout))
        m_repaintNeeded = true;
    // Has to come before BeginPaint, which clips the drawing to the region that is invalid at that
    // moment.
    if (m_repaintNeeded)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps); // an erase on the way asks for the whole picture
    // Nothing is drawn into an empty client, but EndPaint still runs to close the paint.
    if (dc != nullptr && client.right > 0 && client.bottom > 0 && (m_repaintNeeded || m_damage.any))
        DrawBuffer(dc, m_repaintNeeded);
    ::EndPaint(m_hWnd, &ps);
}

// The ladder paints every pixel itself. An erase comes with an invalidation the ladder did not
// make (the window shown, moved, resized or uncovered): its pixels there are gone, and the paint
// draws the whole picture (within what is invalid).
BOOL CFastMouseGrid::OnEraseBkgnd(CDC*)
{
    m_repaintNeeded = true;
    return TRUE;
}

SIZE CFastMouseGrid::FrameSize()
{
    // Widening an empty rectangle leaves just the thickness of the frame. AdjustWindowRect does
    // not count a scroll bar, even with WS_VSCROLL given.
    RECT r{0, 0, 0, 0};
    ::AdjustWindowRect(&r, WS_BORDER | WS_VSCROLL, FALSE);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

int CFastMouseGrid::ClientHeight() const
{
    // Without a window the height is 0, from which PaintedSlots derives no slots at all.
    if (!m_hWnd)
        return 0;
    RECT r;
    GetClientRect(&r);
    return r.bottom - r.top;
}

void CFastMouseGrid::UpdateColumnLayout(bool repaint)
{
    if (!m_columns.empty()) {
        m_columns.front().visible = m_showConditionColumns;
        // The first and the ninth column are shown or hidden together; a shorter list has only the
        // first one to switch.
        if (m_columns.size() >= 9)
            m_columns[8].visible = m_showConditionColumns;
        m_gridLines.clear();
        // The -1 stays on hidden columns, and the damage methods rely on it to skip them.
        m_columnLeft.assign(m_columns.size(), -1);
        int x = 0;
        for (std::size_t c = 0; c < m_columns.size(); ++c) {
            if (!m_columns[c].visible)
                continue;
            m_columnLeft[c] = x;
            x += m_columns[c].width;
            // The line takes the last pixel column of its column: visible widths of 60 and 40 give
            // left edges 0 and 60 and lines at 59 and 99.
            m_gridLines.push_back(x - 1);
        }
    }
    if (repaint) {
        m_repaintNeeded = true;
        if (m_hWnd)
            Invalidate(FALSE);
    }
}

int CFastMouseGrid::GetRequiredWidth() const
{
    int width = 0;
    for (const FastMouseGridColumn& column : m_columns)
        if (column.visible)
            width += column.width;
    return width + FrameSize().cx + ::GetSystemMetrics(SM_CYVSCROLL);
}

int CFastMouseGrid::FitHeight(int available) const
{
    const int h = m_rowHeight;
    const int frame = FrameSize().cy;
    const int rest = available - frame - 2 * h;
    // Rounds down to whole rows. With h = 20, a frame of 2 and 250 available, 208 remain, the body
    // becomes 200 and the result 242. When there is no room for a row the result is the two bands
    // and the frame, which can exceed what was available.
    const int body = rest > 0 ? (rest / h) * h : 0;
    return body + 2 * h + frame;
}

// Adds up the visible widths itself instead of using m_columnLeft, so it does not depend on an
// earlier layout. A hidden or unknown column gives false and leaves out untouched.
bool CFastMouseGrid::GetHeaderCellRect(int index, RECT& out) const
{
    if (index < 0 || index >= static_cast<int>(m_columns.size()) || !m_columns[index].visible)
        return false;
    int left = 0;
    for (int i = 0; i < index; ++i)
        if (m_columns[i].visible)
            left += m_columns[i].width;
    out = RECT{left, 0, left + m_columns[index].width, m_rowHeight};
    return true;
}

// Counts whole slots only, where PaintedSlots includes the one cut off: with h = 20 and a height
// of 250 this gives 10 and not 11. The row height must not be zero here.
int CFastMouseGrid::VisibleSlots() const { return (ClientHeight() - 2 * m_rowHeight) / m_rowHeight; }

// The rule for the fixed slots has to match ShownInSlot, by which the damage is marked. A slot
// between them that lies past the last row gives -1 instead of an index out of range.
int CFastMouseGrid::RowOfSlot(int slot, int clientHeight) const
{
    const int h = m_rowHeight;
    if (m_rows.empty() || slot < 0)
        return -1;
    if (slot == 0)
        return 0;
    if (2 * h + (slot + 1) * h >= clientHeight)
        return static_cast<int>(m_rows.size()) - 1;
    const int row = m_firstRow + slot;
    return row < static_cast<int>(m_rows.size()) ? row : -1;
}

void CFastMouseGrid::UpdateScrollBar()
{
    if (!m_hWnd)
        return;
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    if (m_rows.empty()) {
        si.nMin = 0;
        // A page smaller than the range keeps the bar on show while the ladder is empty; Windows
        // hides a bar whose page covers its whole range.
        si.nMax = 1000;
        si.nPage = 100;
        si.nPos = 0;
        SetScrollInfo(SB_VERT, &si, TRUE);
        return;
    }
    si.nMin = 0;
    // The upper end is inclusive, hence the index of the last row.
    si.nMax = static_cast<int>(m_rows.size()) - 1;
    si.nPage = static_cast<UINT>(std::max(1, VisibleSlots()));
    si.nPos = m_firstRow;
    si.nTrackPos = m_firstRow;
    SetScrollInfo(SB_VERT, &si, TRUE);
    // Windows limits the position to nMax - nPage + 1, so it is read back: with 100 rows and a
    // page of 10, a first row of 95 becomes 90.
    m_firstRow = GetScrollPos(SB_VERT);
}

void CFastMouseGrid::CenterOnPrice(std::int32_t price)
{
    const int visible = VisibleSlots();
    if (price == kUnknownPrice)
        price = m_lastPrice;
    const std::int32_t key = GetAdvanceDataSvc()->NormalizePrice(price, 0);
    int row = RowOfPrice(key);
    // A price that has no row goes to one end: below m_limitUp to the last mapped row, otherwise
    // to row 0.
    if (row < 0)
        row = key < m_limitUp ? static_cast<int>(m_mappedPrices) - 1 : 0;
    // With 11 visible slots and the price in row 50, the first row becomes 45, which puts the
    // price in slot 5, the middle one.
    const int first = row - (visible - 1) / 2;
    if (first == m_firstRow || !m_hWnd)
        return;
    SetScrollPos(SB_VERT, first, TRUE);
    // The wanted row may be negative or too far down near the ends, so the position Windows
    // accepted is the one kept.
    m_firstRow = GetScrollPos(SB_VERT);
    m_repaintNeeded = true;
    Invalidate(FALSE);
    POINT cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    // The rows have moved under a pointer that stood still, so the hover cell has to be found
    // again without waiting for a mouse move.
    HitTest(cursor);
}
