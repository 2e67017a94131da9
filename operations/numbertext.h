#pragma once
// Reading a number typed by the user when the whole text must be that number:
// the operand of a data operation and a value to find. Unlike the lenient
// readers of the dialogs' live conversions (which stop at the first character
// that does not fit and wrap on overflow), these refuse junk after the number
// and a value the type cannot hold, so that a typing error never turns into
// other bytes. Blanks around the number are allowed. Locale-independent;
// pure functions, any thread.

// standard
#include <cstdint>
#include <string>

enum class NumberProblem { None, NotANumber, OutOfRange };

// An optional sign and digits of base (10 or 16; base 16 also takes a "0x"
// prefix). A value of `bits` bits is accepted whether it is read as signed or
// unsigned: from -2^(bits-1) to 2^bits - 1 (so -1 gives all bits set). value
// gets the low `bits` bits, two's complement for a negative number.
NumberProblem readWholeInteger(const std::string& text, int base, int bits, uint64_t& value);

// A decimal real number: an optional sign, digits with an optional point and
// fraction, an optional exponent; with allowSpecial also "inf", "infinity"
// and "nan" (any case). OutOfRange when its magnitude is beyond the largest
// finite value of a float (bytes 4) or a double (bytes 8); a number too small
// for the type reads as zero.
NumberProblem readWholeReal(const std::string& text, int bytes, bool allowSpecial, double& value);

// The message for a refused number: 61622 for NotANumber, 61623 (with the
// type's name) for OutOfRange; empty for None.
std::string numberProblemText(NumberProblem problem, const std::string& text, const std::string& typeName);
