/*
 * Decodes UTF-8 one code point at a time; counting and cutting are loops over the same step, so
 * they agree on what a character is. A malformed byte moves the position by one, which lets the
 * loops reach the end of any input.
 */
#include "ZarnFrame/Utf8.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the sequence a lead byte announces, 0 when it cannot start one.
int SequenceLength(unsigned char lead) noexcept
{
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only start overlong forms, so two-byte sequences need no overlong test
    // later.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

} // namespace

// `pos` must be inside the text; the callers here test that before each step.
char32_t NextCodePoint(std::string_view text, std::size_t& pos) noexcept
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    const int length = SequenceLength(lead);
    if (length == 1) {
        ++pos;
        return lead;
    }
    if (length == 0 || pos + length > text.size()) {
        ++pos;
        return kReplacement;
    }
    // The mask keeps the lead byte's payload: 0x0F for length 3. For "行" (E8 A1 8C) that is 8,
    // then 0x221, then U+884C.
    char32_t cp = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            // One byte is skipped, not the announced length, so the byte that broke the sequence
            // can still start a character.
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++pos;
        return kReplacement;
    }
    pos += length;
    return cp;
}

char32_t FirstCodePoint(std::string_view text) noexcept
{
    if (text.empty())
        return 0;
    std::size_t pos = 0;
    return NextCodePoint(text, pos);
}

std::size_t CountCodePoints(std::string_view text) noexcept
{
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count)
        NextCodePoint(text, pos);
    return count;
}

std::string_view CutToCodePoints(std::string_view text, std::size_t count) noexcept
{
    std::size_t pos = 0;
    for (std::size_t taken = 0; taken < count && pos < text.size(); ++taken)
        NextCodePoint(text, pos);
    // The result is a view into the caller's text and lives no longer than that text.
    return text.substr(0, pos);
}
