#pragma once
// formatArguments: printf-style formatting of a table text with checked
// arguments (formatString() and formatStringId() in stringtable.h build the
// argument list). Each conversion is checked against its argument's kind
// (d i u x X o c: any integer, converted to the conversion's C type as printf
// would; s: a string; f F e E g G: a floating value), and the number of
// arguments must equal the number of conversions. A mismatch is never
// undefined behaviour: the result is the format itself with the offending
// conversion marked "[!%s]" (surplus arguments as "[!+N]" at the end), and
// the mismatch handler is told. Any thread may format; the handler is called
// on the formatting thread.

// own
#include "resources/formatargument.h"

// standard
#include <span>
#include <string>
#include <string_view>

namespace resources {

std::string formatArguments(std::string_view format, std::span<const FormatArgument> arguments);

}  // namespace resources

// Told of every mismatch: the format and what is wrong, in words. The default
// writes both to stderr (and asserts in debug builds); test mains install one
// that fails the running test. Returns the handler it replaces; nullptr
// restores the default. Set it before other threads format.
using FormatMismatchHandler = void (*)(const std::string& format, const std::string& problem);
FormatMismatchHandler setFormatMismatchHandler(FormatMismatchHandler handler);
