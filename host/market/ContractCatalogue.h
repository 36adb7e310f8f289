#pragma once
// The contracts of the simulated exchanges, loaded once from data/contracts.json.
//
//     ContractCatalogue cat;
//     if (!cat.LoadFile("data/contracts.json", &error)) ...
//     const Contract* au = cat.Find("SHFE", "au2506");
#include <map>
#include <string>
#include <vector>

#include <json/value.h>

#include "Contract.h"

namespace Zarn::Host {

struct ExchangeInfo {
    std::string Code;
    std::string Name;
    std::string ShortName;
    std::int32_t MarketID = -1;
    bool CloseTodayDistinct = false;
};

class ContractCatalogue {
public:
    // False, with a message naming the file and the refused exchange or contract, when a record
    // is malformed or its prices cannot travel in the snapshot's 32-bit fields.
    bool LoadFile(const std::string& path, std::string* error);
    bool Load(const Json::Value& root, std::string* error);

    const Contract* Find(const std::string& exchange, const std::string& code) const;
    // By code alone, case-insensitive (codes are unique across the exchanges).
    const Contract* FindByCode(const std::string& code) const;
    const Contract* FindByMarket(std::int32_t marketId, const std::string& code) const;
    const ExchangeInfo* FindExchange(const std::string& code) const;

    const std::vector<Contract>& Contracts() const noexcept { return m_contracts; }
    const std::vector<ExchangeInfo>& Exchanges() const noexcept { return m_exchanges; }

private:
    // False with `problem` set when the record breaks a rule of the catalogue.
    bool ReadContract(const Json::Value& record, Contract& contract, std::string& problem) const;

    std::vector<ExchangeInfo> m_exchanges;
    std::vector<Contract> m_contracts;
    std::map<std::string, std::size_t> m_byCode; // lower-case code -> index
};

std::string ToLowerAscii(std::string text);
// Decimal places of a tick such as 0.02 (2) or 5 (0); kMaxPriceDecimals + 1 when it has more.
int DecimalsOfTick(double tick);
constexpr int kMaxPriceDecimals = 7;

} // namespace Zarn::Host
