// own
#include "settings/typednumber.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"

// standard
#include <limits>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

int digitValue(char c, int base)
{
    // 99 is no digit in base 10 or 16, so the one comparison below refuses both non-digits and
    // digits too large for the base: 'a' gives 10, which base 10 refuses with -1.
    int digit = 99;
    if (c >= '0' && c <= '9')
        digit = c - '0';
    else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
    return digit < base ? digit : -1;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Removes one leading '+' or '-' and returns true only for '-'; text without a sign is left as it
// is.
bool takeSign(std::string_view& text)
{
    if (text.empty() || (text.front() != '+' && text.front() != '-'))
        return false;
    const bool negative = text.front() == '-';
    text.remove_prefix(1);
    return negative;
}

// "0x" switches to hexadecimal only when a hexadecimal digit follows it;
// otherwise the 0 is the number (and what follows is junk).
int takeHexPrefix(std::string_view& text, int base)
{
    // The size test needs a character after the prefix, so "0x" alone keeps the base, and in base
    // 10 its 'x' is then refused as junk.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && digitValue(text[2], 16) >= 0) {
        text.remove_prefix(2);
        return 16;
    }
    return base;
}

}  // namespace

NumberProblem readWholeInteger(const std::string& text, int base, int bits, uint64_t& value)
{
    std::string_view rest = trimmed(text);
    const bool negative = takeSign(rest);
    base = takeHexPrefix(rest, base);
    // Nothing left, as with an empty text, only blanks or a lone sign, is NotANumber.
    if (rest.empty())
        return NumberProblem::NotANumber;
    uint64_t magnitude = 0;
    bool overflow = false;
    const auto step = static_cast<uint64_t>(base);
    for (char c : rest) {
        const int digit = digitValue(c, base);
        if (digit < 0)
            return NumberProblem::NotANumber;
        // Tests whether magnitude * base + digit would pass the 64-bit maximum without computing
        // it. Overflow is only noted, so a junk character later in the text still gives
        // NotANumber.
        if (magnitude > (std::numeric_limits<uint64_t>::max() - static_cast<uint64_t>(digit)) / step)
            overflow = true;
        magnitude = magnitude * step + static_cast<uint64_t>(digit);
    }
    // For bits = 8, largest is 255 and largestNegative is 128, so "-128" passes and "-129" or
    // "256" is OutOfRange; the shift needs bits of at least 1.
    const uint64_t largest = bits >= 64 ? std::numeric_limits<uint64_t>::max() : (uint64_t(1) << bits) - 1;
    const uint64_t largestNegative = uint64_t(1) << (bits - 1);
    if (overflow || magnitude > (negative ? largestNegative : largest))
        return NumberProblem::OutOfRange;
    // Unsigned negation gives the two's complement and the mask keeps the low bits: "-1" with 16
    // bits gives 0xFFFF.
    value = (negative ? 0 - magnitude : magnitude) & largest;
    return NumberProblem::None;
}

NumberProblem readTypedNumber(const std::string& text, bool hex, int64_t minimum, int64_t maximum, int64_t& value)
{
    uint64_t bits = 0;
    const NumberProblem problem = readWholeInteger(text, hex ? 16 : 10, 64, bits);
    if (problem != NumberProblem::None)
        return problem;
    // A decimal text beyond the signed range ("18446744073709551615") is a
    // value the field cannot hold, not the pattern of a negative number.
    std::string_view rest = trimmed(text);
    const bool negative = takeSign(rest);
    // The sign and prefix are read again only to learn whether the text was a bit pattern,
    // hexadecimal by the field or by "0x".
    const bool patternText = hex || takeHexPrefix(rest, 10) == 16;
    if (!patternText && !negative && bits > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return NumberProblem::OutOfRange;
    // A pattern above the signed maximum reads as two's complement: "FFFFFFFFFFFFFFFF" in a hex
    // field gives -1.
    const auto number = static_cast<int64_t>(bits);
    if (number < minimum || number > maximum)
        return NumberProblem::OutOfRange;
    value = number;
    return NumberProblem::None;
}

std::optional<uint64_t> scanLeadingInteger(std::string_view text, int base)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    const bool negative = takeSign(text);
    base = takeHexPrefix(text, base);
    uint64_t value = 0;
    bool any = false;
    // Stops at the first character that is not a digit of the base, and the unsigned multiply
    // wraps instead of failing: "12z" in base 10 gives 12.
    for (; !text.empty() && digitValue(text.front(), base) >= 0; text.remove_prefix(1)) {
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digitValue(text.front(), base));
        any = true;
    }
    if (!any)
        return std::nullopt;
    // A minus gives the two's complement, so "-5" returns 2^64 - 5.
    return negative ? 0 - value : value;
}

std::string typedNumberRefusal(const std::string& text, bool hex)
{
    int64_t value = 0;
    // The whole signed range is the limit, so only junk or a value no signed 64-bit number can
    // hold is refused.
    const NumberProblem problem = readTypedNumber(text, hex, std::numeric_limits<int64_t>::min(),
                                                  std::numeric_limits<int64_t>::max(), value);
    return numberProblemText(problem, text, loadString(msg::TypeSignedQuad));
}

std::string numberProblemText(NumberProblem problem, const std::string& text, const std::string& typeName)
{
    switch (problem) {
    case NumberProblem::NotANumber:
        return formatStringId(msg::NotANumber, text.c_str());
    case NumberProblem::OutOfRange:
        return formatStringId(msg::NumberOutOfRange, text.c_str(), typeName.c_str());
    default:
        return std::string();
    }
}
