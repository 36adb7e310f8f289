// The ladder's columns and rows: the nine column records and the rows built from the quote's
// limit prices, one per price step.
#include <ZarnFastMouse/FastMouseGrid.h>
#include <ZarnFastMouse/ScaledSize.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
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

// The price column's texts: the displayed price with the contract's decimals ("%.2lf" for two).
// A row's scaled price is mostly a whole number and the scale a power of ten; such a price is
// written from its digits, which gives what the format gives, thousands of rows at a time.
class PriceTexts {
public:
    PriceTexts(int decimals, std::int32_t scale) : m_decimals(decimals)
    {
        std::snprintf(m_format, sizeof m_format, "%%.%dlf", decimals);
        std::int64_t power = 1;
        for (int k = 0; k <= 9 && k <= decimals; ++k, power *= 10)
            if (power == scale)
                m_scaleDigits = k;
    }
    void Write(FastMouseGridText& text, double scaled, double value) const
    {
        char out[64];
        if (m_scaleDigits >= 0 && m_decimals <= 9 && scaled == std::trunc(scaled) && std::fabs(scaled) < 1e15) {
            // Written in place when it fits the cell's eleven characters, as prices do.
            const std::size_t n = Digits(out, static_cast<std::int64_t>(scaled));
            if (n <= 11) {
                for (std::size_t i = 0; i <= n; ++i)
                    text.bytes[i] = out[i];
            } else {
                text.Set(out, n);
            }
            return;
        }
        const int n = std::snprintf(out, sizeof out, m_format, value);
        text.Set(out, n > 0 ? std::min<std::size_t>(static_cast<std::size_t>(n), sizeof out - 1) : 0);
    }

private:
    std::size_t Digits(char* out, std::int64_t scaled) const
    {
        char digits[24];
        int n = 0;
        std::uint64_t magnitude = scaled < 0 ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
        do {
            digits[n++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        // At least one digit before the point.
        while (n <= m_scaleDigits)
            digits[n++] = '0';
        std::size_t at = 0;
        if (scaled < 0)
            out[at++] = '-';
        for (int i = n - 1; i >= m_scaleDigits; --i)
            out[at++] = digits[i];
        if (m_decimals > 0) {
            out[at++] = '.';
            for (int i = m_scaleDigits - 1; i >= 0; --i)
                out[at++] = digits[i];
            for (int i = m_scaleDigits; i < m_decimals; ++i)
                out[at++] = '0';
        }
        out[at] = '\0';
        return at;
    }

    int m_decimals;
    int m_scaleDigits = -1; // the scale is 10 to this power; -1 when it is no power of ten
    char m_format[16];
};

} // namespace

void FastMouseGridText::Set(const char* text, std::size_t size)
{
    if (size <= 11 && std::all_of(text, text + size, [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; })) {
        std::memcpy(bytes, text, size);
        bytes[size] = '\0';
        return;
    }
    // Cut at 11 characters, never inside a UTF-8 sequence.
    std::size_t end = 0;
    int characters = 0;
    while (end < size && characters < 11) {
        std::size_t next = end + 1;
        while (next < size && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
            ++next;
        if (next >= sizeof bytes)
            break;
        end = next;
        ++characters;
    }
    std::memcpy(bytes, text, end);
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

    // A tick that is no positive number gives rows of the limit-up price alone.
    const double step = m_priceScale * m_tickSize;
    const bool stepping = step > 0;
    const double up = m_limitUp, down = m_limitDown;
    const double span = stepping ? std::trunc((up - down) / step) : 5000;
    const double last = std::isfinite(span) ? span : 0; // index of the last row, were there no cap
    // Beyond the cap: the rows around the last price, as many as the cap allows.
    std::size_t first = 0;
    if (last + 1 > kMaxRows) {
        const double centre = std::clamp(std::round((up - m_lastPrice) / step), 0.0, last);
        first = static_cast<std::size_t>(std::clamp(centre - (kMaxRows - 1) / 2, 0.0, last + 1 - kMaxRows));
    }
    const std::size_t count = static_cast<std::size_t>(std::min(last + 1, double{kMaxRows}));

    PriceTexts texts(m_decimals, m_priceScale);
    m_rows.clear();
    m_rows.resize(count);
    m_depthRows.clear();
    m_positionRows.clear();
    double p = stepping ? up - static_cast<double>(first) * step : up;
    m_topPrice = p;
    m_rowStep = stepping ? step : 0.0;
    std::size_t made = 0, prices = 0;
    for (; made < count && p >= down; ++made) {
        FastMouseGridRow& row = m_rows[made];
        row.flags[5] = 1;
        row.price = static_cast<std::int32_t>(p);
        row.priceValue = p / m_priceScale;
        texts.Write(row.texts[kColPrice - 1], p, row.priceValue);
        if (made == 0 || row.price != m_rows[made - 1].price)
            ++prices;
        if (stepping)
            p -= step;
    }
    m_rows.resize(made);
    m_rowsPriced = true;
    m_mappedPrices = prices;
    m_firstRow = 0;
    UpdateScrollBar();
}

void CFastMouseGrid::BuildPlaceholderRows()
{
    m_rows.clear();
    m_rowsPriced = false;
    m_topPrice = m_rowStep = 0.0;
    m_mappedPrices = 0;
    m_depthRows.clear();
    m_positionRows.clear();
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

