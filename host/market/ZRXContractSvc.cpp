/*
 * Answers questions about catalogue contracts that callers name by JSON key, by STKPTR record or
 * by text. Most calls resolve the argument to a Contract first, then read a flag from it or build
 * a JSON or struct view of it. The three map calls share ProductKey and SeriesKey, so a key listed
 * at one level finds its entries at the next. The catalogue is read without a lock; only the quote
 * snapshot takes the engine's mutex.
 */
#include "ZRXContractSvc.h"

#include <algorithm>
#include <cstdio>

#include "../engine/OrderPricing.h"

namespace Zarn::Host {

namespace {

// Ends both the product key and the series key of an option, so changing it changes the keys at
// two levels of the maps.
const char* kOptionSuffix = "期权";

// The second-level key of an option: its series, the options on one underlying contract. It
// is never a contract code, so a second-level key with a third-level list is a series.
std::string SeriesKey(const Contract& k) { return k.Underlying + kOptionSuffix; }

// Keeps the order in which keys first appear, which a set would lose.
void AddOnce(std::vector<std::string>& list, const std::string& key)
{
    if (std::find(list.begin(), list.end(), key) == list.end())
        list.push_back(key);
}

} // namespace

ZRXContractSvc::ZRXContractSvc(std::shared_ptr<TradingCore> core) : ServiceBase("ZRXContract"), m_core(std::move(core)) {}

// An option is grouped by the leading part of its underlying, up to the first digit: underlying
// "au2506" gives "au" plus the suffix. An underlying without digits is used whole. The suffix
// keeps options apart from the futures product of the same letters.
std::string ZRXContractSvc::ProductKey(const Contract& k)
{
    if (!k.IsOption())
        return k.Product;
    const std::string& u = k.Underlying;
    std::size_t digits = u.find_first_of("0123456789");
    return (digits == std::string::npos ? u : u.substr(0, digits)) + kOptionSuffix;
}

// The short form, as FindContract returns it. Details names the exchange and code "54" and "63"
// instead, so the two forms are not interchangeable for a reader of those members.
Json::Value ZRXContractSvc::ContractValue(const Contract& k)
{
    Json::Value v(Json::objectValue);
    v["ExchangeCode"] = k.Exchange;
    v["ContractCode"] = k.Code;
    v["ContractName"] = k.Name;
    v["364"] = k.Product;
    if (k.IsOption())
        v["121"] = k.Underlying;
    v["MarketID"] = k.MarketID;
    return v;
}

Json::Value ZRXContractSvc::Details(const Contract& k) const
{
    Json::Value d(Json::objectValue);
    d["54"] = k.Exchange;
    d["63"] = k.Code;
    d["364"] = k.Product;
    if (k.IsOption()) {
        d["121"] = k.Underlying;
        d["OptionKind"] = k.Kind == ContractKind::Call ? "C" : "P";
        d["StrikePrice"] = PriceText(k, k.StrikePrice);
    }
    char tick[32];
    // Printed with the contract's own decimals: a tick of 0.02 with two decimals gives "0.02", a
    // tick of 5 with none gives "5".
    std::snprintf(tick, sizeof tick, "%.*f", k.PriceDecimals, k.PriceTick);
    d["245"] = tick;
    char multiplier[32];
    std::snprintf(multiplier, sizeof multiplier, "%g", k.Multiplier);
    d["244"] = multiplier;
    d["ContractName"] = k.Name;
    d["ProductName"] = k.ProductName;
    const ExchangeInfo* ex = m_core->Catalogue.FindExchange(k.Exchange);
    // An exchange without a record gives an empty name; the other details are still returned.
    d["ExchangeName"] = ex != nullptr ? ex->Name : "";
    d["PriceDecimals"] = k.PriceDecimals;
    d["PriceScale"] = k.PriceScale;
    return d;
}

Zarn::STKPTR ZRXContractSvc::RecordOf(const Contract& k)
{
    Zarn::STKPTR stk;
    stk.MarketID = k.MarketID;
    stk.ZRCode = k.Code;
    stk.Market = k.MarketID;
    stk.Serial = k.Serial;
    return stk;
}

// The catalogue by product, in three levels: each product with its name; under a futures
// product its contracts, under an option product its series; under a series its options.
void ZRXContractSvc::GetExchangeMap(Zarn::Interface::TextMap& out, const Json::Value&)
{
    out.clear();
    // try_emplace keeps the first entry, so a product takes its name from its first contract in
    // catalogue order.
    for (const Contract& k : m_core->Catalogue.Contracts())
        out.try_emplace(ProductKey(k), k.ProductName);
}

void ZRXContractSvc::GetProductMap(Zarn::Interface::TextListMap& out, const Json::Value&)
{
    out.clear();
    // Many options share one series, hence AddOnce. Two options on "au2506" add a single "au2506"
    // series key under the option product, while each future adds its own code.
    for (const Contract& k : m_core->Catalogue.Contracts())
        AddOnce(out[ProductKey(k)], k.IsOption() ? SeriesKey(k) : k.Code);
}

void ZRXContractSvc::GetContractMap(Zarn::Interface::TextListMap& out, const Json::Value&)
{
    out.clear();
    // Futures are left out, having no third level. The codes are appended unchecked, which relies
    // on the catalogue holding each one once.
    for (const Contract& k : m_core->Catalogue.Contracts())
        if (k.IsOption())
            out[SeriesKey(k)].push_back(k.Code);
}

bool ZRXContractSvc::FindContract(Json::Value& out, const Json::Value&, const std::string& text)
{
    // "SHFE.au2506" is split at the first dot into exchange and code; "au2506" without a dot is
    // looked up by code alone.
    std::size_t dot = text.find('.');
    const Contract* k = dot == std::string::npos ? m_core->Catalogue.FindByCode(text)
                                                 : m_core->Catalogue.Find(text.substr(0, dot), text.substr(dot + 1));
    out = k != nullptr ? ContractValue(*k) : Json::Value();
    return k != nullptr;
}

bool ZRXContractSvc::GetContractInfo(Json::Value& out, const Json::Value& contract)
{
    const Contract* k = m_core->FromJson(contract);
    // A failed lookup overwrites `out` with null, so the caller never sees details of an earlier
    // contract.
    out = k != nullptr ? Details(*k) : Json::Value();
    return k != nullptr;
}

bool ZRXContractSvc::GetStockPtr(Zarn::STKPTR& out, const Json::Value&, const Json::Value& contract)
{
    const Contract* k = m_core->FromJson(contract);
    out = k != nullptr ? RecordOf(*k) : Zarn::STKPTR{};
    return k != nullptr;
}

bool ZRXContractSvc::GetAccountContractInfo(Json::Value& out, const Json::Value&, const Zarn::STKPTR& stk)
{
    const Contract* k = m_core->FromRecord(stk);
    out = k != nullptr ? Details(*k) : Json::Value();
    return k != nullptr;
}

std::shared_ptr<const Zarn::Interface::ContractDetail> ZRXContractSvc::GetContractDetail(const Zarn::STKPTR& stk)
{
    const Contract* k = m_core->FromRecord(stk);
    if (k == nullptr)
        return nullptr;
    auto d = std::make_shared<Zarn::Interface::ContractDetail>();
    d->Exchange = k->Exchange;
    d->Code = k->Code;
    d->Name = k->Name;
    d->PriceDecimals = k->PriceDecimals;
    d->PriceScale = k->PriceScale;
    d->PriceTick = k->PriceTick;
    d->Multiplier = k->Multiplier;
    return d;
}

int ZRXContractSvc::GetQuoteSnapshot(const Zarn::STKPTR& stk, Zarn::Interface::QuoteSnapshot& out)
{
    // Resolved before locking. When the record is unknown the result is 0 and `out` keeps what it
    // held.
    const Contract* k = m_core->FromRecord(stk);
    if (k == nullptr)
        return 0;
    // Held for the whole copy, so that code changing the book under the same mutex cannot leave
    // the snapshot half old and half new.
    std::lock_guard lock(m_core->Engine->Mutex());
    m_core->Market->Book(*k)->FillSnapshot(out);
    return 1;
}

// As in the other yes-or-no calls below, a contract that does not resolve gives false, so false
// can mean "unknown" as well as "no".
bool ZRXContractSvc::AllowsNegativePrice(const Json::Value& contract)
{
    const Contract* k = m_core->FromJson(contract);
    return k != nullptr && k->NegativePriceAllowed;
}

bool ZRXContractSvc::IsShfeStyleContract(const Json::Value& contract)
{
    const Contract* k = m_core->FromJson(contract);
    return k != nullptr && k->CloseTodayDistinct;
}

bool ZRXContractSvc::IsIneContract(const Json::Value& contract)
{
    const Contract* k = m_core->FromJson(contract);
    return k != nullptr && k->Exchange == "INE";
}

bool ZRXContractSvc::IsArbitrageAllowed(const Json::Value& contract)
{
    const Contract* k = m_core->FromJson(contract);
    return k != nullptr && k->ArbitrageAllowed;
}

bool ZRXContractSvc::IsAutoExerciseOption(const Json::Value& contract)
{
    const Contract* k = m_core->FromJson(contract);
    // The flag counts for options only; on a future it is ignored.
    return k != nullptr && k->IsOption() && k->AutoExercise;
}

bool ZRXContractSvc::IsDceSelfHedgeContract(const Json::Value& contract)
{
    const Contract* k = m_core->FromJson(contract);
    return k != nullptr && k->DceSelfHedge;
}

bool ZRXContractSvc::IsSameContract(const Json::Value& a, const Json::Value& b)
{
    const Contract* ka = m_core->FromJson(a);
    // Compares addresses, so it relies on FromJson giving the same object for the same contract.
    // The null test is needed because two unresolved contracts would otherwise compare equal.
    return ka != nullptr && ka == m_core->FromJson(b);
}

// The JSON key has priority, and the record is tried only when the key does not resolve. Negative
// prices are tested before the option kind, so an option that allows them gets the negative edit.
// An unknown contract is treated as a future.
int ZRXContractSvc::GetPriceEditKind(const Json::Value& contract, const Zarn::STKPTR& stk)
{
    const Contract* k = m_core->FromJson(contract);
    if (k == nullptr)
        k = m_core->FromRecord(stk);
    if (k == nullptr)
        return Zarn::Interface::kPriceEditFuture;
    if (k->NegativePriceAllowed)
        return Zarn::Interface::kPriceEditNegative;
    return k->IsOption() ? Zarn::Interface::kPriceEditOption : Zarn::Interface::kPriceEditFuture;
}

// Tells only whether the record resolves to a contract, nothing about its trading.
int ZRXContractSvc::GetContractState(const Zarn::STKPTR& stk) { return m_core->FromRecord(stk) != nullptr ? 1 : 0; }

bool ZRXContractSvc::GetRelatedKey(Json::Value& out, const Zarn::STKPTR& stk)
{
    const Contract* k = m_core->FromRecord(stk);
    out = Json::Value();
    if (k == nullptr)
        return false;
    out = Json::Value(Json::objectValue);
    out["54"] = k->Exchange;
    // An option's family is its underlying's; a future is the underlying of its own family.
    out["121"] = k->IsOption() ? k->Underlying : k->Code;
    return true;
}

bool ZRXContractSvc::GetProductName(std::string& out, const Json::Value&, int kind, const std::string& product)
{
    out.clear();
    for (const Contract& k : m_core->Catalogue.Contracts()) {
        // Kind 0 searches the options and any other kind the futures. Both the plain product and
        // the suffixed key are accepted, so kind decides which side a plain product name refers
        // to. The first match in catalogue order wins.
        bool wanted = kind == 0 ? k.IsOption() : !k.IsOption();
        if (wanted && (k.Product == product || ProductKey(k) == product)) {
            out = k.ProductName;
            return true;
        }
    }
    return false;
}

} // namespace Zarn::Host
