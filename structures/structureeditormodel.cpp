// own
#include "structures/structureeditormodel.h"
#include "resources/messageids.h"
#include "resources/uilanguage.h"
#include "settings/showmessage.h"
#include "structures/structmember.h"
#include "structures/typeregistry.h"
#include "structures/uniontype.h"
#include "structures/valuetext.h"

// standard
#include <algorithm>
#include <memory>

namespace structeditor {

namespace {

// Line breaks count as blanks too, so a pasted name loses a trailing newline.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The byte length of the first `characters` UTF-8 characters of text; a
// continuation byte never starts a character, so a cut never splits one.
size_t prefixBytes(const std::string& text, int characters)
{
    size_t pos = 0;
    for (int counted = 0; pos < text.size(); ++pos) {
        const bool starts = (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80;
        // Only lead bytes are counted. With "aé b" and 2 characters, the loop stops at the blank
        // (pos 3), so the cut keeps "aé" whole; a shorter text gives its full size.
        if (starts && counted++ == characters)
            break;
    }
    return pos;
}

void appendWithNested(TypeNode* definition, std::vector<TypeChoice>& choices)
{
    // The parent is listed before its nested definitions, depth first, so deleteStructure reports
    // the outer definition first.
    choices.push_back({definition, definition->qualifiedName()});
    for (const auto& nested : definition->nestedTypes())
        appendWithNested(nested.get(), choices);
}

}  // namespace

std::string fieldName(const std::string& text)
{
    // The cut comes before trimming, so leading blanks use up part of the 127 characters.
    std::string cut = text.substr(0, prefixBytes(text, MaxNameLength));
    size_t first = 0;
    while (first < cut.size() && isBlank(cut[first]))
        ++first;
    size_t end = cut.size();
    while (end > first && isBlank(cut[end - 1]))
        --end;
    return cut.substr(first, end - first);
}

int extentValue(const std::string& text) { return std::max(1, detail::leadingInt(text)); }

const std::array<int, 5>& packChoices()
{
    static const std::array<int, 5> values{1, 2, 4, 8, 16};
    return values;
}

std::string packChoiceText(int pack)
{
    if (uiLanguage() == UiLanguage::English)
        return std::to_string(pack) + (pack == 1 ? " byte" : " bytes");
    return std::to_string(pack) + "字节";
}

int packChoiceIndex(int pack)
{
    const auto& values = packChoices();
    auto found = std::find(values.begin(), values.end(), pack);
    // Values not offered, such as 0 or 3, give -1.
    return found == values.end() ? -1 : int(found - values.begin());
}

std::string freeDefinitionName(const TypeRegistry& registry)
{
    // Each candidate is one lookup, and at most one per existing type fails.
    for (int n = 0;; ++n) {
        // With New0 and New1 taken, New2 is returned.
        std::string name = "New" + std::to_string(n);
        if (registry.findType(name) == nullptr)
            return name;
    }
}

std::vector<TypeChoice> memberTypeChoices(const TypeRegistry& registry)
{
    std::vector<TypeChoice> choices;
    for (const auto& builtin : registry.builtinTypes())
        choices.push_back({builtin.get(), builtin->name()});
    for (const auto& definition : registry.userTypes())
        appendWithNested(definition.get(), choices);
    return choices;
}

std::vector<TypeChoice> definitionChoices(TypeNode* definition)
{
    std::vector<TypeChoice> choices;
    // A null definition gives an empty list, so deleteStructure then reports nothing removed.
    if (definition != nullptr)
        appendWithNested(definition, choices);
    return choices;
}

}  // namespace structeditor

namespace {

// The text stays empty because the id selects the string-table entry.
EditorMessage stringMessage(int id, int kind) { return EditorMessage{id, std::string(), kind}; }

// The qualified name definition would have under name.
std::string qualifiedNameAs(const TypeNode& definition, const std::string& name)
{
    // Inner nested in Outer is looked up as "Outer::Inner", the form the registry indexes nested
    // names by.
    return definition.parent() != nullptr ? definition.parent()->qualifiedName() + "::" + name : name;
}

}  // namespace

StructureEditorModel::StructureEditorModel(TypeRegistry& registry, TypeNode* edited)
    : m_registry(registry), m_edited(edited)
{
}

StructureEditorModel::Outcome StructureEditorModel::addStructure(const DefinitionFields& fields)
{
    Outcome outcome;
    std::string name = structeditor::fieldName(fields.name);
    // The taken-name check runs on the trimmed text before an empty name is replaced by New%d.
    if (m_registry.findType(name) != nullptr) {
        outcome.messages.push_back(stringMessage(msg::StructureNameExists, MessageWarning));
        return outcome;
    }
    if (name.empty())
        name = structeditor::freeDefinitionName(m_registry);

    std::unique_ptr<TypeNode> definition;
    // Any kind other than a union makes a structure.
    if (fields.kind == TypeNode::KindUnion)
        definition = std::make_unique<UnionType>(name);
    else
        definition = std::make_unique<TypeNode>(name);
    // A pack of 0 (no selection) leaves the new definition's default pack.
    if (fields.pack > 0)
        definition->setPack(fields.pack);
    // The raw pointer is taken before the owner is handed to the registry, which keeps it on
    // success.
    TypeNode* added = definition.get();
    // findType looked the name up whole; the registry also refuses a name
    // that only one of its parts makes look free (a qualified name).
    if (!m_registry.addUserType(definition)) {
        outcome.messages.push_back(stringMessage(msg::StructureNameExists, MessageWarning));
        return outcome;
    }
    // On success the new definition becomes the edited one, so the dialog shows its empty member
    // list.
    m_edited = added;
    outcome.added = added;
    return outcome;
}

namespace {

// A definition the compiler laid out is ours to lay out once the user
// changes its members or pack (and so are those it is nested in).
void takeOverLayout(TypeNode* definition)
{
    for (TypeNode* node = definition; node != nullptr; node = node->parent())
        node->clearFixedLayout();
}

}  // namespace

StructureEditorModel::Outcome StructureEditorModel::saveStructure(const DefinitionFields& fields)
{
    Outcome outcome;
    const std::string name = structeditor::fieldName(fields.name);
    // Unlike addStructure, saving refuses an empty name instead of choosing New%d.
    if (name.empty()) {
        outcome.messages.push_back(stringMessage(msg::EnterStructureName, MessageWarning));
        return outcome;
    }
    if (m_edited == nullptr) {
        // The add's messages and added definition become this call's outcome. If the add was
        // refused, nothing is edited and the save stops.
        outcome = addStructure(fields);
        if (m_edited == nullptr)
            return outcome;
    }
    // The kind is chosen once, when the definition is added.
    if (fields.kind != m_edited->kind()) {
        outcome.messages.push_back(stringMessage(msg::CannotChangeStructureKind, MessageWarning));
        outcome.kindKept = true;
    }
    // Keeping the same name skips the lookup, which would otherwise find the definition itself.
    if (name != m_edited->name() && m_registry.findType(qualifiedNameAs(*m_edited, name)) != nullptr) {
        outcome.messages.push_back(stringMessage(msg::StructureNameExists, MessageWarning));
        return outcome;
    }
    if (name != m_edited->name()) {
        m_edited->setName(name);
        // Reindexing lets the registry find the definition under its new name.
        m_registry.reindexUserType(m_edited);
    }
    // An unchanged pack, or no selection, leaves a compiler-fixed layout in place.
    if (fields.pack > 0 && fields.pack != m_edited->pack()) {
        m_edited->setPack(fields.pack);
        takeOverLayout(m_edited);
    }
    outcome.saved = true;
    return outcome;
}

StructureEditorModel::Outcome StructureEditorModel::addMember(const DefinitionFields& definition,
                                                              const MemberFields& fields)
{
    Outcome outcome;
    // A definition is created only when the registry has no user definitions at all. With some
    // present but none edited, the call returns without a message.
    if (m_registry.userTypes().empty())
        outcome = addStructure(definition);
    if (m_registry.userTypes().empty() || m_edited == nullptr)
        return outcome;

    const std::string name = structeditor::fieldName(fields.name);
    if (name.empty()) {
        outcome.messages.push_back(stringMessage(msg::EnterMemberName, MessageWarning));
        return outcome;
    }
    auto member = std::make_unique<StructMember>(fields.type);
    member->setName(name);
    if (fields.array) {
        // The count is held to 1..5. Extent fields beyond it are not read.
        const int count = std::clamp(fields.dimensionCount, 1, structeditor::DimensionFields);
        std::array<int, structeditor::DimensionFields> extents{};
        for (int i = 0; i < count; ++i)
            extents[i] = structeditor::extentValue(fields.extents[i]);
        member->setDimensions(1, count, extents.data());
    }
    // The duplicate check comes after the member is built; on refusal the unique_ptr discards it.
    if (m_edited->hasMemberNamed(name)) {
        outcome.messages.push_back(stringMessage(msg::MemberNameExists, MessageError));
        return outcome;
    }

    // The member is appended before the cycle test, which looks at the definition as it would be.
    // A cycle removes it again and returns the path as the message text.
    StructMember* added = m_edited->addMember(std::move(member));
    std::vector<const TypeNode*> path;
    if (m_edited->containmentCycle(added, path)) {
        m_edited->removeMember(added);
        outcome.messages.push_back(EditorMessage{0, cycleMessage(path), MessageError});
        return outcome;
    }
    // Only a successful add takes the layout over, up through every enclosing definition.
    takeOverLayout(m_edited);
    outcome.member = added;
    return outcome;
}

bool StructureEditorModel::holds(StructMember* member) const
{
    // Membership is judged by the member's parent pointer, not by searching the member list.
    return m_edited != nullptr && member != nullptr && member->parent() == m_edited;
}

bool StructureEditorModel::removeMember(StructMember* member)
{
    if (!holds(member))
        return false;
    m_edited->removeMember(member);
    takeOverLayout(m_edited);
    return true;
}

bool StructureEditorModel::moveMemberUp(StructMember* member)
{
    // holds has shown that member belongs to the edited definition, so its member list is not
    // empty when front() is taken.
    if (!holds(member) || m_edited->members().front().get() == member)
        return false;
    m_edited->moveMemberUp(member);
    takeOverLayout(m_edited);
    return true;
}

bool StructureEditorModel::moveMemberDown(StructMember* member)
{
    if (!holds(member) || m_edited->members().back().get() == member)
        return false;
    m_edited->moveMemberDown(member);
    takeOverLayout(m_edited);
    return true;
}

std::vector<const TypeNode*> StructureEditorModel::deleteStructure(TypeNode* definition)
{
    std::vector<const TypeNode*> removed;
    // The list is gathered before the removal, which destroys these definitions.
    for (const structeditor::TypeChoice& choice : structeditor::definitionChoices(definition))
        removed.push_back(choice.type);
    m_registry.removeUserType(definition);
    // The edited definition is cleared even when another definition was deleted.
    m_edited = nullptr;
    return removed;
}
