#pragma once
// Helpers for the structure tests: definitions built from short member
// lists, and prompts with scripted answers.

// own
#include "structures/structmember.h"
#include "structures/structureprompts.h"
#include "structures/typeregistry.h"
#include "structures/uniontype.h"

// standard
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct MemberSpec {
    std::string type;
    std::string name;
    std::vector<int> dimensions = {};
    int pointer = 0;
};

inline std::unique_ptr<TypeNode> makeDefinition(const std::string& name, int pack,
                                                const std::vector<MemberSpec>& members, bool isUnion = false)
{
    std::unique_ptr<TypeNode> definition;
    if (isUnion)
        definition = std::make_unique<UnionType>(name);
    else
        definition = std::make_unique<TypeNode>(name);
    definition->setPack(pack);
    for (const MemberSpec& spec : members) {
        auto member = std::make_unique<StructMember>();
        member->setTypeName(spec.type);
        member->setName(spec.name);
        member->setPointerFlag(spec.pointer);
        if (!spec.dimensions.empty())
            member->setDimensions(1, spec.dimensions);
        definition->addMember(std::move(member));
    }
    return definition;
}

// Registers a definition (asserting that its name is free) and returns it.
inline TypeNode* addDefinition(TypeRegistry& registry, const std::string& name, int pack,
                               const std::vector<MemberSpec>& members, bool isUnion = false)
{
    std::unique_ptr<TypeNode> definition = makeDefinition(name, pack, members, isUnion);
    TypeNode* raw = definition.get();
    return registry.addUserType(definition) ? raw : nullptr;
}

inline std::vector<int> offsetsOf(const TypeNode& definition)
{
    std::vector<int> offsets;
    for (const auto& member : definition.members())
        offsets.push_back(member->offset());
    return offsets;
}

// Answers the questions from a script and records them.
class ScriptedPrompts : public StructurePrompts {
public:
    int pack = 1;
    std::vector<std::string> names;  // answers in order; cancel when exhausted
    std::vector<std::string> asked;  // the existing names shown

    int askPack() override { return pack; }
    bool askNewName(const std::string& existingName, std::string& newName) override
    {
        asked.push_back(existingName);
        if (asked.size() > names.size())
            return false;
        newName = names[asked.size() - 1];
        return true;
    }
};
