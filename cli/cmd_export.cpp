// own
#include "checksum/modelbytesource.h"
#include "cli/commands.h"
#include "cli/documentfile.h"
#include "cli/options.h"
#include "cli/samefile.h"
#include "core/hexeditmodel.h"
#include "core/textencoding.h"
#include "export/exportwriter.h"
#include "settings/fileerrortext.h"
#include "platform/filesystem.h"

// standard
#include <cctype>
#include <set>
#include <cstdio>
#include <ctime>

namespace cli {

// Help text for the export command. The defaults and limits it states are what runExport and
// ExportOptions::normalized apply, so a change to one of them needs the text changed with it.
const char* const exportUsage =
    "Usage: dravik-cli export --format text|c|java [--bytes-per-line N] [--unit N] [--name NAME]\n"
    "                         [--big-endian] [--offset N --length N] [--decimal-offsets]\n"
    "                         [--offset-digits 8|16] [--text-set 0|1] [--encoding NAME] FILE [-o OUT]\n"
    "Writes what the export command writes (banner included) to OUT, or to stdout.\n"
    "Defaults: 16 bytes per line, unit 1, name \"DataArray\", little-endian, the whole file,\n"
    "8 hexadecimal offset digits, text set 0. --unit is the group size of the text dump\n"
    "(1, 2, 4, 8, 16) or the element size of C and Java (1, 2, 4, 8); bytes per line follow the\n"
    "export page's rules (below 1: 16, above 255: 255, rounded down to a multiple of the unit).\n"
    "--offset and --length export that range only (as a selection); either may be left out.\n"
    "--encoding reads the text dump's character column in NAME, as the editor's View > Text\n"
    "Encoding does: ascii (text set 0), windows-ascii (text set 1), utf-8, utf-16le, utf-16be,\n"
    "iso-8859-1, windows-1252, gbk, gb18030, big5, shift-jis, euc-kr, koi8-r, ebcdic-037.\n";

namespace {

// Maps the --format word to an export kind. The match is case-sensitive, so "C" is refused. On an
// unknown word it returns false and leaves kind as it was.
bool parseKind(const std::string& text, int32_t& kind)
{
    if (text == "text")
        kind = ExportTextDump;
    else if (text == "c")
        kind = ExportCSource;
    else if (text == "java")
        kind = ExportJavaSource;
    else
        return false;
    return true;
}

// The array's name goes into the source as it is: only a name both C and
// Java take as an identifier is accepted, so that no name can bring code of
// its own or break the declaration.
bool isSourceIdentifier(const std::string& name)
{
    // Built once, on the first call. "non-sealed" could never pass the character loop below, but
    // "_" does pass it, so only this set keeps a lone underscore out.
    static const std::set<std::string> keywords = {
        // C
        "auto", "break", "case", "char", "const", "continue", "default", "do", "double", "else", "enum", "extern",
        "float", "for", "goto", "if", "inline", "int", "long", "register", "restrict", "return", "short", "signed",
        "sizeof", "static", "struct", "switch", "typedef", "union", "unsigned", "void", "volatile", "while",
        "_Bool", "_Complex", "_Imaginary", "_Alignas", "_Alignof", "_Atomic", "_Generic", "_Noreturn",
        "_Static_assert", "_Thread_local", "bool", "true", "false", "alignas", "alignof", "nullptr",
        "static_assert", "thread_local", "typeof", "constexpr",
        // Java
        "abstract", "assert", "boolean", "byte", "catch", "class", "extends", "final", "finally", "implements",
        "import", "instanceof", "interface", "native", "new", "package", "private", "protected", "public",
        "strictfp", "super", "synchronized", "this", "throw", "throws", "transient", "try", "null", "var",
        "record", "yield", "sealed", "permits", "non-sealed", "_"};
    // An empty name, or one starting with a digit such as "2bytes", is refused before the
    // per-character scan.
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    for (const char c : name) {
        // Each byte must be an ASCII letter, digit or '_'. The cast keeps bytes above 127 from
        // reaching isalnum as negative values.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    }
    // A name made only of valid characters can still be refused here when it is a keyword, e.g.
    // "int" or "class".
    return keywords.count(name) == 0;
}

bool unitFits(int32_t kind, int64_t unit)
{
    // Unit 16 is allowed only for the text dump: "--format c --unit 16" is refused, and a unit
    // such as 3 is refused for every kind.
    return unit == 1 || unit == 2 || unit == 4 || unit == 8 || (unit == 16 && kind == ExportTextDump);
}

// Streams the export into a new file beside out that is renamed into place,
// so a failure never leaves half a file under the name; a folder, FIFO or
// device at out is refused (exit 2) before anything is written.
int exportToPath(ByteSource& source, const ExportFormatter& formatter, const ExportRange& range,
                 const std::string& timeText, const std::string& in, const std::string& out)
{
    // Filled by writeExportFile with the platform error code, which every message below turns into
    // text.
    int error = 0;
    switch (writeExportFile(source, formatter, range, timeText, out, error)) {
    case ExportFileOutcome::Written: return ExitSuccess;
    case ExportFileOutcome::CannotCreate:
        // When the path is refused because of what is already at out, that is a usage error (exit
        // 2). When only the file beside out could not be created, that is an ordinary failure.
        if (isKindRefusal(error))
            return usageError("cannot write " + out + ": " + platform::errorText(error)
                              + "; only a regular file is replaced, nothing was written");
        return failure("cannot create a file beside " + out + ": " + platform::errorText(error));
    // A read failure names the input file, not the output.
    case ExportFileOutcome::ReadFailed: return readFailure(in);
    case ExportFileOutcome::WriteFailed:
    // WriteFailed and Cancelled both fall out of the switch to the generic write failure after it.
    case ExportFileOutcome::Cancelled: break;  // nothing cancels an export here
    }
    return failure("cannot write " + out + ": " + platform::errorText(error));
}

int exportToStdout(ByteSource& source, const ExportFormatter& formatter, const ExportRange& range,
                   const std::string& timeText, const std::string& in)
{
    // Succeeds only when fwrite took every byte. A short write returns false to writeExport.
    ExportSink toStdout = [](const char* data, size_t size) { return std::fwrite(data, 1, size, stdout) == size; };
    ExportOutcome outcome = writeExport(source, formatter, range, timeText, toStdout);
    // The flush is checked even after a clean writeExport, because buffered bytes can fail only
    // when flushed. A write failure is reported ahead of a read failure.
    if (std::fflush(stdout) != 0 || outcome == ExportOutcome::WriteFailed)
        return failure("cannot write the output");
    if (outcome == ExportOutcome::ReadFailed)
        return readFailure(in);
    return ExitSuccess;
}

}  // namespace

// Every option is scanned first, then checked in order. The input file is opened only after all
// option errors have had their chance, so a bad option never reads the file.
int runExport(const Arguments& args)
{
    OptionScanner scanner(args);
    std::optional<std::string> format = scanner.value("--format");
    std::optional<int64_t> perLine = scanner.number("--bytes-per-line");
    std::optional<int64_t> unit = scanner.number("--unit");
    std::optional<std::string> name = scanner.value("--name");
    bool bigEndian = scanner.flag("--big-endian");
    std::optional<int64_t> offset = scanner.number("--offset");
    std::optional<int64_t> length = scanner.number("--length");
    bool decimalOffsets = scanner.flag("--decimal-offsets");
    std::optional<int64_t> digits = scanner.number("--offset-digits");
    std::optional<int64_t> textSet = scanner.number("--text-set");
    std::optional<std::string> encodingName = scanner.value("--encoding");
    std::optional<std::string> out = scanner.value("-o");
    std::vector<std::string> files = scanner.positional();
    // Errors from the scanner itself are reported before any check of the values.
    if (!scanner.ok())
        return usageError(scanner.error());
    if (files.size() != 1)
        return usageError("export takes one FILE");
    // Checked before the input is opened, so an export cannot write over the file it reads.
    if (out && isSameFile(files[0], *out))
        return refuseOutputOnInput(files[0], *out);

    ExportOptions options;
    if (!format || !parseKind(*format, options.kind))
        return usageError("--format must be text, c or java");
    // The unit depends on the kind, which is why --format is parsed first. The message mentions 16
    // only for the text dump.
    if (unit && !unitFits(options.kind, *unit))
        return usageError("--unit must be 1, 2, 4, 8" + std::string(options.kind == ExportTextDump ? " or 16" : ""));
    // The narrowing cast is safe because unitFits allows at most 16.
    options.unit = static_cast<int32_t>(unit.value_or(1));
    if (perLine)
        options.bytesPerLine = static_cast<int32_t>(std::clamp<int64_t>(*perLine, -1, 256));
    // Only the C and Java kinds put the name into source code. The text dump takes any name.
    if (name && options.kind != ExportTextDump && !isSourceIdentifier(*name))
        return usageError("--name must be an identifier that C and Java both accept (letters, digits and '_', "
                          "not starting with a digit, not a keyword)");
    if (name)
        options.name = *name;
    options.byteOrder = bigEndian ? 1 : 0;
    // An empty path stands for stdout.
    options.path = out.value_or("");
    // The banner names the file the bytes come from, as the editor does.
    options.sourceName = platform::absolutePath(files[0]);
    // Normalized only after every field is set, because the rounding of bytes per line uses the
    // unit.
    options = options.normalized();

    ExportSettings settings;
    if (digits && *digits != 8 && *digits != 16)
        return usageError("--offset-digits must be 8 or 16");
    if (textSet && *textSet != 0 && *textSet != 1)
        return usageError("--text-set must be 0 or 1");
    settings.offsetDigits = static_cast<int32_t>(digits.value_or(8));
    settings.offsetInHex = !decimalOffsets;
    settings.textSet = static_cast<int32_t>(textSet.value_or(0));
    // An explicit --encoding excludes --text-set, since both choose the character column.
    if (encodingName) {
        const std::optional<TextEncoding> encoding = textencoding::fromName(*encodingName);
        if (!encoding)
            return usageError("--encoding: unknown encoding \"" + *encodingName + "\"");
        if (textSet)
            return usageError("--text-set and --encoding both choose the character column: give one");
        settings.encoding = *encoding;
        // The two code-page encodings also set the text set the editor uses for them:
        // windows-ascii gives 1, ascii gives 0.
        if (textencoding::isCodePageSet(*encoding))
            settings.textSet = *encoding == TextEncoding::WindowsAscii ? 1 : 0;
    }

    HexEditModel model;
    if (const int status = openDocumentFile(model, files[0]); status != ExitSuccess)
        return status;
    ModelByteSource source(model);
    const int64_t size = source.size();
    // For an empty file this is -1.
    settings.lastOffset = size - 1;
    ExportRange range{0, size};
    // Giving either --offset or --length turns the export into a selection export.
    if (offset || length) {
        options.selectionOnly = 1;
        range.start = offset.value_or(0);
        // The start may equal size. With size 100 and --offset 100, the length defaults to 0,
        // giving an empty range at the end.
        if (range.start < 0 || range.start > size)
            return usageError("--offset is outside the file");
        range.length = length.value_or(size - range.start);
        // With size 100 and --offset 40, the most allowed is --length 60, so 61 is refused.
        if (range.length < 0 || range.length > size - range.start)
            return usageError("--length runs past the end of the file");
    }

    ExportFormatter formatter(options, settings);
    // Taken once, so the banner time is the same whichever output path runs.
    const std::string timeText = ExportFormatter::bannerTime(std::time(nullptr));
    return out ? exportToPath(source, formatter, range, timeText, files[0], *out)
               : exportToStdout(source, formatter, range, timeText, files[0]);
}

}  // namespace cli
