// own
#include "structures/uniontype.h"
#include "structures/layoutpass.h"
#include "structures/structmember.h"

// standard
#include <algorithm>
#include <cstdint>
#include <utility>

UnionType::UnionType(std::string name) : TypeNode(std::move(name), KindUnion, 0) {}

std::string UnionType::kindPrefix() const
{
    return "(union)";
}

// Member sizes come from this pass's layout of the member types, not from
// their cached sizes, so a union laid out before a structure it holds still
// gets that structure's current size.
int UnionType::layoutMembers(const detail::LayoutPass& pass)
{
    if (members().empty() || fixedLayout())
        return m_size;
    int size = 0;
    int largest = 0;
    for (const auto& member : members()) {
        TypeNode* type = member->type();
        if (type == nullptr || !pass.known(type))
            continue;
        member->setOffset(0);
        size = std::max(size, saturatedProduct(pass.sizeOf(type), member->elementCount()));
        largest = std::max(largest, pass.alignmentOf(type));
    }
    // A compiler pads a union to its alignment, as it does a structure.
    if (compilerLayout()) {
        const int step = std::max(1, std::min(largest, effectivePack()));
        size = static_cast<int>(std::min<int64_t>((int64_t(size) + step - 1) / step * step, INT32_MAX));
    }
    m_size = size;
    return m_size;
}
