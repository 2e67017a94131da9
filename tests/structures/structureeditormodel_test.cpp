// The structure editor's decisions: name fields, extents, pack entries,
// adding and saving definitions, adding, moving and removing members, and
// deleting definitions, each on a registry of its own.

// own
#include "resources/messageids.h"
#include "tests/support/languageguard.h"
#include "resources/uilanguage.h"
#include "settings/showmessage.h"
#include "structures/structureeditormodel.h"
#include "structures/structmember.h"
#include "structures/typeregistry.h"
#include "tests/structures/structuretestsupport.h"

// third party
#include <gtest/gtest.h>

// standard
#include <string>
#include <vector>

namespace {

using structeditor::extentValue;
using structeditor::fieldName;

// Concatenates piece times times and gives an empty string when times is zero or less. The wide
// case needs it: repeated("结", 128) is 128 characters but 384 bytes, so a byte count and a
// character count give different cuts.
std::string repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// One fieldName case. The label names the instantiated test, text is the raw entry and expected is
// what fieldName must return for it.
struct FieldCase {
    std::string label;
    std::string text;
    std::string expected;
};

class FieldNameTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldNameTest, KeepsTheFirstCharactersTrimmed)
{
    // The cases pin the order of the steps. "BlankAtTheCut" is 126 'b', a blank and 'c', which is
    // 128 characters. Cutting to 127 leaves 126 'b' and a trailing blank, and that blank is then
    // dropped, so the result is 126 'b'. Blanks inside the text are kept.
    EXPECT_EQ(fieldName(GetParam().text), GetParam().expected);
}

// The last argument names each instance after its label, so a failure reports for example the Wide
// case rather than a bare index.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldNameTest,
    ::testing::Values(FieldCase{"Blanks", " \tHeader \r\n", "Header"},
                      FieldCase{"Empty", "   ", ""},
                      FieldCase{"Long", repeated("a", 130), repeated("a", 127)},
                      // Characters, not bytes: each of these is three bytes long.
                      FieldCase{"Wide", repeated("结", 128), repeated("结", 127)},
                      // The cut comes first; the blank left at its end goes.
                      FieldCase{"BlankAtTheCut", repeated("b", 126) + " c", repeated("b", 126)},
                      FieldCase{"InnerBlanksStay", "two words", "two words"}),
    [](const auto& info) { return info.param.label; });

// extentValue reads only the leading digits and raises anything below 1 to 1. "12ab" gives 12;
// "0", "", "-4" and "x9" (no leading digit) give 1; " 7" gives 7, so leading blanks are skipped
// first.
TEST(ExtentField, LeadingDigitsAndAtLeastOne)
{
    const std::vector<std::pair<std::string, int>> cases{
        {"3", 3}, {"0", 1}, {"", 1}, {"12ab", 12}, {"-4", 1}, {" 7", 7}, {"x9", 1}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(extentValue(text), value) << '"' << text << '"';
}

// packChoiceIndex gives the position of a pack in packChoices, so 8 is at 3 and 16 at 4, and -1
// for a pack that is not offered, such as 3. The pack text here is the one for the default
// interface language.
TEST(PackChoices, ValuesTextsAndPositions)
{
    const std::vector<int> values(structeditor::packChoices().begin(), structeditor::packChoices().end());
    EXPECT_EQ(values, (std::vector<int>{1, 2, 4, 8, 16}));
    EXPECT_EQ(structeditor::packChoiceText(16), "16字节");
    EXPECT_EQ(structeditor::packChoiceIndex(8), 3);
    EXPECT_EQ(structeditor::packChoiceIndex(16), 4);
    EXPECT_EQ(structeditor::packChoiceIndex(3), -1);
}

TEST(PackChoices, TextsInEnglish)
{
    // With the interface language switched to English, the texts tell singular from plural: 1 byte
    // against 16 bytes.
    LanguageGuard english(UiLanguage::English);
    EXPECT_EQ(structeditor::packChoiceText(1), "1 byte");
    EXPECT_EQ(structeditor::packChoiceText(16), "16 bytes");
}

// Keeps only the string ids, in order, so tests can compare the sequence of messages without their
// texts.
std::vector<int> messageIds(const StructureEditorModel::Outcome& outcome)
{
    std::vector<int> ids;
    for (const EditorMessage& message : outcome.messages)
        ids.push_back(message.stringId);
    return ids;
}

// Member names in their current order. Used to check reordering, and that a refused change left
// the members as they were.
std::vector<std::string> memberNames(const TypeNode& definition)
{
    std::vector<std::string> names;
    for (const auto& member : definition.members())
        names.push_back(member->name());
    return names;
}

// Each test gets a fresh registry and a model that edits nothing. The registry is declared before
// the model, so it already exists when the model is built with a reference to it.
class EditorModelTest : public ::testing::Test {
protected:
    TypeRegistry registry;
    StructureEditorModel model{registry, nullptr};

    // Structure kind and pack 1 unless a test says otherwise.
    static DefinitionFields definition(const std::string& name, int kind = TypeNode::KindStructure, int pack = 1)
    {
        return DefinitionFields{name, kind, pack};
    }
    // The type is looked up by name in the fixture's registry. A name it does not know leaves
    // fields.type null.
    MemberFields member(const std::string& name, const std::string& type) const
    {
        MemberFields fields;
        fields.name = name;
        fields.type = registry.findType(type);
        return fields;
    }
};

// "New1" is taken first. The first blank name then gets the lowest free number, New0, and the
// second skips New0 and New1 and gets New2. Whatever was added last becomes the edited definition.
TEST_F(EditorModelTest, EmptyNamesBecomeTheFirstFreeNewName)
{
    ASSERT_NE(model.addStructure(definition("New1")).added, nullptr);
    const StructureEditorModel::Outcome first = model.addStructure(definition("  "));
    const StructureEditorModel::Outcome second = model.addStructure(definition(""));
    ASSERT_NE(first.added, nullptr);
    ASSERT_NE(second.added, nullptr);
    EXPECT_EQ(first.added->name(), "New0");
    EXPECT_EQ(second.added->name(), "New2");
    EXPECT_EQ(model.edited(), second.added);
    EXPECT_EQ(registry.userTypes().size(), 3u);
}

// A name is refused whether a user definition ("Header") or a built-in type ("char") holds it.
// Each refusal gives exactly one warning, adds nothing and keeps the union as the edited
// definition.
TEST_F(EditorModelTest, AddStructureTakesKindAndPackAndRefusesATakenName)
{
    TypeNode* header = model.addStructure(definition("Header", TypeNode::KindUnion, 8)).added;
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->isUnion());
    EXPECT_EQ(header->pack(), 8);

    for (const std::string& taken : {std::string("Header"), std::string("char")}) {
        const StructureEditorModel::Outcome refused = model.addStructure(definition(taken));
        EXPECT_EQ(refused.added, nullptr) << taken;
        EXPECT_EQ(messageIds(refused), std::vector<int>{msg::StructureNameExists}) << taken;
        EXPECT_EQ(refused.messages[0].kind, MessageWarning);
    }
    EXPECT_EQ(model.edited(), header);
    EXPECT_EQ(registry.userTypes().size(), 1u);
}

// One saveStructure case. messages lists the expected ids in order; saved, name and pack are what
// the outcome and the edited definition must show afterwards.
struct SaveCase {
    std::string label;
    DefinitionFields fields;
    std::vector<int> messages;
    bool saved;
    std::string name;
    int pack;
};

class SaveStructureTest : public ::testing::TestWithParam<SaveCase> {};

// Edits "A" (a structure with pack 1) next to "B", which has a nested "Inner".
TEST_P(SaveStructureTest, NamesPackAndKind)
{
    TypeRegistry registry;
    TypeNode* edited = addDefinition(registry, "A", 1, {});
    TypeNode* other = addDefinition(registry, "B", 1, {});
    // "Inner" is registered only as B::Inner, which is why the NestedName case below may rename A
    // to plain "Inner".
    other->addNested(makeDefinition("Inner", 1, {}));
    StructureEditorModel model(registry, edited);

    const StructureEditorModel::Outcome outcome = model.saveStructure(GetParam().fields);
    EXPECT_EQ(messageIds(outcome), GetParam().messages);
    EXPECT_EQ(outcome.saved, GetParam().saved);
    EXPECT_EQ(edited->name(), GetParam().name);
    EXPECT_EQ(edited->pack(), GetParam().pack);
    // The kind stays a structure in every case, including the ones that ask for a union.
    EXPECT_EQ(edited->kind(), TypeNode::KindStructure);
    // A saved rename is found under its new name. A refused save leaves it found as "A".
    EXPECT_EQ(registry.findType(GetParam().name), edited);
    // No save case adds or removes a definition.
    EXPECT_EQ(registry.userTypes().size(), 2u);
}

// Short names so the case table below fits on its lines.
constexpr int kStruct = TypeNode::KindStructure;
constexpr int kUnion = TypeNode::KindUnion;

// " A " trims to the definition's own name, which is no clash. A kind change only warns, and the
// name and pack are still saved. With both a kind change and a taken name, the kind warning comes
// first and the name refusal stops the whole save, so the pack stays 1. Pack 0 means no pack entry
// is selected, so the pack is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveStructureTest,
    ::testing::Values(
        SaveCase{"OwnNameNewPack", {" A ", kStruct, 16}, {}, true, "A", 16},
        SaveCase{"Renamed", {"Renamed", kStruct, 4}, {}, true, "Renamed", 4},
        SaveCase{"EmptyName", {"  ", kStruct, 4}, {msg::EnterStructureName}, false, "A", 1},
        SaveCase{"AnotherDefinitionsName", {"B", kStruct, 4}, {msg::StructureNameExists}, false, "A", 1},
        SaveCase{"ABuiltInName", {"double", kStruct, 4}, {msg::StructureNameExists}, false, "A", 1},
        // A nested name is taken only under its qualified name.
        SaveCase{"NestedName", {"Inner", kStruct, 2}, {}, true, "Inner", 2},
        SaveCase{"KindKeptRestSaved", {"A", kUnion, 8}, {msg::CannotChangeStructureKind}, true, "A", 8},
        SaveCase{"KindKeptNameRefused", {"B", kUnion, 8},
                 {msg::CannotChangeStructureKind, msg::StructureNameExists}, false, "A", 1},
        // No pack entry selected (a library's odd pack): the pack stays.
        SaveCase{"NoPackEntry", {"A", kStruct, 0}, {}, true, "A", 1}),
    [](const auto& info) { return info.param.label; });

// After a rename the old name is free: it is no longer found, and a new definition may take it.
TEST_F(EditorModelTest, RenamedDefinitionIsNoLongerFoundByItsOldName)
{
    TypeNode* edited = addDefinition(registry, "Old", 1, {});
    model.setEdited(edited);
    ASSERT_TRUE(model.saveStructure(definition("Fresh")).saved);
    EXPECT_EQ(registry.findType("Old"), nullptr);
    EXPECT_TRUE(model.addStructure(definition("Old")).added != nullptr);
}

// Siblings under one outer definition share a namespace, so a nested definition cannot take
// another nested one's name.
TEST_F(EditorModelTest, NestedDefinitionIsRefusedItsSiblingsName)
{
    TypeNode* outer = addDefinition(registry, "Outer", 1, {});
    TypeNode* first = outer->addNested(makeDefinition("First", 1, {}));
    outer->addNested(makeDefinition("Second", 1, {}));
    model.setEdited(first);
    EXPECT_EQ(messageIds(model.saveStructure(definition("Second"))), std::vector<int>{msg::StructureNameExists});
    EXPECT_EQ(first->name(), "First");
}

TEST_F(EditorModelTest, SaveWithoutAnEditedDefinitionAddsOne)
{
    // With nothing edited, saving adds a new definition with the given pack, reports it as both
    // added and saved, and makes it the edited definition.
    const StructureEditorModel::Outcome outcome = model.saveStructure(definition("Fresh", kStruct, 2));
    ASSERT_NE(outcome.added, nullptr);
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(model.edited(), outcome.added);
    EXPECT_EQ(outcome.added->pack(), 2);
}

TEST_F(EditorModelTest, ArrayMemberTakesTheCountedExtents)
{
    TypeNode* edited = addDefinition(registry, "S", 1, {});
    model.setEdited(edited);
    MemberFields fields = member("grid", "char");
    fields.array = true;
    // Only the first dimensionCount extents are read. "3" gives 3 and "0" is raised to 1 by the
    // extentValue rule, while the trailing "9"s are ignored.
    fields.dimensionCount = 2;
    fields.extents = {"3", "0", "9", "9", "9"};
    StructMember* added = model.addMember(definition("S"), fields).member;
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->arrayFlag(), 1);
    EXPECT_EQ(added->dimensionCount(), 2);
    EXPECT_EQ(added->dimension(0), 3);
    EXPECT_EQ(added->dimension(1), 1);
    EXPECT_EQ(added->type(), registry.findType("char"));

    // Without the array box the extents are not read.
    fields.name = "plain";
    // The extents stay filled in, but with the array box cleared the member is a plain one with
    // one element.
    fields.array = false;
    StructMember* plain = model.addMember(definition("S"), fields).member;
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->arrayFlag(), 0);
    EXPECT_EQ(plain->elementCount(), 1);
}

// A holds a B through "next". That is what turns B holding an A into a cycle later on.
TEST_F(EditorModelTest, RefusedMembersLeaveTheDefinitionAsItWas)
{
    TypeNode* a = addDefinition(registry, "A", 1, {});
    TypeNode* b = addDefinition(registry, "B", 1, {});
    model.setEdited(a);
    ASSERT_NE(model.addMember(definition("A"), member("next", "B")).member, nullptr);
    model.setEdited(b);
    ASSERT_NE(model.addMember(definition("B"), member("count", "int")).member, nullptr);

    struct Refusal {
        MemberFields fields;
        int stringId;
        std::string text;
        int kind;
    };
    // A blank name only warns, while a duplicate name is an error even with another type. Cycles
    // come with stringId 0 and a literal text that spells the path, here B->B for a member of its
    // own type.
    const std::vector<Refusal> refusals{
        {member(" ", "int"), msg::EnterMemberName, "", MessageWarning},
        {member("count", "char"), msg::MemberNameExists, "", MessageError},
        {member("self", "B"), 0, "Rotate path:\nB->B", MessageError},
        // B is reached from A through A's member "next".
        {member("back", "A"), 0, "Rotate path:\nA->B->A", MessageError},
    };
    for (const Refusal& refusal : refusals) {
        // Every refusal must leave B with only "count", so a refused add never changes the
        // definition partly.
        const StructureEditorModel::Outcome outcome = model.addMember(definition("B"), refusal.fields);
        EXPECT_EQ(outcome.member, nullptr) << refusal.fields.name;
        // ASSERT, so messages[0] is never read from an empty list.
        ASSERT_EQ(outcome.messages.size(), 1u) << refusal.fields.name;
        EXPECT_EQ(outcome.messages[0].stringId, refusal.stringId);
        EXPECT_EQ(outcome.messages[0].text, refusal.text);
        EXPECT_EQ(outcome.messages[0].kind, refusal.kind);
        EXPECT_EQ(memberNames(*b), std::vector<std::string>{"count"});
    }
}

// Nesting counts as containment. Inner holding an Outer closes the path Outer->Inner->Outer and is
// refused like a direct cycle.
TEST_F(EditorModelTest, NestedDefinitionCannotHoldItsOuterDefinition)
{
    TypeNode* outer = addDefinition(registry, "Outer", 1, {});
    TypeNode* inner = outer->addNested(makeDefinition("Inner", 1, {}));
    model.setEdited(inner);
    const StructureEditorModel::Outcome outcome = model.addMember(definition("Inner"), member("up", "Outer"));
    EXPECT_EQ(outcome.member, nullptr);
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_EQ(outcome.messages[0].text, "Rotate path:\nOuter->Inner->Outer");
    EXPECT_TRUE(inner->members().empty());
}

TEST_F(EditorModelTest, AddItemWithoutDefinitionsCreatesOneFirst)
{
    // When the registry is empty, addMember first creates a definition under the first free new
    // name and then puts the member in it.
    const StructureEditorModel::Outcome outcome = model.addMember(definition(""), member("x", "int"));
    ASSERT_NE(outcome.added, nullptr);
    EXPECT_EQ(outcome.added->name(), "New0");
    ASSERT_NE(outcome.member, nullptr);
    EXPECT_EQ(outcome.member->parent(), outcome.added);

    // With definitions but none edited, nothing is added.
    model.setEdited(nullptr);
    const StructureEditorModel::Outcome none = model.addMember(definition(""), member("y", "int"));
    EXPECT_EQ(none.added, nullptr);
    EXPECT_EQ(none.member, nullptr);
    EXPECT_EQ(registry.userTypes().size(), 1u);
}

TEST_F(EditorModelTest, MovesAndRemovalStayWithinTheEditedDefinition)
{
    TypeNode* edited = addDefinition(registry, "S", 1, {{"int", "a"}, {"int", "b"}, {"int", "c"}});
    TypeNode* other = addDefinition(registry, "T", 1, {{"int", "z"}});
    model.setEdited(edited);
    // The tests keep these raw pointers across moves, so moving a member must keep the member
    // object and change only its place.
    StructMember* a = edited->members()[0].get();
    StructMember* c = edited->members()[2].get();

    // The first member cannot move up and the last cannot move down. A member of a definition that
    // is not being edited can be neither moved nor removed, and each refusal returns false and
    // leaves the order alone.
    EXPECT_FALSE(model.moveMemberUp(a));
    EXPECT_FALSE(model.moveMemberDown(c));
    EXPECT_FALSE(model.moveMemberUp(other->members()[0].get()));
    EXPECT_FALSE(model.removeMember(other->members()[0].get()));
    EXPECT_EQ(memberNames(*edited), (std::vector<std::string>{"a", "b", "c"}));

    EXPECT_TRUE(model.moveMemberDown(a));
    EXPECT_EQ(memberNames(*edited), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_TRUE(model.moveMemberUp(c));
    EXPECT_EQ(memberNames(*edited), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_TRUE(model.removeMember(c));
    EXPECT_EQ(memberNames(*edited), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(memberNames(*other), std::vector<std::string>{"z"});
}

TEST_F(EditorModelTest, DeletingADefinitionTakesItsNestedOnesAndClearsReferences)
{
    TypeNode* outer = addDefinition(registry, "Outer", 1, {});
    TypeNode* inner = outer->addNested(makeDefinition("Inner", 1, {}));
    TypeNode* user = addDefinition(registry, "User", 1, {{"Outer", "whole"}, {"Outer::Inner", "part"}});
    // Member types are resolved so that the references to Outer and Outer::Inner really point at
    // those nodes before the delete.
    registry.resolveAndRelayoutAll();
    ASSERT_EQ(user->members()[1]->type(), inner);
    model.setEdited(user);

    // The removed list gives the deleted definition before its nested one. The edited definition
    // is cleared even though it was User and not Outer, and User's members keep their names with a
    // null type.
    const std::vector<const TypeNode*> removed = model.deleteStructure(outer);
    EXPECT_EQ(removed, (std::vector<const TypeNode*>{outer, inner}));
    EXPECT_EQ(model.edited(), nullptr);
    EXPECT_EQ(registry.findType("Outer"), nullptr);
    ASSERT_EQ(registry.userTypes().size(), 1u);
    EXPECT_EQ(user->members()[0]->type(), nullptr);
    EXPECT_EQ(user->members()[1]->type(), nullptr);
}

// The choices list the built-in types in registry order, then each user definition followed by its
// nested ones, depth first, under qualified names. Unions are listed too, which gives builtins + 4
// labels here.
TEST_F(EditorModelTest, MemberTypesListBuiltInsThenDefinitionsWithTheirNestedOnes)
{
    TypeNode* outer = addDefinition(registry, "Outer", 1, {});
    TypeNode* inner = outer->addNested(makeDefinition("Inner", 1, {}));
    inner->addNested(makeDefinition("Deep", 1, {}));
    addDefinition(registry, "U", 1, {}, true);

    std::vector<std::string> labels;
    for (const structeditor::TypeChoice& choice : structeditor::memberTypeChoices(registry))
        labels.push_back(choice.label);
    const size_t builtins = registry.builtinTypes().size();
    ASSERT_EQ(labels.size(), builtins + 4);
    EXPECT_EQ(labels[0], registry.builtinTypes()[0]->name());
    EXPECT_EQ(std::vector<std::string>(labels.begin() + builtins, labels.end()),
              (std::vector<std::string>{"Outer", "Outer::Inner", "Outer::Inner::Deep", "U"}));
}

}  // namespace
