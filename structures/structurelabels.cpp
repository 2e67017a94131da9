// own
#include "structures/structurelabels.h"
#include "structures/structmember.h"
#include "structures/typenode.h"

std::string definitionLabel(const TypeNode& definition)
{
    return definition.kindPrefix() + definition.qualifiedName();
}

std::string typeLabel(const StructMember& member)
{
    if (member.type() == nullptr)
        return "N/A";
    return member.type()->kindPrefix() + member.type()->qualifiedName();
}

std::string memberLabel(const StructMember& member, const std::vector<int>* indices)
{
    std::string label = member.name();
    // arrayFlag 1 marks an array. For a member "a" declared [2][3], the label is "a[2][3]"; with
    // indices {1,2} it is "a[1][2]" instead.
    if (member.arrayFlag() == 1) {
        if (indices != nullptr) {
            for (int index : *indices)
                label += "[" + std::to_string(index) + "]";
        } else {
            for (int i = 0; i < member.dimensionCount(); ++i)
                label += "[" + std::to_string(member.dimension(i)) + "]";
        }
    }
    if (!member.typeName().empty())
        label += "(" + member.typeName() + ")";
    return label;
}

std::string memberRowLabel(const StructMember& member, const std::vector<int>* indices)
{
    return typeLabel(member) + " " + memberLabel(member, indices);
}

// Splits k into one digit per dimension, last dimension first. For dimensions 2 and 3 and k = 5: 5
// % 3 = 2 and k becomes 1, then 1 % 2 = 1, which gives {1, 2}. Every dimension must be positive
// because each one divides k.
std::vector<int> elementIndices(const StructMember& member, int64_t k)
{
    std::vector<int> indices(static_cast<size_t>(member.dimensionCount()), 0);
    for (int i = member.dimensionCount() - 1; i >= 0; --i) {
        const int extent = member.dimension(i);
        indices[static_cast<size_t>(i)] = static_cast<int>(k % extent);
        k /= extent;
    }
    return indices;
}
