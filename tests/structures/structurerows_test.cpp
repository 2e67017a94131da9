// The rows of the structure view: labels, offsets, sizes and values.

// own
#include "structures/structurelabels.h"
#include "structures/structurerows.h"
#include "structures/typeregistry.h"
#include "tests/structures/structuretestsupport.h"

// third party
#include <gtest/gtest.h>

// standard
#include <string>
#include <vector>

namespace {

// One line per row: two spaces per depth, then label|offset|size|value. The value reads the whole
// buffer in file byte order (no swap).
std::vector<std::string> render(const StructureRows& rows, const std::vector<uint8_t>& bytes)
{
    std::vector<std::string> out;
    for (const StructureRow& row : rows.rows) {
        out.push_back(std::string(static_cast<size_t>(row.depth) * 2, ' ') + row.label + "|" + std::to_string(row.offset)
                      + "|" + std::to_string(row.size()) + "|"
                      + row.value(bytes.data(), static_cast<int64_t>(bytes.size()), false));
    }
    return out;
}

TEST(StructureRows, ArraysStructuresAndUnionsUnfold)
{
    TypeRegistry registry;
    // With pack 4, the int after the char is aligned to offset 4, so P is 8 bytes. The union U is
    // as large as its largest member, 2 bytes.
    addDefinition(registry, "P", 4, {{"char", "a"}, {"int", "b"}});
    addDefinition(registry, "U", 1, {{"short", "s"}, {"char", "c", {2}}}, true);
    // R uses pack 1, so g takes bytes 0..5, p 6..13 and u[2] 14..17, which makes 18 bytes. The
    // unresolved "Missing" member adds nothing.
    addDefinition(registry, "R", 1, {{"char", "g", {2, 3}}, {"P", "p"}, {"U", "u", {2}}, {"Missing", "m"}});
    registry.resolveAndRelayoutAll();
    // Two bytes more than R needs. Each byte holds a distinct letter, so a shown value tells which
    // offset it was read from.
    std::vector<uint8_t> bytes(20);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>('A' + i);
    // Each definition is shown from offset 0 of the buffer. b is read little-endian from
    // 'E','F','G','H', which is 0x48474645 = 1212630597. s reads 'A','B' as 0x4241 = 16961.
    const std::vector<std::string> expected{
        "P|0|8|",
        "  char a|0|1|A",
        "  signed long b|4|4|1212630597",  // from bytes 4..7, not from the byte after a
        "(union)U|0|2|",
        "  signed short s|0|2|16961",
        "  char c[2]|0|2|",
        "    c[0]|0|1|A",
        "    c[1]|1|1|B",
        "R|0|18|",
        "  char g[2][3]|0|6|",
        "    g[0][0]|0|1|A",
        "    g[0][1]|1|1|B",
        "    g[0][2]|2|1|C",
        "    g[1][0]|3|1|D",
        "    g[1][1]|4|1|E",
        "    g[1][2]|5|1|F",
        "  P p|6|8|",
        "    char a|6|1|G",
        "    signed long b|10|4|1313688651",
        "  (union)U u[2]|14|4|",
        "    u[0]|14|2|",
        "      signed short s|14|2|20559",
        "      char c[2]|14|2|",
        "        c[0]|14|1|O",
        "        c[1]|15|1|P",
        "    u[1]|16|2|",
        "      signed short s|16|2|21073",
        "      char c[2]|16|2|",
        "        c[0]|16|1|Q",
        "        c[1]|17|1|R",
        "  N/A m(Missing)|0|0|",  // unresolved: no room, its offset never set
    };
    EXPECT_EQ(render(buildStructureRows(registry), bytes), expected);
}

// With pack 1, i takes bytes 1..4 and "after" byte 5. Of a 3-byte buffer only c fits, so the rest
// show N/A, and so does every value of an empty buffer.
TEST(StructureRows, ValuesNearTheEndShowNotAvailable)
{
    TypeRegistry registry;
    addDefinition(registry, "S", 1, {{"char", "c"}, {"int", "i"}, {"char", "after"}});
    registry.resolveAndRelayoutAll();
    StructureRows rows = buildStructureRows(registry);
    const std::vector<uint8_t> bytes{'x', 1, 2};
    ASSERT_EQ(rows.rows.size(), 4u);
    EXPECT_EQ(rows.rows[1].value(bytes.data(), 3, false), "x");
    EXPECT_EQ(rows.rows[2].value(bytes.data(), 3, false), "N/A");
    EXPECT_EQ(rows.rows[3].value(bytes.data(), 3, false), "N/A");
    EXPECT_EQ(rows.rows[3].value(bytes.data(), 0, false), "N/A");
}

// The 1000 rows are the definition, the member c and the 998 elements c[0][0] to c[0][997]. The
// builder stops there and sets truncated.
TEST(StructureRows, HugeArraysStopAtTheRowLimit)
{
    TypeRegistry registry;
    addDefinition(registry, "S", 1, {{"char", "c", {100000, 100000}}});
    registry.resolveAndRelayoutAll();
    StructureRows rows = buildStructureRows(registry, 1000);
    EXPECT_TRUE(rows.truncated);
    EXPECT_EQ(rows.rows.size(), 1000u);
    EXPECT_EQ(rows.rows.back().label, "c[0][997]");
}

// The sum of start and row offset saturates at INT64_MAX instead of wrapping: 100 + 2000000000 is
// exact, while INT64_MAX - 5 + 2000000000 is clamped.
TEST(StructureRows, AbsoluteOffsetsStopAtTheLargestOffset)
{
    // A structure laid at the last offsets of a huge document: start plus
    // a row's offset wrapped to a negative number.
    StructureRow row;
    row.offset = 2000000000;
    EXPECT_EQ(row.absoluteOffset(100), 2000000100);
    EXPECT_EQ(row.absoluteOffset(INT64_MAX - 5), INT64_MAX);
    EXPECT_EQ(row.absoluteOffset(INT64_MAX), INT64_MAX);
}

TEST(StructureRows, EmptyRegistryHasNoRows)
{
    TypeRegistry registry;
    EXPECT_TRUE(buildStructureRows(registry).rows.empty());
}

// Removing Used also takes its nested Part. Members that named either one now show N/A before
// their name, while an int member still shows its canonical name, signed long.
TEST(StructureLabels, RemovedTypeLeavesMembersWithoutTypeShowingNotAvailable)
{
    TypeRegistry registry;
    TypeNode* used = addDefinition(registry, "Used", 1, {{"int", "i"}});
    used->addNested(makeDefinition("Part", 1, {{"char", "c"}}));
    TypeNode* user = addDefinition(registry, "User", 1, {{"Used", "whole"}, {"Used::Part", "part"}, {"int", "n"}});
    registry.resolveAndRelayoutAll();
    EXPECT_EQ(memberRowLabel(*user->members()[0]), "Used whole");
    EXPECT_EQ(memberRowLabel(*user->members()[1]), "Used::Part part");
    registry.removeUserType(used);
    EXPECT_EQ(memberRowLabel(*user->members()[0]), "N/A whole");
    EXPECT_EQ(memberRowLabel(*user->members()[1]), "N/A part");
    EXPECT_EQ(memberRowLabel(*user->members()[2]), "signed long n");
    // The emptied type names keep the members unresolved for good.
    registry.resolveAndRelayoutAll();
    EXPECT_EQ(user->members()[0]->type(), nullptr);
    EXPECT_EQ(user->size(), 4);
    ASSERT_EQ(registry.userTypes().size(), 1u);
}

}  // namespace
