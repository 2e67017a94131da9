// Black-box tests of the scripting subcommands: each runs dravik-cli on small
// files and checks exactly what it prints, its exit status and the files it
// leaves behind.

// own
#include "tests/cli/clirunner.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <string>
#include <vector>

namespace {

// Turns read-back bytes into a std::string so they compare directly with string literals; an empty
// vector gives an empty string.
std::string text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

// input is the file's starting content, script is fed on stdin (the "-" after --script), and
// printed is the exact expected stdout.
struct EditCase {
    const char* name;
    const char* input;
    const char* script;
    const char* printed;   // what --print shows
};

class CliEditScript : public ::testing::TestWithParam<EditCase> {};

// --print shows the edited document as uppercase hex bytes separated by spaces. No save option is
// given, so the source file must keep its original content.
TEST_P(CliEditScript, PrintsTheEditedBytes)
{
    TempDir dir;
    std::string file = dir.write("in.bin", std::string(GetParam().input));
    CliResult result = runCli({"edit", file, "--script", "-", "--print"}, GetParam().script);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, GetParam().printed);
    EXPECT_EQ(text(TempDir::read(file)), GetParam().input) << "the source must stay untouched";
}

// Worked examples. "select 3 1" then delete removes offsets 1 to 3 of ABCDE, leaving 41 45. XOR
// with u16 0x0101 flips the low bit of every byte: 01→00, 02→03, 03→02, 04→05. replace-all of 41
// by 5A5A grows the four bytes to six. undo reverts the second commit, restoring 42 at offset 1.
INSTANTIATE_TEST_SUITE_P(
    Scripts, CliEditScript,
    ::testing::Values(
        EditCase{"OverwriteInHex", "ABC", "type 7a\ncommit\n", "7A 42 43\n"},
        EditCase{"InsertInText", "ABC", "insert-mode on\ncolumn text\ncaret 1\ntype xy\n", "41 78 79 42 43\n"},
        EditCase{"DeleteSelection", "ABCDE", "select 3 1\ndelete\n", "41 45\n"},
        EditCase{"UndoAndRedo", "ABC", "type 00\ncommit\ntype 11\ncommit\nundo\n", "00 42 43\n"},
        EditCase{"XorWholeDocument", "\x01\x02\x03\x04", "op xor u16 0x0101 all\n", "00 03 02 05\n"},
        EditCase{"ReplaceAll", "ABAB", "replace-all 41 5a5a\n", "5A 5A 42 5A 5A 42\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Division by zero in a script is refused with status 2 and the Chinese reason. The -o file must
// read back empty.
TEST(CliEdit, RefusedCommandExitsTwoAndWritesNothing)
{
    TempDir dir;
    std::string file = dir.write("in.bin", std::string("ABCD"));
    std::string out = dir.file("out.bin");
    CliResult result = runCli({"edit", file, "--script", "-", "-o", out}, "op div u8 0 all\n");
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("除数不能为零."), std::string::npos) << result.err;
    EXPECT_TRUE(TempDir::read(out).empty());
}

// In insert mode, "type 30" inserts '0' before offset 0, so the file grows from 4 to 5 bytes.
// --in-place writes that result over the source.
TEST(CliEdit, SavesInPlaceThroughTheSavePath)
{
    TempDir dir;
    std::string file = dir.write("in.bin", std::string("ABCD"));
    CliResult result = runCli({"edit", file, "--script", "-", "--in-place"}, "insert-mode on\ntype 30\n");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(text(TempDir::read(file)), "0ABCD");
}

// "123456789" has the well-known check values CRC32 CBF43926 and MD5
// 25F9E794323B453885F5181F1B624D0B. CRC32 must be printed before MD5 even though md5 is requested
// first.
TEST(CliChecksum, PrintsTheChosenAlgorithmsInIdentifierOrder)
{
    TempDir dir;
    std::string file = dir.write("check.txt", std::string("123456789"));
    CliResult result = runCli({"checksum", "-a", "md5,crc32", file});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("CBF43926"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("25F9E794323B453885F5181F1B624D0B"), std::string::npos) << result.out;
    EXPECT_LT(result.out.find("CRC32"), result.out.find("MD5"));
}

// Matches print as inclusive start and end offsets. --from 3 skips the match at 2–3 and reports 6
// 7. --ignore-case lets "ab" match all three "AB". No match exits 1 with empty stdout.
TEST(CliFind, NextAndAllMatches)
{
    TempDir dir;
    std::string file = dir.write("f.bin", std::string("xxABxxABAB"));
    CliResult next = runCli({"find", "--hex", "41 42", "--from", "3", file});
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(next.out, "6 7\n");

    CliResult all = runCli({"find", "--text", "ab", "--ignore-case", "--all", file});
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(all.out, "2 3\n6 7\n8 9\n");

    CliResult none = runCli({"find", "--hex", "FF", file});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
}

// Each of the three 'A' becomes "BB", growing 5 bytes to 8. stdout carries the replacement count,
// and the source is untouched because the output goes to -o.
TEST(CliReplace, WritesTheOutputAndCountsReplacements)
{
    TempDir dir;
    std::string file = dir.write("r.bin", std::string("AxAxA"));
    std::string out = dir.file("out.bin");
    CliResult result = runCli({"replace", "--hex", "41", "--with-text", "BB", "--all", "-o", out, file});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "3\n");
    EXPECT_EQ(text(TempDir::read(out)), "BBxBBxBB");
    EXPECT_EQ(text(TempDir::read(file)), "AxAxA");
}

// a has 10 bytes and b has 12. Offset 4 differs ('4' against 'X'), and b has two extra bytes,
// giving 1 + 2 = 3.
TEST(CliCompare, CountsSizeDifferenceAndDifferingBytes)
{
    TempDir dir;
    std::string a = dir.write("a.bin", std::string("0123456789"));
    std::string b = dir.write("b.bin", std::string("0123X56789AB"));
    CliResult result = runCli({"compare", a, b});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "3\n");
}

// Only checks that the array name and the first and last byte literals appear, not the exact
// layout of the C source.
TEST(CliExport, CSourceOfARange)
{
    TempDir dir;
    std::string file = dir.write("e.bin", std::string("\x01\x02\x03", 3));
    CliResult result = runCli({"export", "--format", "c", "--name", "Bytes", file});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("Bytes"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("0x01"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("0x03"), std::string::npos) << result.out;
}
