/*
 * Checks how a contract key is picked out of a JSON record and how step data is filtered by its
 * function id. Inputs are written as JSON text and go through ParseJson, so a row can hold
 * malformed shapes as easily as good ones.
 */
#include "ZarnFrame/ContractKey.h"

#include <gtest/gtest.h>
#include <json/writer.h>

#include <memory>
#include <string>

#include "ParseJson.h"

namespace {

// With empty indentation the writer puts everything on one line without spaces, and jsoncpp keeps
// object members sorted by name, so results can be compared as plain text.
std::string Compact(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

TEST(ContractKeyTest, MakeContractKey)
{
    struct Case {
        const char* record;
        const char* key; // compact text of the result
    };
    // A complete ExchangeCode/ContractCode pair wins over 54/63, and the result is named 54/63
    // either way. Halves of different pairs are not combined. A non-string in the named pair turns
    // into "", while the numbered pair keeps its values as they are, such as 7 or ["a"].
    const Case cases[] = {
        {R"({"ExchangeCode":"SHFE","ContractCode":"rb2405","54":"X","63":"Y","129":"1"})",
            R"({"54":"SHFE","63":"rb2405"})"},
        {R"({"54":"DCE","63":"m2405","112":"0"})", R"({"54":"DCE","63":"m2405"})"},
        // One name pair incomplete: the other pair decides.
        {R"({"ExchangeCode":"SHFE","54":"DCE","63":"m2405"})", R"({"54":"DCE","63":"m2405"})"},
        {R"({"ExchangeCode":"SHFE","63":"m2405"})", "null"},
        {R"({"ExchangeCode":7,"ContractCode":"rb2405"})", R"({"54":"","63":"rb2405"})"},
        {R"({"54":7,"63":["a"]})", R"({"54":7,"63":["a"]})"},
        {"{}", "null"},
        {"[1,2]", "null"},
        {"\"SHFE\"", "null"},
        {"null", "null"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Compact(MakeContractKey(ParseJson(c.record))), c.key) << c.record;
}

TEST(ContractKeyTest, StepFuncIdIn)
{
    struct Case {
        std::uint32_t id;
        const char* data;
        std::set<int> accepted;
        bool in;
    };
    // For id 58007160 only the first RawContent element counts: "6021" followed by "1" is not in
    // {1}. The id must be a string of digits, so the number 6021 reads as 0. An empty array also
    // reads as 0, but a missing RawContent is refused even when 0 is accepted.
    const Case cases[] = {
        {58007160, R"({"RawContent":[{"3":"6021"}]})", {56005, 56006, 6021, 6022}, true},
        {58007160, R"({"RawContent":[{"3":"6100"}]})", {56005, 56006, 6021, 6022}, false},
        {58007160, R"({"RawContent":[{"3":"6021"},{"3":"1"}]})", {1}, false},
        // Anything but step data passes, whatever the set.
        {10000011, "null", {}, true},
        {58007047, R"({"RawContent":[{"3":"1"}]})", {}, true},
        {58007160, "{}", {0}, false},
        // No readable id reads as 0.
        {58007160, R"({"RawContent":[{}]})", {0}, true},
        {58007160, R"({"RawContent":[{}]})", {6021}, false},
        {58007160, R"({"RawContent":[]})", {0}, true},
        {58007160, R"({"RawContent":[{"3":6021}]})", {0}, true},
        {58007160, R"({"RawContent":["6021"]})", {0}, true},
        {58007160, R"({"RawContent":[{"3":"x"}]})", {0}, true},
        // Not an array: not a step anyone asked for, and never a crash.
        {58007160, R"({"RawContent":{"3":"6021"}})", {6021, 0}, false},
        {58007160, R"({"RawContent":"6021"})", {6021, 0}, false},
        {58007160, "[1]", {0}, false},
        {58007160, "7", {0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepFuncIdIn(c.id, ParseJson(c.data), c.accepted), c.in) << c.id << " " << c.data;
}

} // namespace
