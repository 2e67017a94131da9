// dravik-cli struct: loads structure libraries and imports headers into an
// empty registry, then shows the definitions as the structure pane's rows,
// lays them over a file, or saves them as a library.

// own
#include "cli/commands.h"
#include "cli/options.h"
#include "platform/file.h"
#include "platform/filesystem.h"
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
    "Usage: dravik-cli struct [--load LIB]... [--import HEADER [--pack N]]... [--show] [--save OUT.dkst2]\n"
    "                         [--view FILE --at N [--big-endian]]\n"
    "Loads structure libraries (dkst, dkst2, or C headers by extension) and imports headers, in the\n"
    "order given, into an empty registry. A name that is taken becomes NAME_2, NAME_3 ...\n"
    "  --pack N      the alignment of the preceding --import: 1, 2, 4, 8 or 16 (default 1)\n"
    "                A header import ends each definition where it cannot read it and says so on\n"
    "                stderr: the file, the definition, the line and the reason. A header import or a\n"
    "                library load that stopped before the end of its file says where and why, and\n"
    "                the exit status is 2.\n"
    "  --show        every definition as the structure pane's rows: indented label, tab, offset from\n"
    "                the definition's start, tab, size\n"
    "  --view FILE --at N   the rows with values read from FILE at offset N (0 to the file's size):\n"
    "                indented label, tab, value, tab, absolute offset (decimal)\n"
    "  --big-endian  values read big-endian\n"
    "  --save OUT    writes the definitions as a dkst2 library\n";

namespace {

// Answers the import's questions without asking: the pack given on the
// command line, and NAME_2, NAME_3 ... for a name that is taken.
class CommandLinePrompts : public StructurePrompts {
public:
    explicit CommandLinePrompts(const TypeRegistry& registry) : m_registry(registry) {}
    void setPack(int pack) { m_pack = pack; }

    int askPack() override { return m_pack; }
    bool askNewName(const std::string& existingName, std::string& newName) override
    {
        return m_registry.suggestNewName(existingName, newName);
    }

private:
    const TypeRegistry& m_registry;
    int m_pack = 1;
};

struct Source {
    bool isImport = false;
    std::string path;
    int pack = 1;
};

struct StructOptions {
    std::vector<Source> sources;
    bool show = false;
    std::string savePath;
    std::string viewPath;
    int64_t viewOffset = -1;
    bool bigEndian = false;
};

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
        } else if (arg == "--load" || arg == "--import" || arg == "--pack" || arg == "--save" || arg == "--view"
                   || arg == "--at") {
            if (!hasValue) {
                error = arg + " needs a value";
                return false;
            }
            const std::string& value = args[++i];
            if (arg == "--load" || arg == "--import") {
                options.sources.push_back({arg == "--import", value, 1});
            } else if (arg == "--pack") {
                std::optional<int64_t> pack = parseNumber(value);
                if (options.sources.empty() || !options.sources.back().isImport) {
                    error = "--pack belongs after an --import";
                    return false;
                }
                if (!pack || (*pack != 1 && *pack != 2 && *pack != 4 && *pack != 8 && *pack != 16)) {
                    error = "--pack must be 1, 2, 4, 8 or 16";
                    return false;
                }
                options.sources.back().pack = static_cast<int>(*pack);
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
        std::fprintf(stderr, "dravik-cli: %s: %s\n", path.c_str(), describeHeaderProblem(problem).c_str());
}

// Every source is loaded; the status says whether one stopped before its end.
int loadSources(TypeRegistry& registry, const StructOptions& options)
{
    CommandLinePrompts prompts(registry);
    bool stoppedEarly = false;
    for (const Source& source : options.sources) {
        prompts.setPack(source.pack);
        int result = 0;
        HeaderImportReport report;
        if (source.isImport) {
            result = importHeader(registry, source.path, false, prompts, &report);
            registry.resolveAndRelayoutAll();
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
                    row.label.c_str(), row.offset, row.size());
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
    const int64_t size = file.size();
    if (size < 0)
        return failure("cannot read the size of " + options.viewPath);
    if (options.viewOffset > size)
        return usageError("--at is outside the file");

    RowBytes bytes(file, size);
    StructureRows rows = buildStructureRows(registry);
    for (const StructureRow& row : rows.rows) {
        int64_t available = 0;
        const int64_t place = row.absoluteOffset(options.viewOffset);
        const uint8_t* data = row.valueSize() > 0 ? bytes.at(place, row.valueSize(), available) : nullptr;
        if (bytes.failed())
            return failure("cannot read " + options.viewPath);
        std::string value = row.valueAt(data, available, options.bigEndian);
        std::printf("%s%s\t%s\t%" PRId64 "\n", std::string(static_cast<size_t>(row.depth) * 2, ' ').c_str(),
                    row.label.c_str(), value.c_str(), row.absoluteOffset(options.viewOffset));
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
