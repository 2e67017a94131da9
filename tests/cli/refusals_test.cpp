// Input dravik-cli must refuse rather than turn into bytes or half-done
// work: patterns and operands that are not what their type takes, edit
// scripts with a bad line anywhere, and a save in a script followed by the
// end-of-run save.

// own
#include "tests/cli/clirunner.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

const std::string kContents("AB\x2C\x00GG\xFF!", 8);

struct RefusedCase {
    const char* name;
    std::vector<std::string> args;  // FILE is appended
    const char* says;               // part of the message on stderr
};

class CliRefusedPattern : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(CliRefusedPattern, ExitsTwoWithTheReasonAndChangesNothing)
{
    TempDir dir;
    const std::string file = dir.write("f.bin", kContents);
    std::vector<std::string> args = GetParam().args;
    args.push_back(file);
    const CliResult result = runCli(args);
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(GetParam().says), std::string::npos) << result.err;
    EXPECT_EQ(text(TempDir::read(file)), kContents);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, CliRefusedPattern,
    ::testing::Values(
        RefusedCase{"FindHexLetters", {"find", "--hex", "GG"}, "'GG' 不是有效的16进制数据."},
        RefusedCase{"ReplaceHexLetters",
                    {"replace", "--hex", "GG", "--with-hex", "41", "--all", "--in-place"},
                    "'GG' 不是有效的16进制数据."},
        RefusedCase{"ReplacementHexLetters",
                    {"replace", "--hex", "41", "--with-hex", "ZZ", "--all", "--in-place"},
                    "'ZZ' 不是有效的16进制数据."},
        RefusedCase{"ByteTooLarge", {"find", "--value", "u8", "300"}, "'300' 超出了 Unsigned Byte(8 bits) 的取值范围."},
        RefusedCase{"LongNotANumber", {"find", "--value", "i32", "abc"}, "'abc' 不是有效的数字."},
        RefusedCase{"FloatTooLarge", {"find", "--value", "f32", "1e39"}, "'1e39' 超出了 Float(32 bits)"},
        RefusedCase{"ShortJunk", {"find", "--value", "u16", "1x"}, "'1x' 不是有效的数字."},
        RefusedCase{"FindInFilesHexLetters", {"find-in-files", "--hex", "GG", "--dir"}, "不是有效的16进制数据"},
        RefusedCase{"ReplaceWithoutReplacement", {"replace", "--hex", "41", "--in-place"},
                    "give one replacement: --with-hex or --with-text"},
        RefusedCase{"ReplaceInFilesReplacementHexLetters",
                    {"replace-in-files", "--hex", "41", "--with-hex", "ZZ", "--dir"}, "'ZZ' 不是有效的16进制数据."},
        RefusedCase{"ReplaceInFilesWithoutReplacement", {"replace-in-files", "--hex", "41", "--dir"},
                    "give one replacement: --with-hex or --with-text"},
        // FILE stands where the folder should.
        RefusedCase{"ReplaceInFilesDirNotAFolder", {"replace-in-files", "--hex", "41", "--with-hex", "42", "--dir"},
                    "--dir needs a folder"},
        RefusedCase{"FindInFilesDirNotAFolder", {"find-in-files", "--hex", "41", "--dir"}, "--dir needs a folder"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(CliPatterns, TheTypesOwnSpellingsStillFind)
{
    TempDir dir;
    const std::string file = dir.write("f.bin", kContents);
    const CliResult minusOne = runCli({"find", "--value", "u8", "-1", file});
    EXPECT_EQ(minusOne.status, 0) << minusOne.err;
    EXPECT_EQ(minusOne.out, "6 6\n");
    const CliResult blanks = runCli({"find", "--value", "i8", " 44 ", file});
    EXPECT_EQ(blanks.status, 0) << blanks.err;
    EXPECT_EQ(blanks.out, "2 2\n");
}

// --- edit scripts ---------------------------------------------------------------

struct ScriptCase {
    const char* name;
    const char* script;
    const char* says;
};

class CliRefusedScript : public ::testing::TestWithParam<ScriptCase> {};

// The whole script is checked before its first line runs: a bad line
// anywhere leaves the file (and the output) untouched, even after a save.
TEST_P(CliRefusedScript, NothingIsWrittenWhenAnyLineIsBad)
{
    TempDir dir;
    const std::string file = dir.write("in.bin", std::string("ABCD"));
    const CliResult result = runCli({"edit", file, "--script", "-", "--in-place", "--backup"}, GetParam().script);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find(GetParam().says), std::string::npos) << result.err;
    EXPECT_EQ(text(TempDir::read(file)), "ABCD");
    EXPECT_FALSE(std::filesystem::exists(file + ".bak"));
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, CliRefusedScript,
    ::testing::Values(ScriptCase{"GarbageAfterSave", "type 7a\nsave\ngarbage\n", "line 3: unknown or malformed"},
                      ScriptCase{"OperandNotANumber", "type 7a\nsave\nop add u8 abc all\n", "'abc' 不是有效的数字."},
                      ScriptCase{"OperandTooLarge", "save\nop add u8 99999999999999999999999 all\n",
                                 "line 2: '99999999999999999999999' 超出了"},
                      ScriptCase{"OperandByteTooLarge", "op xor u8 0x100 all\n", "'100' 超出了"},
                      ScriptCase{"DivideByZero", "save\nop div u8 0 all\n", "除数不能为零."},
                      ScriptCase{"ReplaceAllBadHex", "save\nreplace-all 4G 41\n", "'4G' 不是有效的16进制数据."},
                      ScriptCase{"CaretNotANumber", "save\ncaret x\n", "line 2: caret takes an offset"},
                      ScriptCase{"SelectMissingEnd", "save\nselect 1\n", "line 2: select takes two offsets"},
                      ScriptCase{"InsertModeWord", "save\ninsert-mode maybe\n", "line 2: insert-mode takes on or off"}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

TEST(CliEditScript, ARefusalWhileRunningSaysWhatTheEarlierSaveLeft)
{
    // The caret offset is checked against the document as it is then; the
    // save of line 2 has happened and the message says so.
    TempDir dir;
    const std::string file = dir.write("in.bin", std::string("ABCD"));
    const CliResult result =
        runCli({"edit", file, "--script", "-", "--in-place"}, "type 7a\nsave\ntype 00\ncaret 99\n");
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("line 4: caret takes an offset from 0 to the size (4)"), std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("line 4 failed after the save of line 2"), std::string::npos) << result.err;
    EXPECT_EQ(text(TempDir::read(file)), "zBCD");
}

TEST(CliEditScript, ASaveInTheScriptLeavesTheBackupOfTheOriginal)
{
    // The end-of-run save after a save with no change since made a second
    // backup, of the new contents.
    TempDir dir;
    const std::string file = dir.write("in.bin", std::string("ABCD"));
    const CliResult saved =
        runCli({"edit", file, "--script", "-", "--in-place", "--backup"}, "type 7a\ncommit\nsave\n");
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(text(TempDir::read(file)), "zBCD");
    EXPECT_EQ(text(TempDir::read(file + ".bak")), "ABCD");

    // A change after the save is saved at the end as before.
    const CliResult changed =
        runCli({"edit", file, "--script", "-", "--in-place", "--backup"}, "type 30\nsave\ncaret 1\ntype 31\n");
    EXPECT_EQ(changed.status, 0) << changed.err;
    EXPECT_EQ(text(TempDir::read(file)), "01CD");
    EXPECT_EQ(text(TempDir::read(file + ".bak")), "0BCD");
}

}  // namespace
