#pragma once
// The byte layout of bookmark files: the record (description and a zero
// byte, offset and length as signed 64-bit little-endian, 20 reserved bytes
// written as zeros) shared by the bookmark file ("*.dkbm": records to the end)
// and the recent list file (sets: name and a zero byte, a 32-bit
// little-endian count N of record bytes, N bytes of records).
//
// Strings are stored in the program's code page and held as UTF-8 in memory.
// Readers never look past the end of the data: a record whose description has
// no zero byte before the end, or that has fewer than 16 bytes after it, ends
// the area, and so does a set without its name's zero byte or its 4-byte
// count; a count running past the end is cut to the data. Everything read
// before such a point is kept. A description longer than any the program
// writes (kMaxDescriptionBytes) is damage too: it would be garbage read as
// text, however far away the next zero byte lies.

// own
#include "bookmarks/bookmark.h"
#include "bookmarks/bookmarkset.h"

// standard
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bookmarkfile {

constexpr size_t kReservedBytes = 20;
// Record bytes besides the description's own bytes.
constexpr size_t kRecordOverhead = 1 + 8 + 8 + kReservedBytes;
// The longest description stored; a longer one is cut when written and ends
// the area when read. The dialog's edit takes at most 32767 characters,
// which stay below this in the code page.
constexpr size_t kMaxDescriptionBytes = 65535;

// Appends one record.
void appendRecord(std::string& out, const Bookmark& bookmark);
// Appends every record of an area [data, data + size) that comes before the
// first damage; true when the whole area was made of records.
bool readRecords(const uint8_t* data, size_t size, std::vector<Bookmark>& out);

// The recent list file's bytes for these sets, in order.
std::string recentListImage(const std::vector<std::unique_ptr<BookmarkSet>>& sets);
// Appends the sets found in a recent list file's bytes.
void readRecentList(const uint8_t* data, size_t size, std::vector<std::unique_ptr<BookmarkSet>>& out);

}  // namespace bookmarkfile
