// Lookup and the lists of the registry.

// own
#include "structures/builtintypes.h"
#include "structures/typeregistry.h"

// standard
#include <algorithm>

TypeRegistry::TypeRegistry()
{
    // findType scans the built-ins in this order, so the first built-in that accepts a name wins
    // over the ones after it and over every user type.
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
    // Built-ins come first, and addUserType refuses names they accept, so a built-in name always
    // denotes the built-in.
    for (const auto& type : m_builtins) {
        if (TypeNode* hit = findPath(type.get(), name))
            return hit;
    }
    // The user index is keyed by the first part of a qualified name ("A" for "A::B"; find gives
    // npos without "::", which keeps the whole name), and findPath then walks down the nested
    // definitions.
    if (const std::vector<TypeNode*>* types = candidates(name.substr(0, name.find("::")))) {
        for (TypeNode* type : *types) {
            if (TypeNode* hit = findPath(type, name))
                return hit;
        }
    }
    TypeNode* aliased = nullptr;
    bool pointer = false;
    // A pointer alias, or one whose chain ends in no type, gives null here.
    if (lookupAlias(name, aliased, pointer) && !pointer)
        return aliased;
    return nullptr;
}

bool TypeRegistry::addAlias(const std::string& name, const std::string& target, bool pointer)
{
    // A name longer than MaxLookupLength is refused, since no lookup would ever find it; for a
    // duplicate name the first alias stays.
    if (name.empty() || name == target || name.size() > MaxLookupLength || m_aliasIndex.count(name) != 0
        || isNameTaken(name))
        return false;
    // The index stores a position in m_aliases, which only grows until clearUserTypes empties both
    // together.
    m_aliasIndex.emplace(name, m_aliases.size());
    m_aliases.push_back({name, target, pointer});
    return true;
}

// Each link is looked up among the types first: a typedef name that a later
// definition took for itself denotes that definition.
bool TypeRegistry::lookupAlias(const std::string& name, TypeNode*& type, bool& pointer) const
{
    type = nullptr;
    pointer = false;
    auto found = m_aliasIndex.find(name);
    if (found == m_aliasIndex.end())
        return false;
    const Alias* link = &m_aliases[found->second];
    // Each link's target is tried as a type before it is followed as another alias. For "PX", a
    // pointer to user type X, the first step sets pointer and finds X.
    for (int step = 0; step < MaxAliasChain; ++step) {
        pointer = pointer || link->pointer;
        for (const auto& builtin : m_builtins) {
            if (TypeNode* hit = findPath(builtin.get(), link->target)) {
                type = hit;
                return true;
            }
        }
        if (const std::vector<TypeNode*>* types = candidates(link->target.substr(0, link->target.find("::")))) {
            for (TypeNode* candidate : *types) {
                if (TypeNode* hit = findPath(candidate, link->target)) {
                    type = hit;
                    return true;
                }
            }
        }
        auto next = m_aliasIndex.find(link->target);
        // The target is neither a type nor an alias: the name is still an alias, with type left
        // null.
        if (next == m_aliasIndex.end())
            return true;
        link = &m_aliases[next->second];
    }
    // The chain loops or is longer than MaxAliasChain: true, with type null.
    return true;
}

const std::vector<TypeNode*>* TypeRegistry::candidates(const std::string& name) const
{
    auto found = m_userNames.find(name);
    return found == m_userNames.end() ? nullptr : &found->second;
}

// Every name a definition accepts (TypeNode::matchName), once each.
void TypeRegistry::index(TypeNode* definition)
{
    // The map entry is made even when all three names are empty, so unindex and reindexUserType
    // still see the definition as registered. Duplicate names are skipped, so a typedef name equal
    // to the name lists the definition only once.
    std::vector<std::string>& names = m_indexedNames[definition];
    for (const std::string* name :
         {&definition->name(), &definition->typedefName(), &definition->pointerTypedefName()}) {
        if (name->empty() || std::find(names.begin(), names.end(), *name) != names.end())
            continue;
        names.push_back(*name);
        m_userNames[*name].push_back(definition);
    }
}

void TypeRegistry::unindex(TypeNode* definition)
{
    auto indexed = m_indexedNames.find(definition);
    if (indexed == m_indexedNames.end())
        return;
    for (const std::string& name : indexed->second) {
        auto entry = m_userNames.find(name);
        if (entry == m_userNames.end())
            continue;
        std::vector<TypeNode*>& types = entry->second;
        types.erase(std::remove(types.begin(), types.end(), definition), types.end());
        // An emptied list is dropped, so candidates returns null for that name.
        if (types.empty())
            m_userNames.erase(entry);
    }
    m_indexedNames.erase(indexed);
}

void TypeRegistry::reindexUserType(TypeNode* definition)
{
    // A definition that was never indexed here is left alone.
    if (m_indexedNames.count(definition) == 0)
        return;
    unindex(definition);
    // Its place among the types of a name is its place in the user list.
    std::vector<std::string> names;
    for (const std::string* name :
         {&definition->name(), &definition->typedefName(), &definition->pointerTypedefName()}) {
        if (!name->empty() && std::find(names.begin(), names.end(), *name) == names.end())
            names.push_back(*name);
    }
    // Each list is rebuilt in user-list order, so the definition gets its list place back instead
    // of going to the end.
    for (const std::string& name : names) {
        std::vector<TypeNode*>& types = m_userNames[name];
        types.clear();
        for (const auto& type : m_userTypes) {
            if (type.get() == definition || type->matchName(name) == 0)
                types.push_back(type.get());
        }
    }
    m_indexedNames[definition] = names;
    // The new names may take or free names that earlier suggestions skipped.
    m_nextSuffix.clear();
}

TypeNode* TypeRegistry::findPath(TypeNode* start, const std::string& qualifiedName)
{
    // Names longer than MaxLookupLength find nothing.
    if (start == nullptr || qualifiedName.size() > MaxLookupLength)
        return nullptr;
    size_t split = qualifiedName.find("::");
    std::string head = qualifiedName.substr(0, split);
    if (start->matchName(head) != 0)
        return nullptr;
    if (split == std::string::npos)
        return start;
    std::string rest = qualifiedName.substr(split + 2);
    // A trailing "::", as in "A::", resolves to A itself.
    if (rest.empty())
        return start;
    // The first nested match in order wins; the recursion goes one level deeper for each "::".
    for (const auto& nested : start->nestedTypes()) {
        if (TypeNode* hit = findPath(nested.get(), rest))
            return hit;
    }
    return nullptr;
}

bool TypeRegistry::isNameTaken(const std::string& name) const
{
    auto accepts = [&name](const auto& type) { return type->matchName(name) == 0; };
    if (std::any_of(m_builtins.begin(), m_builtins.end(), accepts))
        return true;
    const std::vector<TypeNode*>* types = candidates(name);
    // Only top-level user types are indexed, so the name of a nested definition does not count as
    // taken.
    return types != nullptr && std::any_of(types->begin(), types->end(), accepts);
}

bool TypeRegistry::suggestNewName(const std::string& base, std::string& newName) const
{
    constexpr int kSuffixLimit = 1000000;
    // operator[] starts a new base at 0, which max raises to 2. With S_2 and S_3 taken, the first
    // call returns S_4 and stores 4; if S_4 is not taken after all, the next call checks it again
    // and returns it.
    int& next = m_nextSuffix[base];
    for (int suffix = std::max(next, 2); suffix < kSuffixLimit; ++suffix) {
        std::string candidate = base + "_" + std::to_string(suffix);
        if (!isNameTaken(candidate)) {
            // Not suffix + 1: the caller may not take this name after all.
            next = suffix;
            newName = std::move(candidate);
            return true;
        }
    }
    // Later calls for this base skip the loop and fail at once, until reindexUserType or
    // clearUserTypes empties the map.
    next = kSuffixLimit;
    return false;
}

// An empty name is refused too: a definition without a name could not be
// found again, and the user is asked for one as for a taken name.
bool TypeRegistry::addUserType(std::unique_ptr<TypeNode>& definition)
{
    // On failure the definition stays in the caller's pointer.
    if (!definition || definition->name().empty() || isNameTaken(definition->name()))
        return false;
    // Indexed before the move, because definition is null after it.
    index(definition.get());
    m_userTypes.push_back(std::move(definition));
    return true;
}

void TypeRegistry::clearUserTypes()
{
    // The aliases go with the user types, and the indexes, which hold raw pointers into them, are
    // emptied too.
    m_aliases.clear();
    m_aliasIndex.clear();
    m_userNames.clear();
    m_indexedNames.clear();
    m_nextSuffix.clear();
    m_userTypes.clear();
}

int TypeRegistry::largestSize() const
{
    int largest = 0;
    // Reads cached sizes only; nothing is laid out here.
    for (const auto& type : m_builtins)
        largest = std::max(largest, type->size());
    for (const auto& type : m_userTypes)
        largest = std::max(largest, type->size());
    return largest;
}

TypeRegistry& sharedTypeRegistry()
{
    // A function-local static: it is made on the first call, and every caller gets this same
    // object until the program exits.
    static TypeRegistry registry;
    return registry;
}
