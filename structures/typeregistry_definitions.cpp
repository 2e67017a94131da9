// Registration, removal and member resolution of user definitions.

// own
#include "structures/layoutpass.h"
#include "structures/structmember.h"
#include "structures/typeregistry.h"

// standard
#include <algorithm>

namespace {

// A prompt that keeps answering names that are taken would otherwise ask
// for ever; no user retypes a name this often.
constexpr int MaxRenameQuestions = 10000;

std::string trimmedBlanks(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool isWithin(const TypeNode* type, const TypeNode* definition)
{
    for (const TypeNode* scope = type; scope != nullptr; scope = scope->parent()) {
        if (scope == definition)
            return true;
    }
    return false;
}

void clearReferences(TypeNode* holder, const TypeNode* definition)
{
    for (const auto& member : holder->members()) {
        if (isWithin(member->type(), definition))
            member->setType(nullptr);
    }
    for (const auto& nested : holder->nestedTypes())
        clearReferences(nested.get(), definition);
}

}  // namespace

bool TypeRegistry::registerWithRename(std::unique_ptr<TypeNode>& definition, StructurePrompts& prompts)
{
    if (!definition)
        return false;
    definition->completeName();
    for (int question = 0; question < MaxRenameQuestions; ++question) {
        TypeNode* candidate = definition.get();
        if (addUserType(definition))
            return true;
        std::string newName;
        if (!prompts.askNewName(candidate->name(), newName))
            return false;
        newName = trimmedBlanks(newName);
        if (newName.empty())
            return false;
        candidate->setName(newName);
    }
    return false;
}

void TypeRegistry::removeUserType(TypeNode* definition)
{
    if (definition == nullptr)
        return;
    // Only types this registry holds are removed.
    const TypeNode* top = definition;
    while (top->parent() != nullptr)
        top = top->parent();
    auto owner = std::find_if(m_userTypes.begin(), m_userTypes.end(), [top](const auto& t) { return t.get() == top; });
    if (owner == m_userTypes.end())
        return;

    for (const auto& type : m_userTypes)
        clearReferences(type.get(), definition);
    if (TypeNode* parent = definition->parent()) {
        parent->removeNested(definition);  // destroyed as the returned owner goes
    } else {
        unindex(definition);
        // A name given up may be suggested again.
        m_nextSuffix.clear();
        m_userTypes.erase(owner);
    }
}

void TypeRegistry::resolveMembers(TypeNode* definition)
{
    if (definition == nullptr)
        return;
    definition->completeName();
    for (const auto& member : definition->members()) {
        if (member->type() != nullptr || member->typeName().empty())
            continue;
        const std::string written = member->typeName();
        TypeNode* type = scopedFind(definition, written);
        if (type == nullptr)
            type = findType(written);
        bool aliasPointer = false;
        if (type == nullptr)
            lookupAlias(written, type, aliasPointer);
        if (type != nullptr && member->pointerFlag() == 0 && written != type->pointerTypedefName() && !aliasPointer) {
            // A definition may not hold itself, directly or through others.
            if (wouldContain(type, definition))
                continue;
            member->setTypeName(std::string());
            member->setType(type);
        } else if (type != nullptr || member->pointerFlag() == 1 || aliasPointer) {
            // A pointer is 4 bytes whether or not the type it points to is
            // known here.
            member->setType(findType("DWORD"));
            member->setPointerFlag(1);
            member->setTypeName(written + " pointer");
        }
    }
    for (const auto& nested : definition->nestedTypes())
        resolveMembers(nested.get());
}

namespace {

// relayout of a definition tree inside one pass: nested definitions first,
// then the definition itself; a type laid out earlier in the pass is not
// laid out again, so the whole registry costs one walk.
void relayoutTree(detail::LayoutPass& pass, TypeNode* definition)
{
    for (const auto& nested : definition->nestedTypes())
        relayoutTree(pass, nested.get());
    pass.run(definition);
}

}  // namespace

void TypeRegistry::resolveAndRelayoutAll()
{
    for (const auto& type : m_userTypes)
        resolveMembers(type.get());
    detail::LayoutPass pass(detail::LayoutPass::Mode::Layout);
    for (const auto& type : m_userTypes)
        relayoutTree(pass, type.get());
}
