#pragma once
// Members of one record of a data file, each read with its type checked. The first member
// that is missing or of the wrong kind is remembered, so a loader reads a whole record and
// then refuses it with one message that names the member.
//
//     DataFields f(record);
//     std::string code = f.Text("Code");
//     double tick = f.Number("PriceTick");
//     if (!f.Ok()) return Refuse("contract " + code + ": " + f.Problem());
#include <cstdint>
#include <string>

#include <json/value.h>

namespace Zarn::Host {

class DataFields {
public:
    explicit DataFields(const Json::Value& record);

    // A required text; "" when missing or not a text.
    std::string Text(const char* key);
    // A text that may be left out.
    std::string OptionalText(const char* key, const std::string& fallback = "");
    // A required finite number.
    double Number(const char* key);
    double OptionalNumber(const char* key, double fallback);
    // An integer that may be left out; a fraction or a number outside [low, high] is refused.
    std::int64_t OptionalInteger(const char* key, std::int64_t fallback, std::int64_t low, std::int64_t high);
    bool OptionalFlag(const char* key, bool fallback = false);
    // A list that may be left out (an empty list then).
    const Json::Value& OptionalList(const char* key);
    // A member that must be an object.
    const Json::Value& Object(const char* key);

    // How a message names a record: its text member `key`, else its place in the list ("#3").
    static std::string NameOf(const Json::Value& record, const char* key, Json::ArrayIndex index);

    // Records a problem of the caller's own (a value out of range), unless one was found first.
    void Refuse(const std::string& problem);
    bool Ok() const { return m_problem.empty(); }
    const std::string& Problem() const { return m_problem; }

private:
    const Json::Value* Find(const char* key) const;
    void Wrong(const char* key, const char* kind);

    const Json::Value& m_record;
    std::string m_problem;
};

} // namespace Zarn::Host
