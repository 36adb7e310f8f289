/*
 * Typed readers over JSON objects that answer with the caller's fallback when the value is not an
 * object, lacks the member or holds another type there, so callers need no checks of their own.
 * They share one lookup, which hands back a pointer into the caller's object and leaves that
 * object unchanged. The text functions turn a value into compact JSON on a writer kept per thread,
 * and the member test uses them to build its key from a JSON value.
 */
#include "ZarnFrame/JsonAccess.h"

#include <json/writer.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>

namespace {

// The member, or null when the value is not an object or lacks it.
const Json::Value* Member(const Json::Value& object, const std::string& key)
{
    if (!object.isObject())
        return nullptr;
    // The key goes in as a begin and end pointer, so its length comes from the string and not from
    // a terminating zero.
    return object.find(key.data(), key.data() + key.size());
}

// Writers keep state while they write, so each thread has its own.
Json::StreamWriter& CompactWriter()
{
    thread_local const std::unique_ptr<Json::StreamWriter> writer = [] {
        Json::StreamWriterBuilder builder;
        builder["indentation"] = "";
        builder["commentStyle"] = "None";
        builder["emitUTF8"] = true;
        return std::unique_ptr<Json::StreamWriter>(builder.newStreamWriter());
    }();
    return *writer;
}

} // namespace

Json::Value JsonGetValue(const Json::Value& object, const std::string& key, const Json::Value& fallback)
{
    const Json::Value* member = Member(object, key);
    return member != nullptr ? *member : fallback;
}

std::string JsonGetString(const Json::Value& object, const std::string& key, const std::string& fallback)
{
    const Json::Value* member = Member(object, key);
    return member != nullptr && member->isString() ? member->asString() : fallback;
}

bool JsonGetBool(const Json::Value& object, const std::string& key, bool fallback)
{
    const Json::Value* member = Member(object, key);
    return member != nullptr && member->isBool() ? member->asBool() : fallback;
}

std::int32_t JsonGetInt(const Json::Value& object, const std::string& key, std::int32_t fallback)
{
    const Json::Value* member = Member(object, key);
    if (member == nullptr)
        return fallback;
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // The stored type decides, and nothing is converted from text: a member holding the string "5"
    // gives the fallback.
    switch (member->type()) {
    case Json::intValue: {
        const Json::Int64 value = member->asInt64();
        return value >= kMin && value <= kMax ? static_cast<std::int32_t>(value) : fallback;
    }
    case Json::uintValue: {
        const Json::UInt64 value = member->asUInt64();
        return value <= static_cast<Json::UInt64>(kMax) ? static_cast<std::int32_t>(value) : fallback;
    }
    case Json::realValue: {
        const double value = member->asDouble();
        const bool whole = std::isfinite(value) && std::trunc(value) == value;
        // 3.0 reads as 3, while 3.5 and 3e9 give the fallback. The range is tested before the
        // cast, because casting a double that does not fit is undefined.
        return whole && value >= kMin && value <= kMax ? static_cast<std::int32_t>(value) : fallback;
    }
    default:
        return fallback;
    }
}

bool JsonHasMember(const Json::Value& object, const Json::Value& key)
{
    return Member(object, JsonValueToText(key)) != nullptr;
}

std::string JsonValueToText(const Json::Value& value)
{
    // A string comes back without quotes, so the key "a" looks for the member a, and the number 7
    // looks for the member "7".
    return value.isString() ? value.asString() : JsonToCompactText(value);
}

std::string JsonToCompactText(const Json::Value& value)
{
    std::ostringstream out;
    CompactWriter().write(value, &out);
    return out.str();
}
