// own
#include "operations/numbertext.h"
#include "resources/stringtable.h"

// standard
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace {

// Only space and tab count as blanks here. A newline or other whitespace is left in the text,
// which then fails isDecimalReal and reads as NotANumber.
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The text without the blanks around it.
std::string_view trimmed(const std::string& text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    return std::string_view(text).substr(first, last - first);
}

// Removes at most one leading sign and returns true only for '-'. A second sign stays in the text
// and fails the later checks, so "--5" is NotANumber.
bool takeSign(std::string_view& text)
{
    if (text.empty() || (text.front() != '+' && text.front() != '-'))
        return false;
    const bool negative = text.front() == '-';
    text.remove_prefix(1);
    return negative;
}

// word must already be lower case, because only the ASCII capitals of text are folded. For example
// "InFiNiTy" matches "infinity".
bool equalsIgnoringCase(std::string_view text, std::string_view word)
{
    if (text.size() != word.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != word[i])
            return false;
    }
    return true;
}

// digits [. digits] [e [sign] digits], with at least one digit before the
// exponent: the whole text or nothing.
bool isDecimalReal(std::string_view text)
{
    size_t i = 0;
    size_t digits = 0;
    // digits counts integer and fraction digits together, so ".5" and "5." pass but "." alone
    // fails.
    for (; i < text.size() && isDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i)
            ++digits;
    }
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        const size_t exponentStart = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        // An exponent marker needs at least one digit after its optional sign, so "1e" and "1e+"
        // fail.
        if (i == exponentStart)
            return false;
    }
    return i == text.size();
}

// For a number the parser found out of range: whether it is too large
// (rather than too small). The decimal exponent of its leading digit decides.
bool beyondLargest(std::string_view text)
{
    // magnitude counts the integer digits from the first nonzero one ("1234" gives 4), and each
    // leading zero of the fraction lowers it ("0.001" gives -2). The exponent is then added:
    // "1e400" gives 401, so too large; "0.01e-400" gives -401, so too small.
    size_t i = 0;
    int64_t magnitude = 0;
    bool seenNonZero = false;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        seenNonZero = seenNonZero || text[i] != '0';
        if (seenNonZero)
            ++magnitude;
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i) {
            if (seenNonZero)
                continue;
            if (text[i] != '0')
                seenNonZero = true;
            else
                --magnitude;
        }
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negative = text[i++] == '-';
        int64_t exponent = 0;
        for (; i < text.size() && isDigit(text[i]); ++i)
            exponent = std::min<int64_t>(exponent * 10 + (text[i] - '0'), 1'000'000'000);
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude > 0;
}

}  // namespace

NumberProblem readWholeReal(const std::string& text, int bytes, bool allowSpecial, double& value)
{
    std::string_view rest = trimmed(text);
    const bool negative = takeSign(rest);
    // The sign is taken before the word, so "-inf" gives negative infinity. A blank between the
    // sign and the word is not trimmed away, so "- inf" does not match.
    if (allowSpecial && (equalsIgnoringCase(rest, "inf") || equalsIgnoringCase(rest, "infinity"))) {
        value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return NumberProblem::None;
    }
    if (allowSpecial && equalsIgnoringCase(rest, "nan")) {
        value = negative ? -std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::quiet_NaN();
        return NumberProblem::None;
    }
    // This grammar check comes before from_chars. from_chars would stop early on trailing junk and
    // would also accept words such as "inf", so the check enforces whole-text parsing and keeps
    // special values out when allowSpecial is false.
    if (!isDecimalReal(rest))
        return NumberProblem::NotANumber;
    double magnitude = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), magnitude);
    (void)end;
    // For an out-of-range parse, beyondLargest tells overflow from underflow. Underflow becomes
    // magnitude 0, and the sign is applied afterwards, so "-1e-400" gives -0.
    if (error == std::errc::result_out_of_range) {
        if (beyondLargest(rest))
            return NumberProblem::OutOfRange;
        magnitude = 0;
    } else if (error != std::errc()) {
        return NumberProblem::NotANumber;
    }
    // A number that fits a double can still overflow a float. For example, "1e39" parses as a
    // finite double, but its float conversion is infinite, so it is OutOfRange for 4 bytes.
    if (bytes == 4 && std::isinf(static_cast<float>(magnitude)))
        return NumberProblem::OutOfRange;
    value = negative ? -magnitude : magnitude;
    return NumberProblem::None;
}
