// own
#include "structures/structuretree.h"
#include "structures/structmember.h"
#include "structures/structurelabels.h"
#include "structures/typenode.h"
#include "structures/typeregistry.h"

// standard
#include <algorithm>
#include <limits>

namespace {

constexpr int64_t kLargestOffset = std::numeric_limits<int64_t>::max();

// Offsets add member offsets and element strides over many levels; they stop
// at the largest offset instead of wrapping (both operands are not negative).
int64_t saturatedSum(int64_t a, int64_t b) { return a > kLargestOffset - b ? kLargestOffset : a + b; }

// Multiplication stops at the largest offset instead of wrapping. A zero factor gives 0 without
// dividing.
int64_t saturatedTimes(int64_t a, int64_t b) { return a != 0 && b > kLargestOffset / a ? kLargestOffset : a * b; }

// False for a missing type and for a scalar. True only for a structure or union that has members.
bool hasMembers(const TypeNode* type) { return type != nullptr && !type->members().empty(); }

}  // namespace

// Every node adds itself to the tree's shared counter and removes itself in the destructor, so the
// counter gives the number of nodes alive.
StructureTreeNode::StructureTreeNode(const StructureRow& row, const TypeNode* listed, StructureTreeNode* parent,
                                     int index, size_t* madeCount)
    : m_row(row), m_listed(listed), m_parent(parent), m_index(index), m_madeCount(madeCount)
{
    ++*m_madeCount;
}

StructureTreeNode::~StructureTreeNode()
{
    // Children are destroyed first, each one decrementing the counter before this node does.
    m_children.clear();
    --*m_madeCount;
}

// A node that lists a type has one child per member of that type. An array member's own row has
// one child per element, capped at MaxElementRows. Every other row has no children.
int StructureTreeNode::countFor(const StructureRow& row, const TypeNode* listed)
{
    if (listed != nullptr)
        return static_cast<int>(listed->members().size());
    const StructMember* member = row.member;
    if (row.kind == StructureRow::Member && member != nullptr && member->type() != nullptr && member->arrayFlag() == 1)
        return std::min(member->elementCount(), StructureTree::MaxElementRows);
    return 0;
}

int StructureTreeNode::childCount() const { return countFor(m_row, m_listed); }

// Works out a child's child count from its row alone, without a label and without creating the
// child node.
int StructureTreeNode::childCountOf(int index) const
{
    const StructureRow child = describe(index, false);
    return countFor(child, listedTypeOf(child));
}

// Walks from this node up to its root, so a type already unfolded on the path is not unfolded
// again inside itself.
bool StructureTreeNode::listsAbove(const TypeNode* type) const
{
    for (const StructureTreeNode* node = this; node != nullptr; node = node->m_parent)
        if (node->m_listed == type)
            return true;
    return false;
}

// A root lists its definition. A member or element of a structure or union type lists that type
// unless the depth limit is reached or the type is already listed above; in those cases the row
// has no children.
const TypeNode* StructureTreeNode::listedTypeOf(const StructureRow& child) const
{
    if (child.kind == StructureRow::Definition)
        return child.definition;
    const TypeNode* type = child.member != nullptr ? child.member->type() : nullptr;
    if (!hasMembers(type) || child.depth + 1 >= StructureTree::MaxDepth)
        return nullptr;
    // The rows of an array member are its elements; each element lists the type.
    if (child.kind == StructureRow::Member && child.member->arrayFlag() == 1)
        return nullptr;
    return listsAbove(type) ? nullptr : type;
}

// Two cases. When this node lists a type, index picks a member of that type. Otherwise this node
// is an array member and index picks an element. An out-of-range index gives a default row with
// only depth set.
StructureRow StructureTreeNode::describe(int index, bool withLabel) const
{
    StructureRow row;
    row.depth = m_row.depth + 1;
    if (m_listed != nullptr) {
        const auto& members = m_listed->members();
        if (index < 0 || static_cast<size_t>(index) >= members.size())
            return row;
        const StructMember& member = *members[static_cast<size_t>(index)];
        const TypeNode* type = member.type();
        row.kind = StructureRow::Member;
        row.member = &member;
        // A negative member offset counts as 0. Offsets are measured from the start of the root
        // definition.
        row.offset = saturatedSum(m_row.offset, std::max(member.offset(), 0));
        row.leaf = type == nullptr || (member.arrayFlag() == 0 && type->members().empty());
        if (withLabel)
            row.label = memberRowLabel(member);
        return row;
    }
    if (index < 0 || index >= childCount())
        return row;
    const StructMember& member = *m_row.member;
    row.kind = StructureRow::Element;
    row.member = &member;
    row.elementIndex = index;
    // For an element size of 12, a member offset of 40 and index 3, the element offset is 40 + 12
    // * 3 = 76.
    row.offset = saturatedSum(m_row.offset, saturatedTimes(std::max(member.memberSize(false), 0), index));
    row.leaf = !hasMembers(member.type());
    if (withLabel) {
        const std::vector<int> indices = elementIndices(member, index);
        row.label = memberLabel(member, &indices);
    }
    return row;
}

// Children are created on first request and cached by index. Later calls return the same pointer
// until the tree is cleared or rebuilt.
StructureTreeNode* StructureTreeNode::child(int index)
{
    if (index < 0 || index >= childCount())
        return nullptr;
    auto found = m_children.find(index);
    if (found != m_children.end())
        return found->second.get();
    const StructureRow row = describe(index);
    // The new child shares the counter that this node holds.
    auto made = std::unique_ptr<StructureTreeNode>(new StructureTreeNode(row, listedTypeOf(row), this, index, m_madeCount));
    StructureTreeNode* node = made.get();
    m_children.emplace(index, std::move(made));
    return node;
}

const TypeNode* StructureTreeNode::rootDefinition() const
{
    const StructureTreeNode* node = this;
    while (node->m_parent != nullptr)
        node = node->m_parent;
    return node->m_row.definition;
}

// Visits this node first and then its children. Only nodes already created through child() are
// reached, not the whole unfolded structure.
void StructureTreeNode::visit(const std::function<void(StructureTreeNode&)>& visitor)
{
    visitor(*this);
    for (auto& [index, child] : m_children)
        child->visit(visitor);
}

StructureTree::StructureTree() = default;

// Clearing here destroys every node while the counter they decrement still exists.
StructureTree::~StructureTree() { clear(); }

void StructureTree::clear() { m_roots.clear(); }

// Clearing first invalidates every node pointer handed out before. The roots follow the order of
// registry.userTypes(), and each root lists its own definition.
void StructureTree::build(const TypeRegistry& registry)
{
    clear();
    m_roots.reserve(registry.userTypes().size());
    for (const auto& definition : registry.userTypes()) {
        StructureRow row;
        row.kind = StructureRow::Definition;
        row.definition = definition.get();
        row.label = definitionLabel(*definition);
        const int index = static_cast<int>(m_roots.size());
        m_roots.push_back(std::unique_ptr<StructureTreeNode>(
            new StructureTreeNode(row, definition.get(), nullptr, index, &m_madeCount)));
    }
}

StructureTreeNode* StructureTree::root(int index) const
{
    // An out-of-range index gives nullptr.
    return index >= 0 && index < rootCount() ? m_roots[static_cast<size_t>(index)].get() : nullptr;
}

// For a bit-field this is the bytes that hold its bits. For a text array's own row it is the whole
// array. For an editable scalar it is one element's size. Everything else gives 0.
int structureValueLength(const StructureRow& row)
{
    // A bit-field reads the bytes that hold its bits, a char array's own row
    // its text; neither is edited in place.
    if (row.kind != StructureRow::Definition && row.member != nullptr && row.member->type() != nullptr) {
        if (row.member->isBitField())
            return row.member->memberSize(false);
        if (row.kind == StructureRow::Member && row.member->textArray())
            return row.member->memberSize(true);
    }
    // Past this check, member and its type are both present and the type is a scalar that is not a
    // bit-field.
    if (!structureValueEditable(row))
        return 0;
    return std::max(row.member->memberSize(false), 0);
}

// A root row shows the target its definition was laid out for. When no bytes are available,
// formatValue gets a null pointer and 0 bytes, so the member decides what to show for missing
// data.
std::string structureValueText(const StructureRow& row, const uint8_t* data, int64_t available, bool swap)
{
    if (row.kind == StructureRow::Definition && row.definition != nullptr)
        return row.definition->target();
    if (row.kind == StructureRow::Definition || row.member == nullptr)
        return std::string();
    if (available <= 0 || data == nullptr)
        return row.member->formatValue(nullptr, 0, swap, row.kind == StructureRow::Member);
    return row.member->formatValue(data, available, swap, row.kind == StructureRow::Member);
}

bool structureValueEditable(const StructureRow& row)
{
    if (row.kind == StructureRow::Definition || row.member == nullptr)
        return false;
    const TypeNode* type = row.member->type();
    // A bit-field's bytes hold its neighbours too: a typed value would
    // overwrite them.
    if (type == nullptr || !type->members().empty() || row.member->isBitField())
        return false;
    // An array member's own row stands for all of its elements, so only the element rows take a
    // typed value.
    return !(row.kind == StructureRow::Member && row.member->arrayFlag() == 1);
}

// Walks the created nodes root by root, in root order.
void StructureTree::visitNodes(const std::function<void(StructureTreeNode&)>& visit) const
{
    for (const auto& root : m_roots)
        root->visit(visit);
}
