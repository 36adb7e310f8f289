/*
 * Checks the typed getters on JSON members, the member test by key and the two text forms. The
 * getters do not convert between types: a member of another type gives the caller's default, as a
 * missing one does. The first test asks each getter for each member of one record, so a conversion
 * that slips in shows up as a wrong cell.
 */
#include "ZarnFrame/JsonAccess.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ParseJson.h"

namespace {

// One record holding a member of every type; each getter is asked for each member.
const char* const kRecord = R"({"text":"5","int":5,"negative":-7,"uint":4294967295,"whole":3.0,
    "fraction":3.5,"big":2147483648,"small":-2147483649,"max":2147483647,"min":-2147483648,
    "true":true,"one":1,"null":null,"array":[1],"object":{"a":1},"empty":""})";

TEST(JsonAccessTest, TypedGettersGiveTheDefaultForOtherTypes)
{
    const Json::Value record = ParseJson(kRecord);
    struct Case {
        const char* key;
        const char* text;  // JsonGetString with default "d"
        // The default appears nowhere in the record, so it cannot be mistaken for a stored value.
        int integer;       // JsonGetInt with default -99
        bool boolean;      // JsonGetBool with default false
    };
    // An integer is accepted when it is whole and fits an int: 3.0 gives 3, 3.5 does not, and
    // 2147483648 is one too large. The text "5" is not parsed. The lowest int is written as a
    // subtraction because 2147483648 does not fit an int before the minus is applied.
    const Case cases[] = {
        {"text", "5", -99, false},
        {"int", "d", 5, false},
        {"negative", "d", -7, false},
        {"uint", "d", -99, false},
        {"whole", "d", 3, false},
        {"fraction", "d", -99, false},
        {"big", "d", -99, false},
        {"small", "d", -99, false},
        {"max", "d", 2147483647, false},
        {"min", "d", -2147483647 - 1, false},
        {"true", "d", -99, true},
        {"one", "d", 1, false},
        {"null", "d", -99, false},
        {"array", "d", -99, false},
        {"object", "d", -99, false},
        {"empty", "", -99, false},
        {"missing", "d", -99, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonGetString(record, c.key, "d"), c.text) << c.key;
        EXPECT_EQ(JsonGetInt(record, c.key, -99), c.integer) << c.key;
        EXPECT_EQ(JsonGetBool(record, c.key, false), c.boolean) << c.key;
    }
    EXPECT_TRUE(JsonGetBool(record, "one", true)); // 1 is no boolean: the default
    EXPECT_EQ(JsonGetValue(record, "object", 0), ParseJson(R"({"a":1})"));
    // A null member counts as present, so it comes back as null and not as the default 0.
    EXPECT_EQ(JsonGetValue(record, "null", 0), Json::Value());
    EXPECT_EQ(JsonGetValue(record, "missing", "d"), Json::Value("d"));
}

TEST(JsonAccessTest, ValuesThatAreNotObjectsHaveNoMembers)
{
    // The key "0" must not be taken as an index into [1,2]. The type has to be checked first, as
    // jsoncpp refuses a lookup by name on values that are neither objects nor null.
    for (const char* text : {"null", "[1,2]", "\"abc\"", "12", "true", "1.5"}) {
        const Json::Value value = ParseJson(text);
        EXPECT_EQ(JsonGetString(value, "0", "d"), "d") << text;
        EXPECT_EQ(JsonGetInt(value, "0", -1), -1) << text;
        EXPECT_FALSE(JsonGetBool(value, "0", false)) << text;
        EXPECT_EQ(JsonGetValue(value, "0", 7), Json::Value(7)) << text;
        EXPECT_FALSE(JsonHasMember(value, Json::Value("0"))) << text;
    }
}

TEST(JsonAccessTest, HasMemberByTheKeysText)
{
    const Json::Value record = ParseJson(R"({"63":"rb2405","true":1,"":2,"{\"a\":1}":3})");
    // The key is turned into text before the lookup: 63 becomes "63", true becomes "true" and an
    // object its compact JSON.
    EXPECT_TRUE(JsonHasMember(record, Json::Value(63)));
    EXPECT_TRUE(JsonHasMember(record, Json::Value("63")));
    EXPECT_TRUE(JsonHasMember(record, Json::Value(true)));
    EXPECT_TRUE(JsonHasMember(record, Json::Value("")));
    EXPECT_TRUE(JsonHasMember(record, ParseJson(R"({"a":1})")));
    EXPECT_FALSE(JsonHasMember(record, Json::Value(54)));
    // The record does have an empty key, so this shows that a null key is not read as "".
    EXPECT_FALSE(JsonHasMember(record, Json::Value()));
}

TEST(JsonAccessTest, KeysWithEmbeddedZeroAreNotCutShort)
{
    Json::Value record(Json::objectValue);
    // The explicit length is needed, since a plain literal would end at the zero and become "a".
    record[std::string("a\0b", 3)] = "x";
    EXPECT_EQ(JsonGetString(record, std::string("a\0b", 3), ""), "x");
    EXPECT_EQ(JsonGetString(record, "a", "d"), "d");
}

TEST(JsonAccessTest, TextForms)
{
    struct Case {
        const char* json;
        const char* text;
    };
    // A top-level string comes out bare, while strings inside arrays and objects keep their quotes
    // and escapes. Members are sorted, Chinese text is not escaped, and numbers carry 17
    // significant digits, which makes 0.1 appear as 0.10000000000000001.
    const Case cases[] = {
        {"\"abc\"", "abc"},
        {R"({"63":"rb2405","54":"SHFE"})", R"({"54":"SHFE","63":"rb2405"})"},
        {R"([1,"上海",true,null])", R"([1,"上海",true,null])"},
        {"null", "null"},
        {"12", "12"},
        {"0.1", "0.10000000000000001"},
        {"3512.2", "3512.1999999999998"},
        {R"({"a":"x\"y"})", R"({"a":"x\"y"})"},
        {"{}", "{}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonValueToText(ParseJson(c.json)), c.text) << c.json;
    // Unlike JsonValueToText, this form quotes a top-level string as well.
    EXPECT_EQ(JsonToCompactText(Json::Value("abc")), "\"abc\"");
}

} // namespace
