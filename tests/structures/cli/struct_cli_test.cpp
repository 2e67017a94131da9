// dravik-cli struct, run as a program.

// own
#include "tests/cli/clirunner.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <string>
#include <vector>

namespace {

// Declares tagP with the typedef names P and PP, then a struct tagged P whose name clashes with
// that typedef.
const char* const Header =
    "typedef struct tagP {\n"
    "  char a;\n"
    "  int b;\n"
    "  short arr[2];\n"
    "} P, *PP;\n"
    "struct P { PP link; };\n";

// A header loaded as a library is read by the definition language (its
// scanner and layout rule); --import goes through the C compiler
// (struct_clang_cli_test.cpp).
TEST(StructCli, ImportShowsRowsAndRenamesClashes)
{
    TempDir dir;
    std::string header = dir.write("t.h", std::string(Header));
    // With pack 4, a sits at 0, b at 4 and arr at 8 for 4 bytes, giving 12. struct P becomes P_2
    // because P already names the typedef, and its pointer is 4 bytes.
    CliResult result = runCli({"struct", "--load", header, "--pack", "4", "--show"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "tagP\t0\t12\n"
              "  char a\t0\t1\n"
              "  signed long b\t4\t4\n"
              "  signed short arr[2]\t8\t4\n"
              "    arr[0]\t8\t2\n"
              "    arr[1]\t10\t2\n"
              "P_2\t0\t4\n"
              "  unsigned long link(PP pointer)\t0\t4\n");
}

TEST(StructCli, SavedLibraryLoadsAndViewsAFile)
{
    TempDir dir;
    std::string header = dir.write("t.h", std::string(Header));
    // The library is saved without --pack, and .dkst2 is the extension --save accepts.
    std::string library = dir.file("out.dkst2");
    std::string data = dir.write("data.bin", std::string("ABCDEFGHIJKLMNOP"));
    // A successful --save prints nothing on stdout.
    CliResult save = runCli({"struct", "--load", header, "--save", library});
    ASSERT_EQ(save.status, 0) << save.err;
    EXPECT_EQ(save.out, "");

    // --at accepts hex. View rows read label, value and offset, and definition rows leave the
    // value empty.
    CliResult view = runCli({"struct", "--load", library, "--view", data, "--at", "0x6"});
    // b reads "HIJK" low byte first, 0x4B4A4948 = 1263159624, and arr[0] reads "LM", 0x4D4C =
    // 19788. In the saved library the pointer's label shows "unsigned long pointer" where PP
    // stood.
    EXPECT_EQ(view.status, 0) << view.err;
    // Pack 1: a at 6, b at 7..10, arr at 11..14; link reads 4 bytes at 6.
    EXPECT_EQ(view.out,
              "tagP\t\t6\n"
              "  char a\tG\t6\n"
              "  signed long b\t1263159624\t7\n"
              "  signed short arr[2]\t\t11\n"
              "    arr[0]\t19788\t11\n"
              "    arr[1]\t20302\t13\n"
              "P_2\t\t6\n"
              "  unsigned long link(unsigned long pointer)\t1246316615\t6\n");

    // At offset 14, a reads 'O', but b needs bytes 15 to 18 of a 16-byte file, so it shows N/A.
    CliResult big = runCli({"struct", "--load", library, "--view", data, "--at", "14", "--big-endian"});
    EXPECT_EQ(big.status, 0) << big.err;
    EXPECT_NE(big.out.find("  char a\tO\t14\n"), std::string::npos) << big.out;
    EXPECT_NE(big.out.find("  signed long b\tN/A\t15\n"), std::string::npos) << big.out;
}

TEST(StructCli, ViewOffsetsPastTheEndAreRefusedAndTheEndIsAccepted)
{
    // 0x7fffffffffffffff plus a member's offset overflowed and printed
    // negative offsets with exit 0.
    TempDir dir;
    std::string header = dir.write("t.h", std::string(Header));
    std::string data = dir.write("data.bin", std::string("ABCDEFGHIJKLMNOP"));
    // The file holds 16 bytes, so both 17 and the huge offset lie past its end. Each is refused
    // with status 2 and nothing on stdout.
    for (const char* at : {"0x7fffffffffffffff", "17"}) {
        CliResult far = runCli({"struct", "--import", header, "--view", data, "--at", at});
        EXPECT_EQ(far.status, 2) << at;
        EXPECT_EQ(far.out, "") << at;
        EXPECT_NE(far.err.find("--at is outside the file"), std::string::npos) << far.err;
    }
    // An offset equal to the file size is accepted, and its members then read N/A.
    CliResult end = runCli({"struct", "--import", header, "--view", data, "--at", "16"});
    EXPECT_EQ(end.status, 0) << end.err;
    EXPECT_NE(end.out.find("  char a\tN/A\t16\n"), std::string::npos) << end.out;
}

TEST(StructCli, ManyClashingDefinitionsAreNumberedInOrder)
{
    TempDir dir;
    std::string text;
    // The five S definitions become S, S_2 to S_5 in order. The later S_3 then clashes with the
    // renamed one and becomes S_3_2.
    for (int i = 0; i < 5; ++i)
        text += "struct S{int a;};\n";
    text += "struct S_3{char b;};\n";
    std::string header = dir.write("t.h", text);
    CliResult result = runCli({"struct", "--load", header, "--show"});
    EXPECT_EQ(result.status, 0) << result.err;
    std::string roots;
    // Collects the first column of each unindented row, which gives the definition names in output
    // order.
    for (size_t at = 0; at < result.out.size();) {
        const size_t end = result.out.find('\n', at);
        const std::string line = result.out.substr(at, end - at);
        if (!line.empty() && line[0] != ' ')
            roots += line.substr(0, line.find('\t')) + " ";
        at = end + 1;
    }
    EXPECT_EQ(roots, "S S_2 S_3 S_4 S_5 S_3_2 ");
}

// One case: the arguments passed to the program, the expected exit status, and text that stderr
// must contain.
struct UsageCase {
    std::vector<std::string> args;
    int status;
    const char* says;
};

class StructCliErrors : public ::testing::TestWithParam<UsageCase> {};

TEST_P(StructCliErrors, ExitStatusAndMessage)
{
    CliResult result = runCli(GetParam().args);
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_EQ(result.out, "");
    // Only a substring of stderr is checked, so the rest of the message may vary.
    EXPECT_NE(result.err.find(GetParam().says), std::string::npos) << result.err;
}

// Usage mistakes and the .txt file exit with 2, while a .dkst2 path that cannot be opened exits
// with 1.
INSTANTIATE_TEST_SUITE_P(
    Usage, StructCliErrors,
    ::testing::Values(UsageCase{{"struct", "--pack", "4"}, 2, "--pack belongs after an --import"},
                      UsageCase{{"struct", "--import", "x.h", "--pack", "3"}, 2, "--pack must be"},
                      UsageCase{{"struct", "--load"}, 2, "--load needs a value"},
                      UsageCase{{"struct", "--view", "x.bin"}, 2, "--view and --at go together"},
                      UsageCase{{"struct", "--save", "out.dkst"}, 2, "--save writes a .dkst2 library"},
                      UsageCase{{"struct", "--load", "lib.txt"}, 2, "is no structure file"},
                      UsageCase{{"struct", "--bogus"}, 2, "unexpected argument --bogus"},
                      UsageCase{{"struct", "--load", "/nonexistent/lib.dkst2"}, 1, "cannot open"}));

}  // namespace
