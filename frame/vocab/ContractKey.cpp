/*
 * Brings contract records to one key form and filters step replies by their function id. Both
 * check the shape of the JSON before reading values from it.
 */
#include "ZarnFrame/ContractKey.h"

#include "ZarnFrame/TextFormat.h"

namespace {

bool HasBoth(const Json::Value& record, const char* first, const char* second)
{
    return record.isObject() && record.isMember(first) && record.isMember(second);
}

std::string TextOf(const Json::Value& value)
{
    return value.isString() ? value.asString() : std::string();
}

} // namespace

Json::Value MakeContractKey(const Json::Value& record)
{
    Json::Value key;
    // The pair must be complete: a record with only "ExchangeCode" falls through to the FID names,
    // and one with neither pair gives a null key. When both pairs are present, this one wins.
    if (HasBoth(record, "ExchangeCode", "ContractCode")) {
        key[FID_EXCHANGE] = TextOf(record["ExchangeCode"]);
        key[FID_CONTRACT] = TextOf(record["ContractCode"]);
    } else if (HasBoth(record, FID_EXCHANGE, FID_CONTRACT)) {
        key[FID_EXCHANGE] = record[FID_EXCHANGE];
        key[FID_CONTRACT] = record[FID_CONTRACT];
    }
    return key;
}

bool StepFuncIdIn(std::uint32_t messageId, const Json::Value& data, std::set<int> accepted)
{
    if (messageId != MSG_STEP_DATA)
        return true;
    if (!data.isObject() || !data.isMember("RawContent"))
        return false;
    // A host that sends something other than an array has sent no step we could have asked for.
    const Json::Value& raw = data["RawContent"];
    if (!raw.isArray())
        return false;
    // An empty array is not refused here: its id is empty text, and TextToInt's number for that
    // decides.
    const Json::Value& first = raw.empty() ? Json::Value::nullSingleton() : raw[0u];
    const std::string id = first.isObject() ? TextOf(first[FID_REPLY_FUNC_ID]) : std::string();
    return accepted.count(TextToInt(id)) != 0;
}
