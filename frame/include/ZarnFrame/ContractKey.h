#pragma once
// The contract key {"54": exchange, "63": contract} that names one contract everywhere, and the
// filter that tells whether a step-data notification belongs to a caller.
//
//     Json::Value key = MakeContractKey(record);   // null when the record names no contract
//     if (!StepFuncIdIn(id, data, {56005, 56006})) return;
#include <cstdint>
#include <set>

#include <json/value.h>

#include "ZarnFrame/FieldIds.h"

// Step data: {"RawContent": [{"3": step function id as decimal text, ...}, ...]}.
inline constexpr std::uint32_t MSG_STEP_DATA = 58007160;

// From "ExchangeCode"/"ContractCode" (each read as text, "" when not one) when the record has
// both, else copies of "54"/"63" when it has both; otherwise a null value.
Json::Value MakeContractKey(const Json::Value& record);

// True for every message but step data; step data passes when the step function id of its first
// "RawContent" element is in `accepted` (a missing or unreadable id reads as 0).
bool StepFuncIdIn(std::uint32_t messageId, const Json::Value& data, std::set<int> accepted);
