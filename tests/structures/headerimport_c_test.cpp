// The header import on what real C headers contain: C type names, typedefs,
// constants in dimensions, enums, packing, bit-fields, anonymous members, and
// the report that ends a definition where the scanner cannot follow.

// own
#include "structures/headerimport.h"
#include "structures/structurefile.h"
#include "structures/typeregistry.h"
#include "tests/structures/structuretestsupport.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// "name@offset+size" of each member and "=size" of the definition.
std::string layoutOf(const TypeNode& definition)
{
    // Each member adds "name@offset+size" and a trailing blank, so the total follows after a
    // space, as in "a@0+4 =4". An anonymous member gives an empty name ("@4+4"). The expected
    // strings show that bit-fields sharing a unit come back as one member named like "a:3,b:5".
    std::string out;
    for (const auto& member : definition.members())
        out += member->name() + "@" + std::to_string(member->offset()) + "+"
            + std::to_string(member->memberSize(true)) + " ";
    return out + "=" + std::to_string(definition.size());
}

// "line:reason:text" of each problem.
std::vector<std::string> problemsOf(const HeaderImportReport& report)
{
    // Fields are joined as definition, line, reason, text. A problem outside any definition starts
    // with ":" because its definition is empty, and one in a nested body starts with the qualified
    // name, such as "S::u".
    std::vector<std::string> out;
    for (const HeaderImportProblem& problem : report.problems)
        out.push_back(problem.definition + ":" + std::to_string(problem.line) + ":"
                      + std::to_string(static_cast<int>(problem.reason)) + ":" + problem.text);
    return out;
}

// One case imports its text with its pack, then compares the definition named S and the full
// problem list; label becomes the generated test's name.
struct ImportCase {
    std::string label;
    std::string text;
    int pack;
    std::string layout;                 // layoutOf the definition S
    std::vector<std::string> problems;  // problemsOf the report
};

class CHeaderImportTest : public ::testing::TestWithParam<ImportCase> {};

TEST_P(CHeaderImportTest, LaysOutAsTheCompilerDoes)
{
    // A fresh registry and report per case, so problems and aliases from one case never reach
    // another.
    TypeRegistry registry;
    HeaderImportReport report;
    importHeaderText(registry, GetParam().text, GetParam().pack, structurePrompts(), &report);
    // Offsets and sizes are read only after resolveAndRelayoutAll, as every test here does after
    // importing.
    registry.resolveAndRelayoutAll();
    const TypeNode* s = registry.findType("S");
    // ASSERT stops the case when S is missing, so layoutOf never dereferences null.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(layoutOf(*s), GetParam().layout);
    EXPECT_EQ(problemsOf(report), GetParam().problems);
}

// The reasons are held as ints so they compare with the numbers problemsOf writes.
constexpr int Unknown = HeaderImportProblem::UnknownType;
constexpr int Dimension = HeaderImportProblem::UnknownDimension;
constexpr int Unreadable = HeaderImportProblem::UnreadableDeclaration;

// Uses the same "definition:line:reason:text" form as problemsOf, so an expected line can be built
// from its parts.
std::string problem(const std::string& definition, int line, int reason, const std::string& text)
{
    return definition + ":" + std::to_string(line) + ":" + std::to_string(reason) + ":" + text;
}

// Worked numbers: at pack 8, "int a; char b; char c;" puts b at 4 and c at 5, and the size 6
// rounds up to 8. Pack 4 limits long long to alignment 4, so b lands at 4 and the size is 12. E =
// (16 + 2) * 2 - 16 / 4 = 32, octal 010u = 8, and 1 << 3 >> 1 = 4. In the bit-fields case, ":0"
// moves c to a new unit at 4, and d no longer fits beside c's 30 bits, so it starts at 8. "#define
// N 4" has a value, so "#ifdef N" counts N as undefined and the else branch gives b.
INSTANTIATE_TEST_SUITE_P(
    Rules, CHeaderImportTest,
    ::testing::Values(
        // C type names are aliases of the value types.
        ImportCase{"fixed_width_names",
                   "struct S {\nint8_t a;\nuint8_t b;\nint16_t c;\nuint16_t d;\nint32_t e;\nuint32_t f;\n"
                   "int64_t g;\nuint64_t h;\n};\n",
                   1, "a@0+1 b@1+1 c@2+2 d@4+2 e@6+4 f@10+4 g@14+8 h@22+8 =30", {}},
        ImportCase{"standard_names",
                   "struct S {\nsize_t a;\nssize_t b;\noff_t c;\nintptr_t d;\nuintptr_t e;\nchar16_t f;\n"
                   "char32_t g;\nbool h;\n_Bool i;\nfloat j;\ndouble k;\n};\n",
                   1, "a@0+8 b@8+8 c@16+8 d@24+8 e@32+8 f@40+2 g@42+4 h@46+1 i@47+1 j@48+4 k@52+8 =60", {}},
        ImportCase{"signed_unsigned_and_long_long",
                   "struct S {\nunsigned a;\nsigned b;\nunsigned short int c;\nlong long d;\n"
                   "unsigned long long e;\nsigned char f;\nunsigned char g;\nlong int h;\n};\n",
                   1, "a@0+4 b@4+4 c@8+2 d@10+8 e@18+8 f@26+1 g@27+1 h@28+4 =32", {}},
        ImportCase{"qualifiers", "struct S {\nconst int a;\nvolatile const uint8_t b;\n};\n", 1, "a@0+4 b@4+1 =5", {}},
        // The compiler's rule: each member at its own alignment, the size
        // rounded to the largest (under pack 8: 0, 4, 5 and size 8).
        ImportCase{"compiler_layout", "struct S {\nint a;\nchar b;\nchar c;\n};\n", 8, "a@0+4 b@4+1 c@5+1 =8", {}},
        ImportCase{"compiler_layout_pads_the_end", "struct S {\nlong long a;\nchar b;\n};\n", 8,
                   "a@0+8 b@8+1 =16", {}},
        ImportCase{"pack_limits_the_alignment", "struct S {\nchar a;\nlong long b;\n};\n", 4, "a@0+1 b@4+8 =12", {}},
        // Typedefs of scalars, of typedefs, of structures and pointers.
        ImportCase{"typedef_chain",
                   "typedef uint16_t Half;\ntypedef Half Versym;\ntypedef unsigned int Word;\n"
                   "struct S {\nHalf a;\nVersym b;\nWord c;\n};\n",
                   4, "a@0+2 b@2+2 c@4+4 =8", {}},
        ImportCase{"typedef_of_a_structure_and_a_pointer",
                   "struct Pair { short x; short y; };\ntypedef struct Pair PairT, *PairP;\n"
                   "struct S {\nPairT p;\nPairP q;\nchar c;\n};\n",
                   4, "p@0+4 q@4+4 c@8+1 =12", {}},
        ImportCase{"typedef_of_a_function_pointer",
                   "typedef int (*Callback)(int, char *);\nstruct S {\nCallback cb;\nchar c;\n};\n", 1,
                   "cb@0+4 c@4+1 =5", {}},
        // Constants in dimensions.
        ImportCase{"define_constants",
                   "#define A 16\n#define B (0x10)\n#define C 010u\n#define D 4UL\n#define E ((A + 2) * 2 - B / 4)\n"
                   "#define F (1 << 3 >> 1)\n"
                   "struct S {\nchar a[A];\nchar b[B];\nchar c[C];\nchar d[D];\nchar e[E];\nchar f[F];\n};\n",
                   1, "a@0+16 b@16+16 c@32+8 d@40+4 e@44+32 f@76+4 =80", {}},
        ImportCase{"enum_constants_and_sizeof",
                   "enum { ONE = 1, TWO, TEN = 10, ELEVEN };\nstruct T { int x; char y[3]; };\n"
                   "struct S {\nchar a[TWO];\nchar b[ELEVEN];\nchar c[sizeof(struct T)];\nchar d[sizeof(uint64_t) * 2];\n};\n",
                   1, "a@0+2 b@2+11 c@13+7 d@20+16 =36", {}},
        ImportCase{"ifdef_keeps_its_rule",
                   "#define N 4\n#ifdef N\nstruct S { char a[N]; };\n#else\nstruct S { char b; };\n#endif\n", 1,
                   "b@0+1 =1", {}},
        // Enums as members take the room of an int.
        ImportCase{"enum_members",
                   "enum Color { RED, GREEN };\ntypedef enum { X, Y } Axis;\n"
                   "struct S {\nenum Color c;\nAxis a;\nenum { P, Q } inline_enum;\nchar z;\n};\n",
                   4, "c@0+4 a@4+4 inline_enum@8+4 z@12+1 =16", {}},
        // Packing from the header overrides the dialog's pack.
        ImportCase{"pragma_pack_push_pop",
                   "#pragma pack(push, 1)\nstruct P { char a; int b; };\n#pragma pack(pop)\n"
                   "struct S {\nchar a;\nint b;\nstruct P p;\n};\n",
                   8, "a@0+1 b@4+4 p@8+5 =16", {}},
        ImportCase{"pragma_pack_value", "#pragma pack(2)\nstruct S {\nchar a;\nint b;\n};\n", 8, "a@0+1 b@2+4 =6", {}},
        ImportCase{"packed_attribute",
                   "struct __attribute__((packed)) S {\nchar a;\nint b;\n};\n", 8, "a@0+1 b@1+4 =5", {}},
        ImportCase{"packed_attribute_after_the_body",
                   "typedef struct {\nchar a;\nint b;\n} __attribute__ ((__packed__)) S;\n", 8, "a@0+1 b@1+4 =5", {}},
        // Bit-fields share their containing unit.
        ImportCase{"bit_fields",
                   "struct S {\nunsigned int a : 3;\nunsigned int b : 5;\nunsigned int : 0;\nunsigned int c : 30;\n"
                   "unsigned int d : 4;\nchar e;\n};\n",
                   4, "a:3,b:5@0+4 c:30@4+4 d:4@8+4 e@12+1 =16", {}},
        // Anonymous and declared nested structures and unions.
        ImportCase{"nested_declarators",
                   "struct S {\nint tag;\nunion\n{\nint i;\ndouble d;\n} value;\nstruct { char x; char y; } pair;\n"
                   "struct Inner { short s; } in[2];\n};\n",
                   8, "tag@0+4 value@8+8 pair@16+2 in@18+4 =24", {}},
        ImportCase{"anonymous_members",
                   "struct S {\nchar c;\nunion {\nint i;\nfloat f;\n};\nstruct {\nshort a;\n};\n};\n", 4,
                   "c@0+1 @4+4 @8+2 =12", {}},
        // What cannot be read ends the definition there, with a report line.
        ImportCase{"unknown_type_ends_the_definition",
                   "struct S {\nint a;\nmystery_t b;\nint c;\n};\n", 4, "a@0+4 =4",
                   {problem("S", 3, Unknown, "mystery_t")}},
        ImportCase{"unknown_constant_ends_the_definition",
                   "struct S {\nint a;\nchar b[UNDEFINED_SIZE];\nint c;\n};\n", 4, "a@0+4 =4",
                   {problem("S", 3, Dimension, "UNDEFINED_SIZE")}},
        ImportCase{"function_pointer_member_ends_the_definition",
                   "struct S {\nint a;\nint (*fn)(int);\nint c;\n};\n", 4, "a@0+4 =4",
                   {problem("S", 3, Unreadable, "int (*fn)(int)")}},
        ImportCase{"several_names_end_the_definition", "struct S {\nint a;\nint b, c;\n};\n", 4, "a@0+4 =4",
                   {problem("S", 3, Unreadable, "int b, c")}},
        ImportCase{"blank_before_bracket_ends_the_definition",
                   "struct S {\nshort a;\nchar name [16];\nint c;\n};\n", 1, "a@0+2 =2",
                   {problem("S", 3, Unreadable, "char name [16]")}},
        ImportCase{"problem_in_a_nested_definition",
                   "struct S {\nint a;\nunion {\nint i;\nbogus_t b;\n} u;\n};\n", 4, "a@0+4 u@4+4 =8",
                   {problem("S::u", 5, Unknown, "bogus_t")}}),
    [](const auto& info) { return info.param.label; });

// Typedefs from the first import stay in the registry and name types in the second. The report
// object is passed to both calls.
TEST(CHeaderImport, AliasesServeLaterImports)
{
    TypeRegistry registry;
    HeaderImportReport report;
    importHeaderText(registry, "typedef uint32_t Word;\ntypedef struct { Word w; } Holder;\n", 4, structurePrompts(),
                     &report);
    importHeaderText(registry, "struct S {\nWord a;\nHolder h;\n};\n", 4, structurePrompts(), &report);
    registry.resolveAndRelayoutAll();
    // The streamed message is evaluated only when the expectation fails, which means the list is
    // not empty, so front() always has an element.
    EXPECT_TRUE(report.problems.empty()) << problemsOf(report).front();
    // Holder holds a single 4-byte Word, so h follows a at 4 and the total is 8.
    EXPECT_EQ(layoutOf(*registry.findType("S")), "a@0+4 h@4+4 =8");
}

TEST(CHeaderImport, APrototypeStillStopsTheImportAndSaysWhere)
{
    TypeRegistry registry;
    HeaderImportReport report;
    importHeaderText(registry, "struct A { int a; };\n\nstruct tm *localtime(const time_t *);\nstruct B { int b; };\n",
                     1, structurePrompts(), &report);
    // Only A was registered: B comes after the prototype and is never read.
    ASSERT_EQ(registry.userTypes().size(), 1u);
    EXPECT_EQ(problemsOf(report),
              (std::vector<std::string>{problem("", 3, HeaderImportProblem::NotADefinition,
                                                "struct tm *localtime(const time_t *)")}));
    // The described form carries the line number and quotes the offending text.
    EXPECT_EQ(describeHeaderProblem(report.problems[0]),
              "第 3 行: 导入在此停止: 'struct tm *localtime(const time_t *)' 不是结构或联合的定义");
}

// NodeT names Node before Node's body appears. Node is a 4-byte pointer plus an int, so S's n
// takes 8 bytes.
TEST(CHeaderImport, TypedefOfATagIsNoLongerTheEndOfTheImport)
{
    TypeRegistry registry;
    HeaderImportReport report;
    importHeaderText(registry, "typedef struct Node NodeT;\nstruct Node { NodeT *next; int v; };\nstruct S { NodeT n; };\n",
                     4, structurePrompts(), &report);
    registry.resolveAndRelayoutAll();
    EXPECT_TRUE(report.problems.empty());
    EXPECT_EQ(layoutOf(*registry.findType("S")), "n@0+8 =8");
}

// The compiler layout and the aliases go into records of their own, which
// readers that do not know them skip by their length; the definition records
// are those of any other definition.
TEST(CHeaderImport, LibraryKeepsTheLayoutAndTheAliases)
{
    TypeRegistry imported;
    // Half is imported only as an alias; S is the single definition.
    importHeaderText(imported, "typedef uint16_t Half;\nstruct S {\nint a;\nchar b;\nchar c;\n};\n", 8);
    imported.resolveAndRelayoutAll();
    const std::string bytes = writeSecondGenerationLibrary(imported);
    // The record of S (its length at offset 5), then the layout record.
    const size_t length = static_cast<uint8_t>(bytes[5]);
    // Keeps bytes[length] inside the string.
    ASSERT_GT(bytes.size(), length);
    EXPECT_EQ(static_cast<uint8_t>(bytes[length]), static_cast<uint8_t>(LibraryRecord::Layout));

    TypeRegistry loaded;
    // One definition is expected back from the full library bytes.
    ASSERT_EQ(readSecondGenerationLibrary(loaded, bytes, structurePrompts()), 1);
    loaded.resolveAndRelayoutAll();
    ASSERT_EQ(loaded.userTypes().size(), 1u);
    // The layout record restores the compiler offsets: c at 5 and size 8.
    EXPECT_EQ(layoutOf(*loaded.userTypes()[0]), "a@0+4 b@4+1 c@5+1 =8");
    ASSERT_EQ(loaded.aliases().size(), 1u);
    // The loaded alias Half resolves a member of a later import to 2 bytes.
    importHeaderText(loaded, "struct T {\nHalf h;\n};\n", 1);
    loaded.resolveAndRelayoutAll();
    EXPECT_EQ(layoutOf(*loaded.findType("T")), "h@0+2 =2");

    // Without the extension records (as an older reader sees the file) the
    // definition reads as any other: the step rule of the design.
    TypeRegistry older;
    // Only S's own record is kept, as a reader that skips the extension records would see it.
    readSecondGenerationLibrary(older, bytes.substr(0, length), structurePrompts());
    older.resolveAndRelayoutAll();
    // Without the layout record, c sits at 8 and the size is 12, where the layout record gave 5
    // and 8.
    EXPECT_EQ(layoutOf(*older.userTypes()[0]), "a@0+4 b@4+1 c@8+1 =12");
}

// Texts where each new pass could search the same text again and again:
// typedefs and nested bodies that share one far ";", many "#pragma pack"
// lines before many definitions. Each finishes at once in linear time.
TEST(CHeaderImport, LongRunsOfTheNewConstructsStayLinear)
{
    std::string typedefs;
    // 100000 "typedef {" openings share the single ";" at the very end.
    for (int i = 0; i < 100000; ++i)
        typedefs += "typedef { ";
    typedefs += ";\nstruct S { int a; };\n";
    std::string bodies = "struct S {\n";
    // 100000 empty anonymous bodies on one line, all closed by the one ";" that follows.
    for (int i = 0; i < 100000; ++i)
        bodies += "struct { } ";
    bodies += "\n;\n};\n";
    std::string packs;
    // 20000 pushes with no pop, each followed by a definition, so the pack stack only grows.
    for (int i = 0; i < 20000; ++i)
        packs += "#pragma pack(push, 2)\nstruct P" + std::to_string(i) + " { char c; int i; };\n";
    packs += "struct S { char c; int i; };\n";

    // Each text only has to leave S imported; the linear time shows as the test finishing at all.
    for (const std::string* text : {&typedefs, &bodies, &packs}) {
        TypeRegistry registry;
        HeaderImportReport report;
        importHeaderText(registry, *text, 8, structurePrompts(), &report);
        registry.resolveAndRelayoutAll();
        EXPECT_NE(registry.findType("S"), nullptr);
    }
}

#ifdef DRAVIK_ELF_SIZES_PROGRAM
// The sizes the C compiler gives to the structures of the system's <elf.h>.
std::map<std::string, int> compilerSizes()
{
    // Runs the program named by the build macro through POSIX popen and reads "name size" pairs
    // from its output.
    std::map<std::string, int> sizes;
    FILE* pipe = popen(DRAVIK_ELF_SIZES_PROGRAM, "r");
    // If the program cannot start, the map stays empty and the size check in the test fails.
    if (pipe == nullptr)
        return sizes;
    // "%127s" keeps each name within the 128-byte buffer, leaving room for the terminator.
    char name[128];
    int size = 0;
    // Reading stops at end of output or at the first line that does not yield a name and a number.
    while (std::fscanf(pipe, "%127s %d", name, &size) == 2)
        sizes[name] = size;
    pclose(pipe);
    return sizes;
}

TEST(CHeaderImport, ElfHeaderStructuresGetTheCompilersSizes)
{
    const std::map<std::string, int> expected = compilerSizes();
    // Requires at least 8 sizes, so a program that prints little or nothing cannot pass with
    // nothing compared.
    ASSERT_GE(expected.size(), 8u);
    TypeRegistry registry;
    ScriptedPrompts prompts;
    // importHeader takes the pack from the prompts, as FileDispatchAndOpenFailure shows with pack
    // 4.
    prompts.pack = 8;
    HeaderImportReport report;
    ASSERT_EQ(importHeader(registry, "/usr/include/elf.h", false, prompts, &report), 1);
    registry.resolveAndRelayoutAll();
    // Every structure the compiler reported must exist under the same name with the same size.
    for (const auto& [name, size] : expected) {
        const TypeNode* type = registry.findType(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_EQ(type->size(), size) << name;
    }
    std::ostringstream problems;
    // Collects every problem as described text into one failure message.
    for (const HeaderImportProblem& line : report.problems)
        problems << describeHeaderProblem(line) << "\n";
    EXPECT_TRUE(report.problems.empty()) << problems.str();
}
#else
TEST(CHeaderImport, ElfHeaderStructuresGetTheCompilersSizes)
{
    // Skipped when the build defines no sizes program.
    GTEST_SKIP() << "no C compiler or no /usr/include/elf.h";
}
#endif

}  // namespace
