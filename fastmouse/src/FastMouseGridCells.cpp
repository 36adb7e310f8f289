// One cell of the ladder's rows: its background, the zone shading of the depth columns, the
// texts and colours of each column, the price cell with its level badges, and the drop mark.
#include <ZarnFastMouse/FastMouseGrid.h>

#include "GridDraw.h"

using namespace FastMouseDraw;

namespace {

constexpr const char* kLevelBadges[] = {"二", "三", "四", "五", "六", "七", "八", "九", "十"};

// Names a depth level from 1 to 10. Level 1 takes the caller's own label; level 2 reads index 0 of
// the table and level 10 index 8. There is no range check here, so the callers have to test the
// level first.
const char* Badge(int level, const char* first) { return level == 1 ? first : kLevelBadges[level - 2]; }

} // namespace

// Paints in layers: the background, the text of the column, then the drop mark blended over both.
// Hover wins over the zone shading, and the price column has its own path that ignores hover. When
// state.backgroundDrawn is set the plain column background is already there and is not filled
// again.
void CFastMouseGrid::DrawCell(HDC dc, CellTexts& text, const FastMouseGridColumn& column, const FastMouseGridRow& row,
                              const RECT& cell, const CellState& state)
{
    const bool zoned = (state.buyZone && column.id == kColBid) || (state.sellZone && column.id == kColAsk);
    if (column.id == kColPrice) {
        if (!state.backgroundDrawn)
            Fill(dc, cell, column.cellBack);
    } else if (state.hover)
        Fill(dc, cell, column.hoverBack);
    else if (zoned) {
        // Stops one pixel short of the cell's edge: a cell from x = 100 to 160 is shaded up to
        // 158, and column 159 is filled white below.
        Fill(dc, RECT{cell.left, cell.top, cell.right - 1, cell.bottom}, state.zone);
        // The last pixel column is the ladder's background, as under every cell.
        Fill(dc, RECT{cell.right - 1, cell.top, cell.right, cell.bottom}, 0xFFFFFF);
    } else if (!state.backgroundDrawn)
        Fill(dc, cell, column.cellBack);

    const COLORREF hoverOrCell = state.hover ? column.hoverText : column.cellText;
    // Winning is tested first, and a position that neither wins nor loses gets the even colour.
    auto positionColour = [&](bool winning, bool losing) {
        return winning ? m_colorProfit : losing ? m_colorLoss : m_colorEven;
    };
    // The indices of texts and flags do not run in step: texts[1] goes with flags[2], for example.
    // Flags 1 and 9 only choose the bold font, while the others tested in this switch decide
    // whether a text appears. A cell whose flag is off stays blank, except that a hovered bid or
    // ask cell still shows its action.
    const FastMouseGridText* texts = row.texts;
    switch (column.id) {
    case kColLongCondition:
        if (row.flags[0])
            text(texts[0].bytes, cell, hoverOrCell, m_fonts[kFontCondition]);
        break;
    case kColLongPosition:
        // A long position wins while its row lies below the last price: at 100 with the last price
        // at 105 it takes the profit colour. The short column swaps the two comparisons.
        if (row.flags[2])
            text(texts[1].bytes, cell, positionColour(row.price < m_lastPrice, row.price > m_lastPrice),
                 m_fonts[row.flags[1] ? kFontPositionBold : kFontPosition]);
        break;
    case kColBuyPending:
        if (row.flags[3])
            text(texts[2].bytes, cell, hoverOrCell, m_fonts[kFontHang]);
        break;
    case kColBid:
        // The action replaces the volume under the pointer, even on a row that has no volume to
        // show.
        if (state.hover)
            text("买入", cell, column.hoverText, m_fonts[kFontDepth]);
        else if (row.flags[4])
            text(texts[3].bytes, cell, column.cellText, m_fonts[kFontDepth]);
        break;
    case kColPrice: DrawPriceCell(dc, text, column, row, cell, state); break;
    case kColAsk:
        if (state.hover)
            text("卖出", cell, column.hoverText, m_fonts[kFontDepth]);
        else if (row.flags[6])
            text(texts[5].bytes, cell, column.cellText, m_fonts[kFontDepth]);
        break;
    case kColSellPending:
        if (row.flags[7])
            text(texts[6].bytes, cell, hoverOrCell, m_fonts[kFontHang]);
        break;
    case kColShortPosition:
        if (row.flags[8])
            text(texts[7].bytes, cell, positionColour(row.price > m_lastPrice, row.price < m_lastPrice),
                 m_fonts[row.flags[9] ? kFontPositionBold : kFontPosition]);
        break;
    case kColShortCondition:
        if (row.flags[10])
            text(texts[8].bytes, cell, hoverOrCell, m_fonts[kFontCondition]);
        break;
    default: break;
    }

    if (state.dropTarget) {
        // This mode blends the brush with the pixels already there, so the mark has to come after
        // the text. Drawing the same rectangle twice would restore the old pixels, so a cell may
        // be marked only once over a fresh picture.
        const int oldRop = ::SetROP2(dc, R2_NOTXORPEN);
        ::SetDCBrushColor(dc, column.hoverBack);
        HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(DC_BRUSH));
        // With a null pen Rectangle comes out one pixel smaller in width and height. That spares
        // the last pixel column, and it is why the bottom is passed one pixel further.
        HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(NULL_PEN));
        ::Rectangle(dc, cell.left, cell.top, cell.right, cell.bottom + 1);
        ::SelectObject(dc, oldPen);
        ::SelectObject(dc, oldBrush);
        ::SetROP2(dc, oldRop);
    }
}

void CFastMouseGrid::DrawPriceCell(HDC dc, CellTexts& text, const FastMouseGridColumn&, const FastMouseGridRow& row,
                                   const RECT& cell, const CellState& state)
{
    const int h = m_rowHeight;
    // A row without a price still gets the limit label if it sits in the top or bottom slot; in
    // other slots the background from DrawCell is all there is.
    if (!row.flags[5]) {
        if (state.topSlot) {
            Fill(dc, cell, m_colorRise);
            text("涨停价", cell, 0xFFFFFF, m_fonts[kFontPrice]);
        } else if (state.bottomSlot) {
            Fill(dc, cell, m_colorFall);
            text("跌停价", cell, 0xFFFFFF, m_fonts[kFontPrice]);
        }
        return;
    }
    COLORREF colour, outline;
    if (state.topSlot || state.bottomSlot) {
        // A price equal to the reference counts as rising in the top slot and as falling in the
        // bottom one. With a reference of 500, a row at 500 gets m_colorRise at the top and
        // m_colorFall at the bottom.
        const bool falling = state.topSlot ? row.price < m_referencePrice : row.price <= m_referencePrice;
        Fill(dc, cell, falling ? m_colorFall : m_colorRise);
        colour = 0xFFFFFF;
        outline = 0x000000;
    } else {
        colour = row.price > m_referencePrice ? m_colorRise : row.price < m_referencePrice ? m_colorFall : m_colorFlat;
        outline = colour;
    }

    // The paint has the context's pen (DC_PEN) and hollow brush selected.
    auto badge = [&](const RECT& r, const char* label) {
        ::SetDCPenColor(dc, outline);
        ::RoundRect(dc, r.left, r.top, r.right, r.bottom, 5, 5);
        text(label, r, outline, m_fonts[kFontBadge]);
    };
    // The range test guards the table lookup in Badge. The badge is a square of side h - 5 at the
    // left edge: with h = 20 and cell.left = 100 it runs from x = 103 to 118. The ask badge
    // mirrors it at the right edge.
    if (row.flags[4] && row.bidLevel > 0 && row.bidLevel <= 10)
        badge(RECT{cell.left + 3, cell.top + 3, cell.left + h - 2, cell.top + h - 2}, Badge(row.bidLevel, "买"));
    if (row.flags[6] && row.askLevel > 0 && row.askLevel <= 10)
        badge(RECT{cell.right - h + 3, cell.top + 3, cell.right - 2, cell.top + h - 2}, Badge(row.askLevel, "卖"));
    text(row.texts[4].bytes, cell, colour, m_fonts[row.price == m_lastPrice ? kFontPriceBold : kFontPrice]);
}
