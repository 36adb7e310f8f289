#pragma once
// Code-point walking over UTF-8 text. Every function of the framework that counts, cuts or takes
// characters goes through these, so "a character" means one code point everywhere.
//
//     CountCodePoints("行权") == 2;   CutToCodePoints("ab行权", 3) == "ab行"
//
// A byte that does not start a well-formed sequence counts as one character of its own, so
// malformed input is cut and counted without reading past its end.
#include <cstddef>
#include <string_view>

// The code point starting at `pos` (U+FFFD for a malformed byte); `pos` moves past it.
char32_t NextCodePoint(std::string_view text, std::size_t& pos) noexcept;

// The first code point of the text, or 0 for the empty text.
char32_t FirstCodePoint(std::string_view text) noexcept;

std::size_t CountCodePoints(std::string_view text) noexcept;

// The longest prefix of at most `count` code points.
std::string_view CutToCodePoints(std::string_view text, std::size_t count) noexcept;
