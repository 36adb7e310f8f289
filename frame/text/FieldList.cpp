/*
 * Takes cells out of separated texts by position and splits lists that may contain quotes. Rows
 * end at "|" and cells at ",", and GetListItem walks both levels with CopyToSeparator, whose
 * returned byte length tells it how far to advance. Destination sizes count characters plus one
 * place for a terminator, while positions and lengths count bytes; the two must not be mixed.
 */
#include "ZarnFrame/FieldList.h"

#include "ZarnFrame/Utf8.h"

#include <algorithm>

namespace {

// A size of 4 takes at most three code points; a size of 1 or less leaves the destination empty.
void CopyCut(std::string_view text, std::string& destination, int size)
{
    destination.clear();
    if (size > 1)
        destination.assign(CutToCodePoints(text, static_cast<std::size_t>(size - 1)));
}

bool Contains(std::string_view set, char32_t cp)
{
    for (std::size_t pos = 0; pos < set.size();)
        if (NextCodePoint(set, pos) == cp)
            return true;
    return false;
}

} // namespace

void GetField(std::string_view source, std::string& destination, int size, int n, char separator)
{
    destination.clear();
    if (n < 1)
        return;
    // Skips n - 1 separators, since fields count from 1. In "a,b,c" with n = 2 the start becomes 2
    // and the end 3, which gives "b".
    std::size_t start = 0;
    for (int passed = 0; passed < n - 1; ++passed) {
        const std::size_t next = source.find(separator, start);
        if (next == std::string_view::npos)
            return;
        start = next + 1;
    }
    const std::size_t end = source.find(separator, start);
    CopyCut(source.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start),
        destination, size);
}

int CountFields(std::string_view source, char separator)
{
    if (source.empty())
        return 0;
    // Asked before the leading separator is removed: the text "|" is empty afterwards and has no
    // last character. It counts 0 fields, while "|a|b|" and "a|b" both count 2.
    const bool endsWithSeparator = source.back() == separator;
    if (source.front() == separator)
        source.remove_prefix(1);
    int count = 0;
    for (char c : source)
        if (c == separator)
            ++count;
    return endsWithSeparator ? count : count + 1;
}

// Returns the cell's full length in bytes even when the copy was cut, or -1 for an empty source. A
// cell of length 0 leaves the destination as it was, so callers clear it first.
int CopyToSeparator(std::string_view source, std::string_view separator, std::string& destination, int size)
{
    if (source.empty())
        return -1;
    std::size_t length = source.find(separator);
    if (length == std::string_view::npos) {
        length = source.size();
        // Matters for separators of several characters: with "\r\n", the text "abc\r" gives "abc".
        if (!separator.empty() && source.back() == separator.front())
            --length;
    }
    // A cell longer than the buffer is cut and still ends inside it.
    if (length >= 1)
        CopyCut(source.substr(0, length), destination, size);
    return static_cast<int>(length);
}

// Rows and columns count from 1. The result is 0 whether or not the cell exists, and a missing
// cell leaves the destination empty. In "|a,b|c,d|", row 2 and column 1 give "c".
int GetListItem(std::string_view source, std::string& destination, int size, int row, int column)
{
    destination.clear();
    if (!source.empty() && source.front() == '|')
        source.remove_prefix(1);

    std::string rowText;
    for (int r = 1;; ++r) {
        rowText.clear();
        // A text has no more characters than bytes, so with this size the row is not cut.
        const int length = CopyToSeparator(source, "|", rowText, static_cast<int>(source.size()) + 1);
        if (length < 0)
            return 0;
        if (r == row)
            break;
        // The last row may have no separator behind it; without the limit the step would go one
        // past the end, which remove_prefix does not allow.
        source.remove_prefix(std::min(source.size(), static_cast<std::size_t>(length) + 1));
    }

    std::string_view cells = rowText;
    for (int c = 1;; ++c) {
        destination.clear();
        const int length = CopyToSeparator(cells, ",", destination, size);
        if (length < 0) {
            destination.clear();
            return 0;
        }
        if (c == column)
            return 0;
        cells.remove_prefix(std::min(cells.size(), static_cast<std::size_t>(length) + 1));
    }
}

// Appends to `out` without clearing it and drops empty tokens, quoted ones too. Separators inside
// quotes are ordinary text: a,"b,c",,d gives a, then b,c, then d. False means a quote was still
// open at the end; the tokens are delivered all the same.
bool SplitQuoted(std::string_view text, std::string_view separators, std::vector<std::string>& out)
{
    std::string token;
    char32_t quote = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t cp = NextCodePoint(text, pos);
        const std::string_view bytes = text.substr(start, pos - start); // kept as they came
        if (cp == U'\\' && pos < text.size()) {
            const char next = text[pos];
            // Inside quotes a backslash escapes just the quote character that opened them, outside
            // either kind. Before anything else it stays in the token as an ordinary character.
            const bool escapes = quote != 0 ? next == static_cast<char>(quote) : (next == '\'' || next == '"');
            if (escapes) {
                token += next;
                ++pos;
                continue;
            }
        }
        if (quote != 0) {
            if (cp == quote)
                quote = 0;
            else
                token += bytes;
        } else if (cp == U'\'' || cp == U'"') {
            quote = cp;
        } else if (Contains(separators, cp)) {
            if (!token.empty())
                out.push_back(std::move(token));
            // A moved-from string has no specified content, so it is cleared before the next token
            // is built.
            token.clear();
        } else {
            token += bytes;
        }
    }
    if (!token.empty())
        out.push_back(std::move(token));
    return quote == 0;
}
