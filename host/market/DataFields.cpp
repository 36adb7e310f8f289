/*
 * Reads the members of one JSON record with their types checked, keeping the first problem met
 * instead of stopping there. Each reader looks its member up through Find, reports a mismatch
 * through Wrong or Refuse, and still returns a usable value so that the caller can read on. The
 * values therefore count only once Ok() has been asked after the last read. The object holds a
 * reference, so the record has to outlive it.
 */
#include "DataFields.h"

#include <cmath>

namespace Zarn::Host {

namespace {

// Static values, so that OptionalList and Object can return a reference that stays valid when the
// record has nothing to refer to.
const Json::Value& Empty(Json::ValueType type)
{
    static const Json::Value list(Json::arrayValue);
    static const Json::Value object(Json::objectValue);
    return type == Json::arrayValue ? list : object;
}

} // namespace

DataFields::DataFields(const Json::Value& record) : m_record(record)
{
    if (!record.isObject())
        m_problem = "not an object";
}

const Json::Value* DataFields::Find(const char* key) const
{
    // JsonCpp's find accepts only an object or null, hence the check first.
    return m_record.isObject() ? m_record.find(key, key + std::char_traits<char>::length(key)) : nullptr;
}

std::string DataFields::NameOf(const Json::Value& record, const char* key, Json::ArrayIndex index)
{
    const Json::Value* v = record.isObject() ? record.find(key, key + std::char_traits<char>::length(key)) : nullptr;
    if (v != nullptr && v->isString() && !v->asString().empty())
        return v->asString();
    std::string place = "#";
    // Places count from 1: index 2 gives "#3".
    place += std::to_string(index + 1);
    return place;
}

void DataFields::Wrong(const char* key, const char* kind)
{
    Refuse(std::string("\"") + key + "\" must be " + kind);
}

void DataFields::Refuse(const std::string& problem)
{
    // Later problems are dropped, so "not an object" from the constructor survives the complaints
    // of the reads that follow it.
    if (m_problem.empty())
        m_problem = problem;
}

std::string DataFields::Text(const char* key)
{
    const Json::Value* v = Find(key);
    if (v == nullptr || !v->isString()) {
        Wrong(key, "a text");
        return "";
    }
    return v->asString();
}

std::string DataFields::OptionalText(const char* key, const std::string& fallback)
{
    const Json::Value* v = Find(key);
    if (v == nullptr || v->isNull())
        return fallback;
    return Text(key);
}

double DataFields::Number(const char* key)
{
    const Json::Value* v = Find(key);
    if (v == nullptr || !v->isNumeric() || !std::isfinite(v->asDouble())) {
        Wrong(key, "a number");
        return 0;
    }
    return v->asDouble();
}

double DataFields::OptionalNumber(const char* key, double fallback)
{
    const Json::Value* v = Find(key);
    if (v == nullptr || v->isNull())
        return fallback;
    return Number(key);
}

std::int64_t DataFields::OptionalInteger(const char* key, std::int64_t fallback, std::int64_t low, std::int64_t high)
{
    const Json::Value* v = Find(key);
    if (v == nullptr || v->isNull())
        return fallback;
    // isInt64 accepts 3.0 but not 3.5, and has to come before asInt64, which throws on a value it
    // cannot convert.
    if (!v->isInt64() || v->asInt64() < low || v->asInt64() > high) {
        Refuse(std::string("\"") + key + "\" must be a whole number from " + std::to_string(low) + " to " +
               std::to_string(high));
        return fallback;
    }
    return v->asInt64();
}

bool DataFields::OptionalFlag(const char* key, bool fallback)
{
    const Json::Value* v = Find(key);
    if (v == nullptr || v->isNull())
        return fallback;
    if (!v->isBool()) {
        Wrong(key, "true or false");
        return fallback;
    }
    return v->asBool();
}

const Json::Value& DataFields::OptionalList(const char* key)
{
    const Json::Value* v = Find(key);
    if (v == nullptr || v->isNull())
        return Empty(Json::arrayValue);
    if (!v->isArray()) {
        Wrong(key, "a list");
        return Empty(Json::arrayValue);
    }
    return *v;
}

const Json::Value& DataFields::Object(const char* key)
{
    const Json::Value* v = Find(key);
    if (v == nullptr || !v->isObject()) {
        Wrong(key, "an object");
        return Empty(Json::objectValue);
    }
    return *v;
}

} // namespace Zarn::Host
