// The ladder's columns and rows: the nine column records and the rows built from the quote's
// limit prices, one per price step.
#include <ZarnFastMouse/FastMouseGrid.h>
#include <ZarnFastMouse/ScaledSize.h>

#include <cmath>
#include <cstdio>
#include <iterator>

#include <ZarnFrame/Dpi.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnInterface/AdvanceDataSvcI.h>

namespace {

// Colours are COLORREF values, 0x00BBGGRR: 0xC8C8FF is a light red, not a light blue. Widths are
// given before DPI scaling.
struct ColumnLook {
    std::int32_t id;
    const char* title;
    int baseWidth;
    COLORREF headerBack, headerText, cellBack, cellText, hoverBack, hoverText, zoneTop, zoneBottom;
};

// InitColumns appends in this order. Only the bid and ask entries carry zone colours; the others
// leave both at 0.
constexpr ColumnLook kColumns[] = {
    {kColLongCondition, "多单", 70, 0xDB883C, 0xFFFFFF, 0xFDEFE9, 0x000000, 0xDDDFC9, 0x000000, 0, 0},
    {kColLongPosition, "多持仓", 86, 0xD8D8D8, 0x000000, 0xE9E7FD, 0x000000, 0xC9C7DD, 0, 0, 0},
    {kColBuyPending, "未成交", 72, 0xD8D8D8, 0x000000, 0xD7D7FF, 0x000000, 0xB7B7FF, 0x000000, 0, 0},
    {kColBid, "买入", 72, 0xD8D8D8, 0x000000, 0xC8C8FF, 0x000000, 0x2532EC, 0xFFFFFF, 0xB2B2F2, 0xC8C8FF},
    {kColPrice, "价格", 120, 0xD8D8D8, 0x000000, 0xFFFFFF, 0, 0, 0, 0, 0},
    {kColAsk, "卖出", 72, 0xD8D8D8, 0x000000, 0xCFF7CD, 0x000000, 0x29A62C, 0xFFFFFF, 0xA6F2A6, 0xCFF7CD},
    {kColSellPending, "未成交", 72, 0xD8D8D8, 0x000000, 0xDBFADB, 0x000000, 0xBBFABB, 0x000000, 0, 0},
    {kColShortPosition, "空持仓", 86, 0xD8D8D8, 0x000000, 0xEAFDEA, 0x000000, 0xDAEDCA, 0, 0, 0},
    {kColShortCondition, "空单", 70, 0xDB883C, 0xFFFFFF, 0xFDEFE9, 0x000000, 0xDDDFC9, 0x000000, 0, 0},
};

} // namespace

void FastMouseGridText::Set(const std::string& text)
{
    // Cut at 11 characters, never inside a UTF-8 sequence.
    std::size_t end = 0;
    int characters = 0;
    while (end < text.size() && characters < 11) {
        // Steps over the continuation bytes, those of the form 10xxxxxx. For a three-byte
        // character starting at 3, next goes from 4 to 6, so the character is taken whole or not
        // at all.
        std::size_t next = end + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
            ++next;
        // Keeps one byte free for the terminator, which copy does not write.
        if (next >= sizeof bytes)
            break;
        end = next;
        ++characters;
    }
    text.copy(bytes, end);
    bytes[end] = '\0';
}

CFastMouseGrid::CFastMouseGrid() : m_scale(GetDpiScaleX())
{
    m_rowHeight = ScaledSize(24, m_scale);
}

// Appends without clearing, so a second call would double the columns.
void CFastMouseGrid::InitColumns()
{
    for (const ColumnLook& look : kColumns) {
        FastMouseGridColumn column;
        column.visible = true;
        column.width = ScaledSize(look.baseWidth, m_scale);
        column.id = look.id;
        column.headerBack = look.headerBack;
        column.headerText = look.headerText;
        column.cellBack = look.cellBack;
        column.cellText = look.cellText;
        column.hoverBack = look.hoverBack;
        column.hoverText = look.hoverText;
        column.zoneTop = look.zoneTop;
        column.zoneBottom = look.zoneBottom;
        column.title.Set(look.title);
        m_columns.push_back(column);
    }
}

// Rebuilds the ladder from m_quote, which the caller must have filled, with row 0 at the upper
// limit and prices falling from there. The rows come out without the account's items and the view
// at the top, so callers follow with FillOverlays, and with centring where wanted.
void CFastMouseGrid::BuildRows()
{
    const Zarn::Interface::QuoteSnapshot& q = m_quote;
    m_referencePrice = m_riseFallMode == 1 ? q.PreSettlePrice : m_riseFallMode == 3 ? q.OpenPrice : q.PreClosePrice;

    auto derived = GetAdvanceDataSvc();
    m_lastPrice = q.LastPrice;
    if (m_lastPrice == 0)
        m_lastPrice = derived->GetDefaultPrice(m_stock);
    m_lastPrice = derived->NormalizePrice(m_lastPrice, 0);

    m_limitUp = q.UpperLimitPrice;
    m_limitDown = q.LowerLimitPrice;
    m_lastMarkerRow = -1;

    char format[16];
    // Builds the format at run time: 2 decimals give "%.2lf".
    std::snprintf(format, sizeof format, "%%.%dlf", m_decimals);

    const double step = m_priceScale * m_tickSize;
    // With a scale of 1000 and a tick of 0.5 the step is 500; limits of 102000 and 100000 give a
    // count of 4 and so five rows, both limits included. Without a positive step the fixed count
    // ends the loop, as p would not fall.
    const long long count = step <= 0 ? 5000 : static_cast<long long>((m_limitUp - m_limitDown) / step);

    m_rows.clear();
    m_priceRows.clear();
    double p = m_limitUp;
    for (long long i = 0; i <= count && p >= m_limitDown; ++i, p -= step) {
        FastMouseGridRow row;
        row.flags[5] = 1;
        row.price = static_cast<std::int32_t>(p);
        row.priceValue = p / m_priceScale;
        char text[64];
        std::snprintf(text, sizeof text, format, row.priceValue);
        row.texts[kColPrice - 1].Set(text);
        // The key is the whole scaled price, so RowOfPrice finds only exact matches; a price
        // between two steps has no row.
        m_priceRows.emplace(row.price, static_cast<int>(i));
        m_rows.push_back(row);
    }
    m_firstRow = 0;
    UpdateScrollBar();
}

// These rows get no entry in m_priceRows, so RowOfPrice gives -1 for each price until BuildRows
// runs.
void CFastMouseGrid::BuildPlaceholderRows()
{
    m_rows.clear();
    m_priceRows.clear();
    FastMouseGridRow row;
    row.texts[kColPrice - 1].Set("--");
    for (int i = 0; i < 50; ++i) {
        row.flags[5] = (i == 0 || i == 49) ? 0 : 1;
        m_rows.push_back(row);
    }
    m_totals = FastMouseGridTotals{};
    m_firstRow = 0;
    UpdateScrollBar();
    m_repaintNeeded = true;
    if (m_hWnd)
        Invalidate(FALSE);
}

int CFastMouseGrid::RowOfPrice(std::int32_t price) const
{
    auto it = m_priceRows.find(price);
    return it == m_priceRows.end() ? -1 : it->second;
}
