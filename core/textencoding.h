#pragma once
// TextEncoding: the character sets the text column, text search, typing in
// the text column and the text export can read bytes in. "ASCII" and
// "Windows ASCII" keep their own rules (printable ASCII only; the editor's
// ANSI code page); the others are real encodings converted through iconv
// (platform/codepage.h). Pure functions; any thread (iconv descriptors are
// kept per thread). Decoding costs a few iconv calls per byte.

// standard
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class TextEncoding : int {
    Ascii,
    WindowsAscii,
    Utf8,
    Utf16Le,
    Utf16Be,
    Latin1,
    Windows1252,
    Gbk,
    Gb18030,
    Big5,
    ShiftJis,
    EucKr,
    Koi8R,
    Ebcdic037,
};

namespace textencoding {

// Every encoding in menu order.
const std::vector<TextEncoding>& all();
// The name the menu and dravik-cli show ("UTF-8", "Shift-JIS", "EBCDIC 037").
const char* nameOf(TextEncoding encoding);
// The encoding a name stands for: case, blanks, "-" and "_" do not count, so
// "utf-16le", "UTF16LE" and "UTF-16 LE" are one; a few common aliases
// ("latin1", "cp1252", "sjis", "cp037") are taken too.
std::optional<TextEncoding> fromName(const std::string& name);
// The encoding's name as dravik-cli spells it: lower case, blanks as "-".
std::string cliName(TextEncoding encoding);
// ASCII and Windows ASCII: the display settings' own rules, not iconv.
bool isCodePageSet(TextEncoding encoding);

// The bytes of a UTF-8 text in the encoding; false when a character has no
// bytes there. ASCII and Windows ASCII write the ANSI code page's bytes (a
// character it lacks becomes "?", as typing always did).
bool encode(TextEncoding encoding, const std::string& utf8, std::string& bytes);

// One cell of the text column: the character that starts at this byte (UTF-8;
// "." for a control character or a sequence that is no character) and the
// count of bytes it takes, or length 0 for a byte inside the character of an
// earlier cell.
struct TextCell {
    std::string text;
    int length = 1;
};

// The cells of data[first, first + count), where data holds size bytes and
// data[0] is at document offset dataOffset (two-byte units start at even
// offsets). The bytes before first let a character that began earlier mark
// its continuation; those after first + count complete the last character.
void decodeCells(TextEncoding encoding, const uint8_t* data, std::size_t size, std::size_t first, std::size_t count,
                 int64_t dataOffset, std::vector<TextCell>& cells);

// Bytes of context decodeCells looks at before a window and after it. The
// double-byte sets (GBK, GB18030, Big5, Shift-JIS, EUC-KR) cannot tell a
// lead byte from a trail byte by itself: decoding starts after the last byte
// below 0x30 (never part of a double-byte character) within contextBefore.
int contextBefore(TextEncoding encoding);
int contextAfter(TextEncoding encoding);

}  // namespace textencoding
