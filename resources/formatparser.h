#pragma once
// parseFormat: splits a printf-style table text into plain text and
// conversions, so formatArguments() can check each conversion against its
// argument before anything is formatted. Understood: flags "-+ #0", a width,
// a precision, the lengths hh h l ll I64 L, and d i u x X o c s f F e E g G;
// "%%" is a '%'. A '%' followed by nothing printf could read as a conversion
// ("data%value", a '%' at the end) is plain text, as printf prints it; one
// that starts a conversion this parser does not support ("%p", "%*d", "%lc")
// is reported as unknown. Pure function, any thread; O(length of the format).

// standard
#include <cstddef>
#include <string_view>
#include <vector>

namespace resources {

enum class FormatLength { None, Char, Short, Long, LongLong, LongDouble };

// What a conversion's argument must be.
enum class ConversionClass { Integer, Floating, String };

struct FormatPiece {
    std::size_t begin = 0;   // the piece's bytes in the format: [begin, end)
    std::size_t end = 0;
    bool conversion = false; // false: text copied as is ("%%" gives a text piece of one '%')
    std::string_view options;            // flags, width and precision as written
    FormatLength length = FormatLength::None;
    char type = 0;                       // the conversion character

    ConversionClass conversionClass() const;
};

struct ParsedFormat {
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    std::vector<FormatPiece> pieces;
    // The first conversion that could not be read: [unknownBegin, unknownEnd).
    std::size_t unknownBegin = npos;
    std::size_t unknownEnd = npos;

    bool valid() const { return unknownBegin == npos; }
    std::size_t conversionCount() const;
};

ParsedFormat parseFormat(std::string_view format);

}  // namespace resources
