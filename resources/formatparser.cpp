// own
#include "resources/formatparser.h"

// standard
#include <cstring>

namespace resources {

namespace {

constexpr const char* kFlags = "-+ #0";
constexpr const char* kTypes = "diuxXocsfFeEgG";
// Everything printf could read right after a '%': flags, width, precision,
// '*', its length letters (and I64) and conversions. A '%' followed by
// anything else is plain text.
constexpr const char* kConversionStarts = "-+ #0123456789.*hlLqjztIdiouxXeEfFgGaAcspn";

bool isOneOf(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the length modifier at position i; advances i past it.
FormatLength readLength(std::string_view format, std::size_t& i)
{
    auto at = [&](std::size_t k) { return k < format.size() ? format[k] : '\0'; };
    if (at(i) == 'h')
        return at(i + 1) == 'h' ? (i += 2, FormatLength::Char) : (i += 1, FormatLength::Short);
    if (at(i) == 'l')
        return at(i + 1) == 'l' ? (i += 2, FormatLength::LongLong) : (i += 1, FormatLength::Long);
    if (at(i) == 'L')
        return i += 1, FormatLength::LongDouble;
    if (format.substr(i, 3) == "I64")
        return i += 3, FormatLength::LongLong;
    return FormatLength::None;
}

// Whether the length fits the conversion: h/hh/l/ll only for integers
// (l is ignored for floating, as in C), L only for floating, none for c and s
// (wide characters are not table texts).
bool lengthFits(FormatLength length, char type)
{
    if (type == 'c' || type == 's')
        return length == FormatLength::None;
    if (isOneOf(type, "fFeEgG"))
        return length == FormatLength::None || length == FormatLength::Long || length == FormatLength::LongDouble;
    return length != FormatLength::LongDouble;
}

// Reads the conversion whose '%' is at start; false when it is none this
// parser supports (piece.end then marks where reading stopped).
bool readConversion(std::string_view format, std::size_t start, FormatPiece& piece)
{
    std::size_t i = start + 1;
    while (i < format.size() && isOneOf(format[i], kFlags))
        ++i;
    while (i < format.size() && isDigit(format[i]))
        ++i;
    if (i < format.size() && format[i] == '.') {
        ++i;
        while (i < format.size() && isDigit(format[i]))
            ++i;
    }
    piece.begin = start;
    piece.conversion = true;
    piece.options = format.substr(start + 1, i - start - 1);
    piece.length = readLength(format, i);
    piece.type = i < format.size() ? format[i] : '\0';
    piece.end = i < format.size() ? i + 1 : i;
    return isOneOf(piece.type, kTypes) && lengthFits(piece.length, piece.type);
}

}  // namespace

ConversionClass FormatPiece::conversionClass() const
{
    if (type == 's')
        return ConversionClass::String;
    return isOneOf(type, "fFeEgG") ? ConversionClass::Floating : ConversionClass::Integer;
}

std::size_t ParsedFormat::conversionCount() const
{
    std::size_t count = 0;
    for (const FormatPiece& piece : pieces)
        count += piece.conversion ? 1 : 0;
    return count;
}

ParsedFormat parseFormat(std::string_view format)
{
    ParsedFormat parsed;
    std::size_t textBegin = 0;
    auto flushText = [&](std::size_t end) {
        if (end > textBegin) {
            FormatPiece text;
            text.begin = textBegin;
            text.end = end;
            parsed.pieces.push_back(text);
        }
    };
    for (std::size_t i = 0; i < format.size();) {
        if (format[i] != '%') {
            ++i;
            continue;
        }
        const char next = i + 1 < format.size() ? format[i + 1] : '\0';
        if (next == '%') {
            // The text runs up to and including the first '%'; the second is dropped.
            flushText(i + 1);
            textBegin = i += 2;
            continue;
        }
        if (!isOneOf(next, kConversionStarts)) {
            ++i;   // a plain '%': stays in the text
            continue;
        }
        FormatPiece piece;
        const bool known = readConversion(format, i, piece);
        if (!known) {
            parsed.unknownBegin = piece.begin;
            parsed.unknownEnd = piece.end;
            return parsed;
        }
        flushText(i);
        parsed.pieces.push_back(piece);
        textBegin = i = piece.end;
    }
    flushText(format.size());
    return parsed;
}

}  // namespace resources
