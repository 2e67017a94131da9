#pragma once
// Conversion between UTF-8 (the program's strings) and the editor's ANSI code
// page (GBK / CP936 by default) used for the text column, text search and
// clipboard text, through iconv. Thread-safe.

// standard
#include <string>

namespace platform {

// The ANSI code page's iconv name; default "CP936".
std::string ansiCodePage();
// Switches the code page for every thread. A name iconv does not know is
// refused (false) and the current code page stays.
bool setAnsiCodePage(const std::string& name);

// UTF-8 → code page bytes. Characters the code page lacks become '?'.
std::string utf8ToAnsi(const std::string& utf8);
// Code page bytes → UTF-8. Invalid sequences become U+FFFD.
std::string ansiToUtf8(const std::string& ansi);
// UTF-8 → UTF-16 little-endian bytes (the "Unicode" text kind), and back.
std::string utf8ToUtf16le(const std::string& utf8);
std::string utf16leToUtf8(const std::string& utf16le);

// True when byte b starts a two-byte character in the ANSI code page (GBK lead byte).
bool isAnsiLeadByte(unsigned char b);

// Whether iconv converts between the named encoding and UTF-8 both ways.
bool encodingKnown(const std::string& name);
// All of input from the encoding `from` into `to`, strictly: false (out
// unspecified) when any sequence is invalid, cut off, or has no counterpart
// in `to`. Used a character at a time, so the descriptors are kept per thread.
bool convertStrict(const std::string& input, const std::string& from, const std::string& to, std::string& out);

}  // namespace platform
