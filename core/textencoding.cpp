// own
#include "core/textencoding.h"
#include "platform/codepage.h"

// standard
#include <algorithm>
#include <cctype>

namespace textencoding {

namespace {

// One row per encoding; unit and maxLength set which lengths characterAt tries and how much
// context decodeCells reads around a span.
struct EncodingInfo {
    TextEncoding encoding;
    const char* name;
    const char* iconvName;  // null: the code page rules
    int unit;               // bytes of a code unit
    int maxLength;          // bytes of the longest character
};

// all() returns this order, and the first row is infoOf's fallback for an encoding not listed.
const EncodingInfo kEncodings[] = {
    {TextEncoding::Ascii, "ASCII", nullptr, 1, 1},
    {TextEncoding::WindowsAscii, "Windows ASCII", nullptr, 1, 2},
    {TextEncoding::Utf8, "UTF-8", "UTF-8", 1, 4},
    {TextEncoding::Utf16Le, "UTF-16LE", "UTF-16LE", 2, 4},
    {TextEncoding::Utf16Be, "UTF-16BE", "UTF-16BE", 2, 4},
    {TextEncoding::Latin1, "ISO-8859-1", "ISO-8859-1", 1, 1},
    {TextEncoding::Windows1252, "Windows-1252", "CP1252", 1, 1},
    {TextEncoding::Gbk, "GBK", "GBK", 1, 2},
    {TextEncoding::Gb18030, "GB18030", "GB18030", 1, 4},
    {TextEncoding::Big5, "Big5", "BIG5", 1, 2},
    {TextEncoding::ShiftJis, "Shift-JIS", "SHIFT_JIS", 1, 2},
    {TextEncoding::EucKr, "EUC-KR", "EUC-KR", 1, 2},
    {TextEncoding::Koi8R, "KOI8-R", "KOI8-R", 1, 1},
    {TextEncoding::Ebcdic037, "EBCDIC 037", "IBM037", 1, 1},
};

struct Alias {
    const char* alias;  // already folded
    TextEncoding encoding;
};
// Looked up only after no folded table name matches, so a table name wins over an alias.
const Alias kAliases[] = {
    {"utf16", TextEncoding::Utf16Le},    {"latin1", TextEncoding::Latin1},
    {"iso88591", TextEncoding::Latin1},  {"cp1252", TextEncoding::Windows1252},
    {"cp936", TextEncoding::Gbk},        {"big5", TextEncoding::Big5},
    {"sjis", TextEncoding::ShiftJis},    {"cp037", TextEncoding::Ebcdic037},
    {"ibm037", TextEncoding::Ebcdic037}, {"ebcdic", TextEncoding::Ebcdic037},
};

const EncodingInfo& infoOf(TextEncoding encoding)
{
    for (const EncodingInfo& info : kEncodings)
        if (info.encoding == encoding)
            return info;
    return kEncodings[0];
}

// Drops spaces, hyphens and underscores and lowercases the rest, so "UTF-8", "utf_8" and "Utf 8"
// all fold to "utf8".
std::string folded(const std::string& name)
{
    std::string out;
    for (char c : name)
        if (c != ' ' && c != '-' && c != '_')
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The one code point of a UTF-8 text, or -1 when it holds none or several.
int32_t singleCodePoint(const std::string& utf8)
{
    if (utf8.empty())
        return -1;
    const auto lead = static_cast<unsigned char>(utf8[0]);
    // The lead byte sets the sequence length; text whose byte count differs, such as two ASCII
    // characters, gives -1.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (utf8.size() != length)
        return -1;
    // Keeps the lead byte's payload bits, then shifts in six bits per continuation byte: C3 A9
    // gives (0x03 << 6) | 0x29 = 0xE9.
    int32_t cp = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (std::size_t i = 1; i < length; ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
    return cp;
}

// Characters that would disturb the column when drawn: controls, the
// replacement character, line and paragraph separators, direction marks.
bool shownAsDot(int32_t cp)
{
    // The last test catches code points ending in FFFE or FFFF in every plane.
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0xFFFD || cp == 0xFEFF || cp == 0x2028
        || cp == 0x2029 || (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E)
        || (cp >= 0x2066 && cp <= 0x2069) || (cp & 0xFFFE) == 0xFFFE;
}

// The character at data[at]: its cell text and length; length 0 when no
// character starts here (the caller shows "." over one unit).
TextCell characterAt(const EncodingInfo& info, const uint8_t* data, std::size_t size, std::size_t at)
{
    // Tries are bounded by the bytes left, so none reads past size.
    const std::size_t left = size - at;
    const auto* bytes = reinterpret_cast<const char*>(data + at);
    // Lengths grow one unit at a time up to maxLength: a failed strict conversion moves on to the
    // next length, while a success holding more than one code point stops the search with length
    // 0; UTF-16LE, for one, tries 2 bytes, then 4.
    for (int length = info.unit; length <= info.maxLength && std::size_t(length) <= left; length += info.unit) {
        std::string utf8;
        if (!platform::convertStrict(std::string(bytes, std::size_t(length)), info.iconvName, "UTF-8", utf8))
            continue;
        const int32_t cp = singleCodePoint(utf8);
        if (cp < 0)
            break;
        return {shownAsDot(cp) ? std::string(".") : utf8, length};
    }
    return {std::string(), 0};
}

// The code page rules of the two original sets.
TextCell codePageCharacterAt(TextEncoding encoding, const uint8_t* data, std::size_t size, std::size_t at)
{
    const uint8_t v = data[at];
    // ASCII, and controls in either code-page set, show 0x20..0x7E as themselves and any other
    // byte as a dot, one byte each.
    if (encoding == TextEncoding::Ascii || v < 0x20 || v == 0x7F)
        return {v >= 0x20 && v < 0x7F ? std::string(1, char(v)) : std::string("."), 1};
    if (v < 0x80)
        return {std::string(1, char(v)), 1};
    // A lead byte takes the following byte along when there is one; at the end of the data it is
    // converted alone.
    if (platform::isAnsiLeadByte(v) && at + 1 < size) {
        const char pair[2] = {char(v), char(data[at + 1])};
        return {platform::ansiToUtf8(std::string(pair, 2)), 2};
    }
    return {platform::ansiToUtf8(std::string(1, char(v))), 1};
}

}  // namespace

const std::vector<TextEncoding>& all()
{
    // Built once on the first call; later calls return the same vector.
    static const std::vector<TextEncoding> encodings = [] {
        std::vector<TextEncoding> list;
        for (const EncodingInfo& info : kEncodings)
            list.push_back(info.encoding);
        return list;
    }();
    return encodings;
}

const char* nameOf(TextEncoding encoding) { return infoOf(encoding).name; }

std::optional<TextEncoding> fromName(const std::string& name)
{
    // A name that is empty or made only of separators matches nothing.
    const std::string key = folded(name);
    if (key.empty())
        return std::nullopt;
    for (const EncodingInfo& info : kEncodings)
        if (folded(info.name) == key)
            return info.encoding;
    for (const Alias& alias : kAliases)
        if (key == alias.alias)
            return alias.encoding;
    return std::nullopt;
}

std::string cliName(TextEncoding encoding)
{
    std::string out;
    // Lowercases and turns spaces into hyphens, so "Windows ASCII" becomes "windows-ascii" and
    // "EBCDIC 037" becomes "ebcdic-037".
    for (char c : std::string(nameOf(encoding)))
        out += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// True for the two rows with no iconv name, which go through the platform code page.
bool isCodePageSet(TextEncoding encoding) { return infoOf(encoding).iconvName == nullptr; }

namespace {

constexpr int kDoubleByteContext = 64;

// Byte-unit sets with multi-byte characters other than UTF-8: Windows ASCII, GBK, GB18030, Big5,
// Shift-JIS and EUC-KR.
bool isDoubleByteSet(const EncodingInfo& info) { return info.unit == 1 && info.maxLength > 1 && info.encoding != TextEncoding::Utf8; }

}  // namespace

int contextBefore(TextEncoding encoding)
{
    const EncodingInfo& info = infoOf(encoding);
    // These sets look back a fixed kDoubleByteContext bytes; the others look back one byte short
    // of their longest character, 3 for UTF-8 and 0 for Latin-1.
    return isDoubleByteSet(info) ? kDoubleByteContext : info.maxLength - 1;
}

// Enough bytes after the span to finish a character that starts on its last byte.
int contextAfter(TextEncoding encoding) { return infoOf(encoding).maxLength - 1; }

bool encode(TextEncoding encoding, const std::string& utf8, std::string& bytes)
{
    const EncodingInfo& info = infoOf(encoding);
    // The code-page path reports no failure, so it always returns true.
    if (info.iconvName == nullptr) {
        bytes = platform::utf8ToAnsi(utf8);
        return true;
    }
    return platform::convertStrict(utf8, "UTF-8", info.iconvName, bytes);
}

void decodeCells(TextEncoding encoding, const uint8_t* data, std::size_t size, std::size_t first, std::size_t count,
                 int64_t dataOffset, std::vector<TextCell>& cells)
{
    // Every cell starts as a one-byte dot, so a span running past size keeps dots there.
    cells.assign(count, TextCell{std::string("."), 1});
    const std::size_t end = std::min(size, first + count);
    if (first >= end)
        return;
    const EncodingInfo& info = infoOf(encoding);
    // Decoding starts early enough to see a character that began before
    // first; a unit encoding starts on a unit boundary of the document, a
    // double-byte set after a byte that only stands for itself.
    std::size_t at = first - std::min<std::size_t>(first, std::size_t(contextBefore(encoding)));
    if (isDoubleByteSet(info)) {
        // Restarts just after the nearest byte below 0x30 before first: such a byte at first - 3
        // moves the start to first - 2; with none, the full lookback stands.
        for (std::size_t back = first; back > at; --back) {
            if (data[back - 1] < 0x30) {
                at = back;
                break;
            }
        }
    }
    // A unit that began before the data shows its second byte as ".".
    if (info.unit == 2 && ((dataOffset + int64_t(at)) & 1) != 0)
        ++at;
    // Characters decoded in the lookback are stepped over whole; only their bytes inside
    // first..end reach cells.
    while (at < end) {
        TextCell cell = info.iconvName == nullptr ? codePageCharacterAt(encoding, data, size, at)
                                                  : characterAt(info, data, size, at);
        int length = cell.length;
        // With no character here, one unit, or what is left when the data ends mid-unit, shows as
        // a dot.
        if (length == 0) {
            cell.text = ".";
            length = std::min<int>(info.unit, int(size - at));
            cell.length = length;
        }
        for (int k = 0; k < length; ++k) {
            const std::size_t position = at + std::size_t(k);
            if (position < first || position >= end)
                continue;
            // A character's first byte carries its text and length; its other bytes get an empty
            // cell of length 0, so the text is drawn once.
            cells[position - first] = k == 0 ? cell : TextCell{std::string(), 0};
        }
        at += std::size_t(length);
    }
}

}  // namespace textencoding
