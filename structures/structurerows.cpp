// own
#include "structures/structurerows.h"
#include "structures/structmember.h"
#include "structures/structurelabels.h"
#include "structures/typenode.h"
#include "structures/typeregistry.h"

// standard
#include <algorithm>
#include <limits>

namespace {

// Unfolding stops this deep; the model keeps definitions from containing
// themselves, and this bounds the walk even if one did.
constexpr int MaxDepth = 256;

constexpr int64_t kLargestOffset = std::numeric_limits<int64_t>::max();

// Offsets add up member offsets and element strides over many levels; they
// stop at the largest offset instead of wrapping (a and b are not negative).
int64_t saturatedSum(int64_t a, int64_t b) { return a > kLargestOffset - b ? kLargestOffset : a + b; }

int64_t saturatedProduct(int64_t a, int64_t b)
{
    return a != 0 && b > kLargestOffset / a ? kLargestOffset : a * b;
}

class RowBuilder {
public:
    explicit RowBuilder(size_t maxRows) : m_maxRows(maxRows) {}

    void addDefinition(const TypeNode& definition)
    {
        StructureRow row;
        row.kind = StructureRow::Definition;
        row.definition = &definition;
        row.label = definitionLabel(definition);
        if (!push(row))
            return;
        m_path.push_back(&definition);
        addMembers(definition, 0, 1);
        m_path.pop_back();
    }

    StructureRows result() { return {std::move(m_rows), m_truncated}; }

private:
    bool push(const StructureRow& row)
    {
        if (m_rows.size() >= m_maxRows) {
            m_truncated = true;
            return false;
        }
        m_rows.push_back(row);
        return true;
    }

    // Whether rows of type's members go below a row: a structure or union
    // type that is not already being unfolded above.
    bool unfolds(const TypeNode* type, int depth) const
    {
        return type != nullptr && !type->members().empty() && depth < MaxDepth
            && std::find(m_path.begin(), m_path.end(), type) == m_path.end();
    }

    void addMembers(const TypeNode& holder, int64_t base, int depth)
    {
        for (const auto& owned : holder.members()) {
            if (m_truncated)
                return;
            const StructMember& member = *owned;
            const TypeNode* type = member.type();
            StructureRow row;
            row.kind = StructureRow::Member;
            row.depth = depth;
            row.member = &member;
            row.offset = saturatedSum(base, std::max(member.offset(), 0));
            row.label = memberRowLabel(member);
            row.leaf = type == nullptr || (member.arrayFlag() == 0 && type->members().empty());
            if (!push(row))
                return;
            if (row.leaf)
                continue;
            if (member.arrayFlag() == 1)
                addElements(member, row.offset, depth + 1);
            else
                addTypeMembers(type, row.offset, depth + 1);
        }
    }

    void addElements(const StructMember& member, int64_t memberOffset, int depth)
    {
        const int count = member.elementCount();
        const int64_t elementSize = std::max(member.memberSize(false), 0);
        for (int k = 0; k < count && !m_truncated; ++k) {
            std::vector<int> indices = elementIndices(member, k);
            StructureRow row;
            row.kind = StructureRow::Element;
            row.depth = depth;
            row.member = &member;
            row.elementIndex = k;
            row.offset = saturatedSum(memberOffset, saturatedProduct(elementSize, k));
            row.label = memberLabel(member, &indices);
            row.leaf = !unfolds(member.type(), depth);
            if (!push(row))
                return;
            if (!row.leaf)
                addTypeMembers(member.type(), row.offset, depth + 1);
        }
    }

    void addTypeMembers(const TypeNode* type, int64_t base, int depth)
    {
        if (!unfolds(type, depth))
            return;
        m_path.push_back(type);
        addMembers(*type, base, depth);
        m_path.pop_back();
    }

    size_t m_maxRows;
    std::vector<StructureRow> m_rows;
    std::vector<const TypeNode*> m_path;
    bool m_truncated = false;
};

}  // namespace

int64_t StructureRow::size() const
{
    switch (kind) {
    case Definition: return definition != nullptr ? definition->size() : 0;
    case Member: return member != nullptr ? member->memberSize(true) : 0;
    default: return member != nullptr ? member->memberSize(false) : 0;
    }
}

int64_t StructureRow::absoluteOffset(int64_t start) const { return saturatedSum(std::max<int64_t>(start, 0), offset); }

std::string StructureRow::value(const uint8_t* bytes, int64_t count, bool swap) const
{
    // A root row names the target a compiler laid its definition out for.
    if (kind == Definition && definition != nullptr)
        return definition->target();
    if (kind == Definition || member == nullptr)
        return std::string();
    return valueAt(count - offset > 0 ? bytes + offset : nullptr, count - offset, swap);
}

std::string StructureRow::valueAt(const uint8_t* bytes, int64_t available, bool swap) const
{
    if (kind == Definition || member == nullptr)
        return std::string();
    if (available <= 0 || bytes == nullptr)
        return member->formatValue(nullptr, 0, swap, kind == Member);
    return member->formatValue(bytes, available, swap, kind == Member);
}

int64_t StructureRow::valueSize() const
{
    if (kind == Definition || member == nullptr || member->type() == nullptr)
        return 0;
    // A C char array's row shows its text: its bytes, up to a screenful, so
    // that a huge array costs no more to show than its first line.
    constexpr int64_t kLongestText = 4096;
    if (kind == Member && member->arrayFlag() == 1)
        return member->textArray() ? std::min<int64_t>(member->memberSize(true), kLongestText) : 0;
    // A type with members (a structure or union) has no value of its own;
    // a scalar has its size.
    const TypeNode* type = member->type();
    if (!type->members().empty())
        return 0;
    return std::max<int64_t>(0, type->size());
}

StructureRows buildStructureRows(const TypeRegistry& registry, size_t maxRows)
{
    RowBuilder builder(maxRows);
    for (const auto& definition : registry.userTypes())
        builder.addDefinition(*definition);
    return builder.result();
}
