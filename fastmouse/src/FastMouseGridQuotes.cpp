// The ladder's contract and quotes: the depth levels on their rows, the totals of the depth and
// the last-price marker.
#include <ZarnFastMouse/FastMouseGrid.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <ZarnFrame/ServiceAccess.h>
#include <ZarnInterface/AdvanceDataSvcI.h>

namespace {

// A level's volume as the ladder keeps it: whole lots, no number counting as none, and no more
// than any market holds, so that ten levels a side still sum without overflow.
std::int64_t DepthVolume(double volume)
{
    constexpr double kMost = 1e17;
    return std::isnan(volume) ? 0 : static_cast<std::int64_t>(std::clamp(volume, -kMost, kMost));
}

// Mode 1 measures rise and fall from the previous settlement, 3 from the opening price, and other
// values, 2 included, from the previous close. BuildRows and the panel's OnDynData repeat this
// choice, so the three must stay in step.
std::int32_t ReferenceOfMode(const Zarn::Interface::QuoteSnapshot& q, std::int32_t mode)
{
    return mode == 1 ? q.PreSettlePrice : mode == 3 ? q.OpenPrice : q.PreClosePrice;
}

} // namespace

void CFastMouseGrid::Repaint()
{
    m_repaintNeeded = true;
    if (m_hWnd)
        Invalidate(FALSE);
}

void CFastMouseGrid::FillOverlays()
{
    FillHang();
    FillPositions();
    FillConditions();
}

// Works in two passes: the old contract's prices are wiped and placeholder rows shown, then real
// rows are built if a snapshot is at hand. Without one the placeholders stay until OnQuote brings
// an upper limit.
void CFastMouseGrid::SetStock(const Zarn::STKPTR& stock, const Json::Value& contract, std::int32_t decimals,
                              std::int32_t priceScale, double tickSize)
{
    m_stock = stock;
    m_contract = contract;
    m_decimals = decimals;
    m_priceScale = priceScale;
    m_tickSize = tickSize;
    // This value, like a limit of 0, tells OnQuote that the ladder still has to be built.
    m_limitUp = kUnknownPrice;
    m_limitDown = 0;
    m_lastPrice = 0;
    m_referencePrice = 0;
    m_quote = Zarn::Interface::QuoteSnapshot{};
    BuildPlaceholderRows();
    FillOverlays();
    Repaint();
    if (GetBaseQuoteDataSvc()->GetQuoteSnapshot(m_stock, m_quote, sizeof m_quote) != 0) {
        BuildRows();
        // The new rows start empty: the account's items go onto them now.
        FillOverlays();
    }
    CenterOnPrice(kUnknownPrice);
    Repaint();
}

void CFastMouseGrid::OnQuote(const Zarn::Interface::QuoteSnapshot& quote, std::int32_t referencePrice)
{
    // What the ladder shows before this quote: the repaint covers what it changes.
    const QuoteLook before = Look();
    const int firstBefore = m_firstRow;
    bool rebuilt = false;

    m_quote = quote;
    auto derived = GetAdvanceDataSvc();
    m_lastPrice = quote.LastPrice;
    if (m_lastPrice == 0)
        m_lastPrice = derived->GetDefaultPrice(m_stock);
    m_lastPrice = derived->NormalizePrice(m_lastPrice, 0);
    m_referencePrice = referencePrice;

    m_totals.bidSum = m_totals.bestBidVolume = m_totals.bestAskVolume = m_totals.askSum = 0;
    m_totals.flags[4] = m_totals.flags[5] = m_totals.flags[6] = 0;

    if ((m_limitUp == kUnknownPrice || m_limitUp == 0) && quote.UpperLimitPrice != 0) {
        BuildRows();
        // The new rows start empty: the account's items go onto them now, not at whatever
        // position or order event comes next.
        FillOverlays();
        rebuilt = true;
    }
    if (m_autoCenter && !(m_hWnd && ::GetCapture() == m_hWnd))
        CenterOnPrice(kUnknownPrice);

    m_bestBidRow = m_bestAskRow = -1;
    for (int r : m_depthRows)
        m_rows[static_cast<std::size_t>(r)].flags[4] = m_rows[static_cast<std::size_t>(r)].flags[6] = 0;
    m_depthRows.clear();

    bool bidAtOrAboveLast = false;
    for (int i = 0; i < 10; ++i) {
        const Zarn::Interface::QuoteLevel& level = quote.Levels[i];
        if (level.BidPrice > 0 && level.BidPrice >= quote.LastPrice)
            bidAtOrAboveLast = true;
        if (level.BidPrice != 0) {
            const int r = RowOfPrice(level.BidPrice);
            if (r >= 0) {
                FastMouseGridRow& row = m_rows[r];
                const std::int64_t volume = DepthVolume(level.BidVolume);
                m_depthRows.push_back(r);
                row.flags[4] = 1;
                row.bidVolume = volume;
                row.texts[kColBid - 1].Set(std::to_string(volume));
                row.bidLevel = i + 1;
                m_totals.bidSum += volume;
                if (i == 0) {
                    m_totals.bestBidVolume += volume;
                    m_bestBidRow = r;
                }
            }
        }
        if (level.AskPrice != 0) {
            const int r = RowOfPrice(level.AskPrice);
            if (r >= 0) {
                FastMouseGridRow& row = m_rows[r];
                const std::int64_t volume = DepthVolume(level.AskVolume);
                m_depthRows.push_back(r);
                row.flags[6] = 1;
                row.askVolume = volume;
                row.texts[kColAsk - 1].Set(std::to_string(volume));
                row.askLevel = i + 1;
                m_totals.askSum += volume;
                if (i == 0) {
                    m_totals.bestAskVolume += volume;
                    m_bestAskRow = r;
                }
            }
        }
    }

    // The line sits below the last trade's row, above it when the trade was at or below a bid.
    m_lastMarkerRow = -1;
    const int lastRow = RowOfPrice(quote.LastPrice);
    if (lastRow >= 0)
        m_lastMarkerRow = bidAtOrAboveLast ? lastRow : lastRow + 1;

    m_totals.flags[4] = 1;
    m_totals.texts[3].Set(std::to_string(m_totals.bidSum));
    m_totals.flags[6] = 1;
    m_totals.texts[4].Set(std::to_string(m_totals.askSum));
    m_totals.flags[5] = (m_totals.bestBidVolume > 0 || m_totals.bestAskVolume > 0) ? 1 : 0;
    if (rebuilt || !m_rowsPriced || m_firstRow != firstBefore)
        Repaint();
    else
        DamageQuote(before);
}

void CFastMouseGrid::SetRiseFallBase(std::int32_t mode)
{
    if (mode == m_riseFallMode)
        return;
    // Stored before the service is asked for, so a later BuildRows uses the new mode even when no
    // snapshot can be had now.
    m_riseFallMode = mode;
    auto quotes = GetBaseQuoteDataSvc();
    if (!quotes)
        return;
    if (quotes->GetQuoteSnapshot(m_stock, m_quote, sizeof m_quote) != 0) {
        m_referencePrice = ReferenceOfMode(m_quote, mode);
        Repaint();
    }
}
