// own
#include "settings/showmessage.h"
#include "resources/stringtable.h"
#include "tests/support/scriptedmessages.h"

// third party
#include <gtest/gtest.h>

// standard
#include <string>

// kind and flags go to ShowMessage; title and shownFlags are what the sink must receive.
struct KindCase {
    int kind;
    unsigned flags;
    const char* title;
    unsigned shownFlags;
};

class MessageKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(MessageKinds, TitleAndIconFollowTheKind)
{
    // The scripted sink takes the messages while it lives and is given one answer, Yes.
    ScriptedMessages messages({MsgResultYes});
    const KindCase& c = GetParam();
    ShowMessage("text", c.kind, c.flags);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, c.title);
    EXPECT_EQ(messages.shown()[0].flags, c.shownFlags);
}

// With flags 0, the kind picks the title and adds MsgOk with an icon; kind 1 uses the question
// icon. Nonzero flags pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MessageKinds,
    ::testing::Values(KindCase{0, 0, "Information", MsgOk | MsgIconInformation},
                      KindCase{1, 0, "Warning", MsgOk | MsgIconQuestion},
                      KindCase{2, 0, "Error", MsgOk | MsgIconError},
                      // Given flags are used exactly; no icon is added.
                      KindCase{1, MsgYesNo, "Warning", MsgYesNo},
                      KindCase{0, MsgOkCancel | MsgIconWarning, "Information", MsgOkCancel | MsgIconWarning}));

// Kinds outside 0–2 return 0 and reach no sink.
TEST(ShowMessage, UnknownKindShowsNothing)
{
    ScriptedMessages messages({MsgResultYes});
    EXPECT_EQ(ShowMessage("text", 3, MsgYesNo), 0);
    EXPECT_EQ(ShowMessage("text", -1), 0);
    EXPECT_TRUE(messages.shown().empty());
}

TEST(ShowMessage, StringIdFormShowsTheTableText)
{
    ScriptedMessages messages({MsgResultNo});
    // The string-id overload shows the table's text. It returns the scripted No, and the answer is
    // consumed, so none is left over.
    EXPECT_EQ(ShowMessage(msg::ReplaceCannotBeUndone, MessageWarning, MsgYesNo), MsgResultNo);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0], "替换的操作无法撤消，你要继续吗？");
    EXPECT_EQ(messages.unansweredQuestions(), 0);
}

// With no scripted sink alive, ShowMessage prints "<title>: <text>" to stderr and answers Ok for
// OK alone, No for yes/no, and Cancel wherever Cancel is offered.
TEST(ShowMessage, DefaultSinkPrintsAndAnswersTheSafeWay)
{
    struct Case {
        unsigned flags;
        int answer;
    } cases[] = {{MsgOk, MsgResultOk}, {MsgYesNo, MsgResultNo}, {MsgYesNoCancel, MsgResultCancel},
                 {MsgOkCancel, MsgResultCancel}};
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        int result = ShowMessage("磁盘已满.", MessageError, c.flags);
        std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, c.answer);
        EXPECT_EQ(printed, "Error: 磁盘已满.\n");
    }
}

// Sinks stack: the inner one takes "a" while alive, then messages go back to the outer one, which
// sees only "b".
TEST(ShowMessage, SinksNestAndRestore)
{
    ScriptedMessages outer;
    {
        ScriptedMessages inner;
        ShowMessage("a", 0);
        EXPECT_EQ(inner.shown().size(), 1u);
    }
    ShowMessage("b", 0);
    EXPECT_EQ(outer.texts(), std::vector<std::string>({"b"}));
}
