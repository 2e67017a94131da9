// own
#include "structures/uniontype.h"
#include "structures/layoutpass.h"
#include "structures/structmember.h"

// standard
#include <algorithm>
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
    if (members().empty())
        return m_size;
    int size = 0;
    for (const auto& member : members()) {
        TypeNode* type = member->type();
        if (type == nullptr || !pass.known(type))
            continue;
        member->setOffset(0);
        size = std::max(size, saturatedProduct(pass.sizeOf(type), member->elementCount()));
    }
    m_size = size;
    return m_size;
}
