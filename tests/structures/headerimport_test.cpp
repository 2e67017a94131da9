// The header import: comments, directives, definitions, typedef names and
// member declarations, including the scanner's deliberate simplicity.

// own
#include "structures/headerimport.h"
#include "structures/structurelabels.h"
#include "structures/typeregistry.h"
#include "tests/structures/structuretestsupport.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <string>
#include <vector>

namespace {

// "name:typeName:pointer[dims]" of each member, for compact expectations.
std::vector<std::string> describeMembers(const TypeNode& definition)
{
    // Produces "name:typeName:pointerFlag" plus one "[n]" per dimension, added only when arrayFlag
    // is 1. An unnamed member of an unnamed type gives "::0".
    std::vector<std::string> out;
    for (const auto& member : definition.members()) {
        std::string text = member->name() + ":" + member->typeName() + ":" + std::to_string(member->pointerFlag());
        if (member->arrayFlag() == 1) {
            for (int i = 0; i < member->dimensionCount(); ++i)
                text += "[" + std::to_string(member->dimension(i)) + "]";
        }
        out.push_back(text);
    }
    return out;
}

// Only the registry's top-level user types, in import order; nested types such as Outer::Inner are
// not listed.
std::vector<std::string> userNames(const TypeRegistry& registry)
{
    std::vector<std::string> names;
    for (const auto& type : registry.userTypes())
        names.push_back(type->name());
    return names;
}

// body is wrapped as the inside of struct S; members is the expected describeMembers output.
struct MemberCase {
    std::string label;
    std::string body;
    std::vector<std::string> members;
};

class MemberDeclarationTest : public ::testing::TestWithParam<MemberCase> {};

TEST_P(MemberDeclarationTest, ReadsDeclarationsAsTheScannerDoes)
{
    TypeRegistry registry;
    // Pack 1, and the body goes between its own lines, so the line-based rules apply to it as they
    // would in a header.
    importHeaderText(registry, "struct S {\n" + GetParam().body + "\n};\n", 1);
    // S must exist even when every declaration in the body is dropped, as in the function and
    // single-word cases.
    ASSERT_EQ(registry.userTypes().size(), 1u);
    EXPECT_EQ(describeMembers(*registry.userTypes()[0]), GetParam().members);
}

// Worked cases: "int a, b;" splits at the last blank, giving name b and type "int a,". The extents
// 0, -4 and abc each become 1. "unsigned\nlong x;" keeps only the last line, so the type is long.
// "int b" without ";" is dropped. The sixth dimension of x is discarded.
INSTANTIATE_TEST_SUITE_P(
    Declarations, MemberDeclarationTest,
    ::testing::Values(
        MemberCase{"array", "char name[16];", {"name:char:0[16]"}},
        MemberCase{"blank_before_bracket_is_ignored", "char name [16];", {}},
        MemberCase{"two_dimensions", "int grid[2][3];", {"grid:int:0[2][3]"}},
        MemberCase{"six_dimensions_keep_five", "char x[1][2][3][4][5][6];", {"x:char:0[1][2][3][4][5]"}},
        MemberCase{"extent_below_one_is_one", "char x[0][-4][abc];", {"x:char:0[1][1][1]"}},
        MemberCase{"comma_list_gives_the_last_name", "int a, b;", {"b:int a,:0"}},
        MemberCase{"pointer_without_name", "int *;", {":int:1"}},
        MemberCase{"pointer_star_on_name", "char *p;", {"p:char:1"}},
        MemberCase{"pointer_star_on_type", "char* p;", {"p:char:1"}},
        MemberCase{"pointer_star_apart", "struct Node * next;", {"next:Node:1"}},
        MemberCase{"two_word_type", "unsigned long x;", {"x:unsigned long:0"}},
        MemberCase{"struct_keyword_removed", "struct Foo f;", {"f:Foo:0"}},
        MemberCase{"struct_tab_removed", "struct\tFoo f;", {"f:Foo:0"}},
        MemberCase{"tab_split", "int\tvalue;", {"value:int:0"}},
        MemberCase{"split_declaration_keeps_last_line", "unsigned\nlong x;", {"x:long:0"}},
        MemberCase{"declaration_without_semicolon_ignored", "int a;\nint b", {"a:int:0"}},
        MemberCase{"function_ignored", "int (*fn)(int);\nint f(void);", {}},
        MemberCase{"single_word_ignored", "int;", {}},
        MemberCase{"several_on_one_line", "int a; char b; short c;", {"a:int:0", "b:char:0", "c:short:0"}}),
    [](const auto& info) { return info.param.label; });

TEST(HeaderImport, TypedefNamesOnTheClosingLine)
{
    // Names are read from the closing line "} P, *PP;": the definition is registered under its tag
    // tagP, P becomes the typedef name and *PP the pointer typedef name. The untagged Q takes its
    // typedef name as its own name.
    TypeRegistry registry;
    importHeaderText(registry, "typedef struct tagP { int x; int y; } P, *PP;\n"
                               "typedef struct { int x; } Q;\n",
                     1);
    ASSERT_EQ(userNames(registry), (std::vector<std::string>{"tagP", "Q"}));
    EXPECT_EQ(registry.userTypes()[0]->typedefName(), "P");
    EXPECT_EQ(registry.userTypes()[0]->pointerTypedefName(), "PP");
    EXPECT_EQ(describeMembers(*registry.userTypes()[0]), (std::vector<std::string>{"x:int:0", "y:int:0"}));
}

TEST(HeaderImport, TypedefPartsTooLongToLookUpAreNoNames)
{
    TypeRegistry registry;
    // A 2000-character part after "Short," is not taken as a name, so only Short is recorded.
    importHeaderText(registry, "typedef struct tagL { int x; } Short, " + std::string(2000, 'L') + ";\n", 1);
    ASSERT_EQ(registry.userTypes().size(), 1u);
    EXPECT_EQ(registry.userTypes()[0]->typedefName(), "Short");
}

TEST(HeaderImport, TypedefMustStandOnTheKeywordsLine)
{
    TypeRegistry registry;
    // "} ;" with a blank still closes A. The "typedef" alone on the line above "struct B" is not
    // read, so B gets no typedef name.
    importHeaderText(registry, "struct A\n{\n int a;\n} ;\n"
                               "typedef\nstruct B { int b; } BB;\n",
                     1);
    ASSERT_EQ(userNames(registry), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(registry.userTypes()[1]->typedefName(), "");
}

TEST(HeaderImport, AnonymousUnionAndNestedDefinitions)
{
    TypeRegistry registry;
    importHeaderText(registry,
                     "struct Outer {\n"
                     "  struct Inner { char c; } ;\n"
                     "  union{\n    int i;\n    char b[4];\n  } ;\n"
                     "  Inner in;\n"
                     "  int tail;\n"
                     "};\n",
                     4);
    ASSERT_EQ(userNames(registry), (std::vector<std::string>{"Outer"}));
    const TypeNode& outer = *registry.userTypes()[0];
    // Nested types keep their order of appearance: Inner first, then the union.
    ASSERT_EQ(outer.nestedTypes().size(), 2u);
    EXPECT_EQ(outer.nestedTypes()[0]->qualifiedName(), "Outer::Inner");
    EXPECT_TRUE(outer.nestedTypes()[1]->isUnion());
    // The anonymous union takes the pack of the import, 4.
    EXPECT_EQ(outer.nestedTypes()[1]->pack(), 4);
    EXPECT_EQ(describeMembers(*outer.nestedTypes()[1]), (std::vector<std::string>{"i:int:0", "b:char:0[4]"}));
    // Text inside nested braces is not read as members of Outer; the
    // anonymous union is a member without a name (of the union's type), as
    // in C, while the named Inner without a declarator declares a type only.
    EXPECT_EQ(describeMembers(outer), (std::vector<std::string>{"::0", "in:Inner:0", "tail:int:0"}));
    registry.resolveAndRelayoutAll();
    // After relayout, the unnamed member is typed by the union and in by Inner.
    EXPECT_EQ(outer.members()[0]->type(), outer.nestedTypes()[1].get());
    EXPECT_EQ(outer.members()[1]->type(), outer.nestedTypes()[0].get());
    // At pack 4, the 4-byte union sits at 0, the 1-byte Inner at 4, and tail aligns to 8.
    EXPECT_EQ(offsetsOf(outer), (std::vector<int>{0, 4, 8}));
}

TEST(HeaderImport, PrototypeEndsTheTopLevelImport)
{
    TypeRegistry registry;
    // The prototype ends the import, so B after it is never registered.
    importHeaderText(registry, "struct A { int a; };\nstruct tm *localtime(const time_t *);\nstruct B { int b; };\n", 1);
    EXPECT_EQ(userNames(registry), (std::vector<std::string>{"A"}));
}

TEST(HeaderImport, UnclosedBodyStopsTheImport)
{
    TypeRegistry registry;
    // B's body never closes, so B is dropped while A, already complete, stays.
    importHeaderText(registry, "struct A { int a; };\nstruct B { int b;\n", 1);
    EXPECT_EQ(userNames(registry), (std::vector<std::string>{"A"}));
}

TEST(HeaderImport, CommentsAreBlanked)
{
    TypeRegistry registry;
    // Line comments, block comments inside a line and across lines are all blanked. An
    // unterminated block comment hides everything after it, so Z never appears.
    importHeaderText(registry,
                     "// struct Fake { int f; };\n"
                     "struct A { /* int hidden; */ int a; // int b;\n"
                     "  int c; /* multi\n line; */ };\n"
                     "/* unterminated struct Z { int z; };",
                     1);
    ASSERT_EQ(userNames(registry), (std::vector<std::string>{"A"}));
    EXPECT_EQ(describeMembers(*registry.userTypes()[0]), (std::vector<std::string>{"a:int:0", "c:int:0"}));
}

struct DirectiveCase {
    std::string label;
    std::string text;
    std::vector<std::string> definitions;
};

class DirectiveTest : public ::testing::TestWithParam<DirectiveCase> {};

TEST_P(DirectiveTest, KeepsOrBlanksBranches)
{
    TypeRegistry registry;
    importHeaderText(registry, GetParam().text, 1);
    EXPECT_EQ(userNames(registry), GetParam().definitions);
}

// Only "#ifdef" and "#ifndef" choose a branch: "#if 0" keeps both. A "#define" with a value does
// not define the symbol for them. Inside a skipped outer block, the inner block and B are blanked
// along with it.
INSTANTIATE_TEST_SUITE_P(
    Directives, DirectiveTest,
    ::testing::Values(
        DirectiveCase{"ifdef_defined_keeps_first_branch",
                      "#define VERBOSE\n#ifdef VERBOSE\nstruct A { int a; };\n#else\nstruct B { int b; };\n#endif\n",
                      {"A"}},
        DirectiveCase{"ifdef_undefined_keeps_else_branch",
                      "#ifdef VERBOSE\nstruct A { int a; };\n#else\nstruct B { int b; };\n#endif\n", {"B"}},
        DirectiveCase{"ifndef", "#define X\n#ifndef X\nstruct A { int a; };\n#endif\nstruct B { int b; };\n", {"B"}},
        DirectiveCase{"if_zero_keeps_everything",
                      "#if 0\nstruct A { int a; };\n#else\nstruct B { int b; };\n#endif\n", {"A", "B"}},
        DirectiveCase{"define_with_value_is_not_the_symbol",
                      "#define FOO 1\n#ifdef FOO\nstruct A { int a; };\n#endif\nstruct B { int b; };\n", {"B"}},
        DirectiveCase{"nested_blocks",
                      "#ifdef NO\n#ifdef X\nstruct A { int a; };\n#endif\nstruct B { int b; };\n#endif\n"
                      "struct C { int c; };\n",
                      {"C"}},
        DirectiveCase{"other_directives_stay_in_the_text",
                      "#include <x.h>\n#pragma pack(1)\nstruct A { int a; };\n", {"A"}},
        DirectiveCase{"stray_endif_and_else_do_not_break",
                      "#endif\n#endif\nstruct A { int a; };\n", {"A"}},
        // Nothing follows the last "#endif", so it is not processed and the
        // skipped block is never blanked.
        DirectiveCase{"endif_at_the_very_end_is_not_processed",
                      "#ifdef NO\nstruct A { int a; };\n#endif", {"A"}}),
    [](const auto& info) { return info.param.label; });

TEST(HeaderImport, NameClashAsksAndCancelDropsOnlyThatDefinition)
{
    TypeRegistry registry;
    ScriptedPrompts prompts;
    // The surrounding blanks of the answer are trimmed, so "int", which clashes with a built-in
    // name, becomes "Renamed".
    prompts.names = {"  Renamed  "};
    importHeaderText(registry, "struct int { char c; };\nstruct A { char a; };\nstruct A { short b; };\n", 1, prompts);
    // Both clashes prompt: "int" against the built-in type, and the second A against the first.
    EXPECT_EQ(prompts.asked, (std::vector<std::string>{"int", "A"}));
    // Only one scripted answer exists; the second A gets none and is dropped, while the first A
    // stays.
    EXPECT_EQ(userNames(registry), (std::vector<std::string>{"Renamed", "A"}));
}

TEST(HeaderImport, AnonymousDefinitionWithoutTypedefIsAskedForAName)
{
    TypeRegistry registry;
    ScriptedPrompts prompts;
    prompts.names = {"Named"};
    importHeaderText(registry, "struct { int a; };\n", 1, prompts);
    // A body with neither tag nor typedef name prompts with an empty suggestion.
    EXPECT_EQ(prompts.asked, (std::vector<std::string>{""}));
    EXPECT_EQ(userNames(registry), (std::vector<std::string>{"Named"}));
}

TEST(HeaderImport, PointerTypedefMemberBecomesAFourBytePointer)
{
    TypeRegistry registry;
    importHeaderText(registry,
                     "typedef struct tagX { double d; } X, *PX;\n"
                     "struct User {\n  PX p;\n  X x;\n  tagX t;\n};\n",
                     1);
    registry.resolveAndRelayoutAll();
    const TypeNode& user = *registry.userTypes()[1];
    // A member typed by the pointer typedef PX becomes a 4-byte pointer whose type resolves to
    // "unsigned long".
    EXPECT_EQ(user.members()[0]->typeName(), "PX pointer");
    EXPECT_EQ(user.members()[0]->pointerFlag(), 1);
    EXPECT_EQ(user.members()[0]->type()->name(), "unsigned long");
    // At pack 1: p takes 4 bytes, X (one double) sits at 4, and tagX at 12, for a total of 20.
    EXPECT_EQ(offsetsOf(user), (std::vector<int>{0, 4, 12}));
    EXPECT_EQ(user.size(), 20);
}

TEST(HeaderImport, DeepNestingIsBoundedAndImportsTheRest)
{
    std::string text;
    // 5000 nested openings; the nesting is cut off, yet N0 is still imported and relayout
    // completes.
    for (int i = 0; i < 5000; ++i)
        text += "struct N" + std::to_string(i) + " {\n";
    text += "int x;\n";
    for (int i = 0; i < 5000; ++i)
        text += "};\n";
    TypeRegistry registry;
    importHeaderText(registry, text, 1);
    ASSERT_EQ(userNames(registry), (std::vector<std::string>{"N0"}));
    registry.resolveAndRelayoutAll();
}

TEST(HeaderImport, FileDispatchAndOpenFailure)
{
    TempDir dir;
    std::string path = dir.write("a.h", std::string("struct A { int a; };\n"));
    TypeRegistry registry;
    ScriptedPrompts prompts;
    prompts.pack = 4;
    // Reading a file returns 1 for its one definition, and the definition takes pack 4 from the
    // prompts.
    EXPECT_EQ(importHeader(registry, path, false, prompts), 1);
    ASSERT_EQ(registry.userTypes().size(), 1u);
    EXPECT_EQ(registry.userTypes()[0]->pack(), 4);
    // A missing file returns 0.
    EXPECT_EQ(importHeader(registry, dir.file("missing.h"), false, prompts), 0);
}

TEST(HeaderImport, TextEndsAtTheFirstZeroByte)
{
    TypeRegistry registry;
    // The explicit length 43 (21 + 1 + 21) keeps the zero byte inside the string. The import stops
    // at it, so B is never read.
    importHeaderText(registry, std::string("struct A { int a; };\n\0struct B { int b; };\n", 43), 1);
    EXPECT_EQ(userNames(registry), (std::vector<std::string>{"A"}));
}

}  // namespace

namespace {

// Texts of one very long line: each directive, definition and declaration on
// it must not rescan the line (these would take hours if they did).
TEST(HeaderImport, OneLongLineIsReadInLinearTime)
{
    std::string directives;
    // 150000 "#ifdef\tX " directives on one line with no newline between them.
    for (int i = 0; i < 150000; ++i)
        directives += "#ifdef\tX ";
    std::string structs;
    // 30000 typedefs on one line, each with a name and a pointer name.
    for (int i = 0; i < 30000; ++i)
        structs += "typedef struct { int a; } T" + std::to_string(i) + ", *PT" + std::to_string(i) + "; ";
    std::string declaration = "struct S {\n";
    // 150000 "struct" keywords before one declaration; all are removed, leaving type T.
    for (int i = 0; i < 150000; ++i)
        declaration += "struct ";
    declaration += "T x;\n};\n";

    TypeRegistry registry;
    importHeaderText(registry, directives + "\nstruct A { int a; };\n", 1);
    EXPECT_EQ(userNames(registry), std::vector<std::string>{"A"});  // the block never ends: nothing blanked
    TypeRegistry many;
    importHeaderText(many, structs + "\n", 1);
    // Each definition's names come from the parts up to the line end, so all
    // but the last take the line's last parts; the clashes are cancelled.
    EXPECT_EQ(userNames(many), (std::vector<std::string>{"} T29999", "T29999"}));
    // The kept definition takes its pointer typedef name from the line's last part.
    EXPECT_EQ(many.userTypes()[1]->pointerTypedefName(), "PT29999");
    TypeRegistry longDeclaration;
    importHeaderText(longDeclaration, declaration, 1);
    ASSERT_EQ(longDeclaration.userTypes().size(), 1u);
    EXPECT_EQ(describeMembers(*longDeclaration.userTypes()[0]), (std::vector<std::string>{"x:T:0"}));
}

}  // namespace
