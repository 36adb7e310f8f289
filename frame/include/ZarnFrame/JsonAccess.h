#pragma once
// Tolerant readers of the JSON values that cross the host boundary. None of them throws: a value
// that is not an object has no members, and a member of another type gives the default.
//
//     int volume = JsonGetInt(order, FID_VOLUME, 0);          // "5" (a text) gives 0
//     std::string code = JsonGetString(record, "ContractCode", "");
#include <cstdint>
#include <string>

#include <json/value.h>

// A copy of the member (whatever its type), else a copy of the default.
Json::Value JsonGetValue(const Json::Value& object, const std::string& key, const Json::Value& fallback);
// The member's text when it is a string (a number gives the default, not its digits).
std::string JsonGetString(const Json::Value& object, const std::string& key, const std::string& fallback);
// The member when it is a boolean (1 and "1" give the default).
bool JsonGetBool(const Json::Value& object, const std::string& key, bool fallback);
// The member when it is an integer in the 32-bit signed range: a signed or unsigned integer, or
// a real without fraction ("5" as a text gives the default).
std::int32_t JsonGetInt(const Json::Value& object, const std::string& key, std::int32_t fallback);
// Whether the object has a member named by the key's text, so the number 63 finds "63".
bool JsonHasMember(const Json::Value& object, const Json::Value& key);

// A string's text unchanged, any other value as compact JSON text.
std::string JsonValueToText(const Json::Value& value);
// One line of compact JSON: no line feed at the end, members in key order, UTF-8 unescaped.
std::string JsonToCompactText(const Json::Value& value);
