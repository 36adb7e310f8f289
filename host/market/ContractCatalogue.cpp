/*
 * Turns the contract catalogue, a JSON object of exchanges and contracts, into checked records and
 * finds them again by code. A file goes through LoadFile to Load, which reads the exchanges first,
 * because ReadContract takes a contract's market id and close-today rule from its exchange.
 * Accepted contracts go into one list, and an index from lower-cased code to list position serves
 * the lookups. The first bad entry stops the load with a message, and what was read before it
 * stays in place, so the contents count only after a load that returned true.
 */
#include "ContractCatalogue.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include <json/value.h>

#include <ZarnHost/JsonFile.h>

#include "DataFields.h"

namespace Zarn::Host {

// Changes A to Z only, so the result doesn't depend on the locale and the bytes of UTF-8 text pass
// unchanged.
std::string ToLowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Tries each number of decimals from 0 up and takes the first that makes the tick a whole number:
// 0.25 gives 0.25, then 2.5, then 25, so 2. When none does, the answer is one past the maximum,
// which ReadContract refuses.
int DecimalsOfTick(double tick)
{
    for (int d = 0; d <= kMaxPriceDecimals; ++d) {
        // A tick below one unit of these decimals (1e-9 at 0) is not a tick of them.
        double scaled = tick * std::pow(10.0, d);
        // The tolerance absorbs binary rounding: 0.07 * 100 comes out slightly above 7.
        if (std::round(scaled) >= 1 && std::fabs(scaled - std::round(scaled)) < 1e-7)
            return d;
    }
    return kMaxPriceDecimals + 1;
}

namespace {

// Answers false so that a caller can set the message and leave in one statement; a null `error`
// drops the message.
bool Fail(std::string* error, const std::string& text)
{
    if (error != nullptr)
        *error = text;
    return false;
}

// The snapshot's and the contract record's fixed text fields, terminator included.
constexpr std::size_t kContractCodeCapacity = 32;
constexpr std::size_t kExchangeCodeCapacity = 16;

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// Any other word counts as Future, so ReadContract checks the three names before it calls this.
ContractKind KindOf(const std::string& text)
{
    if (text == "Call")
        return ContractKind::Call;
    if (text == "Put")
        return ContractKind::Put;
    return ContractKind::Future;
}

} // namespace

bool ContractCatalogue::LoadFile(const std::string& path, std::string* error)
{
    Json::Value root;
    std::string problem;
    if (!ReadJsonObjectFile(path, root, problem))
        return Fail(error, problem);
    // Load gets the local string, so the path can be put in front of its message even when the
    // caller passed no `error`.
    if (!Load(root, &problem))
        return Fail(error, path + ": " + problem);
    return true;
}

bool ContractCatalogue::Load(const Json::Value& root, std::string* error)
{
    m_exchanges.clear();
    m_contracts.clear();
    m_byCode.clear();
    DataFields file(root);
    const Json::Value& exchanges = file.OptionalList("Exchanges");
    const Json::Value& contracts = file.OptionalList("Contracts");
    if (!file.Ok())
        return Fail(error, file.Problem());
    for (Json::ArrayIndex i = 0; i < exchanges.size(); ++i) {
        DataFields f(exchanges[i]);
        ExchangeInfo info;
        info.Code = f.Text("Code");
        info.Name = f.OptionalText("Name");
        info.ShortName = f.OptionalText("ShortName");
        info.MarketID = static_cast<std::int32_t>(f.OptionalInteger("MarketID", -1, -1, INT32_MAX));
        info.CloseTodayDistinct = f.OptionalFlag("CloseToday");
        if (f.Ok() && (info.Code.empty() || info.Code.size() >= kExchangeCodeCapacity))
            f.Refuse("the code must have 1 to " + std::to_string(kExchangeCodeCapacity - 1) + " bytes");
        if (!f.Ok())
            return Fail(error, "exchange " + DataFields::NameOf(exchanges[i], "Code", i) + ": " + f.Problem());
        m_exchanges.push_back(info);
    }
    for (Json::ArrayIndex i = 0; i < contracts.size(); ++i) {
        Contract k;
        std::string problem;
        if (!ReadContract(contracts[i], k, problem)) {
            return Fail(error, "contract " + DataFields::NameOf(contracts[i], "Code", i) + ": " + problem);
        }
        k.Serial = static_cast<std::int32_t>(m_contracts.size());
        // The position is stored rather than a pointer, so it stays right while the list grows. It
        // is taken before the push, as is Serial, so both equal the contract's place: 0 for the
        // first.
        m_byCode[ToLowerAscii(k.Code)] = m_contracts.size();
        m_contracts.push_back(std::move(k));
    }
    // Checked once all contracts are in, so an option may stand before its underlying in the file.
    for (const Contract& k : m_contracts)
        if (k.IsOption() && FindByCode(k.Underlying) == nullptr)
            return Fail(error, "option " + k.Code + ": unknown underlying " + k.Underlying);
    return true;
}

// Fills `k` from one record, or returns false with `problem` set and `k` half filled. It changes
// nothing in the catalogue; Load adds the contract and sets its Serial.
bool ContractCatalogue::ReadContract(const Json::Value& record, Contract& k, std::string& problem) const
{
    DataFields f(record);
    k.Exchange = f.Text("Exchange");
    k.Code = f.Text("Code");
    k.Name = f.OptionalText("Name");
    k.Product = f.OptionalText("Product");
    k.ProductName = f.OptionalText("ProductName");
    const std::string kind = f.OptionalText("Kind", "Future");
    k.Underlying = f.OptionalText("Underlying");
    k.PriceTick = f.Number("PriceTick");
    k.Multiplier = f.Number("Multiplier");
    const double strike = f.OptionalNumber("StrikePrice", 0);
    const double preSettle = f.Number("PreSettlePrice");
    // The settlement price stands in for a missing close, so it has to be read first.
    const double preClose = f.OptionalNumber("PreClosePrice", preSettle);
    const double upper = f.Number("UpperLimitPrice");
    const double lower = f.Number("LowerLimitPrice");
    k.MarginRate = f.OptionalNumber("MarginRate", 0);
    const Json::Value& fees = f.OptionalList("Commission");
    k.ArbitrageAllowed = f.OptionalFlag("ArbitrageAllowed");
    k.AutoExercise = f.OptionalFlag("AutoExercise");
    k.DceSelfHedge = f.OptionalFlag("DceSelfHedge");
    k.NegativePriceAllowed = f.OptionalFlag("NegativePriceAllowed");
    if (!f.Ok()) {
        problem = f.Problem();
        return false;
    }
    auto refuse = [&problem](std::string why) {
        problem = std::move(why);
        return false;
    };

    const ExchangeInfo* ex = FindExchange(k.Exchange);
    if (ex == nullptr)
        return refuse("unknown exchange " + k.Exchange);
    if (k.Code.empty() || k.Code.size() >= kContractCodeCapacity)
        return refuse("the code must have 1 to " + std::to_string(kContractCodeCapacity - 1) + " bytes");
    // Codes are unique across all exchanges and without regard to case, which is what lets
    // FindByCode search by code alone.
    if (m_byCode.count(ToLowerAscii(k.Code)) != 0)
        return refuse("listed twice");
    if (kind == "Future" || kind == "Call" || kind == "Put")
        k.Kind = KindOf(kind);
    else
        return refuse("kind " + kind + " is none of Future, Call and Put");
    k.MarketID = ex->MarketID;
    k.CloseTodayDistinct = ex->CloseTodayDistinct;

    // Prices travel as 32-bit integers of 1 / 10^decimals: the tick's decimals and the limits
    // together must fit them.
    if (!(k.PriceTick > 0))
        return refuse("the price tick must be positive");
    k.PriceDecimals = DecimalsOfTick(k.PriceTick);
    if (k.PriceDecimals > kMaxPriceDecimals)
        return refuse("the price tick " + Number(k.PriceTick) + " has more than " + std::to_string(kMaxPriceDecimals) +
                      " decimals");
    // Rounded, not cut off, since a power that came out just below 100 would otherwise become 99.
    k.PriceScale = static_cast<std::int32_t>(std::lround(std::pow(10.0, k.PriceDecimals)));
    // A tick past 32 bits has no scaled value: it would have come out as any number at all.
    if (k.PriceTick * k.PriceScale > static_cast<double>(INT32_MAX))
        return refuse("the price tick " + Number(k.PriceTick) + " does not fit " + std::to_string(k.PriceDecimals) +
                      " decimals in 32 bits");
    // A tick of 0.02 has 2 decimals, scale 100 and 2 tick units.
    k.TickUnits = k.ToScaled(k.PriceTick);
    // The negated form refuses NaN as well, which `<= 0` would let through.
    if (!(k.Multiplier > 0))
        return refuse("the multiplier must be positive");
    const struct { const char* name; double price; std::int64_t* scaled; } prices[] = {
        {"upper limit", upper, &k.UpperLimitPrice},  {"lower limit", lower, &k.LowerLimitPrice},
        {"settlement price", preSettle, &k.PreSettlePrice}, {"close price", preClose, &k.PreClosePrice},
        {"strike price", strike, &k.StrikePrice}};
    // The range is tested before scaling: 30000000 with two decimals would be 3000000000, above
    // the 32-bit maximum of 2147483647.
    for (const auto& p : prices) {
        if (std::fabs(p.price) * k.PriceScale > static_cast<double>(INT32_MAX))
            return refuse("the " + std::string(p.name) + " " + Number(p.price) + " does not fit " +
                          std::to_string(k.PriceDecimals) + " decimals in 32 bits");
        *p.scaled = k.ToScaled(p.price);
    }
    if (k.LowerLimitPrice < 0 && !k.NegativePriceAllowed)
        return refuse("the lower limit is negative and negative prices are not allowed");
    // The walk keeps a tick inside either limit, so the day's range holds at least two ticks.
    if (k.UpperLimitPrice - k.LowerLimitPrice < 2 * k.TickUnits)
        return refuse("the lower limit " + Number(lower) + " is not at least two ticks below the upper limit " +
                      Number(upper));
    if (k.PreSettlePrice < k.LowerLimitPrice || k.PreSettlePrice > k.UpperLimitPrice)
        return refuse("the settlement price " + Number(preSettle) + " lies outside the limits");
    // The scaled strike is tested, so one that rounds to nothing, such as 0.004 at two decimals,
    // is refused too.
    if (k.IsOption() && (k.Underlying.empty() || k.StrikePrice <= 0))
        return refuse("an option needs its underlying and a positive strike price");
    if (!(k.MarginRate >= 0 && k.MarginRate <= 1))
        return refuse("the margin rate must lie between 0 and 1");
    if (fees.size() > 6)
        return refuse("\"Commission\" lists more than six rates");
    // Rates left off the end of the list stay 0.
    double rates[6] = {};
    for (Json::ArrayIndex i = 0; i < fees.size(); ++i) {
        if (!fees[i].isNumeric() || !std::isfinite(fees[i].asDouble()) || fees[i].asDouble() < 0)
            return refuse("\"Commission\" rates must be numbers not below 0");
        rates[i] = fees[i].asDouble();
    }
    // The list order is open, close, close-today, each by volume and then by money: [3, 0, 3, 0,
    // 6] charges 6 by volume for close-today.
    k.Fees = Commission{rates[0], rates[1], rates[2], rates[3], rates[4], rates[5]};
    return true;
}

// Ignores letter case and answers null for an unlisted code. The pointer leads into the
// catalogue's own list and must not be kept across another Load.
const Contract* ContractCatalogue::FindByCode(const std::string& code) const
{
    auto it = m_byCode.find(ToLowerAscii(code));
    return it == m_byCode.end() ? nullptr : &m_contracts[it->second];
}

// The code picks the one candidate and the exchange must then match exactly: "AU2508" finds
// au2508, but "shfe" does not match SHFE.
const Contract* ContractCatalogue::Find(const std::string& exchange, const std::string& code) const
{
    const Contract* k = FindByCode(code);
    return k != nullptr && k->Exchange == exchange ? k : nullptr;
}

const Contract* ContractCatalogue::FindByMarket(std::int32_t marketId, const std::string& code) const
{
    const Contract* k = FindByCode(code);
    return k != nullptr && k->MarketID == marketId ? k : nullptr;
}

// Compares the code with its letter case; the first match in file order wins.
const ExchangeInfo* ContractCatalogue::FindExchange(const std::string& code) const
{
    for (const ExchangeInfo& e : m_exchanges)
        if (e.Code == code)
            return &e;
    return nullptr;
}

} // namespace Zarn::Host
