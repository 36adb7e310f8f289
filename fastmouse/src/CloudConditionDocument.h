#pragma once
// The condition-order document and the request wrapper the cloud service carries, built from a
// request record and the host's current answers, and the readers the fast-mouse sources share
// for the host's condition-order records. Not part of the fast-mouse interface.
#include <string>

#include <json/value.h>

#include <ZarnFastMouse/CloudCondition.h>

namespace CloudConditionDetail {

// What the checks before a request have gathered, and what the document needs of the caller.
struct DocumentInput {
    const Json::Value* account = nullptr;
    const ConditionOrderParam* param = nullptr;
    const Zarn::STKPTR* contract = nullptr;
    const Json::Value* info = nullptr;              // contract information ("54", "63", "245")
    Zarn::Interface::EntityAccountI* accountObject = nullptr;
    double priceScale = 0.0;                        // of the contract's quote entry
    // The hedge flag's text for "ExtRawData"."119": the record's for a new order, the stored
    // order's (possibly null) for a modified one.
    Json::Value hedgeFlag;
};

// The document; the settings, engine, cloud and contract services are asked as it is built.
Json::Value BuildDocument(const DocumentInput& input);

// The object handed to the engine's cloud request.
Json::Value BuildWrapper(const Json::Value& document, const std::string& binding);

// A text of the one character `code` (UTF-8).
std::string CharText(char32_t code);

// An integer member given as a JSON integer or as decimal text; `fallback` otherwise.
int IntMember(const Json::Value& object, const char* key, int fallback);

// Null, or an object or array without members.
bool IsEmptyJson(const Json::Value& value);

// The contract information the requests trade on: the account's catalogue entry, or for an
// option that the account's catalogue lacks, the contract found by its code. Null: not tradable.
Json::Value ContractInformation(const Json::Value& account, const Zarn::STKPTR& contract);

} // namespace CloudConditionDetail
