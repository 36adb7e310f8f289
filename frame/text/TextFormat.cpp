/*
 * Converts numbers, prices and quantities to and from text, and answers input it cannot use with a
 * default value such as 0 or an empty string. ParseSizeText builds on the readers: plain text goes
 * to TextToInt, a percentage through TextToDouble and then ClampToInt. The readers stop at the
 * first character that does not fit, so "1x5" reads as 1, while IsNumeric demands that the whole
 * text fits. The functions share no state.
 */
#include "ZarnFrame/TextFormat.h"

#include <uuid/uuid.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <locale>
#include <sstream>

namespace {

std::string_view SkipBlanks(std::string_view text)
{
    std::size_t i = 0;
    // The cast matters: isspace is undefined for negative values, which bytes of multi-byte UTF-8
    // characters are where char is signed.
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    return text.substr(i);
}

// Converting a double outside the int range is undefined, so both ends are tested before the cast.
// NaN fails both comparisons and needs its own test; an infinite percentage of a base of 0
// produces one.
int ClampToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value); // truncates toward zero
}

} // namespace

std::string FormatText(const char* format, ...)
{
    if (format == nullptr)
        return {};
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf only measures and uses up args, so the writing pass needs its own copy.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<std::size_t>(length));
        // The size passed includes the terminating zero, which lands on the string's own
        // terminator.
        if (std::vsnprintf(text.data(), text.size() + 1, format, again) != length)
            text.clear();
    }
    va_end(again);
    return text;
}

std::string IntToText(int value)
{
    return std::to_string(value);
}

std::string DoubleToText(double value, int precision)
{
    if (precision >= 0)
        return FormatText("%.*f", precision, value);
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

int TextToInt(std::string_view text)
{
    text = SkipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        // The bound is one past the largest int so that "-2147483648" is still read exactly.
        // Stopping here also keeps a long run of digits from overflowing value.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            break; // already out of range; clamped below
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

std::int64_t ScaledPriceUnits(double price, int scale)
{
    const double scaled = price * scale;
    // 9.0e18 lies just below the 64-bit limit, so the cast at the end stays in range; larger or
    // non-finite products give 0.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.0e18)
        return 0;
    // The margin takes back what binary loses; it is far below one unit of any price scale.
    const double magnitude = std::trunc(std::fabs(scaled) + 1e-6);
    return static_cast<std::int64_t>(scaled < 0 ? -magnitude : magnitude);
}

double TextToDouble(std::string_view text)
{
    text = SkipBlanks(text);
    bool negative = false;
    // from_chars skips no blanks and accepts no plus sign, so both are handled before it is
    // called.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // from_chars would read "inf" and "nan"; a quantity or price text never means those.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.'))
        return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::infinity();
    else if (result.ec != std::errc())
        return 0.0;
    return negative ? -value : value;
}

bool IsNumeric(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t digitsStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    // At least one digit must precede the point: ".5" fails here, "7." passes.
    if (i == digitsStart)
        return false;
    if (i < text.size() && text[i] == '.')
        ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    return i == text.size();
}

std::string WideToNarrow(const char* text, int length)
{
    if (text == nullptr)
        return {};
    if (length < 0)
        return std::string(text);
    return std::string(text, static_cast<std::size_t>(length));
}

std::string NewGuidText()
{
    uuid_t id;
    uuid_generate_random(id);
    // 36 characters and the terminating zero that uuid_unparse_lower writes.
    char text[37];
    uuid_unparse_lower(id, text);
    return std::string(text, 36);
}

int ParseSizeText(std::string_view text, int base)
{
    const std::size_t percent = text.find('%');
    if (percent == std::string_view::npos)
        return TextToInt(text);
    // A percentage of an unknown maximum is no quantity at all; reading the digits alone
    // would turn "50%" into 50 lots.
    if (base < 0)
        return 0;
    const double number = TextToDouble(text.substr(0, percent));
    // "50%" of 7 is 3.5 and gives 3; "1%" of 7 is 0.07, cut to 0 and then raised to 1.
    const int quantity = ClampToInt(number * base / 100.0);
    return quantity == 0 ? 1 : quantity;
}
