/*
 * Checks that FlatJson::Pack and FlatJson::Unpack undo each other, and that Unpack answers
 * malformed bytes with false and a null value. RoundTrip carries the tests that compare a value
 * with its own copy, while the refusal tests cut packed bytes short, extend them or build them by
 * hand. The hand-built ones fix the layout: a one-byte tag, then for strings, arrays and objects a
 * 64-bit count in the machine's byte order. A change of tags or layout must therefore be made here
 * too. The last tests unpack over a value that already holds another structure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include <ZarnFrame/FlatJson.h>

#include "../ParseJson.h"

namespace {

using namespace Zarn::Kernel;

Json::Value RoundTrip(const Json::Value& in)
{
    // Both targets start out filled: Pack must replace this text rather than append to it, and
    // Unpack must replace the string in `out`.
    std::string packed = "left over from an earlier value";
    FlatJson::Pack(in, packed);
    Json::Value out("not yet");
    // EXPECT rather than ASSERT, because GoogleTest's fatal assertions return without a value and
    // cannot stand in a function that returns one.
    EXPECT_TRUE(FlatJson::Unpack(packed, out));
    return out;
}

// Json::Value's == compares types too, so a signed value that came back unsigned (or a real
// that came back an integer) fails here.
TEST(FlatJsonTest, EveryKindOfValueComesBackAsItWent)
{
    // The length is given because construction from the bare literal would stop at the zero byte
    // and keep just "a". As key and as value, this string proves that lengths are stored and no
    // terminator is searched for.
    const std::string withNul("a\0b", 3);
    Json::Value keyed(Json::objectValue);
    keyed[withNul] = withNul;
    keyed[""] = Json::Value(Json::arrayValue);
    const Json::Value cases[] = {
        Json::Value(),
        Json::Value(true),
        Json::Value(false),
        Json::Value(std::numeric_limits<Json::Int64>::min()),
        Json::Value(std::numeric_limits<Json::UInt64>::max()),
        Json::Value(Json::UInt(7)),
        Json::Value(Json::Int(7)),
        Json::Value(1e308),
        Json::Value(0.1),
        Json::Value(""),
        Json::Value(withNul),
        Json::Value("可平/今 涨停"),
        Json::Value(Json::arrayValue),
        Json::Value(Json::objectValue),
        keyed,
        ParseJson(R"([{"3":"56005","54":"SHFE","63":"rb2505","129":"3521.0","130":"2"},null])"),
        ParseJson(R"({"a":[1,-2,3.5,[[]],{"b":{"c":[true,false,null]}}],"z":"end"})"),
    };
    for (const Json::Value& in : cases)
        EXPECT_EQ(RoundTrip(in), in) << in.toStyledString();
}

TEST(FlatJsonTest, RealsComeBackBitForBit)
{
    // -0.0 == 0.0 holds, so an equality check would miss a lost sign; signbit sees it. NaN on the
    // next line is unequal even to itself, hence isnan.
    EXPECT_TRUE(std::signbit(RoundTrip(Json::Value(-0.0)).asDouble()));
    EXPECT_TRUE(std::isnan(RoundTrip(Json::Value(std::numeric_limits<double>::quiet_NaN())).asDouble()));
    EXPECT_EQ(RoundTrip(Json::Value(-std::numeric_limits<double>::infinity())).asDouble(),
              -std::numeric_limits<double>::infinity());
}

TEST(FlatJsonTest, APartOfAPackedValueIsRefusedAndLeavesNull)
{
    std::string packed;
    FlatJson::Pack(ParseJson(R"({"a":[1,"two",{"b":null}],"c":"d"})"), packed);
    // Tries each proper prefix, from the empty one to the one lacking just the last byte. `out`
    // starts as "stale" each time, so a null afterwards can only come from Unpack.
    for (std::size_t length = 0; length < packed.size(); ++length) {
        Json::Value out("stale");
        EXPECT_FALSE(FlatJson::Unpack(std::string_view(packed).substr(0, length), out)) << length;
        EXPECT_TRUE(out.isNull()) << length;
    }
    Json::Value out;
    // One byte too many is refused as well: a packed value must use up its buffer exactly.
    EXPECT_FALSE(FlatJson::Unpack(packed + "x", out)) << "trailing bytes";
}

// A count or length larger than what is left is refused before anything is reserved for it.
TEST(FlatJsonTest, ACountBeyondTheBufferIsRefused)
{
    for (char tag : {char(4), char(7), char(8)}) { // string, array, object
        std::string packed(1, tag);
        // 2^40 is about 1.1 trillion, while just three bytes follow the count. Trying to reserve
        // that much could exhaust memory before the shortage of bytes was noticed.
        const std::uint64_t huge = std::uint64_t{1} << 40;
        packed.append(reinterpret_cast<const char*>(&huge), sizeof huge);
        packed.append("abc");
        Json::Value out;
        EXPECT_FALSE(FlatJson::Unpack(packed, out)) << int(tag);
    }
    Json::Value out;
    EXPECT_FALSE(FlatJson::Unpack(std::string(1, char(42)), out)) << "an unknown tag";
}

// Keys repeated or out of order would put values under the wrong keys: refused.
TEST(FlatJsonTest, AnObjectWhoseKeysAreNotInOrderIsRefused)
{
    // Builds an object of nulls by hand: the tag, the number of keys, each key as length and
    // bytes, and after all the keys one value for each. For "a", "ab", "b" that is 1 + 8 + (9 + 10
    // + 9) + 3 = 40 bytes.
    auto object = [](std::initializer_list<const char*> keys) {
        std::string packed(1, char(8));
        auto put = [&](std::uint64_t n) { packed.append(reinterpret_cast<const char*>(&n), sizeof n); };
        put(keys.size());
        for (const char* key : keys) {
            put(std::strlen(key));
            packed.append(key);
        }
        for (std::size_t i = 0; i < keys.size(); ++i)
            packed.push_back(char(0)); // null
        return packed;
    };
    Json::Value out;
    // The accepted case shows that the hand-built layout is right, so the refusals below are due
    // to the keys alone. "ab" sorts after its prefix "a" and before "b".
    EXPECT_TRUE(FlatJson::Unpack(object({"a", "ab", "b"}), out));
    EXPECT_EQ(out.getMemberNames(), (std::vector<std::string>{"a", "ab", "b"}));
    // A swapped pair, a repeated key and a key ahead of its own prefix: the order must be strictly
    // rising. `out` still holds the accepted object at the first refusal, so the null check also
    // shows that it was cleared.
    for (auto keys : {std::initializer_list<const char*>{"b", "a"}, {"a", "a"}, {"ab", "a"}}) {
        EXPECT_FALSE(FlatJson::Unpack(object(keys), out));
        EXPECT_TRUE(out.isNull());
    }
}

// The same shape twice, and shapes inside shapes, each come back with their own values.
TEST(FlatJsonTest, ObjectsOfOneShapeKeepTheirOwnValues)
{
    // Outer and inner objects share the keys "k" and "v", in both texts, with different values and
    // types. Mixing up levels would, for instance, put the inner 2 where the outer 1 belongs.
    for (const char* text : {R"({"k":1,"v":{"k":2,"v":null}})", R"({"k":"x","v":{"k":[3],"v":true}})"})
        EXPECT_EQ(RoundTrip(ParseJson(text)), ParseJson(text)) << text;
}

} // namespace

// A value handed back after use is refilled in place: whatever it held of another structure
// (other keys, another length, another type) must not survive into the new value.
TEST(FlatJsonTest, UnpackingIntoAnEarlierValueGivesExactlyTheNewOne)
{
    const char* const kStep = R"([{"3":"56005","54":"SHFE","63":"rb2505","129":"3521.0"},null])";
    // Each pair is the earlier text and the later one. From kStep the later texts change a value,
    // swap a key, drop one, add some, change types, and finally replace the whole array; the other
    // pairs vary depth, array length and kind of number.
    const std::pair<const char*, const char*> cases[] = {
        {kStep, R"([{"3":"56005","54":"SHFE","63":"rb2505","129":"3522.0"},null])"},
        {kStep, R"([{"3":"56005","54":"SHFE","63":"rb2505","130":"3522.0"},null])"},
        {kStep, R"([{"3":"56005","54":"SHFE","63":"rb2505"},null])"},
        {kStep, R"([{"3":"56005","54":"SHFE","63":"rb2505","129":"3521.0","130":"2"},null,{}])"},
        {kStep, R"([{"3":56005,"54":null,"63":["rb2505"],"129":{"x":1}},"extra"])"},
        {kStep, R"([])"},
        {kStep, R"({"0":{"3":"56005"}})"},
        {kStep, R"("text")"},
        {R"({"a":{"b":{"c":[1,2,3]}}})", R"({"a":{"b":{"c":[1]}}})"},
        {R"({"a":{"b":{"c":[1]}}})", R"({"a":{"b":{"c":[1,2.5,-3]}}})"},
        {R"({"a":"x"})", R"({"a":"x"})"},
        {R"({"a":7})", R"({"a":7.0})"},
        {R"({"a":-1})", R"({"a":1})"},
    };
    for (const auto& [earlier, later] : cases) {
        // `out` is itself a product of Unpack, so the second Unpack below meets a structure it
        // could reuse.
        Json::Value out = RoundTrip(ParseJson(earlier));
        const Json::Value expected = ParseJson(later);
        std::string packed;
        FlatJson::Pack(expected, packed);
        ASSERT_TRUE(FlatJson::Unpack(packed, out));
        EXPECT_EQ(out, expected) << earlier << " then " << later;
        EXPECT_EQ(out.toStyledString(), expected.toStyledString()) << "types too: " << later;
    }
}

TEST(FlatJsonTest, ARefusedValueLeavesNullAlsoInAnEarlierValue)
{
    Json::Value out = RoundTrip(ParseJson(R"([{"a":"1"},null])"));
    std::string packed;
    FlatJson::Pack(ParseJson(R"([{"a":"2"},null])"), packed);
    // Only the last byte is missing, so the fault lies at the very end, when `out` may already be
    // partly refilled; it must still end up null, not half new.
    packed.pop_back();
    EXPECT_FALSE(FlatJson::Unpack(packed, out));
    EXPECT_TRUE(out.isNull());
}
