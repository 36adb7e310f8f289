#pragma once
// Formatting and reading of texts and numbers. Texts are UTF-8; numbers are read and written in
// the C locale whatever the process locale is, because they travel to the host as field values.
//
//     FormatText("可开≤%d ", 12) == "可开≤12 ";   DoubleToText(0.2, -1) == "0.2"
//     ParseSizeText("50%", 7) == 3;               IsNumeric("1x5") == false
#include <cstdint>
#include <string>
#include <string_view>

// printf-style formatting of any length; a null format or a formatting failure gives "".
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string IntToText(int value);

// Fixed notation with `precision` decimals, or for a negative precision the default stream
// notation (six significant digits, no trailing zeros, exponent form for extreme values).
std::string DoubleToText(double value, int precision);

// Leading blanks, an optional sign and digits; 0 when nothing can be read. Values past the
// 32-bit range are clamped to it.
int TextToInt(std::string_view text);
// Leading blanks, then a decimal number as far as one can be read; 0 when none.
double TextToDouble(std::string_view text);

// A decimal number and nothing else: an optional sign, digits, and an optional point followed
// by optional digits ("12.5", "-3", "7."; not ".5", "1x5", "1.2.3" or "").
bool IsNumeric(std::string_view text);

// The system's narrow text is UTF-8 as well, so this copies `length` bytes (-1: up to the
// terminating zero); a null text gives "".
std::string WideToNarrow(const char* text, int length);

// A new random GUID as 36 lower-case hexadecimal digits and hyphens, without braces.
std::string NewGuidText();

// A price in integer units of 1 / `scale`, cut toward zero as the host keys its prices, but never
// below the value the price stands for: 351.2 x 10 is 3511.9999... in binary and gives 3512; a
// true fraction such as 3912.5 x 1 still gives 3912.
std::int64_t ScaledPriceUnits(double price, int scale);

// The quantity a quantity text stands for. "N%" is N percent of `base`, truncated toward zero,
// and at least 1; with a negative (unknown) base a percentage stands for no quantity and gives
// 0. A text without "%" is read as an integer.
int ParseSizeText(std::string_view text, int base);
