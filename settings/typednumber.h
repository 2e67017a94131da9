#pragma once
// The one set of rules for a whole number the user types into a field (go to,
// go to sector, insert block, bookmarks, operation operands, sector fields,
// values to find): blanks around it are allowed, then an optional sign, then
// the digits of the field's base. A "0x" prefix means hexadecimal whatever
// base the field shows, so a number copied from elsewhere never reads as its
// leading 0. Locale-independent; pure functions, any thread.

// standard
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class NumberProblem { None, NotANumber, OutOfRange };

// The whole text must be the number: junk after it is NotANumber. A value of
// `bits` bits is accepted whether it is read as signed or unsigned: from
// -2^(bits-1) to 2^bits - 1 (so -1 gives all bits set); value gets the low
// `bits` bits, two's complement for a negative number. base is 10 or 16.
NumberProblem readWholeInteger(const std::string& text, int base, int bits, uint64_t& value);

// A signed 64-bit field: the whole text as above, within [minimum, maximum].
// In base 16 (or with "0x") the 64-bit pattern of a negative number, as the
// fields show it, reads back as that number.
NumberProblem readTypedNumber(const std::string& text, bool hex, int64_t minimum, int64_t maximum,
                              int64_t& value);

// The lenient reading the fields' live conversions use (a change of base
// while the text is still being typed): the number at the start of the text,
// up to the first character that does not fit, wrapping on overflow. Nothing
// when there is no digit.
std::optional<uint64_t> scanLeadingInteger(std::string_view text, int base);

// A field of signed 64-bit numbers (offsets, lengths, sectors): the message
// for its text, or empty when readTypedNumber takes it over the whole range.
std::string typedNumberRefusal(const std::string& text, bool hex);

// The message for a refused number: 61622 for NotANumber, 61623 (with the
// type's name) for OutOfRange; empty for None.
std::string numberProblemText(NumberProblem problem, const std::string& text, const std::string& typeName);
