// own
#include "structures/structmember.h"
#include "structures/typenode.h"

// standard
#include <algorithm>
#include <climits>

// Any factor of zero or below gives 0. The overflow test divides instead of multiplying: 70000 ×
// 70000 fails 70000 <= INT_MAX / 70000 (30678) and yields INT_MAX.
int saturatedProduct(int64_t a, int64_t b)
{
    if (a <= 0 || b <= 0)
        return 0;
    if (a > INT_MAX / b)
        return INT_MAX;
    return static_cast<int>(a * b);
}

StructMember::StructMember(TypeNode* type) : m_type(type) {}

int StructMember::memberSize(bool allElements) const
{
    if (m_type == nullptr)
        return 0;
    if (isBitField())
        return (m_bitOffset + m_bitWidth + 7) / 8;
    return allElements ? saturatedProduct(m_type->size(), elementCount()) : m_type->size();
}

std::string StructMember::formatValue(const uint8_t* data, int64_t available, bool swap, bool memberRow) const
{
    if (m_type == nullptr)
        return std::string();
    // Element rows pass memberRow false and get a value. The array's own row gets the quoted text
    // of a char array, or nothing.
    if (memberRow && m_arrayFlag == 1)
        return m_textArray ? formatText(data, available) : std::string();
    // A big-endian definition reads its values the other way round from a
    // little-endian one under the same byte-order setting.
    const bool layoutBigEndian = m_parent != nullptr && m_parent->bigEndian();
    // The read is reversed when exactly one of the setting and the layout is big-endian: setting
    // on with a big-endian definition reads the bytes as they lie.
    const bool reversed = swap != layoutBigEndian;
    // Where a bit-field's bits lie is the layout's business: the byte-order
    // setting does not move them.
    if (isBitField())
        return formatInteger(data, available, layoutBigEndian);
    if (m_enumConstants)
        return formatInteger(data, available, reversed);
    return m_type->format(data, available, reversed);
}

std::string StructMember::formatInteger(const uint8_t* data, int64_t available, bool bigEndian) const
{
    const int size = isBitField() ? (m_bitOffset + m_bitWidth + 7) / 8 : m_type->size();
    if (data == nullptr || size < 1 || size > 16 || available < size)
        return "N/A";
    // The integer is built most significant byte first. For little-endian data the last byte goes
    // in first, so bytes 34 12 build 0x1234.
    unsigned __int128 bits = 0;
    for (int i = 0; i < size; ++i) {
        const int at = bigEndian ? i : size - 1 - i;
        bits = (bits << 8) | data[at];
    }
    int width = size * 8;
    if (isBitField()) {
        // Big-endian numbering counts the first bit from the top of the first byte.
        const int shift = bigEndian ? size * 8 - m_bitOffset - m_bitWidth : m_bitOffset;
        bits >>= shift;
        width = m_bitWidth;
    }
    // Values wider than 64 bits keep only their low 64 bits.
    width = std::min(width, 64);
    uint64_t value = static_cast<uint64_t>(bits);
    if (width < 64)
        value &= (uint64_t(1) << width) - 1;
    // Sign extension: a 4-bit 1010 has its top bit set and becomes ...FFFA, which is -6.
    if (m_signedValue && width < 64 && ((value >> (width - 1)) & 1) != 0)
        value |= ~((uint64_t(1) << width) - 1);
    if (m_enumConstants) {
        const int64_t number = static_cast<int64_t>(value);
        const std::string text = m_signedValue ? std::to_string(number) : std::to_string(value);
        // The value is compared as a signed number even when it is shown unsigned. The first
        // constant in declaration order with that value names it.
        for (const auto& [name, constant] : *m_enumConstants) {
            if (constant == number)
                return name + " (" + text + ")";
        }
        return text;
    }
    // The value goes through its type as a little-endian integer of the type's
    // size, so a bit-field shows as its declared type shows.
    const int typeSize = m_type->size();
    if (typeSize < 1 || typeSize > 16)
        return "N/A";
    // Bytes beyond the eighth are filled with 0xFF for a negative value and with 0 otherwise, so
    // the sign carries into a 16-byte type.
    std::vector<uint8_t> bytes(static_cast<size_t>(typeSize), (m_signedValue && int64_t(value) < 0) ? 0xFF : 0);
    for (int i = 0; i < std::min(typeSize, 8); ++i)
        bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
    // The bytes are already little-endian, so no swap is asked for.
    return m_type->format(bytes.data(), typeSize, false);
}

std::string StructMember::formatText(const uint8_t* data, int64_t available) const
{
    if (data == nullptr)
        return std::string();
    // The text ends at the first zero byte, at the array's full size, or at the available bytes,
    // whichever comes first.
    const int64_t count = std::min<int64_t>(available, memberSize(true));
    std::string text;
    for (int64_t i = 0; i < count && data[i] != 0; ++i) {
        // A single unprintable byte before the zero makes the whole row empty rather than partial.
        if (data[i] < 0x20 || data[i] > 0x7E)
            return std::string();
        text += static_cast<char>(data[i]);
    }
    // A leading zero byte gives an empty row rather than a pair of quotes.
    return text.empty() ? text : "\"" + text + "\"";
}

std::vector<uint8_t> StructMember::parseValue(const std::string& text, bool swap) const
{
    if (m_type == nullptr)
        return {};
    return m_type->parse(text, swap);
}

int StructMember::elementCount() const
{
    int count = 1;
    // Once the product saturates it stays at INT_MAX, since INT_MAX times any extent of at least 1
    // saturates again.
    for (int i = 0; i < m_dimensionCount; ++i)
        count = saturatedProduct(count, m_dimensions[i]);
    return count;
}

int StructMember::dimension(int index) const
{
    if (index < 0 || index >= m_dimensionCount)
        return 1;
    return m_dimensions[index];
}

void StructMember::setDimensions(int arrayFlag, int count, const int* values)
{
    setArrayFlag(arrayFlag);
    // Resetting every slot first means a later, shorter dimension list leaves no old extents
    // behind.
    m_dimensions.fill(1);
    m_dimensionCount = std::clamp(count, 1, MaxDimensions);
    // A null list or a count below 1 leaves the single dimension of 1 set just above.
    if (values == nullptr || count < 1)
        return;
    for (int i = 0; i < m_dimensionCount; ++i)
        m_dimensions[i] = std::max(values[i], 1);
}

void StructMember::setDimensions(int arrayFlag, const std::vector<int>& values)
{
    // The vector size is capped at INT_MAX before it is narrowed to int; the array overload then
    // keeps at most five values.
    setDimensions(arrayFlag, static_cast<int>(std::min<size_t>(values.size(), INT_MAX)), values.data());
}

void StructMember::setBitField(int firstBit, int width)
{
    // The first bit is held within the offset byte. A width of 0 turns the member back into an
    // ordinary one.
    m_bitOffset = std::clamp(firstBit, 0, 7);
    m_bitWidth = std::clamp(width, 0, 64);
}
