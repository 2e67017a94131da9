// Layout of structures and unions, alignment, and the open points that must
// neither hang nor crash (alignment 0, pack below 1, self-containment).

// own
#include "structures/structmember.h"
#include "structures/typeregistry.h"
#include "tests/structures/structuretestsupport.h"

// third party
#include <gtest/gtest.h>

// standard
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

// One row of the layout table: the definition's pack and whether it is a union, its members in
// declaration order, and what layout must produce, namely one offset per member in that order, the
// total size and the alignment.
struct LayoutCase {
    std::string label;
    int pack;
    bool isUnion;
    std::vector<MemberSpec> members;
    std::vector<int> offsets;
    int size;
    int alignment;
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, PlacesMembersByTheStepRule)
{
    TypeRegistry registry;
    const LayoutCase& c = GetParam();
    // Each case gets a fresh registry, so the one name "S" is used by every row without clashing.
    TypeNode* definition = addDefinition(registry, "S", c.pack, c.members, c.isUnion);
    // Offsets, size and alignment are only compared after resolveAndRelayoutAll, which resolves
    // member type names and then lays out every definition.
    registry.resolveAndRelayoutAll();
    EXPECT_EQ(offsetsOf(*definition), c.offsets);
    EXPECT_EQ(definition->size(), c.size);
    EXPECT_EQ(definition->alignment(), c.alignment);
}

// The last argument names each instance after its label, so labels must stay unique and hold only
// letters, digits and underscores. Worked case pack4_char_int_char: char a at 0, size 1; int takes
// step min(4, 4) = 4, so b goes to 4, size 8; c goes to 8, size 9, rounded up to the step 4 gives
// 12. In pack2_char_int the int's step is min(4, 2) = 2, so b goes to 2 and the size is 6. An
// unresolved member gets offset 0 and adds no bytes. A pointer member takes 4 bytes even when its
// type is unknown. A union takes the largest member's size without rounding. An empty structure
// has size 0 and alignment 0.
INSTANTIATE_TEST_SUITE_P(
    Tables, LayoutTest,
    ::testing::Values(
        // The step is the largest alignment so far, and the size is rounded
        // after every member (a C compiler would give 0, 4, 5 and 8).
        LayoutCase{"pack4_int_char_char", 4, false, {{"int", "a"}, {"char", "b"}, {"char", "c"}}, {0, 4, 8}, 12, 4},
        LayoutCase{"pack4_char_int_char", 4, false, {{"char", "a"}, {"int", "b"}, {"char", "c"}}, {0, 4, 8}, 12, 4},
        LayoutCase{"pack1_packs_tightly", 1, false, {{"char", "a"}, {"int", "b"}, {"short", "c"}}, {0, 1, 5}, 7, 1},
        LayoutCase{"pack2_char_int", 2, false, {{"char", "a"}, {"int", "b"}}, {0, 2}, 6, 2},
        LayoutCase{"pack8_char_double_short", 8, false, {{"char", "a"}, {"double", "d"}, {"short", "s"}}, {0, 8, 16},
                   24, 8},
        LayoutCase{"pack16_limited_by_members", 16, false, {{"short", "a"}, {"char", "b"}}, {0, 2}, 4, 2},
        LayoutCase{"array_4x3_chars", 1, false, {{"char", "c", {4, 3}}}, {0}, 12, 1},
        LayoutCase{"array_of_ints_pack4", 4, false, {{"char", "a"}, {"int", "v", {3}}, {"char", "z"}}, {0, 4, 16}, 20,
                   4},
        LayoutCase{"unresolved_takes_no_room", 4, false, {{"char", "a"}, {"NoSuchType", "x"}, {"char", "b"}},
                   {0, 0, 1}, 2, 1},
        LayoutCase{"pointer_is_four_bytes", 4, false, {{"char", "a"}, {"Whatever", "p", {}, 1}}, {0, 4}, 8, 4},
        LayoutCase{"pack_zero_acts_as_one", 0, false, {{"char", "a"}, {"int", "b"}}, {0, 1}, 5, 1},
        LayoutCase{"pack_negative_acts_as_one", -8, false, {{"char", "a"}, {"double", "b"}}, {0, 1}, 9, 1},
        LayoutCase{"union_int_and_char16", 4, true, {{"int", "i"}, {"char", "c", {16}}}, {0, 0}, 16, 4},
        LayoutCase{"union_is_not_rounded", 4, true, {{"int", "i"}, {"char", "c", {5}}}, {0, 0}, 5, 4},
        LayoutCase{"empty_structure", 4, false, {}, {}, 0, 0}),
    [](const auto& info) { return info.param.label; });

// Inner is pack 8: char at 0, double at 8, size 16, alignment 8. Outer is pack 4: the array of two
// Inner starts at 4 and ends at 4 + 32 = 36; z goes at 36, size 37, rounded to 40.
TEST(Layout, NestedStructuresUseTheirOwnAlignmentAndPack)
{
    TypeRegistry registry;
    // Inner (pack 8): char, double -> 0, 8; size 16; alignment 8.
    TypeNode* inner = addDefinition(registry, "Inner", 8, {{"char", "c"}, {"double", "d"}});
    // Outer (pack 4): char, Inner, char: Inner aligned to min(8, 4) = 4.
    TypeNode* outer = addDefinition(registry, "Outer", 4, {{"char", "a"}, {"Inner", "in", {2}}, {"char", "z"}});
    // A union holding Outer, laid out before Outer in registry order.
    TypeNode* either = addDefinition(registry, "Either", 1, {{"Outer", "o"}, {"char", "c"}}, true);
    registry.resolveAndRelayoutAll();
    EXPECT_EQ(inner->size(), 16);
    EXPECT_EQ(inner->alignment(), 8);
    EXPECT_EQ(offsetsOf(*outer), (std::vector<int>{0, 4, 36}));
    EXPECT_EQ(outer->size(), 40);
    EXPECT_EQ(outer->alignment(), 4);
    // The union's size of 40 equals Outer's final size, so Either must be measured with Outer
    // already laid out.
    EXPECT_EQ(either->size(), 40);
}

TEST(Layout, UnionLaidOutFirstSeesTheCurrentSizeOfAStructureDefinedAfterIt)
{
    TypeRegistry registry;
    TypeNode* either = addDefinition(registry, "U", 1, {{"Later", "l"}}, true);
    addDefinition(registry, "Later", 1, {{"double", "d"}, {"int", "i"}});
    registry.resolveAndRelayoutAll();
    // Later at pack 1 is a double at 0 and an int at 8, 12 bytes in all. The union expects that
    // size although it comes first in the registry.
    EXPECT_EQ(either->size(), 12);
}

TEST(Layout, MemberOfAnEmptyStructureTakesStepOne)
{
    TypeRegistry registry;
    addDefinition(registry, "Empty", 8, {});
    TypeNode* holder = addDefinition(registry, "Holder", 8, {{"char", "a"}, {"Empty", "e"}, {"char", "b"}});
    registry.resolveAndRelayoutAll();
    // Empty has size 0 and alignment 0, yet e steps by 1 and lands at 1 after a. It adds no bytes,
    // so b shares offset 1 and the size is 2.
    EXPECT_EQ(offsetsOf(*holder), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(holder->size(), 2);
}

TEST(Layout, HugeDimensionsSaturateInsteadOfOverflowing)
{
    TypeRegistry registry;
    // 100000 to the fifth power is far beyond int, and so is that count times 8 bytes per double.
    TypeNode* big = addDefinition(registry, "Big", 4,
                                  {{"double", "d", {100000, 100000, 100000, 100000, 100000}}, {"char", "c"}});
    registry.resolveAndRelayoutAll();
    EXPECT_EQ(big->members()[0]->elementCount(), INT_MAX);
    EXPECT_EQ(big->members()[0]->memberSize(true), INT_MAX);
    EXPECT_EQ(big->size(), INT_MAX);
    // A size that saturates must still give the next member a non-negative offset, with no
    // wrap-around.
    EXPECT_GE(big->members()[1]->offset(), 0);
}

TEST(Layout, SharedTypesInADeepGraphAreLaidOutOnceNotExponentially)
{
    // Each level holds two members of the next: 2^60 paths, 61 types.
    TypeRegistry registry;
    std::vector<TypeNode*> levels;
    for (int i = 0; i <= 60; ++i) {
        std::string next = i == 60 ? "char" : "L" + std::to_string(i + 1);
        // Each level names the next level before it is defined; only L60 holds built-in chars.
        // Level i has size 2 to the power (61 - i): L60 is 2, L50 is 2048, and L0 would be 2 to
        // the 61st, which saturates.
        levels.push_back(addDefinition(registry, "L" + std::to_string(i), 1, {{next, "a"}, {next, "b"}}));
    }
    registry.resolveAndRelayoutAll();
    EXPECT_EQ(levels[60]->size(), 2);
    EXPECT_EQ(levels[50]->size(), 2048);
    EXPECT_EQ(levels[0]->size(), INT_MAX);  // saturated
}

TEST(Layout, LongChainOfMemberTypesNeedsNoDeepRecursion)
{
    // Each definition holds the next; the last holds an int.
    const int depth = 100000;
    TypeRegistry registry;
    // These nodes are built directly and linked through StructMember pointers, bypassing the
    // registry's name resolution. Only the last one points at the registry's int.
    std::vector<std::unique_ptr<TypeNode>> chain;
    for (int i = 0; i < depth; ++i)
        chain.push_back(std::make_unique<TypeNode>("C" + std::to_string(i)));
    for (int i = 0; i < depth; ++i) {
        TypeNode* next = i + 1 < depth ? chain[i + 1].get() : registry.findType("int");
        chain[i]->addMember(std::make_unique<StructMember>(next));
    }
    EXPECT_EQ(chain[0]->layout(), 4);
    EXPECT_EQ(chain[0]->alignment(), 1);
    // Only one direction may hold, or the chain would count as a cycle.
    EXPECT_FALSE(wouldContain(chain[0].get(), chain[1].get()) && wouldContain(chain[1].get(), chain[0].get()));
}

TEST(Layout, MemberCopiesOfItsOwnStructureStayUnresolved)
{
    TypeRegistry registry;
    TypeNode* self = addDefinition(registry, "Node", 4, {{"int", "v"}, {"Node", "again"}, {"Node", "next", {}, 1}});
    TypeNode* a = addDefinition(registry, "A", 1, {{"B", "b"}});
    TypeNode* b = addDefinition(registry, "B", 1, {{"A", "a"}, {"char", "c"}});
    registry.resolveAndRelayoutAll();
    EXPECT_EQ(self->members()[1]->type(), nullptr);
    EXPECT_EQ(self->members()[1]->typeName(), "Node");
    EXPECT_EQ(self->members()[2]->typeName(), "Node pointer");
    // "again" names its own structure and is left with a null type but keeps its name. The pointer
    // takes 4 bytes, so the size is 4 + 4 = 8 and the unresolved member adds nothing.
    EXPECT_EQ(self->size(), 8);
    // One of the two mutual members is left unresolved, whichever came later.
    EXPECT_EQ(a->members()[0]->type(), b);
    EXPECT_EQ(b->members()[0]->type(), nullptr);
    // A was registered first, so its member resolves to B and B's member back to A is dropped. A's
    // size is then B's lone char.
    EXPECT_EQ(a->size(), 1);
}

TEST(Layout, CycleBuiltBehindTheResolverStillEnds)
{
    // A cycle set up directly (as a faulty producer could): layout and
    // alignment must end, leaving the member that closes it out.
    TypeRegistry registry;
    TypeNode* a = addDefinition(registry, "A", 4, {{"int", "i"}});
    TypeNode* b = addDefinition(registry, "B", 4, {{"char", "c"}});
    registry.resolveAndRelayoutAll();
    // These members are added after resolution, so the resolver's self-containment check never
    // sees the A to B to A cycle.
    a->addMember(std::make_unique<StructMember>(b));
    b->addMember(std::make_unique<StructMember>(a));
    a->relayout();
    // 8 is the int's 4 bytes plus the one-char B at offset 4, rounded up to the step 4.
    EXPECT_EQ(a->size(), 8);
    EXPECT_GT(a->alignment(), 0);
}

}  // namespace
