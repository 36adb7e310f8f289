/*
 * Checks that counting, cutting and reading UTF-8 text work by code point, and that malformed
 * bytes are handled one at a time.
 */
#include "ZarnFrame/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8Test, CountsAndCutsCodePoints)
{
    struct Case {
        std::string text;
        std::size_t count;
        std::size_t cutAt;
        std::string cut;
    };
    // A cut never splits a valid sequence: "a行b" cut at 2 keeps four bytes. The surrogate's three
    // bytes count as three.
    const Case cases[] = {
        {"", 0, 3, ""},
        {"abc", 3, 2, "ab"},
        {"行权", 2, 1, "行"},
        {"a行b", 3, 2, "a行"},
        {"\xF0\x9F\x98\x80x", 2, 1, "\xF0\x9F\x98\x80"},  // outside the basic plane
        // Malformed bytes count one each and are never read past.
        {"\xE8\xA1", 2, 1, "\xE8"},
        {"\xFFz", 2, 1, "\xFF"},
        {"\xC0\xAF", 2, 1, "\xC0"},                       // overlong
        {"\xED\xA0\x80", 3, 1, "\xED"},                   // surrogate
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountCodePoints(c.text), c.count) << c.text;
        EXPECT_EQ(CutToCodePoints(c.text, c.cutAt), c.cut) << c.text;
    }
}

TEST(Utf8Test, FirstCodePoint)
{
    EXPECT_EQ(FirstCodePoint(""), U'\0');
    EXPECT_EQ(FirstCodePoint("0"), U'0');
    EXPECT_EQ(FirstCodePoint("今仓"), U'今');
    // A lone continuation byte reads as the replacement character, whereas empty text gives zero.
    EXPECT_EQ(FirstCodePoint("\x80"), U'\xFFFD');
}

} // namespace
