#pragma once
// Reading and writing the operand texts of the operation dialog, in the
// manner of formatted scanning and printing but independent of the locale.
// Used by the OperandType kinds only.

// standard
#include <cstdint>
#include <string>

namespace detail {

// Reads an integer like scanf's "%d"/"%u" (base 10) or "%x" (base 16):
// leading blanks skipped, an optional sign, an optional "0x" prefix (which
// reads hexadecimal in either base), then digits up to the first character that is not one. The value
// wraps modulo 2^64 (callers keep the low bits they need); a minus sign
// negates it in two's complement. Text without digits gives 0.
uint64_t scanInteger(const std::string& text, int base);

// Reads a decimal floating-point number like scanf's "%f": leading blanks
// skipped, an optional sign, digits with an optional point and exponent, or
// "inf", "infinity", "nan". Values beyond the type's range become an
// infinity or zero. Text without a number gives 0.
float scanFloat(const std::string& text);
double scanDouble(const std::string& text);

// Upper-case hexadecimal with at least minDigits digits ("%0*llX").
std::string formatHex(uint64_t value, int minDigits);
// Decimal ("%llu", "%lld").
std::string formatUnsigned(uint64_t value);
std::string formatSigned(int64_t value);
// Fixed notation with six decimals ("%f"); "inf", "-inf", "nan" for the
// values that are not finite.
std::string formatFixed(double value);

}  // namespace detail
