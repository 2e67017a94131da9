#pragma once
// StructureEditorModel: what the structure editor dialog decides, apart from
// its widgets. It works directly on the registry's definitions, as the dialog
// does: every call applies its change at once, and sizes and offsets stay
// stale until the caller runs resolveAndRelayoutAll (when the dialog closes).
// It hands back the messages to show, in order, and what changed, so that
// the dialog only mirrors the change in its trees and lists.
//
// The registry is referenced, not owned; the edited definition is the one
// whose members the dialog shows (null: none). User-interface thread only.

// own
#include "structures/typenode.h"

// standard
#include <array>
#include <string>
#include <vector>

class StructMember;
class TypeRegistry;

namespace structeditor {

// Name fields keep this many characters (not bytes) before they are trimmed.
constexpr int MaxNameLength = 127;
constexpr int DimensionFields = 5;

// The first MaxNameLength characters of a UTF-8 field text, without blanks,
// tabs and line breaks at either end.
std::string fieldName(const std::string& text);
// An extent field: its leading digits as a number ("12ab" gives 12, text
// without digits 0); values below 1 become 1.
int extentValue(const std::string& text);

// The pack values the dialogs offer, in list order: 1, 2, 4, 8, 16.
const std::array<int, 5>& packChoices();
// The entry text of a pack value: "8字节" ("8 bytes" in English).
std::string packChoiceText(int pack);
// The list position of a pack value; -1 when the dialogs offer no such value.
int packChoiceIndex(int pack);

// "New%d" with the smallest n from 0 that no type answers to.
std::string freeDefinitionName(const TypeRegistry& registry);

// One entry of the member-type list: the type and the text it is listed by.
struct TypeChoice {
    TypeNode* type;
    std::string label;
};
// Every built-in type by its name, then every user definition by its
// qualified name, each followed by its nested definitions (depth first).
std::vector<TypeChoice> memberTypeChoices(const TypeRegistry& registry);
// definition by its qualified name, then its nested definitions (depth first).
std::vector<TypeChoice> definitionChoices(TypeNode* definition);

}  // namespace structeditor

// A message for the dialog to show: a string-table id, or a text when the id
// is 0; kind as ShowMessage takes it.
struct EditorMessage {
    int stringId = 0;
    std::string text;
    int kind = 0;
};

// The definition fields of the dialog as the user left them.
struct DefinitionFields {
    std::string name;                     // the name field's text, untouched
    int kind = TypeNode::KindStructure;   // the kind list's value
    int pack = 0;                         // the pack list's value; 0 without a selection
};

// The new-member fields of the dialog.
struct MemberFields {
    std::string name;
    TypeNode* type = nullptr;             // the member-type list's entry (null: none)
    bool array = false;
    int dimensionCount = 1;               // the dimension-count list's value, 1 to 5
    std::array<std::string, structeditor::DimensionFields> extents;
};

class StructureEditorModel {
public:
    struct Outcome {
        std::vector<EditorMessage> messages;
        // A definition that was created and registered (add structure, or
        // save and add item without one); it became the edited definition.
        TypeNode* added = nullptr;
        // Save: the edited definition took the name and pack of the fields.
        bool saved = false;
        // Save: the kind list asked for another kind; it must show the
        // definition's kind again.
        bool kindKept = false;
        // Add item: the member appended to the edited definition.
        StructMember* member = nullptr;
    };

    StructureEditorModel(TypeRegistry& registry, TypeNode* edited);

    TypeNode* edited() const { return m_edited; }
    void setEdited(TypeNode* definition) { m_edited = definition; }
    TypeRegistry& registry() const { return m_registry; }

    // A new top-level definition of the fields' kind, named by the field (or
    // New%d when it is empty), refused with 61525 when the name is taken.
    Outcome addStructure(const DefinitionFields& fields);
    // Renames the edited definition and sets its pack; its kind never
    // changes (61529). Refused with 61526 for an empty name and with 61525
    // when the new qualified name is taken.
    Outcome saveStructure(const DefinitionFields& fields);
    // Appends a member to the edited definition (creating a definition first
    // when there is none at all). Refused with 61504 for an empty name, 61496
    // for a name the definition already holds, and the "Rotate path:" text
    // when the member would make a structure contain itself.
    Outcome addMember(const DefinitionFields& definition, const MemberFields& fields);
    // Each is false (and changes nothing) when member is not one of the
    // edited definition's, or has no neighbour on that side.
    bool removeMember(StructMember* member);
    bool moveMemberUp(StructMember* member);
    bool moveMemberDown(StructMember* member);
    // Removes definition from the registry (references to it are cleared);
    // afterwards no definition is edited. Returns the definitions that went
    // (it, then its nested ones depth first): for identification only, they
    // are destroyed.
    std::vector<const TypeNode*> deleteStructure(TypeNode* definition);

private:
    bool holds(StructMember* member) const;

    TypeRegistry& m_registry;
    TypeNode* m_edited;
};
