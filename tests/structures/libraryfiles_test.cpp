// Structure library files: round trips, the first-generation type codes,
// dispatch by extension, the default library, and damaged files.

// own
#include "platform/filesystem.h"
#include "structures/structurefile.h"
#include "structures/typeregistry.h"
#include "tests/structures/structuretestsupport.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Builds library bytes by hand, little-endian, for the readers.
class Bytes {
public:
    Bytes& byte(uint8_t value)
    {
        // Appends one raw byte with no terminator.
        m_data += static_cast<char>(value);
        return *this;
    }
    Bytes& int32(int32_t value)
    {
        // Writes the least significant byte first, so 0x504 becomes 04 05 00 00. Negative values
        // are written in two's complement.
        for (int i = 0; i < 4; ++i)
            m_data += static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
        return *this;
    }
    Bytes& text(const std::string& value)
    {
        // Strings go out NUL-terminated, as the readers expect for names.
        m_data += value;
        m_data += '\0';
        return *this;
    }
    Bytes& raw(const std::string& value)
    {
        // Appends without a terminator, for splicing in already built pieces such as member
        // entries or nested records.
        m_data += value;
        return *this;
    }
    const std::string& data() const { return m_data; }

private:
    std::string m_data;
};

// A second-generation record around a body (name onwards).
std::string record(uint8_t kind, int32_t pack, const std::string& body)
{
    // The length field counts the whole record: 9 is the kind byte plus the two int32 fields. A
    // 10-byte body gives a length of 19, which lets a reader skip a record whose kind it doesn't
    // know.
    return Bytes().byte(kind).int32(pack).int32(static_cast<int32_t>(9 + body.size())).raw(body).data();
}

std::string memberEntry(const std::string& type, const std::string& name, int pointer = 0,
                        std::vector<int> dimensions = {1}, int array = 0)
{
    Bytes b;
    // Writes type name, member name, pointer flag, array flag, dimension count and then each
    // dimension. By default there is one dimension of 1 and no array flag.
    b.text(type).text(name).int32(pointer).int32(array).int32(static_cast<int32_t>(dimensions.size()));
    for (int d : dimensions)
        b.int32(d);
    return b.data();
}

// The registry's definitions, rendered as text for whole-tree comparisons.
std::string describe(const TypeNode& definition, const std::string& indent = "")
{
    // Writes one line for the definition, then its nested types indented two spaces further, then
    // its members. Each member line holds the resolved type's qualified name or "-", the stored
    // type name, both flags, every dimension and the offset. Two registries compare equal only if
    // they match in order and in every field.
    std::string out = indent + definition.kindPrefix() + definition.qualifiedName() + " pack "
        + std::to_string(definition.pack()) + " size " + std::to_string(definition.size()) + "\n";
    for (const auto& nested : definition.nestedTypes())
        out += describe(*nested, indent + "  ");
    for (const auto& member : definition.members()) {
        out += indent + "  ." + member->name() + " type "
            + (member->type() != nullptr ? member->type()->qualifiedName() : "-") + " name '" + member->typeName()
            + "' ptr " + std::to_string(member->pointerFlag()) + " arr " + std::to_string(member->arrayFlag());
        for (int i = 0; i < member->dimensionCount(); ++i)
            out += " " + std::to_string(member->dimension(i));
        out += " at " + std::to_string(member->offset()) + "\n";
    }
    return out;
}

std::string describe(const TypeRegistry& registry)
{
    std::string out;
    // Covers only user definitions, in registry order; built-in types are left out.
    for (const auto& type : registry.userTypes())
        out += describe(*type);
    return out;
}

// Outer { Inner { char c; short s; } ; union U { int i; char b[3][2]; };
//         Inner in[2]; U u; Outer-less pointer; unresolved member }
void buildSample(TypeRegistry& registry)
{
    // Outer names Outer::Inner and Outer::U before they are added as nested types. This works
    // because names are only looked up in resolveAndRelayoutAll, which comes last. Target holds
    // Outer by value while Outer reaches Target only through a pointer, so no containment cycle
    // arises. Missing stays unresolved.
    TypeNode* outer = addDefinition(registry, "Outer", 4,
                                    {{"Outer::Inner", "in", {2}}, {"Outer::U", "u"}, {"Target", "p", {}, 1},
                                     {"Missing", "m"}, {"double", "d"}});
    TypeNode* inner = outer->addNested(makeDefinition("Inner", 2, {{"char", "c"}, {"short", "s"}}));
    inner->addNested(makeDefinition("Deep", 8, {{"int", "x"}}));
    outer->addNested(makeDefinition("U", 4, {{"int", "i"}, {"char", "b", {3, 2}}}, true));
    addDefinition(registry, "Target", 1, {{"Outer", "o"}});
    registry.resolveAndRelayoutAll();
}

TEST(SecondGeneration, SaveThenLoadRebuildsNestedAndUnionMembers)
{
    TypeRegistry original;
    buildSample(original);
    const std::string bytes = writeSecondGenerationLibrary(original);

    TypeRegistry loaded;
    EXPECT_EQ(readSecondGenerationLibrary(loaded, bytes, structurePrompts()), 1);
    // Resolves and lays out before comparing, as buildSample did for the original.
    loaded.resolveAndRelayoutAll();
    // The pointer keeps only "unsigned long": its written type name is lost.
    std::string expected = describe(original);
    const std::string pointerBefore = ".p type unsigned long name 'Target pointer'";
    ASSERT_NE(expected.find(pointerBefore), std::string::npos);
    // The one expected difference: the loaded pointer's type name becomes "unsigned long pointer".
    expected.replace(expected.find(pointerBefore), pointerBefore.size(),
                     ".p type unsigned long name 'unsigned long pointer'");
    EXPECT_EQ(describe(loaded), expected);
    // Writing the loaded registry gives byte-identical output, so the written form never held the
    // pointer's original type name.
    EXPECT_EQ(writeSecondGenerationLibrary(loaded), bytes);
}

TEST(SecondGeneration, NestedMemberTypeIsWrittenQualifiedAndUnionWithoutPrefix)
{
    TypeRegistry registry;
    buildSample(registry);
    const std::string bytes = writeSecondGenerationLibrary(registry);
    // The explicit length keeps the embedded NULs: 12 bytes of "Outer::Inner", a NUL, "in" and a
    // NUL make 16. The same count for "Outer::U" gives 11.
    EXPECT_NE(bytes.find(std::string("Outer::Inner\0in\0", 16)), std::string::npos);
    EXPECT_NE(bytes.find(std::string("Outer::U\0u\0", 11)), std::string::npos);
    EXPECT_EQ(bytes.find("(union)"), std::string::npos);
}

TEST(SecondGeneration, UnknownKindIsSkippedByItsLength)
{
    // The body layout is name, nested record count, nested records, member count, members. The
    // kind-2 record must be skipped using its length field alone.
    const std::string data = record(2, 1, Bytes().text("Skipped").int32(0).int32(0).data())
        + record(1, 4, Bytes().text("Kept").int32(0).int32(1).raw(memberEntry("int", "a")).data());
    TypeRegistry registry;
    EXPECT_EQ(readSecondGenerationLibrary(registry, data, structurePrompts()), 1);
    ASSERT_EQ(registry.userTypes().size(), 1u);
    EXPECT_EQ(registry.userTypes()[0]->name(), "Kept");
    EXPECT_EQ(registry.userTypes()[0]->pack(), 4);
}

TEST(SecondGeneration, MoreThanFiveDimensionsKeepTheFirstFive)
{
    const std::string data =
        record(1, 1, Bytes().text("S").int32(0).int32(1).raw(memberEntry("char", "c", 0, {2, 3, 4, 5, 6, 7}, 1)).data());
    TypeRegistry registry;
    readSecondGenerationLibrary(registry, data, structurePrompts());
    registry.resolveAndRelayoutAll();
    ASSERT_EQ(registry.userTypes().size(), 1u);
    const StructMember& member = *registry.userTypes()[0]->members()[0];
    EXPECT_EQ(member.dimensionCount(), 5);
    EXPECT_EQ(member.elementCount(), 720);
}

TEST(SecondGeneration, RecordNamingItsOwnRootStaysUnresolved)
{
    // Root { Child { Root r; } ; Child c; }: the member of Child typed Root is
    // found at once through the root and would make Root contain itself.
    const std::string child = record(1, 1, Bytes().text("Child").int32(0).int32(1).raw(memberEntry("Root", "r")).data());
    // Root has one nested record, Child, and then one member typed Root::Child.
    const std::string data =
        record(1, 1, Bytes().text("Root").int32(1).raw(child).int32(1).raw(memberEntry("Root::Child", "c")).data());
    TypeRegistry registry;
    readSecondGenerationLibrary(registry, data, structurePrompts());
    registry.resolveAndRelayoutAll();
    ASSERT_EQ(registry.userTypes().size(), 1u);
    const TypeNode& root = *registry.userTypes()[0];
    const bool childHoldsRoot = root.nestedTypes()[0]->members()[0]->type() != nullptr;
    const bool rootHoldsChild = root.members()[0]->type() != nullptr;
    EXPECT_FALSE(childHoldsRoot && rootHoldsChild);
    // Whichever member is dropped, Root ends up with size 0. Either Root's only member is
    // unresolved, or Child's only member is and Child has size 0.
    EXPECT_EQ(root.size(), 0);
}

TEST(SecondGeneration, DuplicateNameAsksAndCancelDropsTheDefinition)
{
    const std::string data = record(1, 1, Bytes().text("A").int32(0).int32(0).data())
        + record(1, 1, Bytes().text("A").int32(0).int32(0).data())
        + record(1, 1, Bytes().text("A").int32(0).int32(0).data());
    TypeRegistry registry;
    ScriptedPrompts prompts;
    // The first duplicate is renamed "B". The second finds no scripted answer left, which acts as
    // cancel and drops that definition.
    prompts.names = {"B"};
    readSecondGenerationLibrary(registry, data, prompts);
    ASSERT_EQ(registry.userTypes().size(), 2u);
    EXPECT_EQ(registry.userTypes()[1]->name(), "B");
    // The prompt is given the clashing name each time, hence "A" twice.
    EXPECT_EQ(prompts.asked, (std::vector<std::string>{"A", "A"}));
}

std::string firstGenerationFile()
{
    Bytes b;
    // Name "Old", an int32 of 0, then one byte read back as the pack (the test expects pack 2).
    b.text("Old").int32(0).byte(2);
    const int32_t codes[] = {0x001, 0x101, 0x201, 0x302, 0x402, 0x504, 0x604,
                             0x708, 0x808, 0x904, 0xA08, 0xB04, 0xC08, 0xD10};
    for (int i = 0; i < 14; ++i)
        b.text("m" + std::to_string(i)).int32(codes[i]).int32(0).int32(-1);
    // A last field of 8 makes this member an array of 8 elements.
    b.text("arr").int32(0x504).int32(0).int32(8);
    b.text("odd").int32(0x999).int32(0).int32(-1);
    // Two zero bytes end each definition. "Second" below is closed the same way and holds a single
    // member.
    b.byte(0).byte(0);
    b.text("Second").int32(0).byte(1).text("x").int32(0x201).int32(0).int32(-1).byte(0).byte(0);
    return b.data();
}

TEST(FirstGeneration, TypeCodesArraysAndUnknownCodes)
{
    TypeRegistry registry;
    EXPECT_EQ(readFirstGenerationLibrary(registry, firstGenerationFile(), structurePrompts()), 1);
    registry.resolveAndRelayoutAll();
    ASSERT_EQ(registry.userTypes().size(), 2u);
    const TypeNode& old = *registry.userTypes()[0];
    EXPECT_EQ(old.pack(), 2);
    ASSERT_EQ(old.members().size(), 16u);
    // Registry positions of the types the codes name, in code order.
    const int builtin[14] = {1, 0, 2, 3, 4, 6, 5, 7, 8, 9, 10, 11, 12, 13};
    for (int i = 0; i < 14; ++i) {
        ASSERT_NE(old.members()[i]->type(), nullptr) << i;
        EXPECT_EQ(old.members()[i]->type(), registry.builtinTypes()[builtin[i]].get()) << i;
        EXPECT_EQ(old.members()[i]->arrayFlag(), 0);
    }
    EXPECT_EQ(old.members()[14]->arrayFlag(), 1);
    EXPECT_EQ(old.members()[14]->elementCount(), 8);
    EXPECT_EQ(old.members()[15]->type(), nullptr);  // unknown code: empty name, unresolved
    EXPECT_EQ(old.members()[15]->typeName(), "");
    EXPECT_EQ(registry.userTypes()[1]->name(), "Second");
}

TEST(FirstGeneration, WithoutClosingZerosNothingIsReadAndEmptyFails)
{
    TypeRegistry registry;
    std::string data = firstGenerationFile();
    data.back() = 'x';
    // With the final zero overwritten, the reader still returns 1 but adds no definition at all.
    // Only fully empty data returns 0, while a single NUL counts as a valid library.
    EXPECT_EQ(readFirstGenerationLibrary(registry, data, structurePrompts()), 1);
    EXPECT_TRUE(registry.userTypes().empty());
    EXPECT_EQ(readFirstGenerationLibrary(registry, std::string(), structurePrompts()), 0);
    EXPECT_EQ(readFirstGenerationLibrary(registry, std::string(1, '\0'), structurePrompts()), 1);
}

TEST(LibraryFiles, DispatchByExtension)
{
    TempDir dir;
    TypeRegistry registry;
    addDefinition(registry, "A", 1, {{"int", "a"}});
    // Extensions match without regard to case. Saving as .dkst or .h returns 0 and creates no
    // file. An unknown extension returns -1.
    EXPECT_EQ(saveStructureFile(registry, dir.file("lib.DKST2"), false), 1);
    EXPECT_EQ(saveStructureFile(registry, dir.file("lib.dkst"), false), 0);
    EXPECT_EQ(saveStructureFile(registry, dir.file("lib.h"), false), 0);
    EXPECT_EQ(saveStructureFile(registry, dir.file("lib.txt"), false), -1);
    EXPECT_FALSE(platform::fileExists(dir.file("lib.dkst")));

    TypeRegistry loaded;
    EXPECT_EQ(loadStructureFile(loaded, dir.file("lib.DKST2"), false), 1);
    EXPECT_EQ(loaded.userTypes().size(), 1u);
    EXPECT_EQ(loaded.userTypes()[0]->size(), 4);  // resolved and laid out after loading
    dir.write("UPPER.H", std::string("struct H { char h; };\n"));
    // A .h file is parsed as C source text and adds its structure to the existing registry.
    EXPECT_EQ(loadStructureFile(loaded, dir.file("UPPER.H"), false), 1);
    EXPECT_EQ(loaded.userTypes().size(), 2u);
    EXPECT_EQ(loadStructureFile(loaded, dir.path() + "/nodot", false), -1);
    // A path with no extension gives -1, while a known extension naming a missing file gives 0.
    EXPECT_EQ(loadStructureFile(loaded, dir.file("missing.dkst2"), false), 0);
    EXPECT_EQ(saveStructureFile(loaded, dir.path() + "/no/such/folder/x.dkst2", false), 0);
}

TEST(LibraryFiles, DefaultLibraryTakesOverTheFirstGenerationOnce)
{
    // This test uses the real default library locations, not a TempDir, and removes the default
    // library at the end.
    platform::makeDirectories(platform::folderOf(defaultLibraryPath()));
    std::string bytes = firstGenerationFile();
    {
        FILE* f = std::fopen(firstGenerationLibraryPath().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    TypeRegistry registry;
    loadDefaultLibrary(registry);
    // Importing the first-generation file deletes it, so a later load cannot import it again.
    EXPECT_FALSE(platform::fileExists(firstGenerationLibraryPath()));
    ASSERT_EQ(registry.userTypes().size(), 2u);
    EXPECT_EQ(saveDefaultLibrary(registry), 1);

    TypeRegistry next;
    loadDefaultLibrary(next);
    // The saved default library must reload to exactly the same definitions.
    EXPECT_EQ(describe(next), describe(registry));
    platform::removeFile(defaultLibraryPath());
}

// A default library damaged after its first record loads what precedes the
// damage and says where it stopped; the file as it was is kept beside it
// (byte for byte), so that the exit's save cannot take the rest away.
TEST(LibraryFiles, ADamagedDefaultLibraryIsReportedAndKept)
{
    platform::makeDirectories(platform::folderOf(defaultLibraryPath()));
    TypeRegistry source;
    buildSample(source);
    const std::string whole = writeSecondGenerationLibrary(source);
    // Cutting the last three bytes leaves the final record short while the earlier records stay
    // intact.
    const std::string damaged = whole.substr(0, whole.size() - 3);
    {
        FILE* f = std::fopen(defaultLibraryPath().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(damaged.data(), 1, damaged.size(), f);
        std::fclose(f);
    }
    TypeRegistry registry;
    HeaderImportReport report;
    loadDefaultLibrary(registry, structurePrompts(), &report);
    EXPECT_TRUE(report.stoppedEarly());
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0].line, 0);
    EXPECT_GT(report.problems[0].offset, 0);
    EXPECT_LT(report.problems[0].offset, static_cast<int64_t>(damaged.size()));
    EXPECT_EQ(report.keptCopy, defaultLibraryPath() + ".damaged");
    std::string kept;
    ASSERT_TRUE(detail::readWholeFile(report.keptCopy, kept));
    EXPECT_EQ(kept, damaged);

    // A whole library says nothing and copies nothing.
    platform::removeFile(report.keptCopy);
    // Rewrites the default library in full, so the second load must report nothing and create no
    // ".damaged" copy.
    EXPECT_EQ(saveStructureFile(source, defaultLibraryPath(), false), 1);
    TypeRegistry next;
    HeaderImportReport quiet;
    loadDefaultLibrary(next, structurePrompts(), &quiet);
    EXPECT_TRUE(quiet.problems.empty());
    EXPECT_FALSE(platform::fileExists(defaultLibraryPath() + ".damaged"));
    platform::removeFile(defaultLibraryPath());
}

// Every prefix of a valid file, and seeded random damage to it: the readers
// must stop cleanly (the sanitizer build checks that nothing is read past
// the data).
TEST(LibraryFiles, TruncatedAndDamagedFilesNeverCrash)
{
    TypeRegistry source;
    buildSample(source);
    const std::string second = writeSecondGenerationLibrary(source);
    const std::string first = firstGenerationFile();
    // Every prefix is read, from empty up to the whole file. Each result is also resolved and laid
    // out, so partly read definitions are checked too.
    for (size_t length = 0; length <= second.size(); ++length) {
        TypeRegistry registry;
        readSecondGenerationLibrary(registry, second.substr(0, length), structurePrompts());
        registry.resolveAndRelayoutAll();
    }
    for (size_t length = 0; length <= first.size(); ++length) {
        TypeRegistry registry;
        readFirstGenerationLibrary(registry, first.substr(0, length), structurePrompts());
        registry.resolveAndRelayoutAll();
    }
    // A fresh seed each run, shown through SCOPED_TRACE on failure, so a failing round can be
    // repeated with that seed.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 2000; ++round) {
        std::string damaged = round % 2 == 0 ? second : first;
        const int flips = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < flips; ++i)
            damaged[random() % damaged.size()] = static_cast<char>(random());
        TypeRegistry registry;
        if (round % 2 == 0)
            readSecondGenerationLibrary(registry, damaged, structurePrompts());
        else
            readFirstGenerationLibrary(registry, damaged, structurePrompts());
        registry.resolveAndRelayoutAll();
        // Writing whatever was read checks that the writer also copes with partial or odd
        // definitions.
        writeSecondGenerationLibrary(registry);
    }
}

}  // namespace
