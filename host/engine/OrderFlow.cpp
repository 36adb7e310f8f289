// The order path of the trading engine: checks, freezing, matching against the simulated book,
// fills into positions and funds, cancellation and the orders built from positions.
#include <algorithm>
#include <cmath>

#include "OrderPricing.h"
#include "RecordJson.h"
#include "TradingEngine.h"

namespace Zarn::Host {

namespace {

// Codes 1, 3 and 6 all act as a plain close, while the character itself lives on in OffsetCode. An
// unlisted character yields nullopt, which Insert refuses.
std::optional<Offset> OffsetOf(char c)
{
    switch (c) {
    case '0': return Offset::Open;
    case '1': case '3': case '6': return Offset::Close;
    case '2': return Offset::CloseToday;
    case '5': return Offset::CloseYesterday;
    default: return std::nullopt;
    }
}

int Refuse(Json::Value& reply, int func, int code, const std::string& text)
{
    reply["3"] = std::to_string(func);
    reply["1"] = std::to_string(code);
    reply["2"] = text;
    return code;
}

} // namespace

// Takes an order through all checks, freezes what it needs, stores it and matches it at once. A
// refusal uses up no order id and leaves nothing frozen, because the checks come before those
// steps. The caller holds m_mutex and calls Flush after releasing it, as InsertOrder does. On
// success placed, if given, points at the order inside m_orders.
int TradingEngine::Insert(TradingAccount& a, const Json::Value& order, Json::Value& reply, Order** placed)
{
    constexpr int func = 1001;
    if (placed != nullptr)
        *placed = nullptr;
    if (m_locked)
        return Refuse(reply, func, kTradingLocked, "交易已锁定");
    const Contract* k = m_catalogue.Find(TextMember(order, "54"), TextMember(order, "63"));
    if (k == nullptr)
        return Refuse(reply, func, kUnknownContract, "合约不存在");
    std::string dir = TextMember(order, "112");
    std::string off = TextMember(order, "117");
    if ((dir != "0" && dir != "1") || off.size() != 1 || !OffsetOf(off[0]))
        return Refuse(reply, func, kBadRequest, "买卖方向或开平标志无效");
    Side side = dir == "0" ? Side::Buy : Side::Sell;
    Offset offset = *OffsetOf(off[0]);
    std::optional<std::int64_t> volume = ParseVolume(TextMember(order, "130"));
    if (!volume || *volume <= 0)
        return Refuse(reply, func, kBadVolume, "委托数量无效");
    const std::string hedgeText = TextMember(order, "119");
    const char hedge = hedgeText.empty() ? '1' : hedgeText[0];
    if (hedgeText.size() > 1 || (hedge != '1' && hedge != '2' && hedge != '3'))
        return Refuse(reply, func, kBadRequest, "投机套保标志无效");
    if (hedge == '2' && !k->ArbitrageAllowed)
        return Refuse(reply, func, kBadRequest, "该合约不支持套利");

    const OrderBook& book = *m_market.Book(*k);
    PriceError priceError = PriceError::None;
    std::string mode = TextMember(order, "40");
    std::optional<ResolvedPrice> price = ResolvePrice(*k, book, side, mode, TextMember(order, "129"), &priceError);
    if (!price) {
        if (priceError == PriceError::OutOfLimits)
            return Refuse(reply, func, kPriceOutOfLimits, "价格超出涨跌停板范围");
        if (priceError == PriceError::OffTick)
            return Refuse(reply, func, kBadPrice, "价格不是最小变动价位的整数倍");
        return Refuse(reply, func, kBadPrice, "委托价格无效");
    }
    std::optional<TimeInForce> tif = ParseTimeInForce(TextMember(order, "41"), TextMember(order, "42"));
    if (!tif)
        return Refuse(reply, func, kBadTimeInForce, "有效期类型无效");
    // A price type may dictate its own time in force. FOK survives that, so an order asking for
    // all or nothing is not loosened into one that may fill in part.
    if (price->ForcedTif)
        tif = *tif == TimeInForce::FOK ? TimeInForce::FOK : *price->ForcedTif;
    if ((TimeConditionMask(*k, mode) & TimeInForceBit(*tif)) == 0)
        return Refuse(reply, func, kBadTimeInForce, "该合约不支持所选有效期类型");

    Order o;
    o.AccountId = a.Id;
    o.Instrument = k;
    o.Direction = side;
    o.OffsetFlag = offset;
    o.OffsetCode = off[0];
    o.Hedge = hedge;
    o.PriceType = mode;
    o.Price = price->Price;
    o.Market = price->Market;
    o.Volume = *volume;
    o.Tif = *tif;
    o.InsertTime = TimeText();
    o.InsertDate = DateText();

    FundsView funds = FundsOf(a);
    if (offset == Offset::Open) {
        double lots = static_cast<double>(o.Volume);
        o.FrozenCommission = CommissionFor(*k, Offset::Open, false, o.Price, o.Volume);
        // Two option lots bought at a converted price of 50 with multiplier 10 freeze 50 * 10 * 2
        // = 1000 of premium. An option sold, or a contract that is not an option, freezes margin
        // instead.
        if (k->IsOption() && side == Side::Buy)
            o.FrozenPremium = k->ToPrice(o.Price) * k->Multiplier * lots;
        else
            o.FrozenMargin = MarginPerLot(*k, o.Price, m_market) * lots;
        // The small allowance lets an order through that needs exactly the available amount
        // despite rounding in the sums.
        if (o.FrozenMargin + o.FrozenCommission + o.FrozenPremium > funds.Available + 1e-6)
            return Refuse(reply, func, kNoFunds, "可用资金不足");
    } else {
        Position& p = a.Positions.Get(*k, Opposite(side), o.Hedge);
        CloseSplit split = a.Positions.PlanClose(p, offset, o.Volume);
        if (split.Total() == 0) {
            if (k->CloseTodayDistinct && offset == Offset::Close && p.ClosableToday() >= o.Volume)
                return Refuse(reply, func, kNoClosable, "可平昨仓不足，平今仓请使用平今");
            return Refuse(reply, func, kNoClosable, "可平仓位不足");
        }
        // The same lots are frozen in the order and in the position, so ApplyFill and EndOrder can
        // later take back exactly what this order reserved.
        o.FrozenToday = split.Today;
        o.FrozenYesterday = split.Yesterday;
        p.FrozenToday += split.Today;
        p.FrozenYesterday += split.Yesterday;
        // The true asks for the close-today rate on the whole volume; ApplyFill later charges
        // today's and yesterday's lots separately. A close is not checked against available funds.
        o.FrozenCommission = CommissionFor(*k, Offset::Close, true, o.Price, o.Volume);
    }

    o.Id = m_nextOrderId++;
    // From here on stored is the order and o only a stale copy. The id enters m_live before Match,
    // which may have to take it out again.
    Order& stored = m_orders.emplace(o.Id, o).first->second;
    m_live.insert(o.Id);
    Match(a, stored);
    // Match says nothing about an order it leaves live and unfilled, so that case is announced
    // here.
    if (stored.IsLive() && stored.Traded == 0)
        Announce(58007073, OrderRecord(stored, a.EAccountId()));
    AnnounceAccountChange(a, k);
    reply["3"] = std::to_string(func);
    reply["1"] = "0";
    reply["5"] = std::to_string(stored.Id);
    reply["2"] = stored.StatusText.empty() ? StatusText(stored.Status) : stored.StatusText;
    reply["Order"] = OrderRecord(stored, a.EAccountId());
    if (placed != nullptr)
        *placed = &stored;
    return kAccepted;
}

// Trades the order against the book as far as price and volume allow, then settles its state.
// Insert calls it for a new order and OnMarketMoved for resting ones, both with m_mutex held.
void TradingEngine::Match(TradingAccount& a, Order& o)
{
    if (!o.IsLive())
        return;
    OrderBook& book = *m_market.Book(*o.Instrument);
    // Nothing here can undo a fill, so an all-or-nothing order is tested first: with 7 lots
    // available, a FOK for 10 ends without trading.
    if (o.Tif == TimeInForce::FOK && book.AvailableAgainst(o.Direction, o.Price) < o.Remaining()) {
        EndOrder(a, o, OrderStatus::Canceled, "全部成交否则撤单：未能全部成交，已撤单");
        return;
    }
    std::int64_t before = o.Traded;
    for (const Fill& f : book.Take(o.Direction, o.Price, o.Remaining()))
        ApplyFill(a, o, f.Price, f.Volume);
    if (o.Remaining() == 0) {
        o.Status = OrderStatus::AllTraded;
        o.StatusText = StatusText(o.Status);
        m_live.erase(o.Id);
    } else if (o.Market || o.Tif == TimeInForce::FAK || o.Tif == TimeInForce::FOK) {
        EndOrder(a, o, o.Traded > 0 ? OrderStatus::PartCanceled : OrderStatus::Canceled,
                 o.Traded > 0 ? "部成部撤" : "已撤单");
    } else if (o.Traded > 0) {
        o.Status = OrderStatus::PartTraded;
        o.StatusText = StatusText(o.Status);
    }
    if (o.Traded != before || !o.IsLive())
        Announce(58007073, OrderRecord(o, a.EAccountId()));
}

// Books one fill: creates the trade, moves the position, charges commission and premium, and
// releases the matching part of what the order froze. It relies on volume being no more than the
// order's remaining lots and leaves the order's status to Match.
void TradingEngine::ApplyFill(TradingAccount& a, Order& o, std::int64_t price, std::int64_t volume)
{
    const Contract& k = *o.Instrument;
    std::int64_t remainingBefore = o.Remaining();
    // The share applies to what is still frozen, so it needs the remaining lots from before this
    // fill. With 1000 frozen for 10 lots, a fill of 4 releases 4/10 and leaves 600; the last 6
    // release 6/6 and leave 0.
    double share = static_cast<double>(volume) / static_cast<double>(remainingBefore);
    Trade t;
    t.Id = m_nextTradeId++;
    t.OrderId = o.Id;
    t.AccountId = a.Id;
    t.Instrument = &k;
    t.Direction = o.Direction;
    t.OffsetCode = o.OffsetCode;
    t.Hedge = o.Hedge;
    t.Price = price;
    t.Volume = volume;
    t.TradeTime = TimeText();
    t.TradeDate = TradeDateText();

    double lots = static_cast<double>(volume);
    double premium = k.IsOption() ? k.ToPrice(price) * k.Multiplier * lots : 0;
    if (o.OffsetFlag == Offset::Open) {
        t.Commission = CommissionFor(k, Offset::Open, false, price, volume);
        a.Positions.AddOpen(k, o.Direction, o.Hedge, price, volume);
    } else {
        Position& p = a.Positions.Get(k, Opposite(o.Direction), o.Hedge);
        // Take from what the order reserved: today's part first for a close-today.
        CloseSplit split;
        // With 3 lots of today and 2 of yesterday reserved, a fill of 4 takes 3 + 1 for a
        // close-today and 2 + 2, yesterday first, for the other closes.
        if (o.OffsetFlag == Offset::CloseToday) {
            split.Today = std::min(volume, o.FrozenToday);
            split.Yesterday = volume - split.Today;
        } else {
            split.Yesterday = std::min(volume, o.FrozenYesterday);
            split.Today = volume - split.Yesterday;
        }
        o.FrozenToday -= split.Today;
        o.FrozenYesterday -= split.Yesterday;
        p.FrozenToday -= split.Today;
        p.FrozenYesterday -= split.Yesterday;
        t.Commission = CommissionFor(k, Offset::Close, true, price, split.Today) +
                       CommissionFor(k, Offset::Close, false, price, split.Yesterday);
        t.CloseProfit = a.Positions.RemoveClosed(p, split, price);
        // An option's gain already shows in a.Premium, where paying 500 and later receiving 700
        // leaves +200, so it is not added to CloseProfit as well.
        if (!k.IsOption())
            a.CloseProfit += t.CloseProfit;
    }
    if (k.IsOption())
        a.Premium += o.Direction == Side::Buy ? -premium : premium;
    a.Commission += t.Commission;
    o.FrozenMargin -= o.FrozenMargin * share;
    o.FrozenCommission -= o.FrozenCommission * share;
    o.FrozenPremium -= o.FrozenPremium * share;
    o.Traded += volume;
    m_trades.push_back(t);

    Announce(58007023, TradeRecord(t, a.EAccountId()));
}

// Ends an order and gives back whatever it still has frozen. The position's counters must fall
// before the order's own are zeroed, since those hold the amounts. The order stays in m_orders and
// only leaves m_live; nothing is announced from here.
void TradingEngine::EndOrder(TradingAccount& a, Order& o, OrderStatus status, const std::string& text)
{
    if (o.OffsetFlag != Offset::Open) {
        Position& p = a.Positions.Get(*o.Instrument, Opposite(o.Direction), o.Hedge);
        p.FrozenToday -= o.FrozenToday;
        p.FrozenYesterday -= o.FrozenYesterday;
    }
    o.FrozenToday = o.FrozenYesterday = 0;
    o.FrozenMargin = o.FrozenCommission = o.FrozenPremium = 0;
    o.Status = status;
    o.StatusText = text;
    m_live.erase(o.Id);
}

// Tries the resting orders again for each contract whose market changed, one contract after
// another, then notifies outside the lock.
void TradingEngine::OnMarketMoved(const std::vector<const Contract*>& moved)
{
    PriceHook hook;
    {
        std::lock_guard lock(m_mutex);
        for (const Contract* k : moved) {
            std::set<TradingAccount*> touched;
            std::vector<std::int64_t> live(m_live.begin(), m_live.end()); // Match may end some
            for (std::int64_t id : live) {
                Order& o = m_orders.at(id);
                if (o.Instrument != k || !o.IsLive())
                    continue;
                TradingAccount* a = FindAccount(Json::Value(o.AccountId));
                if (a == nullptr)
                    continue;
                std::int64_t before = o.Traded;
                Match(*a, o);
                if (o.Traded != before)
                    touched.insert(a);
            }
            for (TradingAccount* a : touched)
                AnnounceAccountChange(*a, k);
            Json::Value key(Json::objectValue);
            key["MarketID"] = k->MarketID;
            key["ZRCode"] = k->Code;
            key["Market"] = k->MarketID;
            key["Serial"] = k->Serial;
            Announce(10000401, key);
        }
        // The hook is copied under the lock and called without it, so it can use engine calls that
        // lock m_mutex themselves.
        hook = m_priceHook;
    }
    Flush();
    if (hook)
        for (const Contract* k : moved)
            hook(*k);
}

// Turns one record or an array of them into live orders of this account. A string in field 65
// names one order by id; without it the record filters the live orders. An unknown, foreign or
// finished id selects nothing and does not fall back to the filter.
std::vector<Order*> TradingEngine::SelectOrders(const TradingAccount& a, const Json::Value& orders)
{
    std::vector<Order*> selected;
    auto byRecord = [&](const Json::Value& r) {
        if (!r.isObject())
            return; // neither an order nor a filter: selects nothing
        if (r["65"].isString()) {
            std::optional<std::int64_t> id = ParseVolume(r["65"].asString());
            auto it = id ? m_orders.find(*id) : m_orders.end();
            if (it != m_orders.end() && it->second.AccountId == a.Id && it->second.IsLive())
                selected.push_back(&it->second);
            return;
        }
        for (std::int64_t id : m_live) {
            Order& o = m_orders.at(id);
            if (o.AccountId == a.Id && MatchesFilter(r, *o.Instrument, o.Direction, o.Hedge))
                selected.push_back(&o);
        }
    };
    if (orders.isArray())
        for (const Json::Value& r : orders)
            byRecord(r);
    else if (orders.isObject())
        byRecord(orders);
    // Sorting by address only brings duplicates together. Order A named by id and also caught by a
    // filter along with B gives A, A, B and ends as A, B, so no order is cancelled twice.
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    return selected;
}

int TradingEngine::InsertOrder(Json::Value& reply, const Json::Value& account, const Json::Value& order)
{
    int verdict;
    {
        std::lock_guard lock(m_mutex);
        TradingAccount* a = LoggedIn(account);
        verdict = a == nullptr ? Refuse(reply, 1001, kNotLoggedIn, "账户未登录") : Insert(*a, order, reply, nullptr);
    }
    Flush();
    return verdict;
}

// Cancels every selected order, or refuses when none match. Unlike Insert it does not test
// m_locked.
int TradingEngine::CancelOrders(Json::Value& reply, const Json::Value& account, const Json::Value& orders)
{
    int verdict = kAccepted;
    {
        std::lock_guard lock(m_mutex);
        TradingAccount* a = LoggedIn(account);
        if (a == nullptr) {
            verdict = Refuse(reply, 1002, kNotLoggedIn, "账户未登录");
        } else {
            std::vector<Order*> selected = SelectOrders(*a, orders);
            if (selected.empty()) {
                verdict = Refuse(reply, 1002, kNoSuchOrder, "没有可撤的委托");
            } else {
                reply = Header(1002, 0, 0, "撤单成功");
                // Each contract is announced once, after all selected orders have ended, so the
                // account figures include every release.
                std::set<const Contract*> contracts;
                for (Order* o : selected) {
                    EndOrder(*a, *o, o->Traded > 0 ? OrderStatus::PartCanceled : OrderStatus::Canceled,
                             o->Traded > 0 ? "部成部撤" : "已撤单");
                    reply["Orders"].append(OrderRecord(*o, a->EAccountId()));
                    Announce(58007073, OrderRecord(*o, a->EAccountId()));
                    contracts.insert(o->Instrument);
                }
                for (const Contract* k : contracts)
                    AnnounceAccountChange(*a, k);
            }
        }
    }
    Flush();
    return verdict;
}

// Estimates for each side how many lots the available funds would open, with the same cost
// formulas Insert uses to freeze. Both counts stay 0 for an account that is not logged in or an
// unknown contract.
Json::Value TradingEngine::QueryMaxOpen(const Json::Value& account, const Json::Value& request) const
{
    std::lock_guard lock(m_mutex);
    Json::Value out(Json::objectValue);
    out["54"] = TextMember(request, "54");
    out["63"] = TextMember(request, "63");
    out["MaxBuy"] = 0;
    out["MaxSell"] = 0;
    const TradingAccount* a = const_cast<TradingEngine*>(this)->LoggedIn(account);
    const Contract* k = m_catalogue.Find(TextMember(request, "54"), TextMember(request, "63"));
    if (a == nullptr || k == nullptr)
        return out;
    FundsView funds = FundsOf(*a);
    const OrderBook& book = *m_market.Book(*k);
    for (Side side : {Side::Buy, Side::Sell}) {
        std::optional<ResolvedPrice> p = ResolvePrice(*k, book, side, TextMember(request, "40"), TextMember(request, "129"), nullptr);
        // Without a usable order price the best opposite price is taken, and when that is 0 the
        // contract's PreSettlePrice.
        std::int64_t price = p ? p->Price : (book.BestAgainst(side) != 0 ? book.BestAgainst(side) : k->PreSettlePrice);
        double perLot = CommissionFor(*k, Offset::Open, false, price, 1);
        perLot += k->IsOption() && side == Side::Buy ? k->ToPrice(price) * k->Multiplier : MarginPerLot(*k, price, m_market);
        // 10000 available at 3005 per lot gives 3. The 1e-9 keeps a quotient such as 9.9999999999
        // from being floored to 9; a cost or funds of zero or less gives 0.
        std::int64_t n = perLot > 0 && funds.Available > 0 ? static_cast<std::int64_t>(std::floor(funds.Available / perLot + 1e-9)) : 0;
        out[side == Side::Buy ? "MaxBuy" : "MaxSell"] = static_cast<Json::Int64>(n);
    }
    return out;
}

// The account is ignored, so the rate is the contract's own; an unknown contract gives 0.
Json::Value TradingEngine::QueryMarginRate(const Json::Value&, const Json::Value& request) const
{
    Json::Value out(Json::objectValue);
    out["54"] = TextMember(request, "54");
    out["63"] = TextMember(request, "63");
    const Contract* k = m_catalogue.Find(TextMember(request, "54"), TextMember(request, "63"));
    out["MarginRatio"] = k != nullptr ? k->MarginRate : 0.0;
    return out;
}

Json::Value TradingEngine::QueryCommissionRate(const Json::Value&, const Json::Value& request) const
{
    Json::Value out(Json::objectValue);
    out["54"] = TextMember(request, "54");
    out["63"] = TextMember(request, "63");
    const Contract* k = m_catalogue.Find(TextMember(request, "54"), TextMember(request, "63"));
    Commission f = k != nullptr ? k->Fees : Commission{};
    out["OpenByVolume"] = f.OpenByVolume;
    out["OpenByMoney"] = f.OpenByMoney;
    out["CloseByVolume"] = f.CloseByVolume;
    out["CloseByMoney"] = f.CloseByMoney;
    out["CloseTodayByVolume"] = f.CloseTodayByVolume;
    out["CloseTodayByMoney"] = f.CloseTodayByMoney;
    // Tells a caller whether the rates belong to a known contract or are just the defaults.
    out["Show"] = k != nullptr;
    return out;
}

} // namespace Zarn::Host
