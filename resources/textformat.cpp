// own
#include "resources/textformat.h"
#include "resources/formatparser.h"

// standard
#include <atomic>
#include <cassert>
#include <cstdio>

namespace resources {

// The phrase includes its article because it completes "the argument is ...". The trailing "?"
// covers a value outside the four enumerators.
const char* kindName(FormatArgument::Kind kind)
{
    switch (kind) {
    case FormatArgument::Kind::Signed: return "a signed integer";
    case FormatArgument::Kind::Unsigned: return "an unsigned integer";
    case FormatArgument::Kind::Floating: return "a floating value";
    case FormatArgument::Kind::String: return "a string";
    }
    return "?";
}

}  // namespace resources

namespace {

using resources::ConversionClass;
using resources::FormatArgument;
using resources::FormatLength;
using resources::FormatPiece;
using resources::ParsedFormat;

// The default handler. The assert fires only where NDEBUG is not defined, so release builds just
// print and go on.
void reportToStderr(const std::string& format, const std::string& problem)
{
    std::fprintf(stderr, "dravik: format mismatch: %s in \"%s\"\n", problem.c_str(), format.c_str());
    assert(!"format mismatch");
}

// nullptr means the default handler. The atomic lets setFormatMismatchHandler() swap the pointer
// while other threads format.
std::atomic<FormatMismatchHandler> g_handler{nullptr};

void reportMismatch(std::string_view format, const std::string& problem)
{
    // The pointer is loaded once, so a concurrent swap gives this call either the old handler or
    // the new one, never a mix.
    FormatMismatchHandler handler = g_handler.load();
    (handler != nullptr ? handler : reportToStderr)(std::string(format), problem);
}

// The format with [begin, end) wrapped in the mismatch marker.
std::string markedFormat(std::string_view format, std::size_t begin, std::size_t end)
{
    // Example: format "Got %d items" with begin 4 and end 6 gives "Got [!%d] items".
    std::string out(format.substr(0, begin));
    out += "[!";
    out += format.substr(begin, end - begin);
    out += ']';
    out += format.substr(end);
    return out;
}

// conversionClass() treats every type other than s and the floating ones as Integer, so c also
// takes any integer. Signed and unsigned are both accepted, and the printing converts the value to
// the conversion's type.
bool fits(const FormatPiece& piece, FormatArgument::Kind kind)
{
    switch (piece.conversionClass()) {
    case ConversionClass::Integer: return kind == FormatArgument::Kind::Signed || kind == FormatArgument::Kind::Unsigned;
    case ConversionClass::Floating: return kind == FormatArgument::Kind::Floating;
    case ConversionClass::String: return kind == FormatArgument::Kind::String;
    }
    return false;
}

const char* wantedName(ConversionClass wanted)
{
    switch (wanted) {
    case ConversionClass::Integer: return "an integer";
    case ConversionClass::Floating: return "a floating value";
    case ConversionClass::String: return "a string";
    }
    return "?";
}

// The checks before anything is formatted. False on the first mismatch, with
// the handler told and marked set to the format with the culprit marked.
bool argumentsFit(std::string_view format, const ParsedFormat& parsed, std::span<const FormatArgument> arguments,
                  std::string& marked)
{
    // An unreadable conversion is reported before any argument is checked. "at %p" gives the
    // marked text "at [!%p]".
    if (!parsed.valid()) {
        std::string spelled(format.substr(parsed.unknownBegin, parsed.unknownEnd - parsed.unknownBegin));
        reportMismatch(format, "unknown conversion \"" + spelled + "\"");
        marked = markedFormat(format, parsed.unknownBegin, parsed.unknownEnd);
        return false;
    }
    // index counts the conversions checked so far, which is also the number of arguments consumed.
    std::size_t index = 0;
    for (const FormatPiece& piece : parsed.pieces) {
        if (!piece.conversion)
            continue;
        std::string spelled(format.substr(piece.begin, piece.end - piece.begin));
        std::string position = "conversion " + std::to_string(index + 1) + " \"" + spelled + "\"";
        // Example: "%d of %d" with one argument fails at the second conversion with the message
        // conversion 2 "%d" has no argument (1 given).
        if (index >= arguments.size()) {
            reportMismatch(format, position + " has no argument (" + std::to_string(arguments.size()) + " given)");
            marked = markedFormat(format, piece.begin, piece.end);
            return false;
        }
        if (!fits(piece, arguments[index].kind())) {
            reportMismatch(format, position + " takes " + wantedName(piece.conversionClass()) + ", the argument is "
                                       + resources::kindName(arguments[index].kind()));
            marked = markedFormat(format, piece.begin, piece.end);
            return false;
        }
        ++index;
    }
    // Example: "%d" with three arguments ends with index 1, so the surplus is "2" and the marked
    // text is "%d[!+2]".
    if (index < arguments.size()) {
        const std::string surplus = std::to_string(arguments.size() - index);
        reportMismatch(format, surplus + " argument(s) more than the " + std::to_string(index) + " conversion(s)");
        marked = std::string(format) + "[!+" + surplus + "]";
        return false;
    }
    return true;
}

// Two passes. The first prints into a 64-byte stack buffer, and snprintf returns the full length
// without the NUL. Only when that length does not fit, as with "%100d", is the output grown by
// length + 1 for the NUL, printed again in place, then trimmed back by one. A length of zero or
// below (empty output or an error) appends nothing.
template <typename T>
void appendPrintf(std::string& out, const std::string& spec, T value)
{
    char small[64];
    const int length = std::snprintf(small, sizeof small, spec.c_str(), value);
    if (length <= 0)
        return;
    if (static_cast<std::size_t>(length) < sizeof small) {
        out.append(small, static_cast<std::size_t>(length));
        return;
    }
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(length) + 1);
    std::snprintf(out.data() + start, static_cast<std::size_t>(length) + 1, spec.c_str(), value);
    out.resize(start + static_cast<std::size_t>(length));
}

// The parser reads "I64" as LongLong, so the rebuilt spec says "ll". snprintf then gets the
// standard spelling, whatever the table wrote.
const char* lengthSpelling(FormatLength length)
{
    switch (length) {
    case FormatLength::Char: return "hh";
    case FormatLength::Short: return "h";
    case FormatLength::Long: return "l";
    case FormatLength::LongLong: return "ll";
    case FormatLength::LongDouble: return "L";
    case FormatLength::None: break;
    }
    return "";
}

// The value in the C type printf would read for the conversion, so the text
// is the one a correct varargs call gave ("%x" of -1 is "ffffffff").
void appendSigned(std::string& out, const std::string& spec, FormatLength length, long long value)
{
    switch (length) {
    case FormatLength::Char: appendPrintf(out, spec, static_cast<signed char>(value)); break;
    case FormatLength::Short: appendPrintf(out, spec, static_cast<short>(value)); break;
    case FormatLength::Long: appendPrintf(out, spec, static_cast<long>(value)); break;
    case FormatLength::LongLong: appendPrintf(out, spec, value); break;
    // No length modifier means printf reads an int, so the value is narrowed to int here.
    default: appendPrintf(out, spec, static_cast<int>(value)); break;
    }
}

void appendUnsigned(std::string& out, const std::string& spec, FormatLength length, unsigned long long value)
{
    switch (length) {
    // Example: "%hhu" of 257 passes unsigned char 1 and prints "1".
    case FormatLength::Char: appendPrintf(out, spec, static_cast<unsigned char>(value)); break;
    case FormatLength::Short: appendPrintf(out, spec, static_cast<unsigned short>(value)); break;
    case FormatLength::Long: appendPrintf(out, spec, static_cast<unsigned long>(value)); break;
    case FormatLength::LongLong: appendPrintf(out, spec, value); break;
    default: appendPrintf(out, spec, static_cast<unsigned>(value)); break;
    }
}

// The substr up to find('\0') is also correct when there is no NUL, because npos keeps the whole
// text.
void appendString(std::string& out, const FormatPiece& piece, const std::string& spec, std::string_view text)
{
    // printf stops at a NUL, as the c_str() callers always saw.
    text = text.substr(0, text.find('\0'));
    // Without flags, width or precision the text is appended directly. With them, such as "%-8s"
    // of "ab" giving "ab" padded to eight, snprintf needs a NUL-terminated copy.
    if (piece.options.empty())
        out += text;
    else
        appendPrintf(out, spec, std::string(text).c_str());
}

void appendConversion(std::string& out, const FormatPiece& piece, const FormatArgument& argument)
{
    // The spec is rebuilt from the parsed parts, not copied from the format. Example: "%08I64X"
    // becomes "%08llX".
    const std::string spec = "%" + std::string(piece.options) + lengthSpelling(piece.length) + piece.type;
    switch (piece.type) {
    case 'd':
    case 'i': appendSigned(out, spec, piece.length, argument.asSigned()); break;
    // printf's %c reads an int, so the integer is passed as int whatever its length.
    case 'c': appendPrintf(out, spec, static_cast<int>(argument.asSigned())); break;
    case 's': appendString(out, piece, spec, argument.text()); break;
    case 'u':
    case 'x':
    case 'X':
    case 'o': appendUnsigned(out, spec, piece.length, argument.asUnsigned()); break;
    // Only the floating conversions reach this branch, because argumentsFit() allowed nothing
    // else. L passes long double. No length or l passes double, since printf reads a double for
    // both.
    default:
        if (piece.length == FormatLength::LongDouble)
            appendPrintf(out, spec, argument.floating());
        else
            appendPrintf(out, spec, static_cast<double>(argument.floating()));
        break;
    }
}

}  // namespace

namespace resources {

// Every check runs before any output is built, so a mismatch returns the marked format and never a
// half-formatted text. After the checks, the number of conversions equals arguments.size(), so
// index++ cannot run past the span.
std::string formatArguments(std::string_view format, std::span<const FormatArgument> arguments)
{
    const ParsedFormat parsed = parseFormat(format);
    std::string marked;
    if (!argumentsFit(format, parsed, arguments, marked))
        return marked;
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t index = 0;
    for (const FormatPiece& piece : parsed.pieces) {
        if (piece.conversion)
            appendConversion(out, piece, arguments[index++]);
        else
            out += format.substr(piece.begin, piece.end - piece.begin);
    }
    return out;
}

}  // namespace resources

// Returns the previous pointer. nullptr there means the default was in use, and passing it back
// restores the default.
FormatMismatchHandler setFormatMismatchHandler(FormatMismatchHandler handler) { return g_handler.exchange(handler); }
