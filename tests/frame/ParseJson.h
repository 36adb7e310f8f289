#pragma once
// JSON texts of test cases to values; a text that does not parse fails the test.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <json/reader.h>

inline Json::Value ParseJson(const std::string& text)
{
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &errors)) << text << ": " << errors;
    return value;
}
