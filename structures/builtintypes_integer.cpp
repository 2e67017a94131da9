// The integer types and "char". Besides their classic names they answer to
// the C names of the same width (int8_t ... uint64_t, the 64-bit size_t,
// ssize_t, off_t and pointer-sized integers of this platform), so headers
// written against <stdint.h> resolve. "long" stays 4 bytes, as it always was
// here. Integers are read into 64 bits and their low `size` bytes are kept,
// so 300 as "unsigned byte" gives 2C.

// own
#include "platform/codepage.h"
#include "structures/builtintypes.h"
#include "structures/valuetext.h"

using detail::decimal;
using detail::loadLittle;
using detail::storeLittle;

namespace {

int64_t signExtend(uint64_t value, int size)
{
    const int shift = 64 - 8 * size;
    return static_cast<int64_t>(value << shift) >> shift;
}

bool parseSignedInto(const std::string& text, uint8_t* bytes, int size)
{
    int64_t value = 0;
    if (!detail::readSigned(text, value))
        return false;
    storeLittle(static_cast<uint64_t>(value), bytes, size);
    return true;
}

bool parseUnsignedInto(const std::string& text, uint8_t* bytes, int size)
{
    uint64_t value = 0;
    if (!detail::readUnsigned(text, value))
        return false;
    storeLittle(value, bytes, size);
    return true;
}

}  // namespace

UnsignedByteType::UnsignedByteType() : ScalarType("unsigned byte", 1, {"BYTE", "UINT8", "UCHAR", "unsigned char", "uint8_t", "bool", "_Bool"}) {}
std::string UnsignedByteType::formatValue(const uint8_t* bytes) const { return decimal(loadLittle(bytes, 1)); }
bool UnsignedByteType::parseValue(const std::string& text, uint8_t* bytes) const { return parseUnsignedInto(text, bytes, 1); }

SignedByteType::SignedByteType() : ScalarType("signed byte", 1, {"SBYTE", "INT8", "int8_t"}) {}
std::string SignedByteType::formatValue(const uint8_t* bytes) const { return decimal(signExtend(loadLittle(bytes, 1), 1)); }
bool SignedByteType::parseValue(const std::string& text, uint8_t* bytes) const { return parseSignedInto(text, bytes, 1); }

CharType::CharType() : ScalarType("char", 1, {"signed char"}) {}

// The byte as one character. A zero byte shows nothing; a byte above 0x7F is
// a character of the ANSI code page and is shown converted.
std::string CharType::formatValue(const uint8_t* bytes) const
{
    if (bytes[0] == 0)
        return std::string();
    std::string byte(1, static_cast<char>(bytes[0]));
    return bytes[0] < 0x80 ? byte : platform::ansiToUtf8(byte);
}

// The first byte of the text in the ANSI code page; an empty text gives 0.
bool CharType::parseValue(const std::string& text, uint8_t* bytes) const
{
    std::string ansi = platform::utf8ToAnsi(text);
    bytes[0] = ansi.empty() ? 0 : static_cast<uint8_t>(ansi[0]);
    return true;
}

SignedShortType::SignedShortType() : ScalarType("signed short", 2, {"short", "INT16", "int16_t", "short int", "signed short int"}) {}
std::string SignedShortType::formatValue(const uint8_t* bytes) const { return decimal(signExtend(loadLittle(bytes, 2), 2)); }
bool SignedShortType::parseValue(const std::string& text, uint8_t* bytes) const { return parseSignedInto(text, bytes, 2); }

UnsignedShortType::UnsignedShortType() : ScalarType("unsigned short", 2, {"ushort", "UINT16", "uint16_t", "unsigned short int", "char16_t"}) {}
std::string UnsignedShortType::formatValue(const uint8_t* bytes) const { return decimal(loadLittle(bytes, 2)); }
bool UnsignedShortType::parseValue(const std::string& text, uint8_t* bytes) const { return parseSignedInto(text, bytes, 2); }

UnsignedLongType::UnsignedLongType()
    : ScalarType("unsigned long", 4,
                 {"DWORD", "ulong", "unsigned int", "uint32", "uint", "unsigned", "pvoid", "handle", "void",
                  "uint32_t", "unsigned long int", "char32_t"})
{
}
std::string UnsignedLongType::formatValue(const uint8_t* bytes) const { return decimal(loadLittle(bytes, 4)); }
bool UnsignedLongType::parseValue(const std::string& text, uint8_t* bytes) const { return parseUnsignedInto(text, bytes, 4); }

SignedLongType::SignedLongType() : ScalarType("signed long", 4, {"long", "int", "int32", "signed int", "signed", "int32_t", "long int", "signed long int"}) {}
std::string SignedLongType::formatValue(const uint8_t* bytes) const { return decimal(signExtend(loadLittle(bytes, 4), 4)); }
bool SignedLongType::parseValue(const std::string& text, uint8_t* bytes) const { return parseSignedInto(text, bytes, 4); }

SignedQuadType::SignedQuadType() : ScalarType("signed quad", 8, {"quad", "__int64", "int64", "longlong", "int64_t", "long long int", "signed long long",
                  "signed long long int", "ssize_t", "off_t", "intptr_t"}) {}
std::string SignedQuadType::formatValue(const uint8_t* bytes) const { return decimal(signExtend(loadLittle(bytes, 8), 8)); }
bool SignedQuadType::parseValue(const std::string& text, uint8_t* bytes) const { return parseSignedInto(text, bytes, 8); }

UnsignedQuadType::UnsignedQuadType()
    : ScalarType("unsigned quad", 8, {"uquad", "unsigned __int64", "unsigned int64", "uint64", "unsigned longlong",
                  "uint64_t", "unsigned long long int", "size_t", "uintptr_t"})
{
}
std::string UnsignedQuadType::formatValue(const uint8_t* bytes) const { return decimal(loadLittle(bytes, 8)); }
bool UnsignedQuadType::parseValue(const std::string& text, uint8_t* bytes) const { return parseUnsignedInto(text, bytes, 8); }
