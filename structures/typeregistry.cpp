// Lookup and the lists of the registry.

// own
#include "structures/builtintypes.h"
#include "structures/typeregistry.h"

// standard
#include <algorithm>

TypeRegistry::TypeRegistry()
{
    m_builtins.push_back(std::make_unique<UnsignedByteType>());
    m_builtins.push_back(std::make_unique<SignedByteType>());
    m_builtins.push_back(std::make_unique<CharType>());
    m_builtins.push_back(std::make_unique<SignedShortType>());
    m_builtins.push_back(std::make_unique<UnsignedShortType>());
    m_builtins.push_back(std::make_unique<UnsignedLongType>());
    m_builtins.push_back(std::make_unique<SignedLongType>());
    m_builtins.push_back(std::make_unique<SignedQuadType>());
    m_builtins.push_back(std::make_unique<UnsignedQuadType>());
    m_builtins.push_back(std::make_unique<FloatType>());
    m_builtins.push_back(std::make_unique<DoubleType>());
    m_builtins.push_back(std::make_unique<TimeTType>());
    m_builtins.push_back(std::make_unique<FileTimeType>());
    m_builtins.push_back(std::make_unique<SystemTimeType>());
}

// User types go first: their members refer to each other and to the
// built-ins, and no destructor follows those references.
TypeRegistry::~TypeRegistry()
{
    m_userTypes.clear();
}

TypeNode* TypeRegistry::findType(const std::string& name) const
{
    for (const auto& type : m_builtins) {
        if (TypeNode* hit = findPath(type.get(), name))
            return hit;
    }
    for (const auto& type : m_userTypes) {
        if (TypeNode* hit = findPath(type.get(), name))
            return hit;
    }
    return nullptr;
}

TypeNode* TypeRegistry::findPath(TypeNode* start, const std::string& qualifiedName)
{
    if (start == nullptr || qualifiedName.size() > MaxLookupLength)
        return nullptr;
    size_t split = qualifiedName.find("::");
    std::string head = qualifiedName.substr(0, split);
    if (start->matchName(head) != 0)
        return nullptr;
    if (split == std::string::npos)
        return start;
    std::string rest = qualifiedName.substr(split + 2);
    if (rest.empty())
        return start;
    for (const auto& nested : start->nestedTypes()) {
        if (TypeNode* hit = findPath(nested.get(), rest))
            return hit;
    }
    return nullptr;
}

bool TypeRegistry::isNameTaken(const std::string& name) const
{
    auto accepts = [&name](const auto& type) { return type->matchName(name) == 0; };
    return std::any_of(m_builtins.begin(), m_builtins.end(), accepts)
        || std::any_of(m_userTypes.begin(), m_userTypes.end(), accepts);
}

// An empty name is refused too: a definition without a name could not be
// found again, and the user is asked for one as for a taken name.
bool TypeRegistry::addUserType(std::unique_ptr<TypeNode>& definition)
{
    if (!definition || definition->name().empty() || isNameTaken(definition->name()))
        return false;
    m_userTypes.push_back(std::move(definition));
    return true;
}

void TypeRegistry::clearUserTypes()
{
    m_userTypes.clear();
}

int TypeRegistry::largestSize() const
{
    int largest = 0;
    for (const auto& type : m_builtins)
        largest = std::max(largest, type->size());
    for (const auto& type : m_userTypes)
        largest = std::max(largest, type->size());
    return largest;
}
