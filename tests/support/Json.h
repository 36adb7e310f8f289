#pragma once
// A JSON text read into a value, for the cases and expected records tests write out.
#include <sstream>
#include <string>

#include <json/reader.h>
#include <json/value.h>

namespace TestSupport {

inline Json::Value ParseJson(const std::string& text)
{
    Json::Value value;
    std::istringstream in(text);
    in >> value;
    return value;
}

} // namespace TestSupport
