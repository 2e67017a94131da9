// own
#include "search/patternbuilder.h"
#include "core/hexdigit.h"
#include "operations/numbertext.h"
#include "platform/codepage.h"
#include "resources/stringtable.h"
#include "resources/uilanguage.h"
#include "search/hexinput.h"

// standard
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

void appendHexByte(std::string& out, uint8_t byte, bool blank)
{
    char text[4];
    std::snprintf(text, sizeof text, "%02X", byte);
    out += text;
    if (blank)
        out += ' ';
}

std::string bytesAsHex(const std::string& bytes)
{
    std::string out;
    for (char c : bytes)
        appendHexByte(out, static_cast<uint8_t>(c), true);
    return out;
}

// A group of one or two typed characters read as a hexadecimal number: its
// leading hexadecimal digits (none: 0).
uint8_t hexGroupValue(const std::string& group)
{
    unsigned value = 0;
    for (char c : group) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            break;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return static_cast<uint8_t>(value);
}

// Length of the UTF-8 sequence that starts with lead (1 for a stray byte).
size_t characterLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// Characters other than blanks are taken in pairs; a blank after a single
// character, or the end of the text, closes it as a group of its own.
std::string hexPreview(const std::string& typed)
{
    std::string out;
    std::string group;
    int characters = 0;
    auto close = [&] {
        if (characters > 0)
            appendHexByte(out, hexGroupValue(group), true);
        group.clear();
        characters = 0;
    };
    for (size_t i = 0; i < typed.size();) {
        if (isBlank(typed[i])) {
            close();
            ++i;
            continue;
        }
        const size_t length = std::min(characterLength(static_cast<unsigned char>(typed[i])), typed.size() - i);
        group.append(typed, i, length);
        i += length;
        if (++characters == 2)
            close();
    }
    close();
    return out;
}

// The byte string kind's bytes: the code page, or the chosen encoding.
std::string byteStringOf(const std::string& typed, TextEncoding encoding)
{
    if (textencoding::isCodePageSet(encoding))
        return platform::utf8ToAnsi(typed);
    std::string bytes;
    if (!textencoding::encode(encoding, typed, bytes))
        bytes.clear();
    return bytes;
}

std::string textPreview(const std::string& typed, int textKind, TextEncoding encoding)
{
    switch (textKind) {
    case TextUnicode:
        return bytesAsHex(platform::utf8ToUtf16le(typed));
    case TextAsciiOrUnicode:
        return bytesAsHex(byteStringOf(typed, encoding)) + "|" + bytesAsHex(platform::utf8ToUtf16le(typed));
    default:
        return bytesAsHex(byteStringOf(typed, encoding));
    }
}

// Skips the blanks a typed number may start with and its optional sign; i is
// left on what follows. True when the sign is a minus.
bool readLeadingSign(const std::string& text, size_t& i)
{
    while (i < text.size() && isSpace(text[i]))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        return text[i++] == '-';
    return false;
}

// The width in bytes of a value type's numbers (unsigned and signed alike);
// 0 for hex and text.
int valueBytes(int findType)
{
    switch (findType) {
    case FindUnsignedByte:
    case FindSignedByte: return 1;
    case FindUnsignedShort:
    case FindSignedShort: return 2;
    case FindUnsignedLong:
    case FindSignedLong:
    case FindFloat: return 4;
    case FindUnsignedQuad:
    case FindSignedQuad:
    case FindDouble: return 8;
    default: return 0;
    }
}

// The low size bytes of value in memory order, as hexadecimal digits; a
// blank after the eighth digit of an eight-byte value.
std::string valuePreview(uint64_t value, int size, bool bigEndian)
{
    std::string out;
    for (int i = 0; i < size; ++i) {
        const int shift = 8 * (bigEndian ? size - 1 - i : i);
        appendHexByte(out, static_cast<uint8_t>(value >> shift), false);
        if (size == 8 && i == 3)
            out += ' ';
    }
    return out;
}

bool isUpper(uint8_t b) { return b >= 'A' && b <= 'Z'; }
bool isLower(uint8_t b) { return b >= 'a' && b <= 'z'; }
uint8_t toLower(uint8_t b) { return isUpper(b) ? static_cast<uint8_t>(b + 32) : b; }
uint8_t toUpper(uint8_t b) { return isLower(b) ? static_cast<uint8_t>(b - 32) : b; }

// Code-page bytes: single bytes change case; a double-byte character's
// second byte may look like a letter and is left alone.
void foldBytes(std::vector<uint8_t>& bytes, std::vector<uint8_t>& alternatives)
{
    alternatives = bytes;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (platform::isAnsiLeadByte(bytes[i]) && i + 1 < bytes.size()) {
            ++i;
            continue;
        }
        alternatives[i] = toUpper(bytes[i]);
        bytes[i] = toLower(bytes[i]);
    }
}

// Bytes in an iconv encoding, walked by character: a one-letter character
// gets the bytes of its lower case in bytes and of its upper case in the
// alternatives, when both are as long as the character.
void foldEncoded(std::vector<uint8_t>& bytes, std::vector<uint8_t>& alternatives, TextEncoding encoding)
{
    alternatives = bytes;
    std::vector<textencoding::TextCell> cells;
    textencoding::decodeCells(encoding, bytes.data(), bytes.size(), 0, bytes.size(), 0, cells);
    for (size_t i = 0; i < cells.size(); ++i) {
        const textencoding::TextCell& cell = cells[i];
        if (cell.length <= 0 || cell.text.size() != 1)
            continue;
        const auto letter = static_cast<uint8_t>(cell.text[0]);
        if (!isUpper(letter) && !isLower(letter))
            continue;
        std::string lower;
        std::string upper;
        if (!textencoding::encode(encoding, std::string(1, char(toLower(letter))), lower)
            || !textencoding::encode(encoding, std::string(1, char(toUpper(letter))), upper)
            || lower.size() != size_t(cell.length) || upper.size() != size_t(cell.length) || i + lower.size() > bytes.size())
            continue;
        for (size_t k = 0; k < lower.size(); ++k) {
            bytes[i + k] = static_cast<uint8_t>(lower[k]);
            alternatives[i + k] = static_cast<uint8_t>(upper[k]);
        }
    }
}

// UTF-16 little-endian units: only units below 0x80 are letters A-Z, a-z.
void foldUnits(std::vector<uint8_t>& bytes, std::vector<uint8_t>& alternatives)
{
    alternatives = bytes;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        if (bytes[i + 1] != 0)
            continue;
        alternatives[i] = toUpper(bytes[i]);
        bytes[i] = toLower(bytes[i]);
    }
}

// Alternatives equal to the bytes add nothing but slower compares.
void dropUselessAlternatives(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& alternatives)
{
    if (alternatives == bytes)
        alternatives.clear();
}

}  // namespace

const char* findTypeName(int findType)
{
    // Not static: the names follow the language of the moment.
    const char* const names[FindTypeCount] = {
        localized("16进制", "Hex"),
        localized("文本", "Text"),
        "Unsigned Byte(8 bits)",
        "Signed Byte(8 bits)",
        "Unsigned Short(16 bits)",
        "Signed Short(16 bits)",
        "Unsigned Long(32 bits)",
        "Signed Long(32 bits)",
        "Unsigned Quad(64 bits)",
        "Signed Quad(64 bits)",
        "Float(32 bits)",
        "Double(64 bits)",
    };
    return findType >= 0 && findType < FindTypeCount ? names[findType] : "";
}

int64_t readDecimalInteger(const std::string& text)
{
    return static_cast<int64_t>(scanLeadingInteger(text, 10).value_or(0));
}

double readDecimalReal(const std::string& text)
{
    size_t i = 0;
    const bool negative = readLeadingSign(text, i);
    const size_t begin = i;
    size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; i < text.size() && isDigit(text[i]); ++i)
            ++digits;
    }
    if (digits == 0)
        return negative ? -0.0 : 0.0;
    int exponentSign = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        int sign = 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            sign = text[j++] == '-' ? -1 : 1;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
            exponentSign = sign;
        }
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data() + begin, text.data() + i, value);
    (void)end;
    if (error == std::errc::result_out_of_range)
        value = exponentSign < 0 ? 0.0 : HUGE_VAL;
    return negative ? -value : value;
}

std::string previewText(const std::string& typed, int findType, int textKind, bool bigEndian, TextEncoding encoding)
{
    switch (findType) {
    case FindHex:
        return hexPreview(typed);
    case FindText:
        return textPreview(typed, textKind, encoding);
    case FindFloat: {
        const float value = static_cast<float>(readDecimalReal(typed));
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return valuePreview(bits, 4, bigEndian);
    }
    case FindDouble: {
        const double value = readDecimalReal(typed);
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return valuePreview(bits, 8, bigEndian);
    }
    default:
        if (const int size = valueBytes(findType); size > 0)
            return valuePreview(static_cast<uint64_t>(readDecimalInteger(typed)), size, bigEndian);
        return std::string();
    }
}

std::string typedTextProblem(const std::string& typed, int findType)
{
    uint64_t bits = 0;
    double real = 0;
    NumberProblem problem = NumberProblem::None;
    switch (findType) {
    case FindHex:
        // The same characters the hexadecimal boxes let the user type.
        if (!std::all_of(typed.begin(), typed.end(),
                         [](char c) { return isHexInputCharacter(static_cast<unsigned char>(c)); }))
            return formatStringId(msg::NotHexData, typed.c_str());
        return std::string();
    case FindFloat:
    case FindDouble:
        problem = readWholeReal(typed, valueBytes(findType), false, real);
        break;
    default:
        if (const int size = valueBytes(findType); size > 0) {
            problem = readWholeInteger(typed, 10, 8 * size, bits);
            break;
        }
        return std::string();
    }
    return numberProblemText(problem, typed, findTypeName(findType));
}

std::string replacementPreviewText(const std::string& typed, int findType, int textKind, int replaceType,
                                   bool bigEndian, TextEncoding encoding)
{
    if (findType == FindText && textKind == TextAsciiOrUnicode)
        textKind = replaceType == 0 ? TextUnicode : TextAscii;
    return previewText(typed, findType, textKind, bigEndian, encoding);
}

std::vector<uint8_t> parsePreviewBytes(const std::string& preview)
{
    std::vector<uint8_t> bytes;
    int pending = -1;
    for (char c : preview) {
        if (isBlank(c))
            continue;
        const int digit = std::max(hexDigitValue(c), 0);
        if (pending < 0) {
            pending = digit;
        } else {
            bytes.push_back(static_cast<uint8_t>(pending * 16 + digit));
            pending = -1;
        }
    }
    return bytes;
}

SearchPattern patternFromPreview(const std::string& preview, int textKind, bool ignoreCase, TextEncoding encoding)
{
    SearchPattern pattern;
    const size_t bar = preview.find('|');
    pattern.primary = parsePreviewBytes(preview.substr(0, bar));
    if (bar != std::string::npos)
        pattern.secondary = parsePreviewBytes(preview.substr(bar + 1));
    if (textKind != TextNone && ignoreCase)
        addCaseAlternatives(pattern, textKind, encoding);
    return pattern;
}

void addCaseAlternatives(SearchPattern& pattern, int textKind, TextEncoding encoding)
{
    if (textKind == TextUnicode)
        foldUnits(pattern.primary, pattern.primaryAlt);
    else if (!textencoding::isCodePageSet(encoding))
        foldEncoded(pattern.primary, pattern.primaryAlt, encoding);
    else
        foldBytes(pattern.primary, pattern.primaryAlt);
    dropUselessAlternatives(pattern.primary, pattern.primaryAlt);
    if (pattern.hasSecondary()) {
        foldUnits(pattern.secondary, pattern.secondaryAlt);
        dropUselessAlternatives(pattern.secondary, pattern.secondaryAlt);
    }
}

std::vector<std::string> updatedHistory(const std::string& current, const std::vector<std::string>& items)
{
    std::vector<std::string> history{current};
    for (const std::string& item : items) {
        if (history.size() == 10)
            break;
        if (item != current)
            history.push_back(item);
    }
    return history;
}
