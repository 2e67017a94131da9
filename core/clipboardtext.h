#pragma once
// The clipboard's text forms of document bytes, both ways: hexadecimal digits
// in groups or plain characters when copying, and the paste parser that turns
// clipboard text back into bytes. Pure functions over buffers; any thread.
// Costs: linear in the bytes or characters handled.

// standard
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace clipboardtext {

// Appends count bytes as two upper-case hexadecimal digits each, with a space
// after every `group` bytes counted from bytes[0], the last whole group
// included (so the text may end with a space). A group below 1 counts as 1.
void appendHex(std::string& out, const uint8_t* bytes, size_t count, int group);

// Appends count bytes as characters. textSet 1 shows every byte but 0 as it
// is; any other set shows only 32..127, the rest as ".".
void appendCharacters(std::string& out, const uint8_t* bytes, size_t count, int textSet);

// What the hexadecimal paste parser made of a text.
struct HexParse {
    std::vector<uint8_t> bytes;  // every byte started, up to the first invalid character
    bool valid = true;           // false: a character that is neither a digit nor a separator
    size_t invalidAt = 0;        // index of that character in the text (when !valid)
};

// Hexadecimal paste: a digit starts a byte (value x 16); a second digit right
// after it is the low half, while a space, CR, LF or the end of the text
// leaves the low half 0. Spaces, CR and LF between bytes are skipped. Any
// other character (a tab included) ends the scan as invalid; the bytes
// started before it, a half byte included, are kept. The text ends at its
// first NUL.
HexParse parseHex(std::string_view text);

// Text paste: the text's bytes up to its first NUL.
std::vector<uint8_t> textBytes(std::string_view text);

}  // namespace clipboardtext
