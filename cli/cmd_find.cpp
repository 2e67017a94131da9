// own
#include "cli/commands.h"
#include "cli/documentfile.h"
#include "cli/options.h"
#include "cli/outputwriter.h"
#include "core/hexeditmodel.h"
#include "jobs/headlessjobrunner.h"
#include "jobs/jobstatus.h"
#include "search/patternbuilder.h"
#include "search/searchengine.h"

// standard
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <cinttypes>
#include <cstdio>
#include <utility>
#include <vector>

namespace cli {

// Help text for the find command. runFind and takePatternOptions apply the rules it states.
const char* const findUsage =
    "Usage: dravik-cli find PATTERN [--all | --up | --from N] FILE\n"
    "PATTERN is one of:\n"
    "  --hex \"41 42 4\"          hexadecimal bytes, grouped as the find dialog groups them\n"
    "  --text TEXT [--encoding NAME] [--ignore-case]\n"
    "                           text in the editor's code page (NAME ascii, the default),\n"
    "                           UTF-16 little-endian (unicode) or either (both), or in a text\n"
    "                           column encoding: windows-ascii, utf-8, utf-16le, utf-16be,\n"
    "                           iso-8859-1, windows-1252, gbk, gb18030, big5, shift-jis,\n"
    "                           euc-kr, koi8-r, ebcdic-037\n"
    "  --value TYPE VALUE [--big-endian]\n"
    "                           TYPE: u8 i8 u16 i16 u32 i32 u64 i64 f32 f64\n"
    "Without --all: the next match from --from downwards (default 0), or upwards with --up\n"
    "(default from the last byte); no wrap. With --all: every match of find all.\n"
    "Prints \"START END\" (inclusive, decimal) per match. Exit status 1 when nothing is found.\n";

namespace {

// Only the first occurrence is removed. A repeated flag stays in args for the option scanner that
// runs later.
bool takeFlag(Arguments& args, const std::string& name)
{
    for (auto it = args.begin(); it != args.end(); ++it) {
        if (*it == name) {
            args.erase(it);
            return true;
        }
    }
    return false;
}

// Removes "name V1 .. Vcount"; false (and error set) when the values are missing.
bool takeValues(Arguments& args, const std::string& name, size_t count, std::vector<std::string>& values,
                std::string& error)
{
    // Cleared first so that an absent option leaves values empty, which is how callers tell
    // whether it was given.
    values.clear();
    for (auto it = args.begin(); it != args.end(); ++it) {
        if (*it != name)
            continue;
        // end - it counts the option name plus what follows it. For example, "--value u8" at the
        // end gives 2, which is not more than count 2, so it is refused.
        if (static_cast<size_t>(args.end() - it) <= count) {
            error = name + " needs " + (count == 1 ? "a value" : std::to_string(count) + " values");
            return false;
        }
        values.assign(it + 1, it + 1 + static_cast<std::ptrdiff_t>(count));
        // Removes the option and its values, so only one occurrence is consumed.
        args.erase(it, it + 1 + static_cast<std::ptrdiff_t>(count));
        return true;
    }
    // An absent option is not an error.
    return true;
}

int valueFindType(const std::string& name)
{
    // The names are in the same order as the find type constants that start at FindUnsignedByte.
    // "u16" is FindUnsignedByte + 2, and an unknown name gives -1.
    static const char* const names[] = {"u8", "i8", "u16", "i16", "u32", "i32", "u64", "i64", "f32", "f64"};
    for (int i = 0; i < 10; ++i) {
        if (name == names[i])
            return FindUnsignedByte + i;
    }
    return -1;
}

// The find dialog reads integer values in decimal; the command line takes
// numbers in hexadecimal too, so "0x10" is read as the number it names and
// handed on in decimal, through the dialog's own range checks. Anything
// else, a float type's value too, is left to the dialog's rules.
std::string decimalValue(const std::string& typed, int findType)
{
    // The first eight types, u8 through i64, are integers. f32 and f64 are left as typed.
    const bool integerType = findType >= FindUnsignedByte && findType < FindUnsignedByte + 8;
    const size_t first = typed.find_first_not_of(" \t");
    if (!integerType || first == std::string::npos)
        return typed;
    // A minus sign may come before the prefix, as in "-0x10".
    const bool negative = typed[first] == '-';
    const size_t prefix = first + (negative ? 1 : 0);
    if (typed.compare(prefix, 2, "0x") != 0 && typed.compare(prefix, 2, "0X") != 0)
        return typed;
    const size_t last = typed.find_last_not_of(" \t");
    // Takes the digits from after "0x" up to the last non-blank character. For "0x1F", prefix is 0
    // and last is 3, so substr(2, 2) gives "1F".
    const std::string digits = typed.substr(prefix + 2, last - prefix - 1);
    // At most 16 hex digits, so the value below always fits in 64 bits and strtoull cannot
    // overflow.
    if (digits.empty() || digits.size() > 16 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return typed;  // refused by the dialog's rules with the text as typed
    const unsigned long long value = std::strtoull(digits.c_str(), nullptr, 16);
    // "-0xFF" becomes "-255". Whether the value fits the type is left to typedTextProblem.
    return (negative ? "-" : "") + std::to_string(value);
}

// The editor's wrap question, answered no without asking.
class NoWrap : public WrapQuestion {
public:
    NoWrap() : WrapQuestion(nullptr) {}

protected:
    // Always declines and never asks to be remembered, so a search stops at the end of the file.
    bool show(int, bool& dontShowAgain) override
    {
        dontShowAgain = false;
        return false;
    }
};

// Prints every record, "START END" a line. The records are read a stretch
// of the file at a time: one by one, each would be decoded from the start
// of its chunk.
bool printAll(const FindResults& results, int64_t size)
{
    // 16 MiB per stretch.
    constexpr int64_t kStretch = int64_t{1} << 24;
    OutputWriter out(stdout);
    std::vector<std::pair<int64_t, int64_t>> ranges;
    // Starts below every offset, so the first record is always printed.
    int64_t printedStart = -1;
    for (int64_t first = 0; first < size; first += kStretch) {
        ranges.clear();
        // The last offset is inclusive, hence the -1. The final stretch ends at size - 1.
        results.rangesIn(first, std::min(size, first + kStretch) - 1, ranges);
        for (const auto& [start, end] : ranges) {
            // A record across the stretch's border came with the last stretch.
            if (start <= printedStart)
                continue;
            printedStart = start;
            out.number(start);
            out.character(' ');
            out.number(end);
            out.character('\n');
        }
    }
    // The flush result reports whether any of the output failed to write.
    return out.flush();
}

}  // namespace

// Removes every pattern option from args, so the scanner that runs afterwards sees only the
// command's own options.
bool takePatternOptions(Arguments& args, PatternOptions& out, std::string& error)
{
    std::vector<std::string> hex, text, value, encoding;
    if (!takeValues(args, "--hex", 1, hex, error) || !takeValues(args, "--text", 1, text, error)
        || !takeValues(args, "--value", 2, value, error) || !takeValues(args, "--encoding", 1, encoding, error))
        return false;
    const bool ignoreCase = takeFlag(args, "--ignore-case");
    out.bigEndian = takeFlag(args, "--big-endian");
    // The bools add up as 0 or 1 each, so the sum must be exactly one pattern kind.
    if (!hex.empty() + !text.empty() + !value.empty() != 1) {
        error = "give one pattern: --hex, --text or --value";
        return false;
    }
    out.textKind = TextNone;
    std::string typed;
    std::string asTyped;  // a value as given, when it was read in hexadecimal
    if (!hex.empty()) {
        out.findType = FindHex;
        typed = hex[0];
    } else if (!text.empty()) {
        out.findType = FindText;
        out.textKind = TextAscii;
        // "unicode" and "both" change the text kind. Any other name except "ascii" keeps TextAscii
        // but selects a named encoding.
        if (!encoding.empty()) {
            if (encoding[0] == "unicode")
                out.textKind = TextUnicode;
            else if (encoding[0] == "both")
                out.textKind = TextAsciiOrUnicode;
            else if (encoding[0] != "ascii") {
                const std::optional<TextEncoding> named = textencoding::fromName(encoding[0]);
                if (!named) {
                    error = "--encoding must be ascii, unicode, both or an encoding's name, not \"" + encoding[0] + "\"";
                    return false;
                }
                out.encoding = *named;
            }
        }
        typed = text[0];
    } else {
        out.findType = valueFindType(value[0]);
        if (out.findType < 0) {
            error = "unknown value type '" + value[0] + "'";
            return false;
        }
        // The converted decimal text is what gets checked and searched. The value as given is kept
        // for error messages.
        typed = decimalValue(value[1], out.findType);
        asTyped = value[1];
    }
    // Checked after the pattern type is known, so --encoding with --hex is refused even when the
    // name is valid.
    if ((!encoding.empty() || ignoreCase) && out.findType != FindText) {
        error = "--encoding and --ignore-case go with --text";
        return false;
    }
    if (std::string problem = typedTextProblem(typed, out.findType); !problem.empty()) {
        // The refusal names the value as the user gave it.
        const std::string quoted = "'" + typed + "'";
        // For u8 "0x100", typed is "256". A problem text quoting '256' is rewritten to quote
        // '0x100'.
        if (!asTyped.empty() && asTyped != typed && problem.find(quoted) != std::string::npos)
            problem.replace(problem.find(quoted), quoted.size(), "'" + asTyped + "'");
        error = problem;
        return false;
    }
    // Only text in a named non-code-page encoding is checked here. encode fails when a character
    // has no byte form in that encoding.
    if (std::string bytes; out.findType == FindText && out.textKind != TextUnicode
                           && !textencoding::isCodePageSet(out.encoding)
                           && !textencoding::encode(out.encoding, typed, bytes)) {
        error = "the text has a character that " + std::string(textencoding::nameOf(out.encoding)) + " lacks";
        return false;
    }
    // The pattern is built from the same preview text the find dialog shows.
    out.pattern = patternFromPreview(previewText(typed, out.findType, out.textKind, out.bigEndian, out.encoding),
                                     out.textKind, ignoreCase, out.encoding);
    switch (checkPattern(out.pattern)) {
    case PatternProblem::Empty:
        error = "the pattern gives no bytes to search";
        return false;
    case PatternProblem::TooLong:
        error = patternTooLongText();
        return false;
    // Any other check result counts as a usable pattern.
    default:
        return true;
    }
}

namespace {

// Takes --with-hex HEX or --with-text TEXT out of args.
bool takeReplacementOptions(Arguments& args, const PatternOptions& pattern, std::vector<uint8_t>& out,
                            std::string& error)
{
    std::vector<std::string> hex, text;
    if (!takeValues(args, "--with-hex", 1, hex, error) || !takeValues(args, "--with-text", 1, text, error))
        return false;
    // Exactly one replacement option must be given. Neither or both are refused.
    if (hex.empty() == text.empty()) {
        error = "give one replacement: --with-hex or --with-text";
        return false;
    }
    if (!hex.empty()) {
        if (std::string problem = typedTextProblem(hex[0], FindHex); !problem.empty()) {
            error = problem;
            return false;
        }
        // The hex text is validated first, then parsed through the same preview grouping the find
        // pattern uses.
        out = parsePreviewBytes(previewText(hex[0], FindHex, TextNone, false));
        return true;
    }
    // Text replaces in the pattern's encoding; for "both" in Unicode (the
    // replace type's default), and in the code page for other patterns.
    const int textKind = pattern.findType == FindText ? pattern.textKind : TextAscii;
    out = parsePreviewBytes(replacementPreviewText(text[0], FindText, textKind, 0, false, pattern.encoding));
    return true;
}

}  // namespace

bool takeReplaceOptions(Arguments& args, ReplaceOptions& out, std::string& error)
{
    // The pattern is taken first because the replacement uses its text kind and encoding. Both
    // calls remove their options from args.
    return takePatternOptions(args, out.pattern, error)
        && takeReplacementOptions(args, out.pattern, out.replacement, error);
}

std::unique_ptr<WrapQuestion> silentWrapQuestion() { return std::make_unique<NoWrap>(); }

int runFind(const Arguments& given)
{
    // Copied because the take functions erase from the list they are given.
    Arguments args = given;
    PatternOptions pattern;
    std::string error;
    // The pattern options are removed before scanning, so --hex, --text and the rest are not seen
    // as unknown options.
    if (!takePatternOptions(args, pattern, error))
        return usageError(error);
    OptionScanner scanner(args);
    const bool all = scanner.flag("--all");
    const bool up = scanner.flag("--up");
    const std::optional<int64_t> from = scanner.number("--from");
    const std::vector<std::string> files = scanner.positional();
    if (!scanner.ok())
        return usageError(scanner.error());
    if (files.size() != 1)
        return usageError("find takes one FILE");
    if (all && (up || from))
        return usageError("--all goes alone, without --up or --from");

    HexEditModel model;
    if (const int status = openDocumentFile(model, files[0]); status != ExitSuccess)
        return status;
    SearchEngine engine(model);
    // Without this, a search reaching the end of the file would ask the wrap question.
    engine.setWrapQuestion(silentWrapQuestion());
    const int64_t size = model.size();
    if (all) {
        JobStatus status;
        HeadlessJobRunner runner(status);
        const int64_t found = engine.findAll(pattern.pattern, runner, nullptr);
        // A failed job, then a read failure, then no matches are checked in that order. No matches
        // gives exit status 1, as the help text promises.
        if (runner.failed())
            return ExitFailed;
        if (engine.lastScanReadFailed())
            return readFailure(files[0]);
        if (found == 0)
            return ExitFailed;
        return printAll(engine.results(), size) ? ExitSuccess : failure("cannot write the results");
    }
    // An empty file can hold no match, so find exits with 1 before --from is checked.
    if (size == 0)
        return ExitFailed;
    // Downward searches start at 0 by default. Upward searches start at the last byte.
    const int64_t start = from.value_or(up ? size - 1 : 0);
    if (start < 0 || start >= size)
        return usageError("--from is outside the file");
    const RunResult result = engine.findRun(start, up ? 0 : -1, pattern.pattern, false);
    if (result.readFailed)
        return readFailure(files[0]);
    if (result.count == 0)
        return ExitFailed;
    // Prints the inclusive start and end in decimal, matching the --all output.
    std::printf("%" PRId64 " %" PRId64 "\n", result.hit.start, result.hit.end);
    return ExitSuccess;
}

}  // namespace cli
