#pragma once
// TypeRegistry: the catalogue of value types — the fourteen built-in scalar
// types in a fixed order and the user's top-level structures and unions in
// the order they were added. It owns every type it lists (nested definitions
// through their outer definition). One registry lives in CGlobalCfg for the
// whole process; tests and dravik-cli make their own. User-interface thread
// only.
//
// Top-level user types are found through a hashed index of their names
// (name, typedef name, pointer typedef name), so lookups and registration
// cost the same however many types there are; the names of a registered
// definition therefore change only through reindexUserType. The built-in
// list is short and scanned. resolveAndRelayoutAll lays every type out once:
// O(types + members), plus a reachability check per member it resolves.

// own
#include "structures/scalartype.h"
#include "structures/structureprompts.h"
#include "structures/typenode.h"

// standard
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TypeRegistry {
public:
    // Names up to this length are looked up; longer ones find nothing.
    static constexpr size_t MaxLookupLength = 255;

    TypeRegistry();
    ~TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // The built-in list, then the user list, each through findPath; first hit;
    // then the aliases that are no pointers.
    TypeNode* findType(const std::string& name) const;
    // Resolves "A", "A::B", "A::B::C" from start: start must accept the first
    // name, and each further name is looked for among the nested definitions.
    static TypeNode* findPath(TypeNode* start, const std::string& qualifiedName);

    // Appends definition to the user list and takes it (definition becomes
    // null) unless its name is empty or taken: then false, and the caller
    // keeps it.
    bool addUserType(std::unique_ptr<TypeNode>& definition);
    // True when a built-in type or a top-level user type accepts the name.
    bool isNameTaken(const std::string& name) const;
    // The first of base_2, base_3 ... that no type accepts, in newName;
    // false when none below base_1000000 is free. The next free suffix of
    // each base is remembered, so naming many copies of one name costs
    // little more than one lookup each.
    bool suggestNewName(const std::string& base, std::string& newName) const;
    // Completes the name, then adds the definition, asking prompts for a new
    // name while it is taken. False when the user cancels (the caller still
    // owns the definition).
    bool registerWithRename(std::unique_ptr<TypeNode>& definition, StructurePrompts& prompts = structurePrompts());
    // Clears every member reference to definition or to a type nested in it,
    // then takes it out of its parent or of the user list and destroys it.
    // Does nothing for a type the registry does not hold.
    void removeUserType(TypeNode* definition);
    void clearUserTypes();
    // After the names of a registered top-level definition were changed: it
    // is found by its new names from now on.
    void reindexUserType(TypeNode* definition);

    // Gives every unresolved member of definition (and of its nested
    // definitions) the type its type name denotes, looked up in scope first.
    // A pointer member (or one named by a pointer typedef name) becomes a
    // 4-byte "unsigned long" named "<type> pointer", also when the type it
    // points to is unknown. A type that would make the definition contain
    // itself is not given: the member stays unresolved.
    void resolveMembers(TypeNode* definition);
    // resolveMembers of every top-level user type, then relayout of each
    // (in one layout pass: each type is laid out once).
    void resolveAndRelayoutAll();

    // Type aliases: the names a header's typedefs give to other types
    // ("Elf64_Half" for "uint16_t", "PX" for a pointer to X). They outlive the
    // import that made them, so a later import may use them; a member resolved
    // through one takes the type it denotes (the alias name is not kept).
    struct Alias {
        std::string name;
        std::string target;
        bool pointer = false;
    };
    static constexpr int MaxAliasChain = 32;
    // False (nothing kept) when the name is empty, equals the target, is
    // already an alias or is taken by a type.
    bool addAlias(const std::string& name, const std::string& target, bool pointer);
    // True when name is an alias: type gets the type at the end of its chain
    // (null when that is unknown or the chain loops or is longer than
    // MaxAliasChain), pointer whether any link of the chain is a pointer.
    bool lookupAlias(const std::string& name, TypeNode*& type, bool& pointer) const;
    const std::vector<Alias>& aliases() const { return m_aliases; }

    // The largest cached size over both lists; 0 when both are empty.
    int largestSize() const;
    const std::vector<std::unique_ptr<ScalarType>>& builtinTypes() const { return m_builtins; }
    const std::vector<std::unique_ptr<TypeNode>>& userTypes() const { return m_userTypes; }

private:
    // The top-level user types that may accept a name, in list order.
    const std::vector<TypeNode*>* candidates(const std::string& name) const;
    void index(TypeNode* definition);
    void unindex(TypeNode* definition);

    std::vector<std::unique_ptr<ScalarType>> m_builtins;
    std::vector<std::unique_ptr<TypeNode>> m_userTypes;
    std::unordered_map<std::string, std::vector<TypeNode*>> m_userNames;
    std::unordered_map<const TypeNode*, std::vector<std::string>> m_indexedNames;
    // base name -> the suffix to try first (every lower one is taken).
    mutable std::unordered_map<std::string, int> m_nextSuffix;
    std::vector<Alias> m_aliases;
    std::unordered_map<std::string, size_t> m_aliasIndex;
};

// The registry of the program's types and structures (the status bar, the
// quick view and the structure pane all read this one); the application-wide
// object hands it out. Interface thread only.
TypeRegistry& sharedTypeRegistry();
