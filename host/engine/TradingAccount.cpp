/*
 * Values an account: margin, commission and funds are computed from its positions, the day's money
 * totals and the market's prices. Funds walks the positions, prices each through MarkPrice and
 * asks MarginPerLot for short options, while the engine passes in the amounts frozen by live
 * orders. Prices are scaled integers until ToPrice converts them, and results are money as
 * doubles. Nothing here locks or changes the account, so the caller must keep it steady during a
 * call.
 */
#include "TradingAccount.h"

#include <algorithm>

namespace Zarn::Host {

Json::Value TradingAccount::EAccountId() const
{
    Json::Value id(Json::objectValue);
    id["AccountID"] = Id;
    id["BrokerID"] = Broker;
    id["67"] = "8"; // floating profit against the position's own price
    return id;
}

// The ID appears both nested and flat; the engine's account lookup reads the nested one first and
// accepts either.
Json::Value TradingAccount::ToJson() const
{
    Json::Value a(Json::objectValue);
    a["EAccountID"] = EAccountId();
    a["AccountID"] = Id;
    a["AccountName"] = Name;
    a["BrokerID"] = Broker;
    a["LoginType"] = LoginType;
    return a;
}

// The pointer refers into ExchangeAccounts and is valid only until that vector changes.
const ExchangeAccount* TradingAccount::FindExchangeAccount(const std::string& exchange) const
{
    for (const ExchangeAccount& e : ExchangeAccounts)
        if (e.Exchange == exchange)
            return &e;
    return nullptr;
}

std::int64_t MarkPrice(const Contract& k, const MarketSimulator& market)
{
    const OrderBook* book = market.Book(k);
    std::int64_t last = book != nullptr ? book->LastPrice() : 0;
    // A last price of 0 means no trade yet, so zero is not usable as a real price here.
    return last != 0 ? last : k.PreSettlePrice;
}

double MarginPerLot(const Contract& k, std::int64_t price, const MarketSimulator& market)
{
    if (!k.IsOption())
        return k.ToPrice(price) * k.Multiplier * k.MarginRate;
    // A short option: the premium plus the larger of the underlying's margin less half the
    // out-of-the-money amount, and half the underlying's margin.
    const Contract* u = market.Catalogue().FindByCode(k.Underlying);
    // An unknown underlying gives a margin of 0, without even the premium.
    if (u == nullptr)
        return 0;
    double underlying = u->ToPrice(MarkPrice(*u, market));
    double strike = k.ToPrice(k.StrikePrice);
    double a = u->Multiplier * underlying * k.MarginRate;
    // Call, strike 3600, underlying 3500, both multipliers 10, rate 0.1, premium 50: a = 3500, b =
    // 1000, so the margin is 500 + max(3000, 1750) = 3500.
    double otm = k.Kind == ContractKind::Call ? std::max(strike - underlying, 0.0) : std::max(underlying - strike, 0.0);
    double b = k.Multiplier * otm;
    return k.ToPrice(price) * k.Multiplier + std::max(a - 0.5 * b, 0.5 * a);
}

double CommissionFor(const Contract& k, Offset offset, bool closesToday, std::int64_t price, std::int64_t volume)
{
    // The per-lot and the turnover fee add up. Two lots opened at 3500 with multiplier 10 turn
    // over 70000; at 1 per lot and 0.0001 of turnover they cost 2 + 7 = 9.
    double turnover = k.ToPrice(price) * k.Multiplier * static_cast<double>(volume);
    double lots = static_cast<double>(volume);
    const Commission& f = k.Fees;
    if (offset == Offset::Open)
        return f.OpenByVolume * lots + f.OpenByMoney * turnover;
    if (closesToday)
        return f.CloseTodayByVolume * lots + f.CloseTodayByMoney * turnover;
    return f.CloseByVolume * lots + f.CloseByMoney * turnover;
}

FundsView TradingAccount::Funds(const MarketSimulator& market, double frozenMargin, double frozenCommission,
                                double frozenPremium) const
{
    FundsView v;
    v.PreBalance = PreBalance;
    v.CloseProfit = CloseProfit;
    v.Commission = Commission;
    v.Premium = Premium;
    v.Balance = PreBalance + CloseProfit - Commission + Premium;
    for (const Position* p : Positions.All()) {
        const Contract& k = *p->Instrument;
        std::int64_t mark = MarkPrice(k, market);
        double volume = static_cast<double>(p->Volume());
        if (k.IsOption()) {
            double value = k.ToPrice(mark) * k.Multiplier * volume;
            v.OptionValue += p->Direction == Side::Buy ? value : -value;
            if (p->Direction == Side::Sell)
                v.Margin += MarginPerLot(k, mark, market) * volume;
            continue;
        }
        double sign = p->Direction == Side::Buy ? 1.0 : -1.0;
        // The costs are price times lots without the multiplier. Long 2 lots costing 7000 at a
        // mark of 3510 with multiplier 10 earn (7020 - 7000) * 10 = 200; a short loses as much.
        v.FloatProfit += (k.ToPrice(mark) * volume - (p->TodayCost + p->YesterdayCost)) * sign * k.Multiplier;
        v.Margin += (p->TodayCost + p->YesterdayCost) * k.Multiplier * k.MarginRate;
    }
    v.FrozenMargin = frozenMargin;
    v.FrozenCommission = frozenCommission;
    v.FrozenPremium = frozenPremium;
    v.Equity = v.Balance + v.FloatProfit + v.OptionValue;
    // OptionValue counts towards Equity but cannot be spent. Buying an option for 500 at its mark
    // leaves Equity unchanged, fee aside, and lowers Available by 500.
    v.Available = v.Balance + v.FloatProfit - v.Margin - frozenMargin - frozenCommission - frozenPremium;
    return v;
}

} // namespace Zarn::Host
