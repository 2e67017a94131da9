// own
#include "core/clipboardtext.h"
#include "core/hexdigit.h"

namespace clipboardtext {

namespace {

// The table is indexed by a nibble, 0..15.
constexpr char kDigits[] = "0123456789ABCDEF";

bool isSeparator(char c) { return c == ' ' || c == '\r' || c == '\n'; }

// Without a NUL the text is kept whole; with one, everything from it on is dropped.
std::string_view upToNul(std::string_view text)
{
    const size_t nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

}  // namespace

void appendHex(std::string& out, const uint8_t* bytes, size_t count, int group)
{
    const size_t perGroup = group < 1 ? 1 : static_cast<size_t>(group);
    // Each byte needs at most three characters: two digits and one space.
    out.reserve(out.size() + 3 * count);
    size_t inGroup = 0;
    for (size_t i = 0; i < count; ++i) {
        out.push_back(kDigits[bytes[i] >> 4]);
        out.push_back(kDigits[bytes[i] & 0x0F]);
        // A space follows only a complete group: with group 2, bytes 01 02 03 give "0102 03".
        if (++inGroup == perGroup) {
            out.push_back(' ');
            inGroup = 0;
        }
    }
}

void appendCharacters(std::string& out, const uint8_t* bytes, size_t count, int textSet)
{
    out.reserve(out.size() + count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t b = bytes[i];
        // Set 1 hides only 0. Every other set hides bytes below 32 and from 128 up, and shows 127.
        const bool hidden = textSet == 1 ? b == 0 : (b < 32 || b >= 128);
        out.push_back(hidden ? '.' : static_cast<char>(b));
    }
}

HexParse parseHex(std::string_view text)
{
    text = upToNul(text);
    HexParse result;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (isSeparator(c)) {
            ++i;
            continue;
        }
        const int high = hexDigitValue(c);
        if (high < 0) {
            result.valid = false;
            // invalidAt indexes the NUL-cut text. Its beginning is the same as the full text's, so
            // the index holds for both.
            result.invalidAt = i;
            return result;
        }
        // The byte counts from its first digit on, even when what follows is invalid.
        result.bytes.push_back(static_cast<uint8_t>(high << 4));
        ++i;
        // A text that ends right after a high digit leaves the low half 0: "A" gives 0xA0.
        if (i == text.size())
            break;
        const int low = hexDigitValue(text[i]);
        if (low >= 0) {
            result.bytes.back() = static_cast<uint8_t>(result.bytes.back() | low);
            ++i;
        } else if (!isSeparator(text[i])) {
            result.valid = false;
            result.invalidAt = i;
            return result;
        }
    }
    return result;
}

std::vector<uint8_t> textBytes(std::string_view text)
{
    text = upToNul(text);
    // Each character becomes its byte value, unchanged.
    return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace clipboardtext
