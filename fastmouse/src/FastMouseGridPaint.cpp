// The ladder's picture: theme fonts and colours, and the header, totals and row bands painted
// onto the window.
#include <ZarnFastMouse/FastMouseGrid.h>
#include <ZarnFastMouse/ScaledSize.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <ZarnFrame/Dpi.h>
#include <ZarnFrame/Theme.h>

#include "GridDraw.h"

using namespace FastMouseDraw;

namespace {

// Loads the theme's fonts and colours and paints the whole ladder into the back buffer, then
// copies it to the window at once so that no half-drawn state is seen. Cells are filled first and
// the grid lines laid over them, with the marker line last. The rows follow the pinned top and
// bottom slots, and the hover state picks the cell to highlight. LoadTheme reads these names by
// font index, so their order must match the kFont constants and there must be one for each index
// below kFontCount.
constexpr const char* kFontItems[] = {
    "期货快鼠表头加粗", "期货快鼠表头普通", "期货快鼠挂单普通", "期货快鼠买卖普通", "期货快鼠报价普通",
    "期货快鼠报价加粗", "期货快鼠报价标记", "期货快鼠持仓普通", "期货快鼠持仓加粗", "期货快鼠条件单普通",
};

// Mixes each colour channel by itself: 200 and 100 at t 0.25 give 175. A t of 0 is the top colour
// and 1 the bottom one.
COLORREF Blend(COLORREF top, COLORREF bottom, double t)
{
    auto part = [&](int shift) {
        // Signed, because b - a is negative when the channel falls.
        const int a = (top >> shift) & 0xFF, b = (bottom >> shift) & 0xFF;
        return static_cast<COLORREF>(static_cast<int>(a + (b - a) * t)) << shift;
    };
    return part(0) | part(8) | part(16);
}

} // namespace

// May run again, as each old font is deleted before its slot is refilled. It asks for no repaint,
// so a caller that changes the theme of a visible ladder has to.
void CFastMouseGrid::LoadTheme()
{
    for (int i = 0; i < kFontCount; ++i) {
        LOGFONTW font{};
        ThemeFont(font, kFontItems[i]);
        int height = static_cast<int>(font.lfHeight);
        font.lfHeight = ScaleY(height);
        if (m_fonts[i])
            ::DeleteObject(m_fonts[i]);
        m_fonts[i] = ::CreateFontIndirectW(&font);
    }
    ThemeColor(m_colorRise, "快鼠窗口上涨色");
    ThemeColor(m_colorFlat, "快鼠窗口平盘色");
    ThemeColor(m_colorFall, "快鼠窗口下跌色");
    ThemeColor(m_colorProfit, "快鼠窗口盈利色");
    ThemeColor(m_colorEven, "快鼠窗口保平色");
    ThemeColor(m_colorLoss, "快鼠窗口亏损色");
    ThemeColor(m_colorBack, "快鼠窗口表格控件背景色");
    ThemeColor(m_colorHeaderLine, "快鼠窗口表格控件表头边框色");
    ThemeColor(m_colorBodyLine, "快鼠窗口表格控件表身边框色");
}

CFastMouseGrid::Layout CFastMouseGrid::CurrentLayout(const RECT& client) const
{
    return Layout{m_firstRow, client.right, client.bottom, m_rows.size(), m_rows.data()};
}

// Everything is drawn in the order of the whole picture (cells, then the grid lines, then the
// last-price line over them), so that drawing only the damaged cells and the lines through
// them gives the pixels a whole repaint gives. Lines run the whole width or height: their
// pixels are the same wherever they cross.
void CFastMouseGrid::DrawBuffer(HDC dc, bool all)
{
    RECT client;
    GetClientRect(&client);
    // The damage is reckoned in the slots of the layout last painted: a layout changed without
    // a repaint asked for (the first row set directly) is painted whole.
    const Layout layout = CurrentLayout(client);
    const bool relaid = !all && !(layout == m_paintedLayout);
    all = all || relaid;
    m_paintedLayout = layout;
    m_repaintNeeded = false;
    if (relaid) {
        // Drawn whole within what this paint reaches (OnPaint makes that all of the window);
        // the rest at the next paint.
        m_repaintNeeded = true;
        Invalidate(FALSE);
    }
    const Damage damage = all ? Damage{} : std::move(m_damage);
    m_damage.Clear();
    const int W = client.right, H = client.bottom, h = m_rowHeight;
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    // The level badges' outline pen (its colour set per badge) and hollow brush, selected once
    // for the paint; what else is drawn fills with a brush of its own or selects its own.
    const HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(DC_PEN));
    const HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(HOLLOW_BRUSH));
    CellTexts text(dc);
    auto wanted = [all](std::uint16_t bits, std::size_t c) { return all || (bits >> c & 1u) != 0; };

    int x = 0;
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        const FastMouseGridColumn& column = m_columns[c];
        if (!column.visible)
            continue;
        if (wanted(damage.header, c)) {
            const RECT cell{x, 0, x + column.width, h};
            Fill(dc, cell, column.headerBack);
            text(column.title.bytes, cell, column.headerText, m_fonts[kFontHeader]);
        }
        x += column.width;
    }
    x = 0;
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        const FastMouseGridColumn& column = m_columns[c];
        if (!column.visible)
            continue;
        if (wanted(damage.totals, c))
            DrawTotalsCell(dc, text, column, RECT{x, h, x + column.width, 2 * h});
        x += column.width;
    }
    const int columnsWidth = x;
    if (all) {
        // What no cell covers: right of the columns and below the last row.
        Fill(dc, RECT{columnsWidth, 0, W, H}, 0xFFFFFF);
        Fill(dc, RECT{0, 2 * h + PaintedSlots(H) * h, columnsWidth, H}, 0xFFFFFF);
    }
    // The lines over the bands, then each slot's cells with the lines through that slot over
    // them while they are at hand; a column's line is its cells' last pixel column, so only its
    // own cells drawn cover it.
    const bool bands = all || damage.header || damage.totals;
    if (bands) {
        Fill(dc, RECT{0, h, W, h + 1}, m_colorHeaderLine);
        for (int line : m_gridLines)
            Fill(dc, RECT{line, 0, line + 1, 2 * h}, m_colorHeaderLine);
    }
    std::vector<int> columnLines(m_columns.size(), -1);
    for (std::size_t c = 0, j = 0; c < m_columns.size() && j < m_gridLines.size(); ++c)
        if (m_columns[c].visible)
            columnLines[c] = m_gridLines[j++];

    const int count = static_cast<int>(m_rows.size());
    const int start = std::max(m_firstRow, 0);
    const int painted = PaintedSlots(H);
    if (all) {
        // A whole repaint lays each column's cell background down its slots at once; a cell
        // then fills only a background of its own (a zone, the pointer, a limit slot). Nothing
        // a cell draws leaves its own slot but a drop target's last row, which the line at the
        // next slot's top covers, so the pixels are those of cells filled one by one.
        x = 0;
        for (const FastMouseGridColumn& column : m_columns) {
            if (!column.visible)
                continue;
            Fill(dc, RECT{x, 2 * h, x + column.width, 2 * h + painted * h}, column.cellBack);
            x += column.width;
        }
    }
    auto slotBits = [&](int k) -> std::uint16_t {
        if (all)
            return 0xFFFF;
        return k >= 0 && k < static_cast<int>(damage.slots.size()) ? damage.slots[static_cast<std::size_t>(k)] : 0;
    };
    auto marked = [&](int k) { return k < static_cast<int>(damage.lines.size()) && damage.lines[static_cast<std::size_t>(k)]; };
    // The cell of column c in slot k, whose left edge is x.
    auto drawCell = [&](int k, int c, int x) {
        const FastMouseGridColumn& column = m_columns[static_cast<std::size_t>(c)];
        const int i = start + k, y = 2 * h + k * h;
        const int shown = ShownInSlot(k, H);
        CellState state;
        state.backgroundDrawn = all;
        state.topSlot = k == 0;
        state.bottomSlot = y + h >= H;
        const bool here = m_hoverBand == 3 && m_hoverCell.x == shown && m_hoverCell.y == c;
        state.hover = here && m_dragTarget == 0;
        state.dropTarget = here && m_dragTarget == column.id;
        state.buyZone = m_bestAskRow != -1 && column.id == kColBid && i <= m_bestAskRow;
        state.sellZone = m_bestBidRow != -1 && column.id == kColAsk && i >= m_bestBidRow;
        if (state.buyZone || state.sellZone) {
            const int n = state.buyZone ? m_bestAskRow + 1 : count - m_bestBidRow;
            const int z = state.buyZone ? m_bestAskRow - i + 1 : i - m_bestBidRow + 1;
            state.zone = Blend(column.zoneTop, column.zoneBottom, static_cast<double>(z) / n);
        }
        DrawCell(dc, text, column, m_rows[static_cast<std::size_t>(shown)], RECT{x, y, x + column.width, y + h}, state);
    };
    // Slot by slot, left to right: the texts are drawn (and told to whoever records them) in
    // the order the ladder reads.
    for (int k = 0; k < painted; ++k) {
        const std::uint16_t bits = slotBits(k);
        const int y = 2 * h + k * h;
        if (bits != 0) {
            x = 0;
            for (int c = 0; c < static_cast<int>(m_columns.size()); ++c) {
                const FastMouseGridColumn& column = m_columns[c];
                if (!column.visible)
                    continue;
                if (bits >> c & 1u)
                    drawCell(k, c, x);
                x += column.width;
            }
            // A whole repaint draws each column's line down all slots after them: only that
            // column's own cells reach its line's pixels, and the row lines it crosses are of
            // its colour.
            for (std::size_t c = 0; c < columnLines.size() && !all; ++c)
                if (columnLines[c] >= 0 && (bits >> c & 1u))
                    Fill(dc, RECT{columnLines[c], std::max(2 * h + 1, y), columnLines[c] + 1, std::min(H, y + h)},
                         m_colorBodyLine);
        }
        // The line at the slot's top; a drawn slot above may have marked it (a drop target
        // reaches one pixel into the next slot).
        if (k == 0) {
            if (bits != 0)
                Fill(dc, RECT{0, 2 * h, W, 2 * h + 1}, m_colorHeaderLine);
        } else if ((bits != 0 || slotBits(k - 1) != 0 || marked(k)) && y < H) {
            Fill(dc, RECT{0, y, W, y + 1}, m_colorBodyLine);
        }
    }
    // Below the rows, the lines run on over the empty ladder.
    for (int k = std::max(painted, 1), y = 2 * h + k * h; y < H; ++k, y += h)
        if (all || (k == painted && slotBits(k - 1) != 0) || marked(k))
            Fill(dc, RECT{0, y, W, y + 1}, m_colorBodyLine);
    if (all) {
        for (int line : m_gridLines)
            Fill(dc, RECT{line, 2 * h + 1, line + 1, H}, m_colorBodyLine);
        if (painted == 0)
            Fill(dc, RECT{0, 2 * h, W, 2 * h + 1}, m_colorHeaderLine);
    }

    if (m_lastMarkerRow >= 1 && m_lastMarkerRow > m_firstRow) {
        const int ly = 2 * h + h * (m_lastMarkerRow - m_firstRow);
        if (ly < H)
            Fill(dc, RECT{0, ly, W, ly + 1}, 0x000000);
    }

    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::SetBkMode(dc, oldMode);
}

void CFastMouseGrid::DrawTotalsCell(HDC dc, CellTexts& text, const FastMouseGridColumn& column, const RECT& cell)
{
    Fill(dc, cell, m_colorBack);
    const FastMouseGridTotals& t = m_totals;
    auto draw = [&](int flag, int which, HFONT font) {
        if (t.flags[flag])
            text(t.texts[which].bytes, cell, column.cellText, font);
    };
    HFONT normal = m_fonts[kFontTotals];
    switch (column.id) {
    case kColLongCondition: draw(0, 0, normal); break;
    case kColLongPosition: draw(2, 1, m_fonts[t.flags[1] ? kFontPositionBold : kFontPosition]); break;
    case kColBuyPending: draw(3, 2, normal); break;
    case kColBid: draw(4, 3, normal); break;
    case kColAsk: draw(6, 4, normal); break;
    case kColSellPending: draw(7, 5, normal); break;
    case kColShortPosition: draw(8, 6, m_fonts[t.flags[9] ? kFontPositionBold : kFontPosition]); break;
    case kColShortCondition: draw(10, 7, normal); break;
    case kColPrice:
        if (t.flags[5]) {
            const int w = cell.right - cell.left;
            // In a wider type: the cell width times a sum of many lots passes 64 bits.
            const long double sum = static_cast<long double>(t.bidSum) + t.askSum;
            const long double share = sum > 0 ? w * static_cast<long double>(t.bidSum) / sum : 0;
            const int b = static_cast<int>(std::clamp<long double>(share, 0, w));
            const int bar = ScaledSize(8, m_scale);
            const int top = cell.top + (cell.bottom - cell.top - bar) / 2;
            Fill(dc, RECT{cell.left, top, cell.left + b, top + bar}, m_colorRise);
            Fill(dc, RECT{cell.left + b, top, cell.right, top + bar}, m_colorFall);
        }
        break;
    default: break;
    }
}
