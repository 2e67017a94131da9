// dravik-cli struct: loads structure libraries and imports headers into an
// empty registry, then shows the definitions as the structure pane's rows,
// lays them over a file, or saves them as a library.

// own
#include "cli/commands.h"
#include "cli/options.h"
#include "cli/printedname.h"
#include "platform/file.h"
#include "platform/generatedfile.h"
#include "platform/filesystem.h"
#include "structures/cheaderimport.h"
#include "structures/headerimport.h"
#include "structures/structurefile.h"
#include "structures/structurerows.h"
#include "structures/typeregistry.h"

// standard
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

namespace cli {

const char* const structUsage =
    "Usage: dravik-cli struct [--load LIB]... [--import HEADER [--pack N] [-I DIR]... [-D NAME[=VALUE]]...\n"
    "                         [--target T] [--keep-partial]]... [--show] [--save OUT.dkst2]\n"
    "                         [--view FILE --at N [--big-endian]]\n"
    "Loads structure libraries (dkst, dkst2, or C headers by extension) and imports headers, in the\n"
    "order given, into an empty registry. A name that is taken becomes NAME_2, NAME_3 ...\n"
    "An --import parses the header as the C compiler does (libclang) and takes every layout from it.\n"
    "The options below belong to the preceding --import; given before the first, to every one\n"
    "(--pack only after one; after a --load of a .h library it is the scanner's alignment).\n"
    "  --pack N      the compiler's packing: 1, 2, 4, 8 or 16 (default: the compiler's own alignment)\n"
    "  -I DIR        an include folder\n"
    "  -D NAME[=VALUE]  a macro definition\n"
    "  --target T    the data model: host (x86-64 Linux, the default), linux32, win64, win32, be32\n"
    "                (32-bit big-endian PowerPC Linux)\n"
    "  --keep-partial   keep what a header the compiler rejects gave (its errors still go to stderr);\n"
    "                without it such a header imports nothing and the exit status is 1\n"
    "                The compiler's errors go to stderr: file, line and message, at most 20 and a count.\n"
    "                Built without libclang, the import is the scanner's, which ends each definition\n"
    "                where it cannot read it and says so on stderr.\n"
    "                A scanner's import (of a .h library, or without libclang) or a library load that\n"
    "                stopped before the end of its file says where and why, and the exit status is 2.\n"
    "  --show        every definition as the structure pane's rows: indented label, tab, offset from\n"
    "                the definition's start, tab, size\n"
    "  --view FILE --at N   the rows with values read from FILE at offset N (0 to the file's size):\n"
    "                indented label, tab, value, tab, absolute offset (decimal)\n"
    "  --big-endian  values read big-endian\n"
    "  --save OUT    writes the definitions as a dkst2 library\n";

namespace {

// Answers the import's questions without asking: the pack given on the
// command line, whether to keep what a rejected header gave, and NAME_2,
// NAME_3 ... for a name that is taken.
class CommandLinePrompts : public StructurePrompts {
public:
    explicit CommandLinePrompts(const TypeRegistry& registry) : m_registry(registry) {}
    void setPack(int pack) { m_pack = pack; }
    void setKeepPartial(bool keep) { m_keepPartial = keep; }

    int askPack() override { return m_pack; }
    bool askKeepPartialImport(int) override { return m_keepPartial; }
    bool askNewName(const std::string& existingName, std::string& newName) override
    {
        return m_registry.suggestNewName(existingName, newName);
    }

private:
    const TypeRegistry& m_registry;
    int m_pack = 1;
    bool m_keepPartial = false;
};

struct Source {
    bool isImport = false;
    std::string path;
    HeaderImportOptions import;
    bool keepPartial = false;
};

struct StructOptions {
    Source defaults{true, std::string(), HeaderImportOptions(), false};  // options before the first --import
    std::vector<Source> sources;
    bool show = false;
    std::string savePath;
    std::string viewPath;
    int64_t viewOffset = -1;
    bool bigEndian = false;
};

// The source the options that follow belong to: the last --import or
// --load (a .h library is read by the scanner, which takes the pack), or the
// defaults of every later one before the first.
Source& importOf(StructOptions& options)
{
    if (!options.sources.empty())
        return options.sources.back();
    return options.defaults;
}

bool parseImportOption(const std::string& arg, const std::string& value, Source& source, std::string& error)
{
    if (arg == "--pack") {
        std::optional<int64_t> pack = parseNumber(value);
        if (!pack || (*pack != 1 && *pack != 2 && *pack != 4 && *pack != 8 && *pack != 16)) {
            error = "--pack must be 1, 2, 4, 8 or 16";
            return false;
        }
        source.import.pack = static_cast<int>(*pack);
    } else if (arg == "-I") {
        source.import.includeFolders.push_back(value);
    } else if (arg == "-D") {
        if (value.empty() || value[0] == '=') {
            error = "-D needs NAME or NAME=VALUE";
            return false;
        }
        source.import.defines.push_back(value);
    } else if (!parseImportTarget(value, source.import.target)) {
        error = "--target must be host, linux32, win64, win32 or be32";
        return false;
    }
    return true;
}

// Options are read in order, since loads and imports happen in that order.
bool parseOptions(const Arguments& args, StructOptions& options, std::string& error)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--show") {
            options.show = true;
        } else if (arg == "--big-endian") {
            options.bigEndian = true;
        } else if (arg == "--keep-partial") {
            importOf(options).keepPartial = true;
        } else if (arg == "--load" || arg == "--import" || arg == "--pack" || arg == "--save" || arg == "--view"
                   || arg == "--at" || arg == "-I" || arg == "-D" || arg == "--target") {
            if (!hasValue) {
                error = arg + " needs a value";
                return false;
            }
            const std::string& value = args[++i];
            if (arg == "--load" || arg == "--import") {
                Source source = options.defaults;
                source.isImport = arg == "--import";
                source.path = value;
                options.sources.push_back(source);
            } else if (arg == "--pack" || arg == "-I" || arg == "-D" || arg == "--target") {
                if (arg == "--pack" && options.sources.empty()) {
                    error = "--pack belongs after an --import";
                    return false;
                }
                if (!parseImportOption(arg, value, importOf(options), error))
                    return false;
            } else if (arg == "--save") {
                options.savePath = value;
            } else if (arg == "--view") {
                options.viewPath = value;
            } else {
                std::optional<int64_t> offset = parseNumber(value);
                if (!offset || *offset < 0) {
                    error = "--at: not an offset: " + value;
                    return false;
                }
                options.viewOffset = *offset;
            }
        } else {
            error = "unexpected argument " + arg;
            return false;
        }
    }
    if (options.viewPath.empty() != (options.viewOffset < 0)) {
        error = "--view and --at go together";
        return false;
    }
    if (!options.savePath.empty() && libraryExtension(options.savePath) != "dkst2") {
        error = "--save writes a .dkst2 library";
        return false;
    }
    return true;
}

// What a header import could not read, as the editor shows it, one line per
// definition it ended, on stderr: the output stays the rows alone.
void printReport(const std::string& path, const HeaderImportReport& report)
{
    for (const HeaderImportProblem& problem : report.problems)
        std::fprintf(stderr, "dravik-cli: %s: %s\n", printedName(path).c_str(),
                     printedName(describeHeaderProblem(problem)).c_str());
}

// Every source is loaded; the status says whether one stopped before its end.
int loadSources(TypeRegistry& registry, const StructOptions& options)
{
    CommandLinePrompts prompts(registry);
    bool stoppedEarly = false;
    for (const Source& source : options.sources) {
        // The scanner (a build without libclang, or a .h library) is asked
        // for its pack; 1 is its default.
        prompts.setPack(source.import.pack > 0 ? source.import.pack : 1);
        prompts.setKeepPartial(source.keepPartial);
        int result = 0;
        HeaderImportReport report;
        if (source.isImport) {
            result = importCHeader(registry, source.path, source.import, false, prompts, &report);
            const bool rejected = std::any_of(report.problems.begin(), report.problems.end(), [](const auto& problem) {
                return problem.reason == HeaderImportProblem::CompilerRejected;
            });
            if (result == 1 && rejected) {
                printReport(source.path, report);
                return failure("the compiler rejected " + source.path + "; nothing was imported");
            }
        } else {
            result = loadStructureFile(registry, source.path, false, prompts, &report);
        }
        printReport(source.path, report);
        if (result == -1)
            return usageError(source.path + " is no structure file (dkst, dkst2, h, c, cpp)");
        if (result == 0)
            return failure("cannot open " + source.path);
        stoppedEarly = stoppedEarly || report.stoppedEarly();
    }
    return stoppedEarly ? ExitUsage : ExitSuccess;
}

void reportTruncation(const StructureRows& rows)
{
    if (rows.truncated)
        std::fprintf(stderr, "dravik-cli: only the first %zu rows are shown\n", rows.rows.size());
}

void printShow(const TypeRegistry& registry)
{
    StructureRows rows = buildStructureRows(registry);
    for (const StructureRow& row : rows.rows) {
        std::printf("%s%s\t%" PRId64 "\t%" PRId64 "\n", std::string(static_cast<size_t>(row.depth) * 2, ' ').c_str(),
                    printedName(row.label).c_str(), row.offset, row.size());
    }
    reportTruncation(rows);
}

// The bytes of the file the rows' values read, a block at a time: rows come
// in ascending offsets within each definition, so each block serves many
// rows, and only the blocks the shown rows touch are read, however large
// the definitions are.
class RowBytes {
public:
    RowBytes(platform::FileHandle& file, int64_t fileSize) : m_file(file), m_fileSize(fileSize) {}
    // The whole file's bytes, read already (a pseudo-file's content).
    void hold(std::vector<uint8_t> bytes)
    {
        m_block = std::move(bytes);
        m_start = 0;
    }

    // The bytes from offset on (at most want, fewer near the end of the
    // file); available says how many; null when none or the read failed.
    const uint8_t* at(int64_t offset, int64_t want, int64_t& available)
    {
        available = std::min(want, m_fileSize - std::min(offset, m_fileSize));
        if (available <= 0)
            return nullptr;
        if (offset < m_start || offset + available > m_start + static_cast<int64_t>(m_block.size())) {
            const int64_t count = std::min(std::max(available, kBlock), m_fileSize - offset);
            m_block.resize(static_cast<size_t>(count));
            m_start = offset;
            if (m_file.read(offset, m_block.data(), count) != count) {
                m_block.clear();
                m_failed = true;
                return nullptr;
            }
        }
        return m_block.data() + (offset - m_start);
    }
    bool failed() const { return m_failed; }

private:
    static constexpr int64_t kBlock = 65536;
    platform::FileHandle& m_file;
    int64_t m_fileSize;
    int64_t m_start = 0;
    std::vector<uint8_t> m_block;
    bool m_failed = false;
};

// Each row's value from the bytes at its place in the file: the bytes the
// pane would get from the offset, fewer near the end of the file, none
// beyond it; only those the rows shown read.
int printView(const TypeRegistry& registry, const StructOptions& options)
{
    platform::FileHandle file = platform::FileHandle::open(options.viewPath, platform::Access::Read);
    if (!file.valid())
        return failure("cannot open " + options.viewPath + ": " + platform::errorText(file.lastError()));
    int64_t size = file.size();
    if (size < 0)
        return failure("cannot read the size of " + options.viewPath);
    // A pseudo-file (/proc, /sys) is viewed in the content it makes, read to
    // its end once, as every command reads it.
    std::vector<uint8_t> generated;
    if (platform::mayBeGenerated(file)) {
        if (!platform::readGeneratedFile(file, generated, platform::kGeneratedFileLimit))
            return readFailure(options.viewPath);
        size = static_cast<int64_t>(generated.size());
    }
    if (options.viewOffset > size)
        return usageError("--at is outside the file");

    RowBytes bytes(file, size);
    bytes.hold(std::move(generated));
    StructureRows rows = buildStructureRows(registry);
    for (const StructureRow& row : rows.rows) {
        int64_t available = 0;
        const int64_t place = row.absoluteOffset(options.viewOffset);
        const uint8_t* data = row.valueSize() > 0 ? bytes.at(place, row.valueSize(), available) : nullptr;
        if (bytes.failed())
            return readFailure(options.viewPath);
        std::string value = row.valueAt(data, available, options.bigEndian);
        std::printf("%s%s\t%s\t%" PRId64 "\n", std::string(static_cast<size_t>(row.depth) * 2, ' ').c_str(),
                    printedName(row.label).c_str(), value.c_str(), row.absoluteOffset(options.viewOffset));
    }
    reportTruncation(rows);
    return ExitSuccess;
}

}  // namespace

int runStruct(const Arguments& args)
{
    StructOptions options;
    std::string error;
    if (!parseOptions(args, options, error))
        return usageError(error);

    TypeRegistry registry;
    int status = loadSources(registry, options);
    if (status != ExitSuccess)
        return status;
    if (!options.savePath.empty() && saveStructureFile(registry, options.savePath, false) != 1)
        return failure("cannot write " + options.savePath + ": " + platform::errorText(platform::lastError()));
    if (options.show)
        printShow(registry);
    if (!options.viewPath.empty())
        return printView(registry, options);
    return ExitSuccess;
}

}  // namespace cli
