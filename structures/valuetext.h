#pragma once
// Number reading and writing shared by the built-in types. Locale-free
// (std::from_chars / std::to_chars), never undefined on odd input.

// standard
#include <cstdint>
#include <string>
#include <vector>

namespace detail {

// Little-endian load and store of the low `size` bytes (1 to 8).
uint64_t loadLittle(const uint8_t* bytes, int size);
void storeLittle(uint64_t value, uint8_t* bytes, int size);

// Reads one decimal number as "%d" / "%I64d" read it: leading white space, an
// optional sign, at least one digit; the rest of the text is ignored. False
// when the text does not start with a number or the number leaves 64 bits.
bool readSigned(const std::string& text, int64_t& value);
// As "%u" / "%I64u": a leading '-' negates modulo 2^64, as the C library does.
bool readUnsigned(const std::string& text, uint64_t& value);
// A decimal floating number: sign, digits with an optional point, optional
// exponent. False without one, or beyond the range of a double (overflow
// and underflow alike).
bool readFloating(const std::string& text, double& value);
// The leading-digits rule of atoi: a text without digits reads as 0; values
// beyond 32 bits saturate.
int leadingInt(const std::string& text);

std::string decimal(int64_t value);
std::string decimal(uint64_t value);
// "%e": six digits after the point, an exponent of at least two digits.
std::string exponentText(double value);

// Splits text at every occurrence of separator (empty parts kept).
std::vector<std::string> splitAt(const std::string& text, char separator);
// Splits text at runs of blanks (no empty parts).
std::vector<std::string> splitAtBlanks(const std::string& text);

}  // namespace detail
