#include "DescriptionNumbers.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>
#include <version>

namespace qlisten
{

namespace
{

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c, int base)
{
    if (c >= '0' && c <= '9')
        return true;
    const char lower = static_cast<char>(c | 0x20);
    return base == 16 && lower >= 'a' && lower <= 'f';
}

// Where the digits begin: after leading blanks and one sign.
size_t skipBlanksAndSign(std::string_view text, bool& negative)
{
    size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    return i;
}

// Whether a number too far from 1 to be represented is large (true) or
// small: the position of its first significant digit plus its exponent,
// in the units of its base (decimal digits, or bits for hexadecimal).
bool overflows(std::string_view digits, int base)
{
    const char exponentMark = base == 16 ? 'p' : 'e';
    const int64_t digitWeight = base == 16 ? 4 : 1;
    int64_t integerDigits = 0, fractionDigits = 0;
    int64_t firstInteger = -1, firstFraction = -1; // of the first digit other than 0
    bool point = false;
    size_t i = 0;
    for (; i < digits.size(); ++i) {
        const char c = digits[i];
        if (c == '.') {
            point = true;
            continue;
        }
        if (!isDigit(c, base))
            break;
        const bool first = c != '0' && firstInteger < 0 && firstFraction < 0;
        if (!point) {
            if (first)
                firstInteger = integerDigits;
            ++integerDigits;
        } else {
            if (first)
                firstFraction = fractionDigits;
            ++fractionDigits;
        }
    }
    if (firstInteger < 0 && firstFraction < 0)
        return false;
    const int64_t magnitude = firstInteger >= 0 ? integerDigits - firstInteger : -firstFraction;
    int64_t exponent = 0;
    if (i < digits.size() && (digits[i] | 0x20) == exponentMark) {
        ++i;
        bool negative = false;
        if (i < digits.size() && (digits[i] == '+' || digits[i] == '-'))
            negative = digits[i++] == '-';
        for (; i < digits.size() && isDigit(digits[i], 10); ++i)
            if (exponent < 1000000000)
                exponent = exponent * 10 + (digits[i] - '0');
        if (negative)
            exponent = -exponent;
    }
    return magnitude * digitWeight + exponent > 0;
}

// std::from_chars for a double, where the standard library has it (the
// desktop's); elsewhere (emscripten's libc++) strtod on a copy of the
// number's characters, which reads the same grammar there: that C library
// knows no locale other than "C", so the point is always '.'. Hexadecimal
// digits come without their "0x", as from_chars takes them.
std::from_chars_result parseDouble(const char* begin, const char* end, bool hex, double& value)
{
#if defined(__cpp_lib_to_chars)
    return std::from_chars(
        begin, end, value, hex ? std::chars_format::hex : std::chars_format::general);
#else
    // from_chars takes no blanks: strtod would skip them.
    if (begin == end || isBlank(*begin))
        return {begin, std::errc::invalid_argument};
    const char* last = begin;
    while (last < end && (std::isalnum(static_cast<unsigned char>(*last)) || *last == '.' ||
                          *last == '+' || *last == '-' || *last == '(' || *last == ')' ||
                          *last == '_'))
        ++last;
    std::string copy = hex ? "0x" : "";
    const size_t prefix = copy.size();
    copy.append(begin, last);
    char* stop = nullptr;
    errno = 0;
    const double parsed = std::strtod(copy.c_str(), &stop);
    const size_t used = static_cast<size_t>(stop - copy.c_str());
    if (used <= prefix)
        return {begin, std::errc::invalid_argument};
    const char* ptr = begin + (used - prefix);
    if (errno == ERANGE && (parsed == 0.0 || std::isinf(parsed)))
        return {ptr, std::errc::result_out_of_range};
    value = parsed;
    return {ptr, std::errc{}};
#endif
}

} // namespace

int descriptionInt(std::string_view text)
{
    bool negative = false;
    size_t i = skipBlanksAndSign(text, negative);
    // The magnitude, held at 2^63 once it passes the 64-bit range.
    constexpr uint64_t LIMIT = uint64_t(1) << 63;
    uint64_t magnitude = 0;
    for (; i < text.size() && isDigit(text[i], 10); ++i) {
        const uint64_t digit = static_cast<uint64_t>(text[i] - '0');
        magnitude = magnitude > (LIMIT - digit) / 10 ? LIMIT : magnitude * 10 + digit;
    }
    int64_t value;
    if (negative)
        value = magnitude >= LIMIT ? std::numeric_limits<int64_t>::min()
                                   : -static_cast<int64_t>(magnitude);
    else
        value = magnitude >= LIMIT ? std::numeric_limits<int64_t>::max()
                                   : static_cast<int64_t>(magnitude);
    // A long handed to int keeps its low 32 bits.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

double descriptionDouble(std::string_view text, size_t* used)
{
    if (used)
        *used = 0;
    bool negative = false;
    const size_t i = skipBlanksAndSign(text, negative);
    const char* begin = text.data() + i;
    const char* end = text.data() + text.size();
    int base = 10;
    // "0x" begins a hexadecimal number only when a hexadecimal digit
    // follows (after an optional point); otherwise the number is the "0".
    if (end - begin >= 2 && begin[0] == '0' && (begin[1] | 0x20) == 'x') {
        const char* digits = begin + 2;
        const bool hexDigits =
            digits < end && (isDigit(*digits, 16) ||
                             (*digits == '.' && digits + 1 < end && isDigit(digits[1], 16)));
        if (hexDigits) {
            begin = digits;
            base = 16;
        } else {
            if (used)
                *used = i + 1;
            return negative ? -0.0 : 0.0;
        }
    }
    // The sign is taken above: a second one is no number.
    if (begin == end || *begin == '-' || *begin == '+')
        return 0.0;
    double value = 0.0;
    const auto result = parseDouble(begin, end, base == 16, value);
    if (result.ec == std::errc::invalid_argument)
        return 0.0;
    if (result.ec == std::errc::result_out_of_range)
        value = overflows(std::string_view(begin, static_cast<size_t>(result.ptr - begin)), base)
                    ? std::numeric_limits<double>::infinity()
                    : 0.0;
    if (used)
        *used = static_cast<size_t>(result.ptr - text.data());
    return negative ? -value : value;
}

} // namespace qlisten
