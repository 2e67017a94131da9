// own
#include "structures/typenode.h"
#include "structures/layoutpass.h"
#include "structures/structmember.h"

// standard
#include <algorithm>
#include <climits>
#include <utility>

namespace {

// Rounds value up to the next multiple of step, which must be positive (every caller passes at
// least 1): roundUp(5, 4) = (5 + 3) / 4 * 4 = 8, and roundUp(8, 4) stays 8.
int64_t roundUp(int64_t value, int64_t step)
{
    return (value + step - 1) / step * step;
}

// Narrows a 64-bit size or offset to int, capping it at INT_MAX so that a huge array member yields
// INT_MAX instead of wrapping round.
int clampSize(int64_t value)
{
    return static_cast<int>(std::min<int64_t>(value, INT_MAX));
}

}  // namespace

TypeNode::TypeNode(std::string name) : m_name(std::move(name)) {}

TypeNode::TypeNode(std::string name, int kind, int size) : m_name(std::move(name)), m_size(size), m_kind(kind) {}

TypeNode::~TypeNode() = default;

int TypeNode::layout()
{
    // The pass walks the member graph and calls layoutMembers on each definition once its member
    // types are laid out; the cached m_size is read only after that.
    detail::LayoutPass pass(detail::LayoutPass::Mode::Layout);
    pass.run(this);
    return m_size;
}

// Members one after another. The step is the smaller of the largest alignment
// seen so far and the pack, and the size is rounded after every member, so
// int, char, char under pack 4 give 0, 4, 8 and the size 12.
int TypeNode::layoutMembers(const detail::LayoutPass& pass)
{
    // A definition without members keeps the size it already has, and a fixed layout keeps the
    // compiler's offsets and size untouched.
    if (m_members.empty() || m_fixedLayout)
        return m_size;
    // Recomputed from nothing on every layout, so removing the most aligned member lowers it
    // again.
    m_largestAlignment = 0;
    int64_t size = 0;
    // Compiler rule: with alignments 4 and 1, int, char, char under pack 4 are placed at offsets
    // 0, 4 and 5, and the size 6 is rounded to 8 at the end.
    if (m_compilerLayout) {
        for (const auto& member : m_members) {
            TypeNode* type = member->type();
            // A member without a type, or with one the pass does not know, keeps its old offset
            // and adds no bytes.
            if (type == nullptr || !pass.known(type))
                continue;
            const int alignment = pass.alignmentOf(type);
            m_largestAlignment = std::max(m_largestAlignment, alignment);
            size = roundUp(size, std::max(1, std::min(alignment, effectivePack())));
            member->setOffset(clampSize(size));
            // The running size is capped at INT_MAX, so the next roundUp and sum stay well inside
            // int64_t.
            size = std::min<int64_t>(size + saturatedProduct(pass.sizeOf(type), member->elementCount()), INT_MAX);
        }
        // With no member placed, m_largestAlignment is 0 and the final step falls back to 1.
        m_size = clampSize(roundUp(size, std::max(1, std::min(m_largestAlignment, effectivePack()))));
        return m_size;
    }
    for (const auto& member : m_members) {
        TypeNode* type = member->type();
        if (type == nullptr || !pass.known(type))
            continue;
        // The maximum only grows, so a char placed after an int also steps by 4 under pack 4; a
        // char placed first steps by 1.
        m_largestAlignment = std::max(m_largestAlignment, pass.alignmentOf(type));
        // An alignment of 0 (an empty or unresolved member type) or a pack
        // below 1 would make the step 0: such a step is taken as 1.
        int64_t step = std::max(1, std::min(m_largestAlignment, effectivePack()));
        size = roundUp(size, step);
        member->setOffset(clampSize(size));
        size += saturatedProduct(pass.sizeOf(type), member->elementCount());
        // Rounding after each member means the next member already starts on a step boundary.
        size = std::min<int64_t>(roundUp(size, step), INT_MAX);
    }
    m_size = clampSize(size);
    return m_size;
}

void TypeNode::setFixedLayout(int size, int alignment)
{
    // Compiler layout is turned on as well, so once clearFixedLayout is called the definition is
    // laid out by the compiler rule; a negative size becomes 0 and an alignment below 1 becomes 1.
    m_fixedLayout = true;
    m_compilerLayout = true;
    m_size = std::max(size, 0);
    m_fixedAlignment = std::max(alignment, 1);
}

std::string TypeNode::qualifiedName() const
{
    std::string result = m_name;
    // Prepends the enclosing names from the inside out: B nested in A gives "B", then "A::B".
    for (const TypeNode* outer = m_parent; outer != nullptr; outer = outer->m_parent)
        result = outer->m_name + "::" + result;
    return result;
}

int TypeNode::matchName(const std::string& text) const
{
    // An empty text would otherwise match every definition without a typedef
    // name, and a member with an empty type name would resolve to its own
    // structure.
    if (text.empty())
        return 1;
    // Exact, case-sensitive comparison; like a compare function it returns 0 on a match.
    return text == m_name || text == m_typedefName || text == m_pointerTypedefName ? 0 : 1;
}

void TypeNode::relayout()
{
    for (const auto& nested : m_nested)
        nested->relayout();
    // Nested definitions are laid out depth first, each before the one that encloses it.
    layout();
}

std::string TypeNode::format(const uint8_t*, int64_t, bool) const
{
    return std::string();
}

std::vector<uint8_t> TypeNode::parse(const std::string&, bool) const
{
    return {};
}

std::string TypeNode::kindPrefix() const
{
    return std::string();
}

int TypeNode::alignment() const
{
    detail::LayoutPass pass(detail::LayoutPass::Mode::AlignmentOnly);
    // The alignment-only walk reads cached sizes and writes nothing.
    pass.run(const_cast<TypeNode*>(this));
    return pass.alignmentOf(this);
}

void TypeNode::completeName()
{
    if (!m_name.empty())
        return;
    // The name stays empty when both typedef names are empty too.
    m_name = !m_typedefName.empty() ? m_typedefName : m_pointerTypedefName;
}

TypeNode* TypeNode::addNested(std::unique_ptr<TypeNode> child)
{
    if (!child)
        return nullptr;
    // The parent is set here so that qualifiedName and scopedFind can walk outwards from the
    // child.
    child->m_parent = this;
    m_nested.push_back(std::move(child));
    return m_nested.back().get();
}

std::unique_ptr<TypeNode> TypeNode::removeNested(TypeNode* child)
{
    auto it = std::find_if(m_nested.begin(), m_nested.end(), [child](const auto& n) { return n.get() == child; });
    if (it == m_nested.end())
        return nullptr;
    std::unique_ptr<TypeNode> taken = std::move(*it);
    m_nested.erase(it);
    // The caller owns the taken definition, and it no longer reports its old enclosing scope.
    taken->m_parent = nullptr;
    return taken;
}

StructMember* TypeNode::addMember(std::unique_ptr<StructMember> member)
{
    if (!member)
        return nullptr;
    member->setParent(this);
    m_members.push_back(std::move(member));
    return m_members.back().get();
}

std::unique_ptr<StructMember> TypeNode::removeMember(StructMember* member)
{
    auto it = std::find_if(m_members.begin(), m_members.end(), [member](const auto& m) { return m.get() == member; });
    if (it == m_members.end())
        return nullptr;
    std::unique_ptr<StructMember> taken = std::move(*it);
    m_members.erase(it);
    taken->setParent(nullptr);
    return taken;
}

void TypeNode::moveMemberUp(StructMember* member)
{
    auto it = std::find_if(m_members.begin(), m_members.end(), [member](const auto& m) { return m.get() == member; });
    // The first member has no predecessor, and a member not held here changes nothing.
    if (it != m_members.end() && it != m_members.begin())
        std::iter_swap(it, it - 1);
}

void TypeNode::moveMemberDown(StructMember* member)
{
    auto it = std::find_if(m_members.begin(), m_members.end(), [member](const auto& m) { return m.get() == member; });
    if (it != m_members.end() && it + 1 != m_members.end())
        std::iter_swap(it, it + 1);
}

bool TypeNode::hasMemberNamed(const std::string& name) const
{
    return std::any_of(m_members.begin(), m_members.end(), [&name](const auto& m) { return m->name() == name; });
}

// Only direct nested definitions of each scope are searched, not deeper ones: from A::B, the name
// "C" finds B itself, then a definition nested directly in B, then A, then a definition nested
// directly in A. An empty name finds nothing, because matchName refuses it.
TypeNode* scopedFind(TypeNode* start, const std::string& name)
{
    for (TypeNode* scope = start; scope != nullptr; scope = scope->parent()) {
        if (scope->matchName(name) == 0)
            return scope;
        for (const auto& nested : scope->nestedTypes()) {
            if (nested->matchName(name) == 0)
                return nested.get();
        }
    }
    return nullptr;
}
