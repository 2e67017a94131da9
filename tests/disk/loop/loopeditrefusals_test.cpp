// An edit script on a disk document over a loop device: what the disk
// refuses (another length, deleting, typing past the sector's end) ends the
// run with status 2 and writes nothing; what it takes is written.

// own
#include "resources/stringtable.h"
#include "tests/cli/clirunner.h"
#include "tests/disk/loop/loopfixture.h"

using disktest::firstMismatch;

namespace {

constexpr int64_t kSectors = 8;

struct RefusedEdit {
    const char* name;
    const char* script;
    const char* says;  // part of stderr; empty for the replacement-length message
};

class LoopEditRefusals : public ::testing::TestWithParam<RefusedEdit>, protected LoopTest {};

TEST_P(LoopEditRefusals, ExitTwoAndTheDiskIsUnchanged)
{
    SKIP_WITHOUT_LOOP_DEVICES();
    const disktest::LoopDevice* loop = attach("edit.img", 3, kSectors, 512);
    ASSERT_NE(loop, nullptr);
    const CliResult result = runCli({"edit", loop->path(), "--script", "-", "--in-place"}, GetParam().script);
    EXPECT_EQ(result.status, 2) << result.err;
    const std::string says = *GetParam().says != '\0' ? GetParam().says : loadString(msg::ReplacementLengthMustMatch);
    EXPECT_NE(result.err.find(says), std::string::npos) << result.err;
    EXPECT_EQ(firstMismatch(loop->path(), 0, kSectors, 3, 0, 512), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoopEditRefusals,
    ::testing::Values(RefusedEdit{"ReplaceAllOfAnotherLength", "replace-all 03 0303\n", ""},
                      RefusedEdit{"Delete", "caret 4\ndelete\n", "bytes cannot be deleted"},
                      RefusedEdit{"Backspace", "caret 4\nbackspace\n", "bytes cannot be deleted"},
                      RefusedEdit{"TypingPastTheEndInInsertMode", "insert-mode on\ncaret 506\ntype 0011223344556677\n",
                                  "runs past the end of the sector"},
                      RefusedEdit{"TextPastTheEnd", "column text\ncaret 510\ntype abc\n",
                                  "runs past the end of the sector"}),
    [](const ::testing::TestParamInfo<RefusedEdit>& info) { return std::string(info.param.name); });

class LoopEditAccepted : public ::testing::Test, protected LoopTest {};

// The same commands inside the sector are taken and written.
TEST_F(LoopEditAccepted, TypingUpToTheSectorsEndIsWritten)
{
    SKIP_WITHOUT_LOOP_DEVICES();
    const disktest::LoopDevice* loop = attach("edit.img", 3, kSectors, 512);
    ASSERT_NE(loop, nullptr);
    const CliResult result =
        runCli({"edit", loop->path(), "--script", "-", "--in-place"}, "insert-mode on\ncaret 508\ntype 0a0b0c0d\n");
    EXPECT_EQ(result.status, 0) << result.err;
    std::vector<uint8_t> expected = disktest::sectorPattern(3, 0, 512);
    expected[508] = 0x0a;
    expected[509] = 0x0b;
    expected[510] = 0x0c;
    expected[511] = 0x0d;
    EXPECT_EQ(disktest::readSectors(loop->path(), 0, 1, 512), expected);
    EXPECT_EQ(firstMismatch(loop->path(), 1, kSectors - 1, 3, 1, 512), -1);
}

}  // namespace
