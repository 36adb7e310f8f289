/*
 * Checks the two ways a QuoteKey is filled, from a JSON object and from a "(market,code)" text.
 * Each case starts from a key with recognisable values, so a field that was reset can be told from
 * one left alone.
 */
#include "ZarnFrame/QuoteKeys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ParseJson.h"

namespace {

// Differs from the defaults of -1 and empty in every field.
const Zarn::QuoteKey kFilled{7, "old", 8, 9};

TEST(QuoteKeysTest, ReadQuoteKey)
{
    struct Case {
        const char* json;
        Zarn::QuoteKey key;
    };
    // In an object, a missing or wrongly typed field is reset: "1" and 2.5 are no integers, so
    // both give -1.
    const Case cases[] = {
        {R"({"MarketID":1,"ZRCode":"IF2312","Market":2,"Serial":3})", {1, "IF2312", 2, 3}},
        {R"({"MarketID":1,"ZRCode":"IF2312","Market":2})", {1, "IF2312", 2, -1}},
        {"{}", {-1, "", -1, -1}},
        {R"({"MarketID":"1","ZRCode":5,"Market":2.5,"Serial":true})", {-1, "", -1, -1}},
        // Not an object: untouched.
        {"[1,2,3,4]", kFilled},
        {"null", kFilled},
        {"\"(1,IF2312)\"", kFilled},
    };
    for (const Case& c : cases) {
        Zarn::QuoteKey key = kFilled;
        ReadQuoteKey(ParseJson(c.json), key);
        EXPECT_EQ(key, c.key) << c.json;
    }
}

TEST(QuoteKeysTest, ParseStockKeyText)
{
    struct Case {
        const char* text;
        int marketId;
        const char* code;
    };
    // One bracket at either end is optional, and exactly two non-empty fields are required. The
    // number is read from its leading digits, so "((1,IF2312))" loses its outer pair and "(1"
    // reads 0.
    const Case cases[] = {
        {"(1,IF2312)", 1, "IF2312"},
        {"1,IF2312", 1, "IF2312"},
        {"(1,IF2312", 1, "IF2312"},
        {"1,IF2312)", 1, "IF2312"},
        {"(1,)", -1, ""},
        {"(,IF2312)", -1, ""},
        {"(1,IF,2312)", -1, ""},
        {"(x,IF2312)", 0, "IF2312"},
        {"( 12x,m2405)", 12, "m2405"},
        {"(1,'a,b')", 1, "a,b"},
        {"", -1, ""},
        {"()", -1, ""},
        {"((1,IF2312))", 0, "IF2312)"},
    };
    for (const Case& c : cases) {
        Zarn::QuoteKey key = kFilled;
        ParseStockKeyText(c.text, key);
        EXPECT_EQ(key.MarketID, c.marketId) << c.text;
        EXPECT_EQ(key.ZRCode, c.code) << c.text;
        EXPECT_EQ(key.Market, 8) << c.text;
        EXPECT_EQ(key.Serial, 9) << c.text;
    }
    Zarn::QuoteKey key;
    SplitToInts(key, "(3,rb2405)");
    EXPECT_EQ(key, (Zarn::QuoteKey{3, "rb2405", -1, -1}));
}

} // namespace
