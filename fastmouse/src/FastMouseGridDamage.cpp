// What the ladder's window lacks since its last paint: the cells, bands and lines a change
// touched. The next paint draws only those, so that a quote costs the rows it changed, not the
// whole ladder. The damage is kept in slot and column terms, which DrawBuffer walks the way it
// walks the whole ladder.
#include <ZarnFastMouse/FastMouseGrid.h>

#include <algorithm>

// The Shown marks have to go together with the damage: one left behind would keep FlushDamage from
// invalidating the same cell when it is next damaged.
void CFastMouseGrid::Damage::Clear()
{
    any = false;
    header = totals = headerShown = totalsShown = 0;
    slots.clear();
    lines.clear();
    slotsShown.clear();
    linesShown.clear();
}

int CFastMouseGrid::PaintedSlots(int clientHeight) const
{
    const int h = m_rowHeight;
    if (clientHeight <= 2 * h || h <= 0)
        return 0;
    // Two row heights go to the header and the totals, and the rest is rounded up so that a slot
    // cut off at the bottom counts too. With h = 20 and a client height of 250 this gives (210 +
    // 19) / 20 = 11 slots.
    const int room = (clientHeight - 2 * h + h - 1) / h;
    const int rows = static_cast<int>(m_rows.size()) - std::max(m_firstRow, 0);
    return std::max(0, std::min(room, rows));
}

// Slot 0 shows row 0 and a slot reaching the client's bottom shows the last row, wherever the
// ladder is scrolled; only those between follow m_firstRow. With h = 20 and a height of 250, slot
// 10 would end at 260 and so shows the last row, while slot 9 ends at 240 and scrolls.
int CFastMouseGrid::ShownInSlot(int slot, int clientHeight) const
{
    const int h = m_rowHeight;
    if (slot == 0)
        return 0;
    if (2 * h + slot * h + h >= clientHeight)
        return static_cast<int>(m_rows.size()) - 1;
    return std::max(m_firstRow, 0) + slot;
}

namespace {

// Each slot keeps one bit per column, which leaves room for sixteen columns. The vector grows to
// the painted count when needed, and the caller has to make sure that slot lies below that count.
void Mark(std::vector<std::uint16_t>& slots, int slot, int painted, std::uint16_t bits)
{
    if (slots.size() < static_cast<std::size_t>(painted))
        slots.resize(static_cast<std::size_t>(painted), 0);
    slots[static_cast<std::size_t>(slot)] |= bits;
}

} // namespace

void CFastMouseGrid::DamageCell(int row, int column)
{
    // A pending full repaint covers any single cell, so nothing is recorded then. A left edge of
    // -1 marks a hidden column.
    if (m_repaintNeeded || !m_hWnd || row < 0 || column < 0 || column >= static_cast<int>(m_columnLeft.size()) ||
        m_columnLeft[static_cast<std::size_t>(column)] < 0)
        return;
    const int H = ClientHeight();
    const int painted = PaintedSlots(H);
    // A row is shown in its own slot, and row 0 and the last row also in the fixed slots.
    const int candidates[] = {0, row - std::max(m_firstRow, 0), painted - 1};
    // Two candidates may be the same slot, as with row 0 on an unscrolled ladder; marking it again
    // merely sets the same bit.
    for (int slot : candidates)
        if (slot >= 0 && slot < painted && ShownInSlot(slot, H) == row) {
            Mark(m_damage.slots, slot, painted, static_cast<std::uint16_t>(1u << column));
            m_damage.any = true;
        }
}

void CFastMouseGrid::DamageColumn(int column)
{
    if (m_repaintNeeded || !m_hWnd || column < 0 || column >= static_cast<int>(m_columnLeft.size()) ||
        m_columnLeft[static_cast<std::size_t>(column)] < 0)
        return;
    const int painted = PaintedSlots(ClientHeight());
    // The fixed top and bottom slots are included, since they show cells of this column as well.
    for (int slot = 0; slot < painted; ++slot)
        Mark(m_damage.slots, slot, painted, static_cast<std::uint16_t>(1u << column));
    m_damage.any = m_damage.any || painted > 0;
}

void CFastMouseGrid::DamageTotals(int column)
{
    if (m_repaintNeeded || !m_hWnd || column < 0 || column >= static_cast<int>(m_columnLeft.size()) ||
        m_columnLeft[static_cast<std::size_t>(column)] < 0)
        return;
    m_damage.totals = static_cast<std::uint16_t>(m_damage.totals | (1u << column));
    m_damage.any = true;
}

void CFastMouseGrid::DamageSlotLine(int slot)
{
    // Slot 0 has no line, so slot numbers start at 1 here and in the loop of FlushDamage.
    if (m_repaintNeeded || !m_hWnd || slot < 1)
        return;
    const int h = m_rowHeight;
    if (2 * h + slot * h >= ClientHeight())
        return;
    // Indexed directly by slot, hence one entry more than the slot number.
    if (m_damage.lines.size() <= static_cast<std::size_t>(slot))
        m_damage.lines.resize(static_cast<std::size_t>(slot) + 1, 0);
    m_damage.lines[static_cast<std::size_t>(slot)] = 1;
    m_damage.any = true;
}

void CFastMouseGrid::DamageMarker(int markerRow)
{
    // As DrawBuffer places the line: at the top of the marker row's slot, below the first row.
    if (markerRow >= 1 && markerRow > m_firstRow)
        DamageSlotLine(markerRow - m_firstRow);
}

void CFastMouseGrid::DamageHoverCell()
{
    if (m_hoverBand == 3)
        DamageCell(m_hoverCell.x, m_hoverCell.y);
}

// Turns the recorded damage into invalid rectangles and then copies each mark to its Shown twin,
// so that the next flush reports only what was added. The damage itself is kept, because the paint
// needs it to know what to draw.
void CFastMouseGrid::FlushDamage()
{
    if (m_repaintNeeded || !m_damage.any || !m_hWnd)
        return;
    Damage& d = m_damage;
    RECT client;
    GetClientRect(&client);
    const int h = m_rowHeight;
    auto invalidate = [this](const RECT& r) { ::InvalidateRect(m_hWnd, &r, FALSE); };
    // Only what the window has not been told of yet: several changes may come before a paint.
    auto bandRuns = [&](std::uint16_t bits, int top) {
        for (std::size_t c = 0; c < m_columnLeft.size(); ++c)
            if ((bits >> c & 1u) && m_columnLeft[c] >= 0)
                invalidate(RECT{m_columnLeft[c], top, m_columnLeft[c] + m_columns[c].width, top + h});
    };
    // Leaves only the new bits: with columns 1 and 2 damaged (binary 110) and column 1 already
    // reported (010), column 2 (100) remains.
    bandRuns(static_cast<std::uint16_t>(d.header & ~d.headerShown), 0);
    bandRuns(static_cast<std::uint16_t>(d.totals & ~d.totalsShown), h);
    d.headerShown = d.header;
    d.totalsShown = d.totals;
    // Each column's newly damaged slots, one rectangle per run of neighbouring slots.
    const int painted = static_cast<int>(d.slots.size());
    d.slotsShown.resize(d.slots.size(), 0);
    auto fresh = [&](int slot, std::size_t c) {
        const std::size_t k = static_cast<std::size_t>(slot);
        return ((d.slots[k] & ~d.slotsShown[k]) >> c & 1u) != 0;
    };
    for (std::size_t c = 0; c < m_columnLeft.size(); ++c) {
        if (m_columnLeft[c] < 0)
            continue;
        // Neighbouring slots are joined: with h = 20 and slots 3, 4 and 5 fresh, one rectangle
        // from y = 100 to 160 is invalidated instead of three.
        for (int slot = 0; slot < painted;) {
            if (!fresh(slot, c)) {
                ++slot;
                continue;
            }
            int end = slot;
            while (end < painted && fresh(end, c))
                ++end;
            invalidate(RECT{m_columnLeft[c], 2 * h + slot * h, m_columnLeft[c] + m_columns[c].width, 2 * h + end * h});
            slot = end;
        }
    }
    d.slotsShown = d.slots;
    d.linesShown.resize(d.lines.size(), 0);
    for (std::size_t slot = 1; slot < d.lines.size(); ++slot)
        if (d.lines[slot] && !d.linesShown[slot])
            invalidate(RECT{0, 2 * h + static_cast<int>(slot) * h, client.right, 2 * h + static_cast<int>(slot) * h + 1});
    d.linesShown = d.lines;
}

// Takes a snapshot of what a quote can change on screen. It copies only the rows listed in
// m_depthRows, which must all be valid row indices, as they are not checked here.
CFastMouseGrid::QuoteLook CFastMouseGrid::Look() const
{
    QuoteLook look;
    look.depth.reserve(m_depthRows.size());
    for (int r : m_depthRows) {
        const FastMouseGridRow& row = m_rows[static_cast<std::size_t>(r)];
        look.depth.push_back({r, row.flags[4], row.flags[6], row.bidVolume, row.askVolume, row.bidLevel, row.askLevel});
    }
    look.bestBid = m_bestBidRow;
    look.bestAsk = m_bestAskRow;
    look.marker = m_lastMarkerRow;
    look.last = m_lastPrice;
    look.reference = m_referencePrice;
    return look;
}

namespace {

int ColumnIndex(const std::vector<FastMouseGridColumn>& columns, std::int32_t id)
{
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c].id == id)
            return static_cast<int>(c);
    // The damage methods ignore a negative column, so callers can pass this result on without
    // testing it.
    return -1;
}

int Sign(std::int64_t v) { return (v > 0) - (v < 0); }

} // namespace

// Compares a snapshot from Look, taken before the quote was applied, with the present state, and
// damages only the cells that would look different. Calling it with a snapshot taken afterwards
// would find no difference.
void CFastMouseGrid::DamageQuote(const QuoteLook& before)
{
    const int bid = ColumnIndex(m_columns, kColBid), ask = ColumnIndex(m_columns, kColAsk);
    const int price = ColumnIndex(m_columns, kColPrice);
    // The depth cells and level badges whose content changed.
    const QuoteLook now = Look();
    auto find = [](const QuoteLook& look, int row) -> const QuoteLook::Depth* {
        for (const QuoteLook::Depth& d : look.depth)
            if (d.row == row)
                return &d;
        return nullptr;
    };
    auto compare = [&](int row) {
        // A row missing from one snapshot is compared with an empty entry, so a level that appears
        // or vanishes counts as a change like any other.
        static const QuoteLook::Depth none{};
        const QuoteLook::Depth* a = find(before, row);
        const QuoteLook::Depth* b = find(now, row);
        const QuoteLook::Depth& was = a ? *a : none;
        const QuoteLook::Depth& is = b ? *b : none;
        // The volume matters only while the bid is shown; a different number behind a blank cell
        // needs no paint.
        if (was.bid != is.bid || (is.bid && was.bidVolume != is.bidVolume))
            DamageCell(row, bid);
        if (was.ask != is.ask || (is.ask && was.askVolume != is.askVolume))
            DamageCell(row, ask);
        // The price cell carries the badges of both sides, so a change of either side or of a
        // visible level touches it.
        if (was.bid != is.bid || was.ask != is.ask || (is.bid && was.bidLevel != is.bidLevel) ||
            (is.ask && was.askLevel != is.askLevel))
            DamageCell(row, price);
    };
    for (const QuoteLook::Depth& d : before.depth)
        compare(d.row);
    for (const QuoteLook::Depth& d : now.depth)
        if (!find(before, d.row))
            compare(d.row);

    // The shading of the depth columns runs from the best prices.
    if (now.bestAsk != before.bestAsk)
        DamageColumn(bid);
    // The columns cross over: a new best ask redraws the bid column, and a new best bid the ask
    // column.
    if (now.bestBid != before.bestBid)
        DamageColumn(ask);
    if (now.marker != before.marker) {
        // The old line has to be painted away as well as the new one drawn.
        DamageMarker(before.marker);
        DamageMarker(now.marker);
    }
    if (now.reference != before.reference)
        DamageColumn(price);
    // Neighbouring rows may hold the same price, so the inner loop walks on until the price
    // differs.
    if (now.last != before.last) {
        // The price in bold, and the colour of each position against the last price.
        for (std::int32_t p : {before.last, now.last})
            for (int r = RowOfPrice(p); r >= 0 && r < static_cast<int>(m_rows.size()) && m_rows[static_cast<std::size_t>(r)].price == p; ++r)
                DamageCell(r, price);
        const int longs = ColumnIndex(m_columns, kColLongPosition), shorts = ColumnIndex(m_columns, kColShortPosition);
        for (int r : m_positionRows) {
            // Held in 64 bits so that the differences below cannot overflow.
            const std::int64_t at = m_rows[static_cast<std::size_t>(r)].price;
            // The colour changes only when the last price reaches or crosses the row. For a
            // position at 100, a move from 98 to 99 keeps the sign at 1, while 99 to 100 turns it
            // to 0 and damages both position cells.
            if (Sign(at - before.last) != Sign(at - now.last)) {
                DamageCell(r, longs);
                DamageCell(r, shorts);
            }
        }
    }
    // The totals of these three columns are redrawn for each quote, without a comparison.
    for (std::int32_t id : {kColBid, kColPrice, kColAsk})
        DamageTotals(ColumnIndex(m_columns, id));
    FlushDamage();
}
