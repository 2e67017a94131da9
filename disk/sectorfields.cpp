// own
#include "disk/sectorfields.h"
#include "settings/typednumber.h"

// standard
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <limits>

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// a + b, held at the limits.
int64_t addHeld(int64_t a, int64_t b)
{
    int64_t sum = 0;
    // __builtin_add_overflow stores the wrapped sum and returns true on overflow, which can only
    // happen when a and b share a sign, so the sign of b picks the limit: kMax + 1 gives kMax, and
    // kMin + -1 gives kMin.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? kMax : kMin;
    return sum;
}

}  // namespace

int64_t readSectorField(const std::string& text, int64_t previous)
{
    // A hexadecimal number is read as every number field reads one.
    int64_t typed = 0;
    // Only a text holding an x or X goes to readTypedNumber. If it reports any problem, the text
    // falls through to the decimal scan below, which stops at the x.
    if (text.find_first_of("xX") != std::string::npos
        && readTypedNumber(text, false, kMin, kMax, typed) == NumberProblem::None)
        return typed;
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    // With no digit after the blanks and sign ("", "-", "abc"), the field keeps `previous`
    // unchanged.
    if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at])))
        return previous;
    // Accumulated towards the negative side, which holds one more value.
    int64_t value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        const int digit = text[at] - '0';
        // This holds value * 10 - digit >= kMin without overflowing. Integer division truncates
        // toward zero, so with value -922337203685477580 a digit 8 still fits and gives kMin
        // exactly, while a 9 clamps. Once the value is at kMin, every later digit keeps it there.
        if (value < (kMin + digit) / 10) {
            value = kMin;
            continue;
        }
        value = value * 10 - digit;
    }
    if (negative)
        return value;
    // Negating kMin would overflow, so a positive text past kMax, such as "9223372036854775808",
    // comes back as kMax. "-9223372036854775808" returns kMin exactly.
    return value == kMin ? kMax : -value;
}

std::string sectorFieldText(int64_t value)
{
    // 32 chars hold the 20 characters of kMin plus the terminator.
    char text[32];
    std::snprintf(text, sizeof(text), "%" PRId64, value);
    return text;
}

int64_t sectorBytes(int64_t count, int64_t bytesPerSector)
{
    int64_t bytes = 0;
    // On overflow, the operand signs give the sign of the true product: -2 x kMax is held at kMin,
    // and 2 x kMax at kMax.
    if (__builtin_mul_overflow(count, bytesPerSector, &bytes))
        return (count < 0) != (bytesPerSector < 0) ? kMin : kMax;
    return bytes;
}

int64_t saveSectorCount(int64_t start, int64_t end)
{
    // Start 10 and end 9 give 0, and start 10 and end 10 give 1.
    if (end < start)
        return 0;
    int64_t difference = 0;
    // The difference overflows only when end is large and start is far below zero; it is held at
    // kMax before the + 1.
    if (__builtin_sub_overflow(end, start, &difference))
        return kMax;
    return addHeld(difference, 1);
}

SectorRunFields sectorRunFields(int64_t start, int64_t count, int64_t bytesPerSector)
{
    SectorRunFields fields;
    fields.count = count;
    // end = start + (count - 1), with each step held at the limits: start 100 and count 50 give
    // 149. A count of 0 shows end 0, not start - 1.
    fields.end = count != 0 ? addHeld(start, addHeld(count, -1)) : 0;
    fields.bytes = sectorBytes(count, bytesPerSector);
    return fields;
}
