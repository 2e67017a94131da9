// own
#include "tests/cli/clirunner.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <string>

TEST(CliBasics, HelpListsTheCommandsAndVersionPrintsIt)
{
    // Checks three informational paths. `--help` exits 0, mentions the info command and leaves
    // stderr empty. `--version` output begins with "dravik-cli ". `info --help` begins with its
    // own usage line.
    CliResult help = runCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("info"), std::string::npos);
    EXPECT_EQ(help.err, "");

    CliResult version = runCli({"--version"});
    EXPECT_EQ(version.status, 0);
    // rfind with start position 0 can only match at offset 0, so comparing its result with 0 tests
    // that the output starts with the given prefix.
    EXPECT_EQ(version.out.rfind("dravik-cli ", 0), 0u);

    CliResult commandHelp = runCli({"info", "--help"});
    EXPECT_EQ(commandHelp.status, 0);
    EXPECT_EQ(commandHelp.out.rfind("Usage: dravik-cli info FILE", 0), 0u);
}

// One wrong invocation: the arguments passed as they are, and a fragment the stderr text must
// contain.
struct UsageCase {
    std::vector<std::string> args;
    const char* says;   // part of the message on stderr
};

class CliBadUsage : public ::testing::TestWithParam<UsageCase> {};

// Every usage error must exit with status 2 and print nothing on stdout. The stderr text is
// streamed into the failure message so the actual wording shows when the fragment is missing.
TEST_P(CliBadUsage, ExitsWithTwoAndSaysWhy)
{
    CliResult result = runCli(GetParam().args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(GetParam().says), std::string::npos) << result.err;
}

// Covers no arguments, an unknown command, zero or two files for info, and an unknown option. It
// also covers a path that cannot be opened, a folder, and --config with no value. In the last case
// the missing settings file is what gets reported, even though the info file "x" does not exist
// either.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliBadUsage,
    ::testing::Values(UsageCase{{}, "Usage"}, UsageCase{{"frobnicate"}, "unknown command 'frobnicate'"},
                      UsageCase{{"info"}, "info takes one FILE"}, UsageCase{{"info", "a", "b"}, "info takes one FILE"},
                      UsageCase{{"info", "--bogus", "a"}, "unknown option --bogus"},
                      UsageCase{{"info", "/nonexistent/file"}, "cannot open /nonexistent/file"},
                      UsageCase{{"info", "/"}, "is a folder"},
                      UsageCase{{"--config"}, "--config needs a value"},
                      UsageCase{{"--config", "/nonexistent.ini", "info", "x"}, "cannot read the settings file"}));

// 1234 bytes of 'x' must print "size 1234", and an empty file must print "size 0" with status 0.
TEST(CliInfo, PrintsTheSizeOfAFile)
{
    TempDir dir;
    std::string path = dir.write("data.bin", std::string(1234, 'x'));
    CliResult result = runCli({"info", path});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "size 1234\n");

    CliResult empty = runCli({"info", dir.write("empty.bin", std::string())});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "size 0\n");

    // --config is accepted anywhere and never written.
    std::string config = dir.write("global.ini", std::string("[SEC_GLOBAL_CFG]\nFontSize=20\n"));
    // --config placed after the file argument is still parsed. Reading the settings file back
    // afterwards confirms it was left byte for byte as written.
    CliResult withConfig = runCli({"info", path, "--config", config});
    EXPECT_EQ(withConfig.status, 0);
    EXPECT_EQ(withConfig.out, "size 1234\n");
    std::vector<uint8_t> after = TempDir::read(config);
    EXPECT_EQ(std::string(after.begin(), after.end()), "[SEC_GLOBAL_CFG]\nFontSize=20\n");
}
