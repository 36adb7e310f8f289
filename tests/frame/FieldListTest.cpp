/*
 * Checks the helpers that cut separated text into fields, rows, columns and quoted tokens.
 * Positions count from 1, and a position that does not exist gives an empty string. The size
 * arguments work like a buffer size with room for a terminator, counted in characters rather than
 * bytes, so a size of 4 leaves three characters even in Chinese text.
 */
#include "ZarnFrame/FieldList.h"

#include "ZarnFrame/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FieldListTest, GetField)
{
    struct Case {
        const char* source;
        int size;
        int n;
        const char* field;
    };
    // Only '-' separates here, so the comma stays part of field 1, "ZRXConfig,". Two separators in
    // a row enclose an empty field.
    const Case cases[] = {
        {"ZRXConfig,-1535-x", 260, 2, "1535"},
        {"ZRXConfig,-1535-x", 260, 1, "ZRXConfig,"},
        {"ZRXConfig,-1535-x", 260, 3, "x"},
        {"ZRXConfig,-1535-x", 260, 4, ""},
        {"ZRXConfig,-1535-@", 32, 2, "1535"},
        {"a--b", 260, 2, ""},
        {"", 260, 1, ""},
        {"abc", 260, 0, ""},
        {"abcdef-x", 4, 1, "abc"},        // cut to size - 1
        {"行权自对冲-x", 4, 1, "行权自"},  // counted in characters, not bytes
        {"abc", 1, 1, ""},
    };
    for (const Case& c : cases) {
        // Old content shows that the output is overwritten even when there is no such field.
        std::string out = "stale";
        GetField(c.source, out, c.size, c.n, '-');
        EXPECT_EQ(out, c.field) << c.source << " field " << c.n;
    }
}

TEST(FieldListTest, CountFields)
{
    struct Case {
        const char* source;
        int count;
    };
    // The rows fit separators plus one, less one for a leading and one for a trailing separator:
    // "-a-b-" gives 3 + 1 - 2 = 2 and "--" gives 2 + 1 - 2 = 1. Empty text is 0.
    const Case cases[] = {{"", 0}, {"-", 0}, {"a", 1}, {"-a-b-", 2}, {"a-b-c", 3}, {"a--b", 3}, {"--", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(CountFields(c.source, '-'), c.count) << c.source;
}

TEST(FieldListTest, CopyToSeparatorCutsAndNeverOverruns)
{
    struct Case {
        const char* source;
        const char* separator;
        int size;
        // Bytes before the separator, whatever the size: seven Chinese characters of three bytes
        // each make 21. An empty source gives -1, while a separator at the very start gives 0.
        int length;
        const char* copied;
    };
    const Case cases[] = {
        {"", "|", 32, -1, ""},
        {"ab|cd", "|", 32, 2, "ab"},
        {"abcd|", "||", 32, 4, "abcd"}, // no "||": the whole text less its trailing '|'
        {"abcd", "|", 32, 4, "abcd"},
        {"|cd", "|", 32, 0, ""},
        // Longer than the buffer: the copy ends inside it, the length still tells the truth.
        {"abcdef|g", "|", 4, 6, "abc"},
        {"上海期货交易所|", "|", 3, 21, "上海"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(CopyToSeparator(c.source, c.separator, out, c.size), c.length) << c.source;
        EXPECT_EQ(out, c.copied) << c.source;
        // The limit is on characters, so the copy may hold more bytes than size: "上海" is six bytes
        // at size 3.
        EXPECT_LE(CountCodePoints(out), static_cast<std::size_t>(c.size - 1)) << c.source;
    }
}

TEST(FieldListTest, GetListItem)
{
    struct Case {
        const char* source;
        int size;
        int row;
        int column;
        const char* cell;
    };
    // '|' separates rows and ',' separates columns. A leading '|' opens no empty row, so "a,b" is
    // row 1 with or without it, but an empty column does count: in "a,,c|" the "c" is column 3.
    const Case cases[] = {
        {"|a,b|c,d|", 32, 2, 2, "d"},
        {"|a,b|c,d|", 32, 1, 1, "a"},
        {"|a,b|c,d|", 32, 3, 1, ""},
        {"|a,b|c,d|", 32, 1, 3, ""},
        {"a,b|c,d", 32, 2, 1, "c"},
        {"SHFE,上海期货交易所|INE,SHFE-INE", 260, 1, 2, "上海期货交易所"},
        {"SHFE,上海期货交易所|INE,SHFE-INE", 4, 1, 2, "上海期"},
        {"a,,c|", 32, 1, 3, "c"},
        {"a,,c|", 32, 1, 2, ""},
        {"", 32, 1, 1, ""},
        {"|", 32, 1, 1, ""},
    };
    for (const Case& c : cases) {
        std::string out = "stale";
        // The result is 0 for a missing cell too, so only the output tells whether something was
        // found.
        EXPECT_EQ(GetListItem(c.source, out, c.size, c.row, c.column), 0);
        EXPECT_EQ(out, c.cell) << c.source << " row " << c.row << " column " << c.column;
    }
}

TEST(FieldListTest, SplitQuoted)
{
    struct Case {
        const char* text;
        const char* separators;
        std::vector<std::string> tokens;
        bool closed;
    };
    // Empty tokens are dropped: "a,'b,c',,d" gives three. Separators form a set of characters, so
    // "; " splits at either one, and a multi-byte "，" counts as one character. An unclosed quote
    // returns false but still delivers its token. A backslash is removed only before a quote.
    const Case cases[] = {
        {"a,'b,c',,d", ",", {"a", "b,c", "d"}, true},
        {"'a", ",", {"a"}, false},
        {"", ",", {}, true},
        {",,,", ",", {}, true},
        {"\"x,y\",z", ",", {"x,y", "z"}, true},
        {"it\\'s,ok", ",", {"it's", "ok"}, true},
        {"'don\\'t,stop'", ",", {"don't,stop"}, true},
        {"'a\"b'", ",", {"a\"b"}, true},       // the other quote is plain inside a quote
        {"a\\b", ",", {"a\\b"}, true},         // a backslash before anything else stays
        {"AutoHedge,Exercise", ",", {"AutoHedge", "Exercise"}, true},
        {"a;b c", "; ", {"a", "b", "c"}, true},
        {"行权，放弃", "，", {"行权", "放弃"}, true},
        {"a\\", ",", {"a\\"}, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> tokens;
        EXPECT_EQ(SplitQuoted(c.text, c.separators, tokens), c.closed) << c.text;
        EXPECT_EQ(tokens, c.tokens) << c.text;
    }
}

TEST(FieldListTest, SplitQuotedAppendsToTheList)
{
    std::vector<std::string> tokens{"kept"};
    EXPECT_TRUE(SplitQuoted("a,b", ",", tokens));
    // The outer parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(tokens, (std::vector<std::string>{"kept", "a", "b"}));
}

} // namespace
