#pragma once
// What the bookmark dialog (157, "书签") does besides showing its controls:
// the texts of offsets and lengths in the dialog's base (decimal or
// hexadecimal, shown as "%08I64d" / "%08I64X" and read as "%I64d" /
// "%I64X"), the change of base, the base it opens with (OffsetBase, read
// only) and the address history Addr_0..Addr_9 in SEC_DlgBookmarks_CFG.
// UI thread (the profile is read and written at once).

// own
#include "bookmarks/bookmark.h"

// standard
#include <cstdint>
#include <string>
#include <vector>

class CProfileFile;

namespace bookmarkdialog {

constexpr size_t kHistorySize = 10;

// At least eight digits, upper-case in hexadecimal; a negative number in
// hexadecimal shows its 64-bit pattern.
std::string formatNumber(int64_t value, bool hex);
// Blanks trimmed at both ends, then read as formatted input does: an
// optional sign, for hexadecimal an optional 0x, the digits up to the first
// other character. Text without a number gives 0.
int64_t parseNumber(const std::string& text, bool hex);
// A field's text in the other base; an empty field stays empty.
std::string rebase(const std::string& text, bool fromHex, bool toHex);

// The base the dialog opens with when no bookmark presets it: OffsetBase,
// default 1 (hexadecimal); store may be null.
bool openingBaseIsHex(const CProfileFile* store);
// The remembered addresses, most recent first, up to the first missing or
// empty key.
std::vector<int64_t> readHistory(const CProfileFile* store);
// The address list's texts in a base.
std::vector<std::string> historyTexts(const std::vector<int64_t>& history, bool hex);

// OK: the typed address text goes on top of the list when that exact text
// is not in it yet, and then the first (up to ten) entries, read in the
// base, are written as decimal values to Addr_0 upward. Returns the list.
std::vector<std::string> rememberAddress(CProfileFile* store, std::vector<std::string> list,
                                         const std::string& typed, bool hex);
// OK's check of the fields: the message refusing them, or empty. Both must be
// whole numbers in the base ("0x" for hexadecimal in either), and the bookmark
// must lie within the document: offset from 0, length at least 1, its end no
// further than documentLength (negative: no document to check against).
std::string refusal(const std::string& address, const std::string& length, bool hex, int64_t documentLength);
// The preset of an Add with no selection: the caret's byte, length 1 (the
// last byte when the caret stands past the end).
Bookmark caretBookmark(int64_t caret, int64_t documentLength);
// The bookmark the confirmed fields describe (no range check).
Bookmark confirmedBookmark(const std::string& description, const std::string& address,
                           const std::string& length, bool hex);

}  // namespace bookmarkdialog
