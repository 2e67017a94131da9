// Registration, lookup in scope, resolution and the containment check.

// own
#include "structures/structmember.h"
#include "structures/typeregistry.h"
#include "tests/structures/structuretestsupport.h"

// third party
#include <gtest/gtest.h>

// standard
#include <string>
#include <vector>

namespace {

// A definition with no name registers under its typedef name, and when only a pointer typedef name
// is set, that name is used instead, so the second type ends up named "PT".
TEST(Registration, AnonymousDefinitionTakesItsTypedefName)
{
    TypeRegistry registry;
    auto anonymous = makeDefinition("", 1, {});
    anonymous->setTypedefName("T");
    EXPECT_TRUE(registry.registerWithRename(anonymous));
    EXPECT_EQ(registry.userTypes()[0]->name(), "T");

    auto pointerOnly = makeDefinition("", 1, {});
    pointerOnly->setPointerTypedefName("PT");
    EXPECT_TRUE(registry.registerWithRename(pointerOnly));
    EXPECT_EQ(registry.userTypes()[1]->name(), "PT");
}

// label names the instance, name is the new definition's name, answers are the scripted replies to
// the rename question in order, registered and finalName are the expected result, and questions is
// how many times the user should be asked.
struct ClashCase {
    std::string label;
    std::string name;
    std::vector<std::string> answers;
    bool registered;
    std::string finalName;
    int questions;
};

class RegistrationClashTest : public ::testing::TestWithParam<ClashCase> {};

TEST_P(RegistrationClashTest, AsksUntilTheNameIsFreeOrTheUserCancels)
{
    TypeRegistry registry;
    // The existing type holds three names, Taken, TakenT and PTaken, and a new definition using
    // any one of them must count as a clash.
    auto existing = makeDefinition("Taken", 1, {});
    existing->setTypedefName("TakenT");
    existing->setPointerTypedefName("PTaken");
    ASSERT_TRUE(registry.addUserType(existing));

    const ClashCase& c = GetParam();
    ScriptedPrompts prompts;
    prompts.names = c.answers;
    auto definition = makeDefinition(c.name, 1, {});
    // registerWithRename keeps asking while the answer is taken; in "asked_again_while_taken",
    // "int" is a built-in, "Taken" is still held and " Z " is trimmed to "Z", which makes three
    // questions; no answer left, or a blank one, cancels.
    EXPECT_EQ(registry.registerWithRename(definition, prompts), c.registered);
    EXPECT_EQ(static_cast<int>(prompts.asked.size()), c.questions);
    if (c.registered) {
        // On success the registry takes the definition and leaves the caller's pointer null.
        EXPECT_EQ(definition, nullptr);
        EXPECT_EQ(registry.userTypes().back()->name(), c.finalName);
    } else {
        ASSERT_NE(definition, nullptr);  // the caller still owns it
        EXPECT_EQ(registry.userTypes().size(), 1u);
    }
}

// Built-in names match in any case and spacing ("Unsigned  Char"), while user names are compared
// exactly, so "taken" is free next to "Taken".
INSTANTIATE_TEST_SUITE_P(
    Names, RegistrationClashTest,
    ::testing::Values(ClashCase{"free", "Fresh", {}, true, "Fresh", 0},
                      ClashCase{"builtin_name", "int", {"Mine"}, true, "Mine", 1},
                      ClashCase{"builtin_alias_any_case", "Unsigned  Char", {"Mine"}, true, "Mine", 1},
                      ClashCase{"typedef_name_taken", "TakenT", {"Other"}, true, "Other", 1},
                      ClashCase{"pointer_typedef_taken", "PTaken", {"Other"}, true, "Other", 1},
                      ClashCase{"asked_again_while_taken", "Taken", {"int", "Taken", " Z "}, true, "Z", 3},
                      ClashCase{"cancel", "Taken", {}, false, "", 1},
                      ClashCase{"blank_answer_cancels", "Taken", {"   "}, false, "", 1},
                      ClashCase{"case_differs_is_free", "taken", {}, true, "taken", 0}),
    [](const auto& info) { return info.param.label; });

// suggestNewName appends "_N" with the lowest N from 2 that no type holds: with "S_3" registered,
// four more "S" become S_2, S_4, S_5 and S_6, and the built-in "int" gives "int_2".
TEST(Registration, SuggestedNamesCountUpAndReuseWhatIsGivenUp)
{
    TypeRegistry registry;
    std::vector<std::string> names;
    // The name is kept if it is free, otherwise the suggestion is used, and whatever the registry
    // stored is recorded for the comparison below.
    auto add = [&](const std::string& name) {
        auto definition = makeDefinition(name, 1, {});
        std::string suggested;
        if (registry.isNameTaken(name)) {
            ASSERT_TRUE(registry.suggestNewName(name, suggested));
            definition->setName(suggested);
        }
        ASSERT_TRUE(registry.addUserType(definition));
        names.push_back(registry.userTypes().back()->name());
    };
    add("S");
    add("S_3");
    for (int i = 0; i < 4; ++i)
        add("S");
    add("int");
    EXPECT_EQ(names, (std::vector<std::string>{"S", "S_3", "S_2", "S_4", "S_5", "S_6", "int_2"}));

    // A suggestion not taken is suggested again; a name given up is free again.
    std::string suggested;
    // A suggestion reserves nothing, so asking twice without registering gives S_7 both times.
    ASSERT_TRUE(registry.suggestNewName("S", suggested));
    EXPECT_EQ(suggested, "S_7");
    ASSERT_TRUE(registry.suggestNewName("S", suggested));
    EXPECT_EQ(suggested, "S_7");
    // Once S_4 is removed, it is the lowest free suffix again.
    registry.removeUserType(registry.findType("S_4"));
    EXPECT_FALSE(registry.isNameTaken("S_4"));
    ASSERT_TRUE(registry.suggestNewName("S", suggested));
    EXPECT_EQ(suggested, "S_4");
}

TEST(Registration, LookupsFollowRemovalAndReindexing)
{
    TypeRegistry registry;
    auto first = makeDefinition("A", 1, {});
    first->setTypedefName("AT");
    TypeNode* a = first.get();
    ASSERT_TRUE(registry.addUserType(first));
    auto second = makeDefinition("B", 1, {});
    // addUserType accepts a typedef name another type already has, and findType then returns the
    // earlier type.
    second->setTypedefName("AT");  // a typedef name another type already has
    TypeNode* b = second.get();
    ASSERT_TRUE(registry.addUserType(second));
    EXPECT_EQ(registry.findType("AT"), a);  // the first in list order

    a->setName("C");
    a->setTypedefName("");
    // Names were changed in place, so reindexUserType must run before lookups forget "A" and "AT"
    // for this type; after that, "AT" falls through to B.
    registry.reindexUserType(a);
    EXPECT_EQ(registry.findType("A"), nullptr);
    EXPECT_EQ(registry.findType("C"), a);
    EXPECT_EQ(registry.findType("AT"), b);
    EXPECT_FALSE(registry.isNameTaken("A"));

    registry.removeUserType(b);
    EXPECT_EQ(registry.findType("AT"), nullptr);
    EXPECT_EQ(registry.findType("B"), nullptr);
    // clearUserTypes drops only user types: built-ins such as int are still found.
    registry.clearUserTypes();
    EXPECT_EQ(registry.findType("C"), nullptr);
    EXPECT_NE(registry.findType("int"), nullptr);
}

// From a definition, scopedFind prefers a type nested in the definition or in one that encloses it
// over a top-level type of the same name; a name found nowhere gives null.
TEST(ScopedFind, NestedDefinitionShadowsTopLevelOne)
{
    TypeRegistry registry;
    TypeNode* topInner = addDefinition(registry, "Inner", 1, {{"double", "d"}});
    TypeNode* outer = addDefinition(registry, "Outer", 1, {{"Inner", "i"}});
    // The nested Inner refers back to Outer through "up", which the size check below counts as a
    // 4-byte pointer rather than a held Outer.
    TypeNode* nested = outer->addNested(makeDefinition("Inner", 1, {{"char", "c"}, {"Outer", "up", {}, 1}}));
    TypeNode* deeper = nested->addNested(makeDefinition("Deeper", 1, {{"Inner", "again"}}));
    registry.resolveAndRelayoutAll();
    EXPECT_EQ(scopedFind(outer, "Inner"), nested);
    EXPECT_EQ(scopedFind(deeper, "Outer"), outer);
    EXPECT_EQ(scopedFind(deeper, "Inner"), nested);
    EXPECT_EQ(scopedFind(outer, "Missing"), nullptr);
    EXPECT_EQ(outer->members()[0]->type(), nested);
    EXPECT_NE(outer->members()[0]->type(), topInner);
    // One char plus the 4-byte pointer gives 5, where resolving to the top-level Inner with its
    // double would have given at least 8.
    EXPECT_EQ(outer->size(), 5);  // the nested Inner: char and a 4-byte pointer
    // Deeper holds Inner, which encloses it but does not hold it: no cycle.
    EXPECT_EQ(deeper->members()[0]->type(), nested);
}

// A member whose type name is empty stays unresolved and adds no bytes, so S is 4 bytes, from its
// int alone.
TEST(Resolution, EmptyTypeNameNeverResolves)
{
    TypeRegistry registry;
    TypeNode* s = addDefinition(registry, "S", 1, {{"", "blank"}, {"int", "i"}});
    registry.resolveAndRelayoutAll();
    EXPECT_EQ(s->members()[0]->type(), nullptr);
    EXPECT_EQ(s->matchName(""), 1);
    EXPECT_EQ(registry.findType(""), nullptr);
    EXPECT_EQ(s->size(), 4);
}

struct CycleCase {
    std::string label;
    std::string holder;  // the definition the member is added to
    std::string type;    // the member's type
    std::string message; // empty: no cycle
};

class ContainmentCycleTest : public ::testing::TestWithParam<CycleCase> {};

// Outer { Inner { } } ; A { B b; } ; B { C c; } ; C { }
TEST_P(ContainmentCycleTest, RefusesMembersThatContainTheirHolder)
{
    TypeRegistry registry;
    TypeNode* outer = addDefinition(registry, "Outer", 1, {});
    outer->addNested(makeDefinition("Inner", 1, {}));
    addDefinition(registry, "A", 1, {{"B", "b"}});
    addDefinition(registry, "B", 1, {{"C", "c"}});
    addDefinition(registry, "C", 1, {{"int", "x"}});
    registry.resolveAndRelayoutAll();

    const CycleCase& c = GetParam();
    // findType also takes the qualified "Outer::Inner" for a nested type.
    TypeNode* holder = registry.findType(c.holder);
    TypeNode* type = registry.findType(c.type);
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(type, nullptr);
    // The member is added before the check; the path begins and ends with the member's type, so
    // giving C a member of type A yields "A->C->A", and a nested Inner holding its enclosing Outer
    // counts as a cycle too.
    StructMember* member = holder->addMember(std::make_unique<StructMember>(type));
    std::vector<const TypeNode*> path;
    const bool cycle = holder->containmentCycle(member, path);
    EXPECT_EQ(cycle, !c.message.empty());
    if (cycle) {
        EXPECT_EQ(cycleMessage(path), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ContainmentCycleTest,
    ::testing::Values(CycleCase{"itself", "A", "A", "Rotate path:\nA->A"},
                      CycleCase{"enclosing", "Outer::Inner", "Outer", "Rotate path:\nOuter->Inner->Outer"},
                      CycleCase{"through_members", "C", "A", "Rotate path:\nA->C->A"},
                      CycleCase{"direct_back", "B", "A", "Rotate path:\nA->B->A"},
                      CycleCase{"no_cycle", "A", "C", ""},
                      CycleCase{"builtin", "A", "int", ""}),
    [](const auto& info) { return info.param.label; });

TEST(Removal, NestedTypeIsTakenFromItsParentAndReferencesCleared)
{
    TypeRegistry registry;
    TypeNode* outer = addDefinition(registry, "Outer", 1, {{"Outer::Inner", "i"}, {"char", "c"}});
    TypeNode* inner = outer->addNested(makeDefinition("Inner", 1, {{"int", "x"}}));
    TypeNode* other = addDefinition(registry, "Other", 1, {{"Outer::Inner", "j"}});
    registry.resolveAndRelayoutAll();
    ASSERT_EQ(other->members()[0]->type(), inner);
    // Removing a nested type takes it out of its parent's nested list and clears every member that
    // referred to it, inside the parent and elsewhere; after a new layout, Outer is 1 byte, just
    // its char.
    registry.removeUserType(inner);
    EXPECT_TRUE(outer->nestedTypes().empty());
    EXPECT_EQ(outer->members()[0]->type(), nullptr);
    EXPECT_EQ(other->members()[0]->type(), nullptr);
    registry.resolveAndRelayoutAll();
    EXPECT_EQ(outer->size(), 1);

    TypeRegistry elsewhere;
    TypeNode* foreign = addDefinition(elsewhere, "Foreign", 1, {});
    // A type owned by another registry is left alone, and so is that registry.
    registry.removeUserType(foreign);  // not held here: nothing happens
    EXPECT_EQ(elsewhere.userTypes().size(), 1u);
    registry.clearUserTypes();
    EXPECT_TRUE(registry.userTypes().empty());
    // With no user types left, largestSize still reports 16.
    EXPECT_EQ(registry.largestSize(), 16);
}

TEST(Members, MoveAndRemoveKeepOwnershipStraight)
{
    auto s = makeDefinition("S", 1, {{"int", "a"}, {"int", "b"}, {"int", "c"}});
    StructMember* b = s->members()[1].get();
    // Moving the first member up, or the last member down, leaves the order as it is.
    s->moveMemberUp(b);
    s->moveMemberUp(b);  // already first: nothing happens
    EXPECT_EQ(s->members()[0].get(), b);
    s->moveMemberDown(s->members()[2].get());  // already last
    EXPECT_EQ(s->members()[2]->name(), "c");
    // removeMember hands ownership back and clears the member's parent; the same pointer removed
    // again gives null, since the definition no longer holds it.
    std::unique_ptr<StructMember> taken = s->removeMember(b);
    EXPECT_EQ(taken.get(), b);
    EXPECT_EQ(taken->parent(), nullptr);
    EXPECT_FALSE(s->hasMemberNamed("b"));
    EXPECT_TRUE(s->hasMemberNamed("a"));
    EXPECT_EQ(s->removeMember(b), nullptr);
}

}  // namespace
