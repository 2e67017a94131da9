#pragma once
// The data inspector's rows beside the built-in types of the quick view: a
// UTF-8 character, a UTF-16 character, a GUID, the bits of one byte, a DOS
// date and time, and Unix times of 32 and 64 bits (UTC). Each row renders
// the bytes at the caret and turns an edited text into the bytes it writes,
// refusing a text that is no value of the row (out of range, not a date,
// more than one character). And the strict reading of the built-in types'
// edits: a number must be whole and within its type, a time a valid time.
// Pure functions, any thread.

// standard
#include <cstdint>
#include <string>
#include <vector>

class TypeNode;

namespace inspector {

enum class Row { Utf8Character, Utf16Character, Guid, ByteBits, DosDateTime, UnixTime32, UnixTime64 };

// The rows in the pane's order.
const std::vector<Row>& rows();

// The text shown when the bytes make no value of the row.
extern const char* const kNoValue;  // "—"

// The row's value of bytes (count of them at the caret): "N/A" when there
// are too few, kNoValue when they are no value of the row. bigEndian orders
// the units of UTF-16, the first three GUID fields, DOS and Unix times.
std::string format(Row row, const uint8_t* bytes, int64_t count, bool bigEndian);
// The bytes the row's value takes at bytes: the character's own length for
// the character rows (1 when there is none), else the row's fixed size.
int valueSize(Row row, const uint8_t* bytes, int64_t count, bool bigEndian);
// The bytes of an edited text; false when the text is no value of the row.
bool parse(Row row, const std::string& text, bool bigEndian, std::vector<uint8_t>& bytes);

// A built-in type's edit, strictly: integers whole and within the type
// (decimal, or hexadecimal with "0x"), reals within the type, times that
// are valid times; false when refused.
bool parseTypeValue(const TypeNode& type, const std::string& text, bool bigEndian, std::vector<uint8_t>& bytes);

// Whether a SYSTEMTIME's sixteen bytes hold a valid date and time.
bool isValidSystemTime(const uint8_t* bytes, bool bigEndian);

}  // namespace inspector
