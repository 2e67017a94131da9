// The lazy tree of the structure view: the same rows as the flat row
// builder, rows made only on demand, and which rows have an editable value.

// own
#include "structures/structuretree.h"
#include "structures/structurerows.h"
#include "structures/typeregistry.h"
#include "tests/structures/structuretestsupport.h"

// third party
#include <gtest/gtest.h>

// standard
#include <string>
#include <vector>

namespace {

// Adds kind and element index to the label, offset and size, but leaves out the value, so tree
// rows and flat rows can be compared field by field without a buffer.
std::string describeRow(const StructureRow& row)
{
    return std::string(static_cast<size_t>(row.depth) * 2, ' ') + std::to_string(row.kind) + " " + row.label + "|"
        + std::to_string(row.offset) + "|" + std::to_string(row.elementIndex) + "|" + std::to_string(row.size());
}

// Every row, depth first, asking the tree the way an item view does: counts
// and descriptions from the parent, nodes only for rows with children.
void walk(StructureTreeNode& node, std::vector<std::string>& out)
{
    for (int i = 0; i < node.childCount(); ++i) {
        const StructureRow row = node.describe(i);
        out.push_back(describeRow(row));
        // A child node is asked for only when the row has children, as an item view would do on
        // expanding it. Each such node must link back to this node and know its own index.
        if (node.childCountOf(i) > 0) {
            StructureTreeNode* child = node.child(i);
            // This ASSERT inside a void helper ends only this walk call, not the whole test.
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(child->parent(), &node);
            EXPECT_EQ(child->indexInParent(), i);
            walk(*child, out);
        }
    }
}

std::vector<std::string> walkTree(StructureTree& tree)
{
    std::vector<std::string> out;
    for (int r = 0; r < tree.rootCount(); ++r) {
        // Each root row comes before its subtree, matching the order of the flat builder's
        // depth-first list.
        out.push_back(describeRow(tree.root(r)->row()));
        walk(*tree.root(r), out);
    }
    return out;
}

TEST(StructureTree, GivesTheRowsOfTheFlatBuilder)
{
    TypeRegistry registry;
    addDefinition(registry, "P", 4, {{"char", "a"}, {"int", "b"}});
    addDefinition(registry, "U", 1, {{"short", "s"}, {"char", "c", {2}}}, true);
    // The definitions cover every row shape: multi-dimensional arrays, arrays of structures and
    // unions, an unresolved member, types nested in a definition and referenced by their short
    // name, and an empty definition.
    addDefinition(registry, "R", 1,
                  {{"char", "g", {2, 3}}, {"P", "p"}, {"U", "u", {2}}, {"Missing", "m"}, {"P", "pp", {2, 2}}});
    TypeNode* outer = addDefinition(registry, "Outer", 1, {{"Inner", "in"}, {"Inner", "arr", {3}}});
    auto inner = makeDefinition("Inner", 1, {{"short", "x"}, {"U", "v"}});
    outer->addNested(std::move(inner));
    addDefinition(registry, "Empty", 1, {});
    registry.resolveAndRelayoutAll();

    std::vector<std::string> expected;
    // The flat builder, run with its default limit, gives the expected list, so the tree must
    // reproduce it exactly.
    for (const StructureRow& row : buildStructureRows(registry).rows)
        expected.push_back(describeRow(row));
    StructureTree tree;
    tree.build(registry);
    EXPECT_EQ(walkTree(tree), expected);
}

TEST(StructureTree, AMillionElementsCostNothingUntilShown)
{
    TypeRegistry registry;
    addDefinition(registry, "Big", 1, {{"char", "tag"}, {"int", "big", {1000000}}});
    registry.resolveAndRelayoutAll();
    StructureTree tree;
    tree.build(registry);
    StructureTreeNode* root = tree.root(0);
    ASSERT_EQ(root->childCount(), 2);
    StructureTreeNode* array = root->child(1);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->childCount(), 1000000);
    // Only the root and the array node exist, two nodes. The million element rows are counted but
    // not built.
    EXPECT_EQ(tree.madeNodes(), 2u);

    // An element row is computed without making a node. With pack 1 the tag takes byte 0, so
    // big[999999] starts at 1 + 4 * 999999. Describing it and asking its child count leave
    // madeNodes at 2.
    const StructureRow last = array->describe(999999);
    EXPECT_EQ(last.kind, StructureRow::Element);
    EXPECT_EQ(last.elementIndex, 999999);
    EXPECT_EQ(last.offset, 1 + 4 * int64_t(999999));
    EXPECT_EQ(last.label, "big[999999]");
    EXPECT_EQ(array->childCountOf(999999), 0);
    EXPECT_EQ(tree.madeNodes(), 2u);
}

TEST(StructureTree, CapsTheElementRowsOfAHugeArray)
{
    TypeRegistry registry;
    addDefinition(registry, "Huge", 1, {{"char", "h", {50000, 50000}}});
    registry.resolveAndRelayoutAll();
    StructureTree tree;
    tree.build(registry);
    StructureTreeNode* array = tree.root(0)->child(0);
    ASSERT_NE(array, nullptr);
    // The array has 2.5 billion elements, but the node shows only MaxElementRows of them. The last
    // label h[20][48575] is flat index 20 * 50000 + 48575 = 1048575, so the cap here is 1048576.
    EXPECT_EQ(array->childCount(), StructureTree::MaxElementRows);
    const StructureRow last = array->describe(StructureTree::MaxElementRows - 1);
    EXPECT_EQ(last.label, "h[20][48575]");
    // Asking for a child past the cap gives null rather than a node.
    EXPECT_EQ(array->child(StructureTree::MaxElementRows), nullptr);
}

TEST(StructureTree, NodesFindTheirDefinitionAndGoWithTheTree)
{
    TypeRegistry registry;
    TypeNode* first = addDefinition(registry, "A", 1, {{"char", "c"}});
    TypeNode* second = addDefinition(registry, "B", 1, {{"A", "a", {2}}});
    registry.resolveAndRelayoutAll();
    StructureTree tree;
    tree.build(registry);
    // The path runs from root B through member a and element a[1] down to its member c. c is at
    // offset 1 because a[0] takes byte 0.
    StructureTreeNode* member = tree.root(1)->child(0)->child(1)->child(0);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->row().label, "char c");
    EXPECT_EQ(member->row().offset, 1);
    EXPECT_EQ(member->rootDefinition(), second);
    EXPECT_EQ(tree.root(0)->rootDefinition(), first);
    // Two root nodes plus the three made on the path give 5. A rebuild drops the made nodes and
    // keeps only the 2 roots, and clear removes even those.
    EXPECT_EQ(tree.madeNodes(), 5u);
    tree.build(registry);
    EXPECT_EQ(tree.madeNodes(), 2u);
    tree.clear();
    EXPECT_EQ(tree.madeNodes(), 0u);
}

// Which rows show and edit a value, and from how many bytes.
TEST(StructureTree, ValuesBelongToScalarRowsOnly)
{
    TypeRegistry registry;
    addDefinition(registry, "S", 1, {{"int", "i"}, {"short", "arr", {2}}, {"Missing", "m"}});
    addDefinition(registry, "T", 1, {{"S", "s"}});
    registry.resolveAndRelayoutAll();
    StructureTree tree;
    tree.build(registry);
    StructureTreeNode* s = tree.root(0);
    StructureTreeNode* arr = s->child(1);
    struct Case {
        const char* what;
        StructureRow row;
        int length;
    };
    // Only scalar rows, here the int member and an element of the short array, carry a value
    // length. Root, array, unresolved and structure rows have length 0, cannot be edited and show
    // empty text.
    const Case cases[] = {
        {"root row", s->row(), 0},
        {"scalar member", s->describe(0), 4},
        {"array member", s->describe(1), 0},
        {"array element", arr->describe(1), 2},
        {"unresolved member", s->describe(2), 0},
        {"structure member", tree.root(1)->describe(0), 0},
    };
    const uint8_t bytes[] = {1, 0, 0, 0};
    for (const Case& c : cases) {
        // SCOPED_TRACE adds the case name to any failure inside this loop iteration.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(structureValueLength(c.row), c.length);
        EXPECT_EQ(structureValueEditable(c.row), c.length > 0);
        if (c.length == 0) {
            EXPECT_EQ(structureValueText(c.row, bytes, 4, false), "");
        }
    }
    // Bytes 1,0,0,0 read as 1, or as 16777216 with swapping. Three bytes or a null buffer are too
    // short for the 4-byte int and give N/A.
    EXPECT_EQ(structureValueText(s->describe(0), bytes, 4, false), "1");
    EXPECT_EQ(structureValueText(s->describe(0), bytes, 4, true), "16777216");
    EXPECT_EQ(structureValueText(s->describe(0), bytes, 3, false), "N/A");
    EXPECT_EQ(structureValueText(s->describe(0), nullptr, 0, false), "N/A");
}

}  // namespace
