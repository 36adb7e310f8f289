/*
 * Builds JSON records from engine objects and reads JSON from outside tolerantly. The record
 * functions fill a fresh object, or append rows to the caller's array, and pass prices through
 * PriceText and amounts through MoneyText, so the contract's decimals and the two-digit money
 * format are decided in one place. TextMember, Member and Element check the shape before access
 * and answer with an empty text or null. MatchesFilter uses TextMember to compare a request's
 * filter with a position's or order's traits.
 */
#include "RecordJson.h"

#include "OrderPricing.h"

namespace Zarn::Host {

namespace {

std::string Char(char c) { return std::string(1, c); }
std::string Dir(Side s) { return s == Side::Buy ? "0" : "1"; }
std::string Int(std::int64_t v) { return std::to_string(v); }

// The inverse of ParseTimeInForce: the pairs written here must stay the ones it accepts.
void TifCodes(TimeInForce tif, Json::Value& r)
{
    switch (tif) {
    case TimeInForce::GFD: r["41"] = "3"; r["42"] = "1"; break;
    case TimeInForce::FAK: r["41"] = "1"; r["42"] = "1"; break;
    case TimeInForce::FOK: r["41"] = "1"; r["42"] = "3"; break;
    case TimeInForce::GIS: r["41"] = "2"; r["42"] = "1"; break;
    }
}

} // namespace

std::string TextMember(const Json::Value& v, const char* key)
{
    // An absent key reads as null on a const value and is not added, so it ends as an empty text
    // like a member of the wrong type.
    return v.isObject() && v[key].isString() ? v[key].asString() : std::string();
}

const Json::Value& Member(const Json::Value& v, const char* key)
{
    // Static because a reference to it is returned. Otherwise the result points into v and lives
    // no longer than v does.
    static const Json::Value null;
    return v.isObject() ? v[key] : null;
}

const Json::Value& Element(const Json::Value& v, Json::ArrayIndex i)
{
    static const Json::Value null;
    // The index is checked first, so a short array gives null for its absent elements.
    return v.isArray() && i < v.size() ? v[i] : null;
}

std::string StatusText(OrderStatus status)
{
    switch (status) {
    case OrderStatus::Queued: return "未成交";
    case OrderStatus::PartTraded: return "部分成交";
    case OrderStatus::AllTraded: return "全部成交";
    case OrderStatus::Canceled: return "已撤单";
    case OrderStatus::PartCanceled: return "部成部撤";
    case OrderStatus::Rejected: return "废单";
    }
    return "";
}

// Needs o.Instrument to be set. The "40" written here is not the mode ResolvePrice reads, where
// "1" asks for the opposite side's price, so a record cannot be sent back as an order unchanged.
Json::Value OrderRecord(const Order& o, const Json::Value& eaccountId)
{
    const Contract& k = *o.Instrument;
    Json::Value r(Json::objectValue);
    r["54"] = k.Exchange;
    r["63"] = k.Code;
    r["65"] = Int(o.Id);
    r["112"] = Dir(o.Direction);
    r["117"] = Char(o.OffsetCode);
    r["119"] = Char(o.Hedge);
    // Working orders carry the order price type: market or limit.
    r["40"] = o.Market ? "1" : "2";
    r["129"] = PriceText(k, o.Price);
    r["130"] = Int(o.Volume);
    r["113"] = Int(o.Traded);
    // A text stored on the order takes precedence over the general one for its status.
    r["157"] = o.StatusText.empty() ? StatusText(o.Status) : o.StatusText;
    r["159"] = o.InsertTime;
    r["160"] = o.InsertDate;
    TifCodes(o.Tif, r);
    // The same number as "65", but as a JSON integer instead of a text.
    r["OrderID"] = static_cast<Json::Int64>(o.Id);
    // Written as the enumerator's number, so reordering OrderStatus would change what readers get.
    r["OrderStatus"] = static_cast<int>(o.Status);
    r["CanBeCancelled"] = o.IsLive();
    r["EAccountID"] = eaccountId;
    return r;
}

Json::Value TradeRecord(const Trade& t, const Json::Value& eaccountId)
{
    const Contract& k = *t.Instrument;
    Json::Value r(Json::objectValue);
    r["54"] = k.Exchange;
    r["63"] = k.Code;
    r["65"] = Int(t.OrderId);
    r["112"] = Dir(t.Direction);
    r["117"] = Char(t.OffsetCode);
    r["119"] = Char(t.Hedge);
    r["129"] = PriceText(k, t.Price);
    r["130"] = Int(t.Volume);
    r["159"] = t.TradeTime;
    r["160"] = t.TradeDate;
    r["TradeID"] = Int(t.Id);
    r["Commission"] = MoneyText(t.Commission);
    r["CloseProfit"] = MoneyText(t.CloseProfit);
    r["EAccountID"] = eaccountId;
    return r;
}

void AppendPositionRows(Json::Value& rows, const Position& p, const MarketSimulator& market)
{
    const Contract& k = *p.Instrument;
    // Read once, so both rows of a position are valued at the same price.
    std::int64_t mark = MarkPrice(k, market);
    double sign = p.Direction == Side::Buy ? 1.0 : -1.0;
    auto row = [&](const char* date, std::int64_t volume, std::int64_t closable, double cost,
                   std::int64_t frozen, std::int64_t today, std::int64_t yesterday) {
        // Drops the row of an empty date and keeps the average below from dividing by zero.
        if (volume <= 0)
            return;
        Json::Value r(Json::objectValue);
        double average = cost / static_cast<double>(volume);
        r["54"] = k.Exchange;
        r["63"] = k.Code;
        r["112"] = Dir(p.Direction);
        r["119"] = Char(p.Hedge);
        r["135"] = Int(volume);
        // The average rarely falls on a scaled unit, so the text is rounded to the contract's
        // scale; profit and margin use the exact cost.
        r["136"] = PriceText(k, k.ToScaled(average));
        r["137"] = Int(closable);
        r["139"] = PriceText(k, k.ToScaled(average));
        r["742"] = date;
        r["TodayVolume"] = Int(today);
        r["YesterdayVolume"] = Int(yesterday);
        r["FrozenVolume"] = Int(frozen);
        // Like the cost, without the multiplier. Two lots that cost 200 are worth 206 at a mark of
        // 103; with a multiplier of 10 a long shows 60.00 and a short -60.00.
        double value = k.ToPrice(mark) * static_cast<double>(volume);
        r["FloatProfit"] = MoneyText((value - cost) * sign * k.Multiplier);
        // Only sold options carry margin, computed from the mark; bought ones show zero. Futures
        // use the opening cost: 200 at a multiplier of 10 and a rate of 0.1 gives 200.00, however
        // the mark moves.
        double margin = k.IsOption() ? (p.Direction == Side::Sell ? MarginPerLot(k, mark, market) * static_cast<double>(volume) : 0.0)
                                     : cost * k.Multiplier * k.MarginRate;
        r["Margin"] = MoneyText(margin);
        rows.append(r);
    };
    // Up to two rows, today's first, each with its own cost and frozen volume. In the single row
    // below these are summed, and the two dates remain visible only in TodayVolume and
    // YesterdayVolume.
    if (k.CloseTodayDistinct) {
        row("2", p.TodayVolume, p.ClosableToday(), p.TodayCost, p.FrozenToday, p.TodayVolume, 0);
        row("1", p.YesterdayVolume, p.ClosableYesterday(), p.YesterdayCost, p.FrozenYesterday, 0, p.YesterdayVolume);
    } else {
        row("0", p.Volume(), p.Closable(), p.TodayCost + p.YesterdayCost, p.FrozenToday + p.FrozenYesterday,
            p.TodayVolume, p.YesterdayVolume);
    }
}

Json::Value FundsRecord(const FundsView& f, const Json::Value& eaccountId)
{
    Json::Value r(Json::objectValue);
    // Equity without the futures' floating profit, which "1015" adds for those who want it.
    r["7129"] = MoneyText(f.Balance + f.OptionValue);
    // Several amounts appear under a number and again under a name; both must come from the same
    // field of f.
    r["1015"] = MoneyText(f.FloatProfit);
    r["99"] = MoneyText(f.Margin);
    r["182"] = MoneyText(f.CloseProfit);
    r["93"] = MoneyText(f.Available);
    r["PreBalance"] = MoneyText(f.PreBalance);
    r["Balance"] = MoneyText(f.Balance);
    r["Available"] = MoneyText(f.Available);
    r["Margin"] = MoneyText(f.Margin);
    r["FrozenMargin"] = MoneyText(f.FrozenMargin);
    r["FrozenCommission"] = MoneyText(f.FrozenCommission);
    r["Commission"] = MoneyText(f.Commission);
    r["CloseProfit"] = MoneyText(f.CloseProfit);
    r["FloatProfit"] = MoneyText(f.FloatProfit);
    r["Premium"] = MoneyText(f.Premium);
    r["OptionValue"] = MoneyText(f.OptionValue);
    r["Equity"] = MoneyText(f.Equity);
    r["EAccountID"] = eaccountId;
    return r;
}

bool MatchesFilter(const Json::Value& filter, const Contract& k, Side direction, char hedge)
{
    // No filter object, null included, means no restriction.
    if (!filter.isObject())
        return true;
    std::string exchange = TextMember(filter, "54");
    std::string code = TextMember(filter, "63");
    std::string h = TextMember(filter, "119");
    std::string d = TextMember(filter, "112");
    // Presence decides for "54" and "63": a member that is there but empty or not a text compares
    // as "" and so fails against a contract with a non-empty exchange or code.
    if (filter.isMember("54") && exchange != k.Exchange)
        return false;
    if (filter.isMember("63") && code != k.Code)
        return false;
    // For "119" and "112" an empty or non-text member counts as absent, and only the first
    // character is compared.
    if (!h.empty() && h[0] != hedge)
        return false;
    // '0' stands for buy, as in Dir; any other first character selects the sell side.
    if (!d.empty() && (d[0] == '0') != (direction == Side::Buy))
        return false;
    return true;
}

} // namespace Zarn::Host
