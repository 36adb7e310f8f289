/*
 * Turns catalogue JSON into contracts with integer prices and answers lookups on them. LoadFile
 * parses the file and passes the tree to Load, which reads the exchanges before the contracts,
 * since contracts copy settings from them. The contract lookups go through one lower-case index
 * and return pointers into the stored list, or null when nothing matches. Loading again clears
 * that list, so pointers handed out earlier must not be kept across it.
 */
#include "ContractCatalogue.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <json/reader.h>
#include <json/value.h>

namespace Zarn::Host {

// Changes only A to Z, so the bytes of UTF-8 text outside ASCII pass through untouched.
std::string ToLowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Tries growing powers of ten until the tick becomes whole: 0.02 gives 0.02, 0.2, then 2, so the
// answer is 2. The tolerance absorbs binary rounding in the product. The cap of 8 keeps the price
// scale within 32 bits.
int DecimalsOfTick(double tick)
{
    for (int d = 0; d < 8; ++d) {
        double scaled = tick * std::pow(10.0, d);
        if (std::fabs(scaled - std::round(scaled)) < 1e-7)
            return d;
    }
    return 8;
}

namespace {

bool Fail(std::string* error, const std::string& text)
{
    if (error != nullptr)
        *error = text;
    return false;
}

// A missing or unknown kind counts as a future, which also skips the underlying check in Load.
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
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Fail(error, "cannot open " + path);
    Json::CharReaderBuilder builder;
    Json::Value root;
    std::string parseError;
    if (!Json::parseFromStream(builder, in, &root, &parseError))
        return Fail(error, path + ": " + parseError);
    try {
        return Load(root, error);
    } catch (const Json::Exception& e) {
        // A member of the wrong kind (an object where a list belongs, ...).
        return Fail(error, path + ": " + e.what());
    }
}

bool ContractCatalogue::Load(const Json::Value& root, std::string* error)
{
    // Everything is emptied first, so a second load replaces the catalogue instead of adding to
    // it. After a false return the lists may be partly filled.
    m_exchanges.clear();
    m_contracts.clear();
    m_byCode.clear();
    for (const Json::Value& e : root["Exchanges"]) {
        ExchangeInfo info;
        info.Code = e["Code"].asString();
        info.Name = e["Name"].asString();
        info.ShortName = e["ShortName"].asString();
        info.MarketID = e["MarketID"].asInt();
        info.CloseTodayDistinct = e["CloseToday"].asBool();
        m_exchanges.push_back(info);
    }
    for (const Json::Value& c : root["Contracts"]) {
        Contract k;
        k.Exchange = c["Exchange"].asString();
        // This pointer stays valid through the loop body because the exchange list no longer grows
        // here.
        const ExchangeInfo* ex = FindExchange(k.Exchange);
        if (ex == nullptr)
            return Fail(error, "contract " + c["Code"].asString() + ": unknown exchange " + k.Exchange);
        k.Code = c["Code"].asString();
        // Codes are compared in lower case, so "AU2506" and "au2506" count as the same contract.
        if (k.Code.empty() || m_byCode.count(ToLowerAscii(k.Code)) != 0)
            return Fail(error, "contract code empty or listed twice: " + k.Code);
        k.Name = c["Name"].asString();
        k.Product = c["Product"].asString();
        k.ProductName = c["ProductName"].asString();
        k.Kind = KindOf(c["Kind"].asString());
        k.Underlying = c["Underlying"].asString();
        k.MarketID = ex->MarketID;
        // The serial equals the index in the contract list; MarketSimulator finds its books by it,
        // so the two must stay in step.
        k.Serial = static_cast<std::int32_t>(m_contracts.size());
        k.PriceTick = c["PriceTick"].asDouble();
        // A missing tick reads as 0 and is refused; the negated test also catches NaN.
        if (!(k.PriceTick > 0))
            return Fail(error, "contract " + k.Code + ": no price tick");
        k.PriceDecimals = DecimalsOfTick(k.PriceTick);
        // The scale must be set before the first ToScaled call below. A tick of 0.02 gives 2
        // decimals, scale 100 and 2 tick units, and a strike of 800 is then stored as 80000.
        k.PriceScale = static_cast<std::int32_t>(std::lround(std::pow(10.0, k.PriceDecimals)));
        k.TickUnits = k.ToScaled(k.PriceTick);
        k.Multiplier = c["Multiplier"].asDouble();
        k.StrikePrice = k.ToScaled(c["StrikePrice"].asDouble());
        k.PreSettlePrice = k.ToScaled(c["PreSettlePrice"].asDouble());
        // Without its own value, the previous close takes the previous settlement price.
        k.PreClosePrice = k.ToScaled(c.get("PreClosePrice", c["PreSettlePrice"]).asDouble());
        k.UpperLimitPrice = k.ToScaled(c["UpperLimitPrice"].asDouble());
        k.LowerLimitPrice = k.ToScaled(c["LowerLimitPrice"].asDouble());
        k.MarginRate = c["MarginRate"].asDouble();
        const Json::Value& fee = c["Commission"];
        // The array is positional: open, close, close-today, each by volume and then by money.
        // Absent entries read as 0.
        k.Fees = Commission{fee[0].asDouble(), fee[1].asDouble(), fee[2].asDouble(),
                            fee[3].asDouble(), fee[4].asDouble(), fee[5].asDouble()};
        k.CloseTodayDistinct = ex->CloseTodayDistinct;
        k.ArbitrageAllowed = c["ArbitrageAllowed"].asBool();
        k.AutoExercise = c["AutoExercise"].asBool();
        k.DceSelfHedge = c["DceSelfHedge"].asBool();
        k.NegativePriceAllowed = c["NegativePriceAllowed"].asBool();
        m_byCode[ToLowerAscii(k.Code)] = m_contracts.size();
        m_contracts.push_back(std::move(k));
    }
    // This needs a second pass, because an option may be listed before its underlying.
    for (const Contract& k : m_contracts)
        if (k.IsOption() && FindByCode(k.Underlying) == nullptr)
            return Fail(error, "option " + k.Code + ": unknown underlying " + k.Underlying);
    return true;
}

const Contract* ContractCatalogue::FindByCode(const std::string& code) const
{
    auto it = m_byCode.find(ToLowerAscii(code));
    return it == m_byCode.end() ? nullptr : &m_contracts[it->second];
}

// The code matches in any case, but the exchange must match exactly.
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

const ExchangeInfo* ContractCatalogue::FindExchange(const std::string& code) const
{
    for (const ExchangeInfo& e : m_exchanges)
        if (e.Code == code)
            return &e;
    return nullptr;
}

} // namespace Zarn::Host
