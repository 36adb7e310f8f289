// The ladder's rows by price: the rows fall by one step each from row 0, so the row of a price is
// reckoned from the price and then checked against its neighbours, whatever the row count.
#include <ZarnFastMouse/FastMouseGrid.h>
#include <ZarnFastMouse/LadderPrice.h>

#include <cmath>
#include <cstdlib>

std::size_t CFastMouseGrid::FirstRowAtOrBelow(std::int32_t price) const
{
    const std::size_t n = m_rows.size();
    if (n == 0)
        return 0;
    std::size_t i = 0;
    if (m_rowStep > 0) {
        const double guess = std::floor((m_topPrice - price) / m_rowStep);
        i = guess <= 0 ? 0 : guess >= static_cast<double>(n) ? n - 1 : static_cast<std::size_t>(guess);
    }
    // The prices do not rise down the rows; binary rounding of the step moves the guess by one
    // at most, a step below one unit (rows sharing a price) by as many rows as share it.
    while (i > 0 && m_rows[i - 1].price <= price)
        --i;
    while (i < n && m_rows[i].price > price)
        ++i;
    return i;
}

int CFastMouseGrid::RowOfPrice(std::int32_t price) const
{
    if (!m_rowsPriced)
        return -1;
    const std::size_t i = FirstRowAtOrBelow(price);
    return i < m_rows.size() && m_rows[i].price == price ? static_cast<int>(i) : -1;
}

int CFastMouseGrid::NearestRow(double price) const
{
    if (!std::isfinite(price * m_priceScale))
        return -1;
    const std::int32_t q = LadderScaledPrice(price, m_priceScale);
    if (q < m_limitDown || q > m_limitUp || m_rows.empty())
        return -1;
    const double stepValue = m_priceScale * m_tickSize;
    const std::int64_t step = stepValue > 0 && stepValue < 9e18 ? static_cast<std::int64_t>(stepValue) : 0;
    // The nearest row is the first at or below the price or the first of the price just above;
    // at equal distance the one above (the lower index) wins.
    const std::size_t below = FirstRowAtOrBelow(q);
    int best = -1;
    std::int64_t bestDistance = 0;
    if (below > 0) {
        best = RowOfPrice(m_rows[below - 1].price);
        if (best < 0)
            best = static_cast<int>(below - 1);
        bestDistance = static_cast<std::int64_t>(m_rows[static_cast<std::size_t>(best)].price) - q;
    }
    if (below < m_rows.size()) {
        const std::int64_t distance = q - static_cast<std::int64_t>(m_rows[below].price);
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(below);
            bestDistance = distance;
        }
    }
    return best >= 0 && bestDistance < step ? best : -1;
}

bool CFastMouseGrid::PlacesOn(double price, const FastMouseGridRow& row) const
{
    const int r = NearestRow(price);
    return r >= 0 && m_rows[static_cast<std::size_t>(r)].price == row.price;
}
