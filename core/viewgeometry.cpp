// own
#include "core/viewgeometry.h"

// standard
#include <algorithm>
#include <charconv>

// The layout's pixel width turned back into cells, plus one. With cw 8, 8 digits, 16 bytes per
// line and groups of 4, this is (16 + 32 + 32 + 8 * (8 + 48)) / 8 + 1 = 67 characters. 3 * bpl
// counts two hex digits and one text character per byte. A zero or negative cell width gives 0
// instead of a division by zero.
int ViewGeometry::totalChars() const
{
    if (cw <= 0)
        return 0;
    return (2 * cw + groupsPerLine() * groupGap() + 4 * cw + cw * (digits + 3 * bpl)) / cw + 1;
}

// Each zone reaches up to one cell left of where the next column starts. So the cell just before
// the hex or text column already belongs to that column.
ViewGeometry::Zone ViewGeometry::zoneAt(int x) const
{
    if (x <= leftMargin())
        return Zone::Margin;
    if (x <= hexX() - cw)
        return Zone::Offset;
    if (x <= textX() - cw)
        return Zone::Hex;
    return Zone::Text;
}

int ViewGeometry::hexByteAt(int x) const
{
    const int stride = groupStride();
    if (x < hexX())
        return 0;
    // With cw 8 and group 4, the stride is 72 and hexX is 96. For x = 164, which lies in the gap
    // after group 0: g = 0 and (164 - 96) / 16 = 4, which is byte 4, the first of group 1. For x =
    // 178: g = 1 and (178 - 96 - 72) / 16 = 0, which is again byte 4.
    const int g = (x - hexX()) / stride;
    if (g >= groupsPerLine())
        return bpl - 1;
    // A point in the gap after a group falls on the next group's first byte.
    return std::min(g * group + (x - hexX() - g * stride) / (2 * cw), bpl - 1);
}

int ViewGeometry::textByteAt(int x) const
{
    if (cw <= 0)
        return 0;
    // Points left of the text column give byte 0 and points past its end give bpl - 1, so the
    // result is always a valid byte of the line.
    const int b = (x - textX()) / cw;
    return std::clamp(x < textX() ? 0 : b, 0, bpl - 1);
}

bool ViewGeometry::onColumnSplitter(int x) const
{
    // The splitter line is halfGap left of the text column. The hit band reaches halfGap - 2
    // pixels to each side, which is ±6 pixels when cw is 8.
    const int line = textX() - halfGap();
    return x >= line - (halfGap() - 2) && x <= line + (halfGap() - 2);
}

int ViewGeometry::bytesPerLineForDrag(int x) const
{
    // Counts the whole group strides from the hex column to x. With cw 8, 16 bytes per line and
    // groups of 4, textX is 392 and the splitter line is at 384. Then (384 + 8 - 8 - 96) / 72 * 4
    // = 16, so a drag that ends on the current splitter keeps 16.
    const int value = ((x + groupGap() - halfGap() - hexX()) / groupStride()) * group;
    return value >= 1 && value <= 64 ? value : 0;
}

int ViewGeometry::offsetDigits(int chosen, int64_t lastOffset, bool hex)
{
    int needed = 1;
    const uint64_t base = hex ? 16 : 10;
    // Counts the digits of lastOffset in the chosen base, with at least one. A negative lastOffset
    // counts as 0. For example, 0x500000000 (20 GiB) needs 9 hexadecimal digits.
    for (auto rest = static_cast<uint64_t>(std::max<int64_t>(lastOffset, 0)) / base; rest != 0; rest /= base)
        ++needed;
    return std::max(chosen, needed);
}

void ViewGeometry::formatOffset(char* out, int64_t offset, int digits, bool hex)
{
    // Without the printf machinery: find all formats one text per match.
    char value[24];
    // Hexadecimal formats the value as unsigned, so a negative offset prints as its 64-bit two's
    // complement. Only decimal output can start with '-'.
    const char* end = hex ? std::to_chars(value, value + sizeof value, static_cast<uint64_t>(offset), 16).ptr
                          : std::to_chars(value, value + sizeof value, offset).ptr;
    const char* first = value;
    char* at = out;
    // The sign is copied before the zero padding, so -5 with 4 digits becomes "-0005".
    if (*first == '-')
        *at++ = *first++;
    const auto length = static_cast<int>(end - first);
    // Padding is capped at 20 digits, so the sign, the digits and the terminator fit in out's 24
    // characters.
    for (int pad = std::min(digits, 20) - length; pad > 0; --pad)
        *at++ = '0';
    // to_chars writes lower-case hexadecimal digits, which are upper-cased here.
    for (const char* c = first; c != end; ++c)
        *at++ = (*c >= 'a' && *c <= 'f') ? static_cast<char>(*c - 'a' + 'A') : *c;
    *at = '\0';
}

std::string ViewGeometry::offsetText(int64_t offset, int digits, bool hex)
{
    char text[24];
    formatOffset(text, offset, digits, hex);
    return text;
}

int ScrollMapping::toValue(int64_t line) const
{
    line = std::clamp<int64_t>(line, 0, maxLine);
    if (!scaled())
        return static_cast<int>(line);
    // line * kMaxSteps / maxLine without overflow: split the product.
    const long double ratio = static_cast<long double>(line) / static_cast<long double>(maxLine);
    return static_cast<int>(ratio * kMaxSteps + 0.5L);
}

int64_t ScrollMapping::toLine(int value) const
{
    value = std::clamp(value, 0, maximum());
    if (!scaled())
        return value;
    // The top value maps exactly to maxLine, so moving the bar to its end always reaches the last
    // line whatever the rounding gives.
    if (value == maximum())
        return maxLine;
    const long double ratio = static_cast<long double>(value) / kMaxSteps;
    return std::clamp<int64_t>(static_cast<int64_t>(ratio * maxLine + 0.5L), 0, maxLine);
}
