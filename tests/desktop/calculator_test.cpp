// The calculator command: the calculators in their order of preference, a
// file of the name that cannot be run passed over, the program started with
// no arguments, and the user told when there is none (in Chinese or in
// English).

// own
#include "desktop/calculator.h"
#include "tests/support/languageguard.h"
#include "settings/showmessage.h"
#include "tests/support/fakeprogram.h"
#include "tests/support/scriptedmessages.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <string>
#include <vector>

namespace {

// Only the execute bits of this script matter to the choice tests; its body just exits with 0 in
// case it is run.
const char kScript[] = "#!/bin/sh\nexit 0\n";

// Each row is one instantiated test, and the lambda at the end of the instantiation makes name the
// test's name, so it must be unique in the suite and made of letters only.
struct ChoiceCase {
    const char* name;
    std::vector<std::string> executable;  // calculators on the path
    std::vector<std::string> notExecutable;
    // The expected result is the full path dir.file(chosen), so only a bare file name goes here.
    std::string chosen;                   // "" for none
};

// Parameterised only by ChoiceCase; it holds no state of its own.
class CalculatorChoice : public ::testing::TestWithParam<ChoiceCase> {};

}  // namespace

// The rows trace the preference order gnome-calculator, kcalc, galculator, qalculate-gtk, xcalc:
// each row leaves out the better ones to show that the next is taken.
TEST_P(CalculatorChoice, IsTheFirstInOrderThatCanRun)
{
    const ChoiceCase& c = GetParam();
    TempDir dir;
    // The same script is written twice over: with 0755 it can run, with 0644 it can't, so only the
    // permission decides whether a name is taken.
    for (const std::string& name : c.executable)
        writeScript(dir.path(), name, kScript, 0755);
    for (const std::string& name : c.notExecutable)
        writeScript(dir.path(), name, kScript, 0644);
    // The search path starts with a folder that does not exist, so findCalculator must pass over a
    // missing entry of the colon-separated list and go on to the temporary folder.
    EXPECT_EQ(desktop::findCalculator("/no/such/folder:" + dir.path()), c.chosen.empty() ? "" : dir.file(c.chosen));
}

// OtherProgramsOnly shows that executables with other names, here calc and bc, are never taken,
// and OnlyNotExecutable shows that a match that can't run gives "" rather than its path.
INSTANTIATE_TEST_SUITE_P(
    Calculators, CalculatorChoice,
    ::testing::Values(
        ChoiceCase{"All", {"xcalc", "qalculate-gtk", "galculator", "kcalc", "gnome-calculator"}, {}, "gnome-calculator"},
        ChoiceCase{"KdeBeforeTheLighterOnes", {"xcalc", "galculator", "kcalc"}, {}, "kcalc"},
        ChoiceCase{"GalculatorBeforeQalculate", {"xcalc", "qalculate-gtk", "galculator"}, {}, "galculator"},
        ChoiceCase{"QalculateBeforeXcalc", {"xcalc", "qalculate-gtk"}, {}, "qalculate-gtk"},
        ChoiceCase{"XcalcLast", {"xcalc"}, {}, "xcalc"},
        ChoiceCase{"NotExecutablePassedOver", {"xcalc"}, {"gnome-calculator", "kcalc"}, "xcalc"},
        ChoiceCase{"OnlyNotExecutable", {}, {"kcalc"}, ""},
        ChoiceCase{"OtherProgramsOnly", {"calc", "bc"}, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartCalculator, StartsItWithNoArguments)
{
    TempDir dir;
    const std::string record = dir.file("started");
    // The recording galculator writes its arguments into record, which is how the test sees what
    // it was started with.
    writeRecordingProgram(dir.path(), "galculator", record);
    ScriptedMessages messages;
    // The search path is the temporary folder alone, so a calculator installed on the machine
    // can't be found instead.
    desktop::ToolEnvironment session;
    session.searchPath = dir.path();

    EXPECT_TRUE(desktop::startCalculator(session));
    // The started program may write its record only after startCalculator has returned, so the
    // test waits for the file before reading it.
    ASSERT_TRUE(waitForFile(record));
    EXPECT_TRUE(recordedArguments(record).empty());
    EXPECT_TRUE(messages.shown().empty());
}

// With no LanguageGuard the interface is in Chinese. The list in the message follows the
// preference order, and not finding a calculator is a Warning, not an Error.
TEST(StartCalculator, TellsTheUserWhichProgramsItLookedFor)
{
    TempDir empty;
    ScriptedMessages messages;
    desktop::ToolEnvironment session;
    session.searchPath = empty.path();

    EXPECT_FALSE(desktop::startCalculator(session));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.texts().front(), "找不到计算器程序 (gnome-calculator, kcalc, galculator, qalculate-gtk, xcalc).");
    EXPECT_EQ(messages.shown().front().title, "Warning");
}

// Two failures in one language: first nothing is found, then kcalc is found but its interpreter
// does not exist.
TEST(StartCalculator, TellsTheUserInEnglish)
{
    const LanguageGuard english(UiLanguage::English);
    TempDir dir;
    ScriptedMessages messages;
    desktop::ToolEnvironment session;
    session.searchPath = dir.path();
    EXPECT_FALSE(desktop::startCalculator(session));
    const std::string broken = writeScript(dir.path(), "kcalc", "#!/no/such/interpreter\n", 0755);
    EXPECT_FALSE(desktop::startCalculator(session));
    ASSERT_EQ(messages.texts().size(), 2u);
    EXPECT_EQ(messages.texts()[0],
              "No calculator program found (gnome-calculator, kcalc, galculator, qalculate-gtk, xcalc).");
    // rfind from position 0 matches only at the start, so this checks the prefix alone; the reason
    // after the colon is the system's text and is not compared.
    EXPECT_EQ(messages.texts()[1].rfind("Cannot start the calculator \"" + broken + "\": ", 0), 0u)
        << messages.texts()[1];
}

// kcalc has its execute bits, so it is chosen, but it cannot start; this case is an Error, not the
// Warning given when nothing is found.
TEST(StartCalculator, TellsTheUserWhenTheProgramFoundCannotStart)
{
    TempDir dir;
    const std::string broken = writeScript(dir.path(), "kcalc", "#!/no/such/interpreter\n", 0755);
    ScriptedMessages messages;
    desktop::ToolEnvironment session;
    session.searchPath = dir.path();

    EXPECT_FALSE(desktop::startCalculator(session));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().front().title, "Error");
    // find, not equality, because the system's reason follows the quoted path.
    EXPECT_NE(messages.texts().front().find("无法启动计算器 \"" + broken + "\""), std::string::npos);
}
