#pragma once
// The Dalian self-hedge page's name-to-code maps: the product names, underlyings and contracts
// its picker shows, and the product codes ("364") and underlying ids ("121") its requests carry.
// Built from the account's three-level catalogue, for the contracts the host marks as the
// Dalian page's; a name met twice keeps what it was first given.
//
//     DceCodeMaps maps = LoadDceCodeMaps(m_jsAccount);
//     item[FID_PRODUCT] = maps.optionProductCodes.at("豆粕期权");
#include <optional>
#include <string>

#include <json/value.h>

#include <ZarnInterface/ZRXContractI.h>

struct DceCodeMaps {
    using TextMap = Zarn::Interface::TextMap;
    using TextListMap = Zarn::Interface::TextListMap;

    TextMap optionProductCodes;          // product name -> product code
    TextMap optionProductGroups;         // product name -> text of its first-level entry
    TextListMap optionProductSeries;     // product name -> second-level keys of that entry
    TextListMap optionSeriesContracts;   // second-level key -> its contract codes
    TextListMap optionUnderlyings;       // product name -> underlying codes, first seen first
    TextMap underlyingIds;               // underlying code -> underlying id
    TextMap futuresProductCodes;         // product name -> product code
    TextMap futuresProductGroups;        // product name -> text of its first-level entry
    TextListMap futuresProductContracts; // product name -> second-level keys of that entry

    bool operator==(const DceCodeMaps&) const = default;
};

// What the maps are read from: the catalogue's levels and the host's answers about a contract.
class DceCatalogue {
public:
    virtual ~DceCatalogue() = default;
    // First level: key -> text; second: first-level key -> its keys; third: key -> contract codes.
    virtual void Levels(DceCodeMaps::TextMap& l1, DceCodeMaps::TextListMap& l2, DceCodeMaps::TextListMap& l3) = 0;
    // The contract value of a code (null when none) and its details (null for a null contract).
    virtual Json::Value Contract(const std::string& code) = 0;
    virtual Json::Value Details(const Json::Value& contract) = 0;
    virtual bool IsDceSelfHedge(const Json::Value& details) = 0;
    virtual bool AllowsNegativePrice(const Json::Value& details) = 0;
    // The contract code of an option's underlying when the option has quotes and its underlying
    // is in the account's catalogue; none otherwise.
    virtual std::optional<std::string> QuotedUnderlying(const Json::Value& details) = 0;
    // Whether the contract has quotes.
    virtual bool HasQuote(const Json::Value& details) = 0;
    // The name shown for a product code: kind 0 for options, 1 for futures.
    virtual std::string ProductName(int kind, const std::string& product) = 0;
};

DceCodeMaps BuildDceCodeMaps(DceCatalogue& catalogue);

// The maps of the account's catalogue through the host's services; empty without the contract
// service.
DceCodeMaps LoadDceCodeMaps(const Json::Value& account);
