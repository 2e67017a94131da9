#pragma once
// StructureTree: the rows of the structure view as a tree whose rows are made
// only when they are asked for. The rows, labels and offsets are those of
// buildStructureRows (structurerows.h): a root row per top-level user
// definition, a row per member, a row per array element, and the members of
// structure and union types unfolded below their row.
//
// A row is described from its parent node and its index alone (describe):
// a member row from the member list, an element row by index arithmetic
// (offset = member offset + element size × index, label from the indices), so
// describing a row costs O(1) whatever the size of the array. A node object is
// made only for a row whose own children are asked for (child), which is what
// an item view does for an expanded row. An array of a million elements costs
// nothing until its rows are shown, and then a node per expanded element.
//
// Row cap: an array member shows at most MaxElementRows element rows (the
// first ones, in row-major order). Element counts go up to INT32_MAX, and a
// tree view keeps a record of every row of an expanded row: a million rows
// cost it about 40 MB and a tenth of a second, so an uncapped array of two
// thousand million elements would exhaust memory when expanded. The label of
// the array member's own row still names every dimension, and clicking it
// still selects all of its bytes.
// Unfolding stops MaxDepth levels down and at a type already unfolded above,
// as buildStructureRows does, so even a definition that contains itself
// gives a finite tree.
//
// Nodes refer to the registry's definitions and members without owning them:
// any change of the definitions invalidates the tree (build it again before
// describing a row). Not thread-safe: user-interface thread.

// own
#include "structures/structurerows.h"

// standard
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class StructMember;
class TypeNode;
class TypeRegistry;

class StructureTreeNode {
public:
    ~StructureTreeNode();
    StructureTreeNode(const StructureTreeNode&) = delete;
    StructureTreeNode& operator=(const StructureTreeNode&) = delete;

    // The row this node stands for (its label included).
    const StructureRow& row() const { return m_row; }
    StructureTreeNode* parent() const { return m_parent; }
    // This row's index among its parent's children (among the roots for a root).
    int indexInParent() const { return m_index; }

    // Number of child rows (capped, see MaxElementRows). O(depth) for the
    // check against types already unfolded above.
    int childCount() const;
    // Child row index (0 .. childCount()-1) without making a node; the label
    // is left empty unless withLabel is set (it is the costly part).
    StructureRow describe(int index, bool withLabel = true) const;
    // childCount() of child row index, without making its node.
    int childCountOf(int index) const;
    // The node of child row index, made on first use; null outside the range.
    StructureTreeNode* child(int index);

    // The top-level definition this row belongs to.
    const TypeNode* rootDefinition() const;

private:
    friend class StructureTree;
    void visit(const std::function<void(StructureTreeNode&)>& visitor);
    StructureTreeNode(const StructureRow& row, const TypeNode* listed, StructureTreeNode* parent, int index,
                      size_t* madeCount);

    // The type whose members a child row lists below itself, or null.
    const TypeNode* listedTypeOf(const StructureRow& child) const;
    // True when this node or one above it lists the members of type.
    bool listsAbove(const TypeNode* type) const;
    static int countFor(const StructureRow& row, const TypeNode* listed);

    StructureRow m_row;
    const TypeNode* m_listed;  // the type whose members are this row's children
    StructureTreeNode* m_parent;
    int m_index;
    size_t* m_madeCount;
    std::unordered_map<int, std::unique_ptr<StructureTreeNode>> m_children;
};

class StructureTree {
public:
    static constexpr int MaxElementRows = 1 << 20;
    static constexpr int MaxDepth = 256;

    StructureTree();
    ~StructureTree();
    StructureTree(const StructureTree&) = delete;
    StructureTree& operator=(const StructureTree&) = delete;

    // Drops every row, then makes a root node per top-level user definition
    // of registry, in registry order. O(definitions).
    void build(const TypeRegistry& registry);
    void clear();

    int rootCount() const { return static_cast<int>(m_roots.size()); }
    StructureTreeNode* root(int index) const;
    // How many nodes exist now (roots included): what showing rows has cost.
    size_t madeNodes() const { return m_madeCount; }
    // Calls visit for every node that exists, each before its children.
    // O(madeNodes()).
    void visitNodes(const std::function<void(StructureTreeNode&)>& visit) const;

private:
    std::vector<std::unique_ptr<StructureTreeNode>> m_roots;
    size_t m_madeCount = 0;
};

// What a row shows in the value column. valueLength: the bytes its value
// is read from (one element of a scalar type, the bytes holding a
// bit-field, all of a char array shown as text), 0 for rows without a value
// (root rows, other array members' own rows, structure and union rows,
// unresolved members).
int structureValueLength(const StructureRow& row);
// The value text of the bytes at data (available of them, fewer than the
// value needs gives "N/A"); empty for rows without a value.
std::string structureValueText(const StructureRow& row, const uint8_t* data, int64_t available, bool swap);
// Whether the row's value may be edited in place: a member or element row
// whose member has a type without members, and not an array member's row.
bool structureValueEditable(const StructureRow& row);
