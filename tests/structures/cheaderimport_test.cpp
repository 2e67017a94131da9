// The import through the C front end against the C compiler itself: for a
// table of system headers a generated C program prints what gcc makes of
// every definition the import gave (sizes, member offsets and sizes, where
// each bit-field's bits lie), and the import must agree on all of it. Other
// targets are checked by the front end's own compile-time assertions; values
// (bit-fields, enums, char arrays) against bytes written here; libraries
// keep the compiler's layout.

// own
#include "structures/cheaderimport.h"
#include "structures/structmember.h"
#include "structures/structurefile.h"
#include "structures/structurerows.h"
#include "structures/typeregistry.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Answers the import's questions as the test says, and renames clashes.
class TestPrompts : public StructurePrompts {
public:
    // keepPartial is the answer given whenever the import asks whether to keep a partial result.
    // The registry is held by reference and must outlive the prompts.
    explicit TestPrompts(const TypeRegistry& registry, bool keepPartial = false)
        : m_registry(registry), m_keepPartial(keepPartial)
    {
    }
    bool askKeepPartialImport(int) override { return m_keepPartial; }
    bool askNewName(const std::string& existingName, std::string& newName) override
    {
        // Renaming a clash is left to the registry's suggestion; its return value is the answer.
        return m_registry.suggestNewName(existingName, newName);
    }

private:
    const TypeRegistry& m_registry;
    bool m_keepPartial;
};

// Runs a shell command with stderr merged into stdout and returns all of the output. status
// receives pclose's result, 0 on success; if popen fails the output is empty and status is left as
// it was.
std::string run(const std::string& command, int* status = nullptr)
{
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return output;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, got);
    const int result = pclose(pipe);
    if (status != nullptr)
        *status = result;
    return output;
}

// command -v succeeds only if the program is found, so "yes" is printed only then.
bool haveProgram(const std::string& name) { return run("command -v " + name + " >/dev/null && echo yes") == "yes\n"; }

HeaderImportReport importFile(TypeRegistry& registry, const std::string& path, HeaderImportOptions options = {},
                              bool keepPartial = false)
{
    TestPrompts prompts(registry, keepPartial);
    HeaderImportReport report;
    // Every test, including the ones with rejected headers, expects importCHeader to return 1.
    EXPECT_EQ(importCHeader(registry, path, options, false, prompts, &report), 1);
    return report;
}

// How C spells a definition's type.
std::string cName(const TypeNode& definition)
{
    // The typedef name comes first because a typedef'd anonymous structure such as Holder can be
    // named in C only that way.
    if (!definition.typedefName().empty())
        return definition.typedefName();
    return std::string(definition.isUnion() ? "union " : "struct ") + definition.name();
}

// One line per fact, the same from the import and from the C program:
//   size T N | member T path offset size | bits T path firstbit width
struct FactWriter {
    std::set<std::string> facts;   // what the import says
    std::string program;           // the C statements that print what gcc says

    // Adds one size fact and one matching printf per definition, then the members from offset 0
    // with no prefix.
    void addDefinition(const TypeNode& definition)
    {
        const std::string type = cName(definition);
        facts.insert("size " + type + " " + std::to_string(definition.size()));
        program += "  printf(\"size " + type + " %zu\\n\", sizeof(" + type + "));\n";
        addMembers(type, definition, "", 0);
    }

    // Members of anonymous members are named through the holder, as in C;
    // members of a named structure member through its name.
    void addMembers(const std::string& type, const TypeNode& holder, const std::string& prefix, int base)
    {
        for (const auto& member : holder.members()) {
            // Offsets accumulate: a member at 4 inside a member at 8 is written as 12.
            const int offset = base + member->offset();
            if (member->name().empty()) {
                // An anonymous member's own members are written with the holder's prefix, as C
                // names them directly.
                if (member->type() != nullptr)
                    addMembers(type, *member->type(), prefix, offset);
                continue;
            }
            const std::string path = prefix + member->name();
            if (member->isBitField()) {
                // An absolute bit from the object's start: a field at byte 4 with bit offset 3 is
                // bit 35.
                addBitField(type, path, offset * 8 + member->bitOffset(), member->bitWidth());
                continue;
            }
            // C allows no sizeof on a flexible array member, so only its offset is compared.
            if (member->flexibleArray()) {
                // No size in C: the offset alone.
                facts.insert("member " + type + " " + path + " " + std::to_string(offset));
                program += "  printf(\"member " + type + " " + path + " %zu\\n\", offsetof(" + type + ", " + path
                    + "));\n";
                continue;
            }
            facts.insert("member " + type + " " + path + " " + std::to_string(offset) + " "
                         + std::to_string(member->memberSize(true)));
            // The sizeof operand ((T*)0)->path is never evaluated, so the null pointer is never
            // dereferenced.
            program += "  printf(\"member " + type + " " + path + " %zu %zu\\n\", offsetof(" + type + ", " + path
                + "), sizeof(((" + type + "*)0)->" + path + "));\n";
            // Descends only into non-array members that have members; the dotted path goes through
            // the member's name.
            if (member->type() != nullptr && member->arrayFlag() == 0 && !member->type()->members().empty())
                addMembers(type, *member->type(), path + ".", offset);
        }
    }

    // gcc's bits of a bit-field: set every bit of it in a zeroed object and
    // see which bits of the object changed (this platform: little-endian).
    void addBitField(const std::string& type, const std::string& path, int firstBit, int width)
    {
        facts.insert("bits " + type + " " + path + " " + std::to_string(firstBit) + " " + std::to_string(width));
        // Assigning -1 sets every bit of the field, signed or unsigned, so the bits seen are
        // exactly the field's bits.
        program += "  { " + type + " v; memset(&v, 0, sizeof v); v." + path + " = -1; bits(\"" + type + " " + path + "\", &v, sizeof v); }\n";
    }
};

// bits() walks the object from the lowest bit of byte 0 upward, printing the first set bit and the
// number set; a contiguous field yields its first bit and width, the same line the import's fact
// gives.
const char* const kProgramHead =
    "#include <stddef.h>\n#include <stdio.h>\n#include <string.h>\n"
    "static void bits(const char* what, const void* object, size_t size) {\n"
    "  const unsigned char* p = object; int first = -1, count = 0;\n"
    "  for (size_t i = 0; i < size * 8; ++i) if (p[i / 8] >> (i % 8) & 1) { if (first < 0) first = (int)i; ++count; }\n"
    "  printf(\"bits %s %d %d\\n\", what, first, count);\n}\n";

struct SystemHeader {
    const char* path;
    std::vector<const char*> expected;  // definitions the import must give
};

class SystemHeaders : public testing::TestWithParam<SystemHeader> {};

TEST_P(SystemHeaders, EveryDefinitionIsLaidOutAsGccLaysItOut)
{
    // Skipped without libclang, without gcc, or when the header is not installed.
    const std::string header = std::string("/usr/include/") + GetParam().path;
    if (!compilerImportAvailable())
        GTEST_SKIP() << "built without libclang";
    if (!haveProgram("gcc") || run("test -e " + header + " && echo yes") != "yes\n")
        GTEST_SKIP() << "gcc or " << header << " is missing";
    TypeRegistry registry;
    HeaderImportReport report = importFile(registry, header);
    EXPECT_TRUE(report.problems.empty()) << describeHeaderProblem(report.problems.front());
    ASSERT_FALSE(registry.userTypes().empty());

    // A set, so each expected name counts 0 or 1.
    std::set<std::string> names;
    FactWriter writer;
    for (const auto& definition : registry.userTypes()) {
        names.insert(definition->name());
        writer.addDefinition(*definition);
    }
    for (const char* name : GetParam().expected)
        EXPECT_EQ(names.count(name), 1u) << name;

    TempDir dir;
    // The program includes the same header, so gcc lays out the very definitions the import gave.
    const std::string source = dir.write("facts.c", std::string(kProgramHead) + "#include <" + GetParam().path
                                                        + ">\nint main(void) {\n" + writer.program + "  return 0;\n}\n");
    int status = 0;
    // -w silences warnings; on a failed build the compiler's output is shown.
    const std::string built = run("gcc -w -o " + dir.file("facts") + " " + source, &status);
    ASSERT_EQ(status, 0) << built;
    std::set<std::string> gcc;
    std::istringstream lines(run(dir.file("facts")));
    for (std::string line; std::getline(lines, line);)
        gcc.insert(line);
    // Every import fact must appear in gcc's output, and equal set sizes then mean gcc printed
    // nothing the import did not state.
    for (const std::string& fact : writer.facts)
        EXPECT_EQ(gcc.count(fact), 1u) << "the import says: " << fact;
    EXPECT_EQ(gcc.size(), writer.facts.size());
}

INSTANTIATE_TEST_SUITE_P(
    Gcc, SystemHeaders,
    testing::Values(SystemHeader{"elf.h", {"Elf64_Ehdr", "Elf32_Shdr", "Elf64_Sym", "Elf64_Dyn"}},
                    SystemHeader{"linux/msdos_fs.h", {"fat_boot_sector", "msdos_dir_entry", "fat_boot_fsinfo"}},
                    SystemHeader{"linux/usb/ch9.h", {"usb_ctrlrequest", "usb_device_descriptor"}},
                    SystemHeader{"netinet/ip.h", {"ip", "iphdr", "ip_timestamp"}},
                    SystemHeader{"linux/input.h", {"input_event", "input_absinfo", "ff_effect"}},
                    SystemHeader{"linux/iso_fs.h", {"iso_primary_descriptor", "iso_directory_record"}},
                    SystemHeader{"zlib.h", {"z_stream_s", "gz_header_s"}},
                    SystemHeader{"linux/btrfs_tree.h", {"btrfs_disk_key", "btrfs_inode_item"}},
                    SystemHeader{"netinet/tcp.h", {"tcphdr", "tcp_info"}},
                    SystemHeader{"linux/if_ether.h", {"ethhdr"}}),
    [](const testing::TestParamInfo<SystemHeader>& info) {
        std::string name = info.param.path;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// Other data models: the front end asserts at compile time that its own
// layout for the target is the one the import gave.
struct TargetCase {
    ImportTarget target;
    // The clang -target triple whose layout the import target must reproduce.
    const char* triple;
};

class Targets : public testing::TestWithParam<TargetCase> {};

TEST_P(Targets, OffsetsAreTheTargetCompilersOwn)
{
    if (!compilerImportAvailable() || !haveProgram("clang"))
        GTEST_SKIP() << "needs libclang and clang";
    TempDir dir;
    // long, a pointer, long long, double, bit-fields and a short array: members whose size or
    // alignment differs between the data models.
    const std::string header = dir.write("model.h", std::string(
        "struct Record {\n"
        "  char tag;\n"
        "  long count;\n"
        "  void* next;\n"
        "  long long big;\n"
        "  double d;\n"
        "  unsigned flags : 3, kind : 7;\n"
        "  short tail[3];\n"
        "};\n"
        "typedef struct { int a; struct Record r[2]; long z; } Holder;\n"));
    TypeRegistry registry;
    HeaderImportOptions options;
    options.target = GetParam().target;
    HeaderImportReport report = importFile(registry, header, options);
    ASSERT_TRUE(report.problems.empty());
    // Each check is a _Static_assert, so a mismatch fails clang's compile. The counter makes every
    // member's message distinct.
    std::string checks = "#include <stddef.h>\n#include \"model.h\"\n";
    int line = 0;
    for (const auto& definition : registry.userTypes()) {
        const std::string type = cName(*definition);
        EXPECT_EQ(definition->target(), importTargetName(GetParam().target));
        checks += "_Static_assert(sizeof(" + type + ") == " + std::to_string(definition->size()) + ", \"" + type
            + "\");\n";
        for (const auto& member : definition->members()) {
            // offsetof cannot take a bit-field, so bit-fields are left out of these checks.
            if (member->isBitField())
                continue;
            checks += "_Static_assert(offsetof(" + type + ", " + member->name() + ") == "
                + std::to_string(member->offset()) + ", \"" + type + "." + member->name() + " " + std::to_string(++line)
                + "\");\n";
        }
    }
    const std::string source = dir.write("checks.c", checks);
    int status = 0;
    // -fsyntax-only checks the assertions without building anything; -I lets checks.c include
    // model.h.
    const std::string output =
        run(std::string("clang -fsyntax-only -target ") + GetParam().triple + " -I " + dir.path() + " " + source, &status);
    EXPECT_EQ(status, 0) << output;
    // The models differ where they should.
    const TypeNode* record = registry.findType("Record");
    ASSERT_NE(record, nullptr);
    // Of these targets only the host, 64-bit Linux, has an 8-byte long; 32-bit Linux, both Windows
    // models and 32-bit PowerPC use 4.
    const bool longIs8 = GetParam().target == ImportTarget::Host;
    // The second member of Record is count, declared long.
    EXPECT_EQ(record->members()[1]->memberSize(true), longIs8 ? 8 : 4);
}

INSTANTIATE_TEST_SUITE_P(DataModels, Targets,
                         testing::Values(TargetCase{ImportTarget::Host, "x86_64-pc-linux-gnu"},
                                         TargetCase{ImportTarget::Linux32, "i386-pc-linux-gnu"},
                                         TargetCase{ImportTarget::Windows64, "x86_64-pc-windows-msvc"},
                                         TargetCase{ImportTarget::Windows32, "i386-pc-windows-msvc"},
                                         TargetCase{ImportTarget::BigEndian, "powerpc-linux-gnu"}));

// Rows by their label (indentation dropped) with their values.
std::map<std::string, std::string> valuesOf(const TypeRegistry& registry, const std::vector<uint8_t>& bytes,
                                            bool swap = false)
{
    // Rows are keyed by label, so a label that repeats keeps its last row's value.
    std::map<std::string, std::string> values;
    for (const StructureRow& row : buildStructureRows(registry).rows)
        values[row.label] = row.value(bytes.data(), static_cast<int64_t>(bytes.size()), swap);
    return values;
}

// Covers bit-fields in unsigned and signed char, an enum with a negative constant, an enum
// bit-field, char arrays and an anonymous union.
const char* const kValuesHeader =
    "enum colour { RED = 1, GREEN = 2, BLUE = -3 };\n"
    "struct Packet {\n"
    "  unsigned char low : 3;\n"
    "  signed char high : 5;\n"
    "  enum colour shade;\n"
    "  enum colour small : 4;\n"
    "  char name[8];\n"
    "  unsigned char raw[4];\n"
    "  union { short s; unsigned char b[2]; };\n"
    "};\n";

TEST(CHeaderValues, BitFieldsEnumsAndTextAreReadAsTheCompilerStoresThem)
{
    if (!compilerImportAvailable())
        GTEST_SKIP() << "built without libclang";
    TempDir dir;
    TypeRegistry registry;
    ASSERT_TRUE(importFile(registry, dir.write("values.h", std::string(kValuesHeader))).problems.empty());
    // low = 5 (bits 0-2), high = -2 (bits 3-7): 0b11110101; small takes
    // four bits of its int at 8, so the name follows at 9.
    std::vector<uint8_t> bytes = {0xF5, 0,   0,   0,   0xFD, 0xFF, 0xFF, 0xFF, 0x0E, 'D', 'r', 'a',
                                  'v',  'i', 'k', 0,   'x',  1,    2,    0,    0,    0,   0x34, 0x12};
    const TypeNode* packet = registry.findType("Packet");
    ASSERT_NE(packet, nullptr);
    // Per the layout above, the name starts at 9; with raw[4] and the short union the whole size
    // comes to 24.
    EXPECT_EQ(packet->size(), 24);
    std::map<std::string, std::string> values = valuesOf(registry, bytes);
    EXPECT_EQ(values["unsigned byte low"], "5");
    EXPECT_EQ(values["signed byte high"], "-2");
    // shade's four bytes hold -3 little-endian, shown with the constant's name.
    EXPECT_EQ(values["signed long shade"], "BLUE (-3)");
    EXPECT_EQ(values["signed long small"], "-2");  // 0xE in four signed bits: no constant has it
    EXPECT_EQ(values["char name[8]"], "\"Dravik\"");
    EXPECT_EQ(values["unsigned byte raw[4]"], "");  // not printable
    // The union's short sits at 22: bytes 0x34, 0x12 read little-endian give 0x1234 = 4660.
    EXPECT_EQ(values["signed short s"], "4660");
}

TEST(CHeaderValues, ABigEndianTargetReadsItsBitFieldsFromTheTop)
{
    if (!compilerImportAvailable())
        GTEST_SKIP() << "built without libclang";
    TempDir dir;
    TypeRegistry registry;
    HeaderImportOptions options;
    options.target = ImportTarget::BigEndian;
    // v and w share the first byte of their unsigned; n follows at offset 2.
    const std::string header = dir.write("be.h", std::string("struct B { unsigned v : 4, w : 4; unsigned short n; };\n"));
    ASSERT_TRUE(importFile(registry, header, options).problems.empty());
    // Big-endian: v is the high nibble of the first byte; n is 0x0102.
    std::map<std::string, std::string> values = valuesOf(registry, {0x4A, 0, 0x01, 0x02});
    // 0x4A splits into a high nibble of 4 for v and a low nibble of 10 for w.
    EXPECT_EQ(values["unsigned long v"], "4");
    EXPECT_EQ(values["unsigned long w"], "10");
    EXPECT_EQ(values["unsigned short n"], "258");
    // The row labelled with the structure's own name shows the import target's description.
    EXPECT_EQ(values["B"], "PowerPC big-endian Linux");
}

TEST(CHeaderLibraries, ALibraryKeepsTheCompilersLayoutWithoutTheHeader)
{
    if (!compilerImportAvailable())
        GTEST_SKIP() << "built without libclang";
    TempDir dir;
    TypeRegistry imported;
    ASSERT_TRUE(importFile(imported, dir.write("values.h", std::string(kValuesHeader))).problems.empty());
    // Two sources in one registry, so the library carries definitions from both headers.
    ASSERT_TRUE(importFile(imported, "/usr/include/netinet/ip.h").problems.empty());
    const std::string library = writeSecondGenerationLibrary(imported);
    TypeRegistry loaded;
    TestPrompts prompts(loaded);
    ASSERT_EQ(readSecondGenerationLibrary(loaded, library, prompts), 1);
    // Relayout after loading recomputes every layout, so equal rows show the stored layout
    // survives without the header.
    loaded.resolveAndRelayoutAll();

    std::vector<uint8_t> bytes(256);
    // The bytes i * 37 + 11, taken mod 256, give every row a different value to compare.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 37 + 11);
    const StructureRows before = buildStructureRows(imported);
    const StructureRows after = buildStructureRows(loaded);
    ASSERT_EQ(before.rows.size(), after.rows.size());
    for (size_t i = 0; i < before.rows.size(); ++i) {
        const StructureRow& a = before.rows[i];
        const StructureRow& b = after.rows[i];
        EXPECT_EQ(a.label, b.label);
        EXPECT_EQ(a.offset, b.offset) << a.label;
        EXPECT_EQ(a.size(), b.size()) << a.label;
        // Values are compared unswapped, over all 256 bytes.
        EXPECT_EQ(a.value(bytes.data(), 256, false), b.value(bytes.data(), 256, false)) << a.label;
    }
}

TEST(CHeaderErrors, ARejectedHeaderImportsNothingAndSaysWhere)
{
    if (!compilerImportAvailable())
        GTEST_SKIP() << "built without libclang";
    TempDir dir;
    // Good parses; Bad names an undeclared type on the header's third line.
    const std::string header = dir.write("bad.h", std::string("struct Good { int a; };\nstruct Bad {\n  widget_t w;\n  int b;\n};\n"));
    TypeRegistry registry;
    // With the default answer of not keeping a partial import, nothing enters the registry.
    HeaderImportReport report = importFile(registry, header);
    EXPECT_TRUE(registry.userTypes().empty());
    ASSERT_EQ(report.problems.size(), 2u);
    EXPECT_EQ(report.problems[0].reason, HeaderImportProblem::CompilerDiagnostic);
    EXPECT_EQ(report.problems[0].definition, header);
    EXPECT_EQ(report.problems[0].line, 3);
    EXPECT_NE(report.problems[0].text.find("widget_t"), std::string::npos);
    // After the diagnostic comes one problem saying the compiler rejected the header.
    EXPECT_EQ(report.problems[1].reason, HeaderImportProblem::CompilerRejected);

    // Keeping what parsed keeps the sound definitions, not the faulty one.
    TypeRegistry kept;
    // This time the prompt answers yes to keeping what parsed.
    report = importFile(kept, header, {}, true);
    EXPECT_NE(kept.findType("Good"), nullptr);
    EXPECT_EQ(kept.findType("Bad"), nullptr);
    EXPECT_EQ(report.problems.back().reason, HeaderImportProblem::CompilerKeptPartial);
}

TEST(CHeaderErrors, ManyErrorsAreListedUpToTheLimitThenCounted)
{
    if (!compilerImportAvailable())
        GTEST_SKIP() << "built without libclang";
    TempDir dir;
    std::string text;
    // 25 structures, each naming its own unknown type, so there are 25 errors.
    for (int i = 0; i < 25; ++i)
        text += "struct S" + std::to_string(i) + " { unknown_" + std::to_string(i) + " x; };\n";
    TypeRegistry registry;
    HeaderImportReport report = importFile(registry, dir.write("many.h", text));
    int listed = 0;
    int more = 0;
    for (const HeaderImportProblem& problem : report.problems) {
        listed += problem.reason == HeaderImportProblem::CompilerDiagnostic ? 1 : 0;
        // A MoreDiagnostics problem carries the number of unlisted errors in its line field.
        more += problem.reason == HeaderImportProblem::MoreDiagnostics ? problem.line : 0;
    }
    // One error per unknown type: twenty listed, the other five counted.
    EXPECT_EQ(listed, HeaderImportReport::MaxDiagnostics);
    EXPECT_EQ(more, 5);
}

TEST(CHeaderOptions, IncludeFoldersAndDefinitionsReachThePreprocessor)
{
    if (!compilerImportAvailable())
        GTEST_SKIP() << "built without libclang";
    TempDir dir;
    // The inc folder is made before sizes.h is written into it.
    run("mkdir -p " + dir.file("inc"));
    dir.write("inc/sizes.h", std::string("typedef unsigned short word_t;\n"));
    const std::string header = dir.write("main.h", std::string(
        "#include <sizes.h>\n#if WIDE\nstruct W { word_t a, b; long long c; };\n#else\nstruct W { word_t a, b; };\n#endif\n"));
    TypeRegistry registry;
    HeaderImportOptions options;
    options.includeFolders = {dir.file("inc")};
    // Without WIDE the #else branch would give W only two members and 4 bytes.
    options.defines = {"WIDE=1"};
    ASSERT_TRUE(importFile(registry, header, options).problems.empty());
    const TypeNode* w = registry.findType("W");
    ASSERT_NE(w, nullptr);
    // Two 2-byte word_t members, padding to 8, then long long: 16 bytes on the host target.
    EXPECT_EQ(w->size(), 16);
    ASSERT_EQ(w->members().size(), 3u);
    EXPECT_EQ(w->members()[1]->name(), "b");
    EXPECT_EQ(w->members()[1]->offset(), 2);
}

}  // namespace
