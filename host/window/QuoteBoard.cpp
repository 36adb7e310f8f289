#include "QuoteBoard.h"

#include <cmath>
#include <cstdio>

#include <ZarnHost/Host.h>
#include <ZarnHost/StockActivity.h>

#include "../engine/OrderPricing.h"
#include "../market/ZRXContractSvc.h"

namespace Zarn::Host {

namespace {

constexpr ListColumn kColumns[] = {
    {"合约", 96}, {"名称", 110}, {"最新价", 72, true}, {"涨跌", 64, true},
    {"买价", 72, true}, {"卖价", 72, true}, {"成交量", 72, true},
};

std::string PriceOrDash(const Contract& k, std::int64_t scaled)
{
    return scaled != 0 ? PriceText(k, scaled) : "--";
}

} // namespace

ListRow QuoteRow(const Contract& k, const Zarn::Interface::QuoteSnapshot& q)
{
    std::string change = "--";
    if (q.LastPrice != 0) {
        const std::int64_t moved = static_cast<std::int64_t>(q.LastPrice) - k.PreSettlePrice;
        change = PriceText(k, moved);
        if (moved > 0)
            change.insert(change.begin(), '+');
    }
    char volume[32];
    std::snprintf(volume, sizeof volume, "%.0f", std::max(q.TotalVolume, 0.0));
    return {k.Code,
            k.Name,
            PriceOrDash(k, q.LastPrice),
            change,
            PriceOrDash(k, q.Levels[0].BidPrice),
            PriceOrDash(k, q.Levels[0].AskPrice),
            volume};
}

bool QuoteBoard::Create(HWND parent, int id, Host& host)
{
    if (TradingSystem* trading = host.Trading())
        for (const Contract& k : trading->Engine().Catalogue().Contracts())
            m_contracts.push_back(&k);
    m_quotes = host.Apis().Find<Zarn::Interface::BaseQuoteDataSvcI>(std::string(Zarn::Interface::kServicePrefix) +
                                                                   "BaseQuoteDataSvc");
    if (!m_table.Create(parent, id, kColumns))
        return false;
    Refresh();
    return true;
}

void QuoteBoard::Refresh()
{
    std::vector<ListRow> rows;
    rows.reserve(m_contracts.size());
    for (const Contract* k : m_contracts) {
        Zarn::Interface::QuoteSnapshot quote;
        if (m_quotes == nullptr || m_quotes->GetQuoteSnapshot(ZRXContractSvc::RecordOf(*k), quote, sizeof quote) == 0)
            quote = Zarn::Interface::QuoteSnapshot{};
        rows.push_back(QuoteRow(*k, quote));
    }
    m_table.SetRows(rows);
}

int QuoteBoard::RowOf(const Zarn::STKPTR& stk) const
{
    for (std::size_t i = 0; i < m_contracts.size(); ++i)
        if (SameContract(ZRXContractSvc::RecordOf(*m_contracts[i]), stk))
            return static_cast<int>(i);
    return -1;
}

Zarn::STKPTR QuoteBoard::RecordAt(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_contracts.size())
        return {};
    return ZRXContractSvc::RecordOf(*m_contracts[static_cast<std::size_t>(row)]);
}

} // namespace Zarn::Host
