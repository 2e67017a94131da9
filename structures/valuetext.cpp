// own
#include "structures/valuetext.h"

// standard
#include <charconv>
#include <climits>
#include <system_error>

namespace detail {

namespace {

// The six C white-space characters, tested directly so the locale plays no part.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skips white space and a sign; returns the position of the first digit.
size_t scanSign(const std::string& text, bool& negative)
{
    // For example "  -12" sets negative and returns 3, the position of the 1.
    size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    return i;
}

bool readMagnitude(const std::string& text, size_t start, uint64_t& magnitude)
{
    // A digit must come right after the sign: empty text, a second sign or a space after the sign
    // is refused.
    if (start >= text.size() || !isDigit(text[start]))
        return false;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    // Reading stops at the first non-digit, so "12abc" reads 12; a value beyond 64 bits fails as
    // out of range.
    std::from_chars_result result = std::from_chars(first, last, magnitude, 10);
    return result.ec == std::errc();
}

}  // namespace

// Byte 0 is the least significant: {0x34, 0x12} with size 2 gives 0x1234; size 0 gives 0.
uint64_t loadLittle(const uint8_t* bytes, int size)
{
    uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

// The inverse of loadLittle: 0x1234 with size 2 writes {0x34, 0x12}; bits above size bytes are
// dropped.
void storeLittle(uint64_t value, uint8_t* bytes, int size)
{
    for (int i = 0; i < size; ++i) {
        bytes[i] = static_cast<uint8_t>(value & 0xFF);
        value >>= 8;
    }
}

bool readSigned(const std::string& text, int64_t& value)
{
    bool negative = false;
    uint64_t magnitude = 0;
    if (!readMagnitude(text, scanSign(text, negative), magnitude))
        return false;
    // A negative value may reach one past INT64_MAX, so "-9223372036854775808" is accepted while
    // the same digits without a minus are refused.
    const uint64_t limit = negative ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
    if (magnitude > limit)
        return false;
    // The negation happens in unsigned arithmetic, so the magnitude 2^63 does not overflow a
    // signed negate.
    value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

bool readUnsigned(const std::string& text, uint64_t& value)
{
    bool negative = false;
    uint64_t magnitude = 0;
    if (!readMagnitude(text, scanSign(text, negative), magnitude))
        return false;
    // A minus sign wraps modulo 2^64: "-1" reads as 0xFFFFFFFFFFFFFFFF.
    value = negative ? 0 - magnitude : magnitude;
    return true;
}

// Digits with at most one point, and at least one digit on either side, so ".5" and "5." are
// accepted but "." is not; text after the number, such as "1.5kg", is ignored.
bool readFloating(const std::string& text, double& value)
{
    bool negative = false;
    size_t start = scanSign(text, negative);
    size_t i = start;
    size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    // An exponent counts only when digits follow it ("1e" reads as 1).
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    double magnitude = 0;
    // Only the scanned span, without its sign, is handed to from_chars; the sign is applied
    // afterwards.
    std::from_chars_result result =
        std::from_chars(text.data() + start, text.data() + i, magnitude, std::chars_format::general);
    // Beyond the range of a double (either way) is refused rather than guessed.
    if (result.ec != std::errc() || result.ptr != text.data() + i)
        return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

// Leading decimal digits after an optional sign, clamped to int: "12x" gives 12, "abc" gives 0,
// "3000000000" gives INT_MAX, "-99999999999" gives INT_MIN.
int leadingInt(const std::string& text)
{
    bool negative = false;
    size_t i = scanSign(text, negative);
    int64_t value = 0;
    while (i < text.size() && isDigit(text[i])) {
        value = value * 10 + (text[i] - '0');
        // Holding the total at INT_MAX + 1 keeps it from overflowing int64 however many digits
        // follow, and that value negates to exactly INT_MIN.
        if (value > int64_t(INT_MAX) + 1)
            value = int64_t(INT_MAX) + 1;
        ++i;
    }
    if (negative)
        return static_cast<int>(-value);
    return static_cast<int>(value > INT_MAX ? INT_MAX : value);
}

std::string decimal(int64_t value)
{
    // Thirty-two characters hold any int64, sign included, so to_chars cannot run out of room.
    char buffer[32];
    std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string decimal(uint64_t value)
{
    char buffer[32];
    std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string exponentText(double value)
{
    char buffer[64];
    // Six digits after the point: 1234.5 gives "1.234500e+03"; a failed conversion gives an empty
    // string.
    std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6);
    if (result.ec != std::errc())
        return std::string();
    return std::string(buffer, result.ptr);
}

// Empty parts are kept: n separators give n + 1 parts, "a,,b" gives {"a", "", "b"}, and empty text
// gives one empty part.
std::vector<std::string> splitAt(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t found = text.find(separator, start);
        if (found == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, found - start));
        start = found + 1;
    }
}

// Only spaces separate, runs of them count as one and no part is empty: "  a  b " gives {"a",
// "b"}; tabs stay inside parts.
std::vector<std::string> splitAtBlanks(const std::string& text)
{
    std::vector<std::string> parts;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        size_t start = i;
        while (i < text.size() && text[i] != ' ')
            ++i;
        if (i > start)
            parts.push_back(text.substr(start, i - start));
    }
    return parts;
}

}  // namespace detail
