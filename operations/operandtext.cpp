// own
#include "operations/operandtext.h"
#include "settings/typednumber.h"

// standard
#include <charconv>
#include <cmath>
#include <limits>

namespace detail {

namespace {

// All six C whitespace characters count as blanks here, newlines included.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Position after the leading blanks and the optional sign.
size_t skipBlanksAndSign(const std::string& text, bool* negative) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    *negative = false;
    // Only one sign is taken. Any second sign is caught by scanFloating and gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        *negative = text[i] == '-';
        ++i;
    }
    return i;
}

// The decimal exponent of the leading digit of a number the parser found out
// of range: positive for numbers too large, negative or zero for too small.
int64_t decimalMagnitude(const char* first, const char* last) {
    // Gives the decimal exponent of the leading digit. For example, "120.5e3" counts 3 integer
    // digits plus 3, giving 6 (too large), while "0.00012e-400" counts -3 for the fraction zeros
    // minus 400 (too small).
    const char* p = first;
    int64_t magnitude = 0;
    bool seenNonZero = false;
    for (; p != last && isDigit(*p); ++p) {
        if (*p != '0') seenNonZero = true;
        if (seenNonZero) ++magnitude;
    }
    if (p != last && *p == '.') {
        for (++p; p != last && isDigit(*p); ++p) {
            if (seenNonZero) continue;
            if (*p != '0') seenNonZero = true;
            else --magnitude;
        }
    }
    if (p != last && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negative = false;
        if (p != last && (*p == '+' || *p == '-')) negative = *p++ == '-';
        int64_t exponent = 0;
        // The cap of a billion keeps a long run of exponent digits from overflowing int64.
        for (; p != last && isDigit(*p); ++p) exponent = std::min<int64_t>(exponent * 10 + (*p - '0'), 1'000'000'000);
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude;
}

template <typename F>
F scanFloating(const std::string& text) {
    bool negative = false;
    const size_t start = skipBlanksAndSign(text, &negative);
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    // Empty text, or a second sign such as "--5", reads as 0 instead of being parsed.
    if (first == last || *first == '+' || *first == '-') return 0;
    F value = 0;
    // from_chars stops at the first character that does not fit, so "12abc" reads as 12, and end
    // marks where the number ended.
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error == std::errc::invalid_argument) return 0;
    if (error == std::errc::result_out_of_range) {
        // Only the characters from_chars consumed (first to end) are measured, so trailing text
        // cannot change the decision.
        value = decimalMagnitude(first, end) > 0 ? std::numeric_limits<F>::infinity() : F(0);
    }
    // The sign is applied last, so "-1e400" gives negative infinity and "-1e-400" gives -0.
    return negative ? -value : value;
}

}  // namespace

uint64_t scanInteger(const std::string& text, int base) {
    // Text that has no leading integer in this base scans as 0.
    return scanLeadingInteger(text, base).value_or(0);
}

float scanFloat(const std::string& text) { return scanFloating<float>(text); }

double scanDouble(const std::string& text) { return scanFloating<double>(text); }

std::string formatHex(uint64_t value, int minDigits) {
    // 16 hex digits cover every uint64_t value. to_chars writes no terminator, so the string is
    // built from the range it reports.
    char digits[17];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, 16);
    std::string text(digits, result.ptr);
    for (char& c : text) {
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    }
    // Pads with zeros on the left up to minDigits and never cuts longer text. For example, 0xAB
    // with minDigits 4 gives "00AB".
    if (static_cast<int>(text.size()) < minDigits) text.insert(0, static_cast<size_t>(minDigits) - text.size(), '0');
    return text;
}

std::string formatUnsigned(uint64_t value) { return std::to_string(value); }

std::string formatSigned(int64_t value) { return std::to_string(value); }

std::string formatFixed(double value) {
    // The NaN's sign bit is kept in the text.
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // The largest double has 309 integer digits.
    char text[400];
    // Always writes six fraction digits, so 1.5 becomes "1.500000" and magnitudes below 0.0000005
    // show as zero.
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    return std::string(text, result.ptr);
}

}  // namespace detail
