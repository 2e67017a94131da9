#pragma once
// Building a SearchPattern from what the user typed, as the find and replace
// dialogs do: the typed text becomes a hexadecimal preview for the chosen
// find type (hex digits, text in one of three kinds, or a number of one of
// ten value types in either byte order), and the preview is parsed back into
// the bytes that are searched, with case alternatives for text.
// Pure functions, except that the text kinds use the editor's ANSI code page
// (platform/codepage.h). Any thread.

// own
#include "core/textencoding.h"
#include "search/searchpattern.h"

// standard
#include <cstdint>
#include <string>
#include <vector>

// The find types, in the order of the dialog's list (the stored FindType).
enum FindType : int {
    FindHex = 0,
    FindText = 1,
    FindUnsignedByte = 2,
    FindSignedByte = 3,
    FindUnsignedShort = 4,
    FindSignedShort = 5,
    FindUnsignedLong = 6,
    FindSignedLong = 7,
    FindUnsignedQuad = 8,
    FindSignedQuad = 9,
    FindFloat = 10,
    FindDouble = 11,
    FindTypeCount = 12
};

// Text kinds (the stored Asc); the hex and value pages report TextNone.
enum TextKind : int { TextNone = -1, TextUnicode = 0, TextAscii = 1, TextAsciiOrUnicode = 2 };

// The item text of a find type in the dialog's list.
const char* findTypeName(int findType);

// The preview of typed (UTF-8) for a find type: "%02X " per byte for hex and
// text (kind 2: the ASCII bytes, "|", the Unicode bytes), the value's bytes in
// memory order for the value types. textKind matters for FindText only,
// bigEndian for the value types only.
// The ASCII kind's bytes (the primary of kind 2 too) are the text in
// encoding: the ANSI code page for "ASCII" and "Windows ASCII", else the
// encoding's own bytes (none when a character has no bytes there).
std::string previewText(const std::string& typed, int findType, int textKind, bool bigEndian,
                        TextEncoding encoding = TextEncoding::WindowsAscii);
// The replacement's preview: as previewText, except that for text kind 2 the
// replace type chooses the encoding (0 Unicode, 1 ASCII).
std::string replacementPreviewText(const std::string& typed, int findType, int textKind, int replaceType,
                                   bool bigEndian, TextEncoding encoding = TextEncoding::WindowsAscii);

// Whether typed (UTF-8) is what findType takes, checked when the user
// confirms: empty when it is, else the message that says why not. Hex takes
// hexadecimal digits and blanks only (61621); a value type takes one number
// and nothing after it, within the type's range (61622, 61623): an integer
// of n bits from -2^(n-1) to 2^n - 1 (so -1 is all ones for an unsigned
// type), a float or double that does not overflow the type. Text takes
// anything. The live preview is not affected: it shows what is typed as it
// is typed.
std::string typedTextProblem(const std::string& typed, int findType);

// Non-blank characters taken in pairs, each pair read as a hexadecimal byte;
// a final single character is ignored.
std::vector<uint8_t> parsePreviewBytes(const std::string& preview);
// The pattern of a preview: the part before the first "|" is the primary,
// the part after it (when not empty) the secondary; with ignoreCase and a
// text kind, the case alternatives are added. An empty primary means there
// is nothing to search (the dialog warns with 61530).
SearchPattern patternFromPreview(const std::string& preview, int textKind, bool ignoreCase,
                                 TextEncoding encoding = TextEncoding::WindowsAscii);
// Lower-case bytes in the pattern, upper-case ones in the alternatives: byte
// by byte for ASCII (the two bytes of a double-byte character are left
// alone), by 16-bit unit for Unicode; the secondary is always Unicode. Only
// the letters A-Z and a-z change. In an iconv encoding the ASCII kind's bytes
// are walked by character, and a letter's bytes in the other case become
// its alternatives.
void addCaseAlternatives(SearchPattern& pattern, int textKind,
                         TextEncoding encoding = TextEncoding::WindowsAscii);

// The value readers of the value types: leading blanks skipped, an optional
// sign, then digits (and for reals a fraction and an exponent) up to the first
// other character; an integer's "0x" prefix reads hexadecimal; no digits read
// as 0. Integers wrap on overflow.
int64_t readDecimalInteger(const std::string& text);
double readDecimalReal(const std::string& text);

// The history rule: current first, then the items in their order without
// those equal to current, at most ten.
std::vector<std::string> updatedHistory(const std::string& current, const std::vector<std::string>& items);
