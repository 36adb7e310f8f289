// The Dalian self-hedge page's maps from the account's catalogue.
#include <ZarnOptions/DceCodeMaps.h>

#include <memory>
#include <set>

#include <ZarnFrame/FieldIds.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/ServiceAccess.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

// An option entry: its first contract decides whether the entry is the Dalian page's at all.
void TakeOptionEntry(DceCatalogue& catalogue, DceCodeMaps& maps, const std::string& text,
                     const std::vector<std::string>& series, const DceCodeMaps::TextListMap& l3)
{
    // BuildDceCodeMaps comes here only when the first series key is in l3 with at least one code,
    // so neither at() nor front() can fail on this line.
    const Json::Value first = catalogue.Contract(l3.at(series.front()).front());
    const Json::Value firstDetails = catalogue.Details(first);
    if (firstDetails.isNull() || !catalogue.IsDceSelfHedge(firstDetails))
        return;
    // The product code is read once, from the first contract, and stands for the whole entry;
    // later contracts are not asked for theirs.
    const std::string product = JsonGetString(first, FID_PRODUCT, "");
    std::vector<std::string> underlyings;
    std::set<std::string> seen;
    std::string name;
    for (const std::string& key : series) {
        // Only the first key was checked by the caller, so later ones are looked up with find and
        // skipped when the third level lacks them.
        const auto codes = l3.find(key);
        if (codes == l3.end())
            continue;
        // Stored before any underlying is resolved, so a series keeps its contract codes even when
        // none of its options yields an underlying.
        maps.optionSeriesContracts.try_emplace(key, codes->second);
        for (const std::string& code : codes->second) {
            const Json::Value option = catalogue.Contract(code);
            const std::optional<std::string> underlying = catalogue.QuotedUnderlying(catalogue.Details(option));
            // Many options share one underlying: if four options resolve to A, A, B, A, the list
            // becomes A, B and the id kept for A is the one in the first option's record.
            if (!underlying || seen.count(*underlying) != 0)
                continue;
            maps.underlyingIds.try_emplace(*underlying, JsonGetString(option, FID_UNDERLYING, ""));
            underlyings.push_back(*underlying);
            seen.insert(*underlying);
            // The name is asked for only once an underlying has been found, so an entry without
            // one adds nothing to the three maps below. Further underlyings repeat these calls
            // with the same product, and try_emplace leaves the first values in place.
            name = catalogue.ProductName(0, product);
            maps.optionProductGroups.try_emplace(name, text);
            maps.optionProductSeries.try_emplace(name, series);
            maps.optionProductCodes.try_emplace(name, product);
        }
    }
    maps.optionUnderlyings.try_emplace(name, underlyings);
}

// A futures entry gives at most one product, from its first key that is the Dalian page's and
// has quotes; a contract with negative prices ends the entry.
void TakeFuturesEntry(DceCatalogue& catalogue, DceCodeMaps& maps, const std::string& text,
                      const std::vector<std::string>& contracts)
{
    for (const std::string& key : contracts) {
        const Json::Value contract = catalogue.Contract(key);
        const Json::Value details = catalogue.Details(contract);
        // Tested before the other conditions, so such a key ends the search even if a later key
        // would qualify. A key that qualifies earlier has already returned, and the rest are then
        // not examined.
        if (catalogue.AllowsNegativePrice(details))
            return;
        const std::string product = JsonGetString(contract, FID_PRODUCT, "");
        if (product.empty() || details.isNull() || !catalogue.IsDceSelfHedge(details) || !catalogue.HasQuote(details))
            continue;
        const std::string name = catalogue.ProductName(1, product);
        maps.futuresProductCodes.try_emplace(name, product);
        maps.futuresProductGroups.try_emplace(name, text);
        // The full key list is stored, including keys passed over before this one for want of
        // quotes.
        maps.futuresProductContracts.try_emplace(name, contracts);
        return;
    }
}

// Needs a contract service that is not null, since its methods call it unchecked; the options and
// quote services may be null and are tested where they are used.
class HostCatalogue : public DceCatalogue {
public:
    HostCatalogue(Handle<ZRXContractI> contracts, const Json::Value& account)
        : m_contracts(std::move(contracts)), m_account(account), m_options(GetOptionsDataSvc()),
          m_quotes(GetBaseQuoteDataSvc())
    {
    }

    void Levels(DceCodeMaps::TextMap& l1, DceCodeMaps::TextListMap& l2, DceCodeMaps::TextListMap& l3) override
    {
        m_contracts->GetExchangeMap(l1, m_account);
        m_contracts->GetProductMap(l2, m_account);
        m_contracts->GetContractMap(l3, m_account);
    }
    Json::Value Contract(const std::string& code) override
    {
        Json::Value contract;
        m_contracts->FindContract(contract, m_account, code);
        return contract;
    }
    Json::Value Details(const Json::Value& contract) override
    {
        // Starts as a null value, so the result stays null when the service fills nothing in; the
        // builders test for that with isNull.
        Json::Value details;
        m_contracts->GetContractInfo(details, contract);
        return details;
    }
    bool IsDceSelfHedge(const Json::Value& details) override { return m_contracts->IsDceSelfHedgeContract(details); }
    bool AllowsNegativePrice(const Json::Value& details) override { return m_contracts->AllowsNegativePrice(details); }
    std::optional<std::string> QuotedUnderlying(const Json::Value& details) override
    {
        // Without the options or quote services no option can be placed under an underlying.
        if (m_options == nullptr || m_quotes == nullptr)
            return std::nullopt;
        std::shared_ptr<Zarn::STKPTR> underlying;
        m_options->GetOptionRecord(underlying, Record(details));
        if (!underlying)
            return std::nullopt;
        std::shared_ptr<const ContractQuote> quote;
        // The quote looked up is that of the underlying, not of the option passed in.
        m_quotes->FindContractQuote(quote, *underlying);
        if (!quote)
            return std::nullopt;
        Json::Value inAccount;
        m_contracts->GetAccountContractInfo(inAccount, m_account, *underlying);
        if (inAccount.isNull())
            return std::nullopt;
        return JsonGetString(inAccount, FID_CONTRACT, "");
    }
    bool HasQuote(const Json::Value& details) override
    {
        std::shared_ptr<const ContractQuote> quote;
        return m_quotes != nullptr && m_quotes->FindContractQuote(quote, Record(details)) && quote;
    }
    std::string ProductName(int kind, const std::string& product) override
    {
        std::string name;
        // On a missing key this operator[] adds a null member, but only to the class's own copy of
        // the account.
        m_contracts->GetProductName(name, m_account["EAccountID"], kind, product);
        return name;
    }

private:
    Zarn::STKPTR Record(const Json::Value& details)
    {
        Zarn::STKPTR record;
        m_contracts->GetStockPtr(record, m_account, details);
        return record;
    }

    Handle<ZRXContractI> m_contracts;
    Json::Value m_account;
    Handle<OptionsDataSvcI> m_options;
    Handle<BaseQuoteDataSvcI> m_quotes;
};

} // namespace

DceCodeMaps BuildDceCodeMaps(DceCatalogue& catalogue)
{
    DceCodeMaps maps;
    DceCodeMaps::TextMap l1;
    DceCodeMaps::TextListMap l2;
    DceCodeMaps::TextListMap l3;
    catalogue.Levels(l1, l2, l3);
    for (const auto& [key, text] : l1) {
        const auto series = l2.find(key);
        if (series == l2.end() || series->second.empty())
            continue;
        // The third level tells the two kinds apart. With second-level keys S1 and S2, codes under
        // S1 make the entry an option entry whose keys are series; with none, S1 and S2 are
        // themselves taken as futures contract codes. Only the first key decides.
        const auto first = l3.find(series->second.front());
        if (first != l3.end() && !first->second.empty())
            TakeOptionEntry(catalogue, maps, text, series->second, l3);
        else
            TakeFuturesEntry(catalogue, maps, text, series->second);
    }
    return maps;
}

DceCodeMaps LoadDceCodeMaps(const Json::Value& account)
{
    Handle<ZRXContractI> contracts = GetZRXContractSvc();
    if (contracts == nullptr)
        return {};
    HostCatalogue catalogue(contracts, account);
    return BuildDceCodeMaps(catalogue);
}
