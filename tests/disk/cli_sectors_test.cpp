// dravik-cli drives and sectors, run as a program, on image files.

// own
#include "resources/stringtable.h"
#include "tests/cli/clirunner.h"
#include "tests/disk/support/diskimage.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <filesystem>

using disktest::firstMismatch;

namespace {

// Runs the dravik-cli program through runCli on pattern images in temporary folders and checks its
// exit status, standard output and error, and the bytes left on the images. Images come from
// writePatternImage with a tag and a sector count, and firstMismatch returning -1 means a stretch
// of sectors holds the pattern of the tag and sector named in the call. Each successful save,
// restore and copy prints only its formatted final status. Each refusal exits with 2, prints
// nothing to standard output, says why on standard error and leaves both images and the output
// path untouched.
class CliSectors : public ::testing::Test {
protected:
    // EXPECT_TRUE rather than ASSERT_TRUE, since gtest's ASSERT macros can only be used in
    // functions returning void; a failed write still fails the test.
    std::string image(const std::string& name, uint8_t tag, int64_t sectors)
    {
        const std::string path = m_dir.file(std::string(disktest::kImagePrefix) + name);
        EXPECT_TRUE(disktest::writePatternImage(path, tag, sectors, 512));
        return path;
    }
    TempDir m_dir;
};

}  // namespace

TEST(CliDrives, PrintsBothRootsWithTheirItemData)
{
    // A root is no device: 0, never the data of the first drive or disk.
    const CliResult result = runCli({"drives"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("0\tLogical Drives\t\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("0\tPhysical Disks\t\n"), std::string::npos) << result.out;
    // Item data 256 belongs to the first logical drive, and the root line must not carry it.
    EXPECT_EQ(result.out.find("256\tLogical Drives"), std::string::npos) << result.out;
    EXPECT_LT(result.out.find("Logical Drives"), result.out.find("Physical Disks"));
    // An extra word after drives is a usage error, status 2.
    EXPECT_EQ(runCli({"drives", "extra"}).status, 2);
}

TEST_F(CliSectors, SaveRestoreAndCopyPrintTheFinalStatus)
{
    const std::string disk = image("disk.img", 1, 3000);
    const std::string other = image("other.img", 2, 3000);
    const std::string out = m_dir.file("one.bin");

    // --start 10 --end 10 is inclusive, so one sector, 512 bytes, is saved, and it must equal
    // sector 10 of the tag-1 pattern.
    CliResult save = runCli({"sectors", "save", disk, "--start", "10", "--end", "10", "-o", out});
    EXPECT_EQ(save.status, 0) << save.err;
    EXPECT_EQ(save.out, formatStringId(msg::SectorsSaved, int64_t{1}) + "\n");
    EXPECT_EQ(std::filesystem::file_size(out), 512u);
    EXPECT_EQ(firstMismatch(out, 0, 1, 1, 10, 512), -1);

    // 0x20 is read as hexadecimal, 32; sector 32 of other then holds disk's sector 10, while
    // sectors 31 and 33 keep other's own pattern.
    CliResult restore = runCli({"sectors", "restore", other, "--start", "0x20", out, "--yes"});
    EXPECT_EQ(restore.status, 0) << restore.err;
    EXPECT_EQ(restore.out, formatStringId(msg::SectorsRestored, int64_t{1}) + "\n");
    EXPECT_EQ(firstMismatch(other, 31, 1, 2, 31, 512), -1);
    EXPECT_EQ(firstMismatch(other, 32, 1, 1, 10, 512), -1);
    EXPECT_EQ(firstMismatch(other, 33, 1, 2, 33, 512), -1);

    // 2500 sectors from 100 land at 500 to 2999, the last of the 3000 sectors; sector 499 just
    // before them keeps its own pattern.
    CliResult copy = runCli({"sectors", "copy", disk, other, "--start", "100", "--count", "2500", "--to", "500", "--yes"});
    EXPECT_EQ(copy.status, 0) << copy.err;
    EXPECT_EQ(copy.out, formatStringId(msg::SectorsCopied, int64_t{2500}) + "\n");
    EXPECT_EQ(firstMismatch(other, 499, 1, 2, 499, 512), -1);
    EXPECT_EQ(firstMismatch(other, 500, 2500, 1, 100, 512), -1);
}

// One refusal: args to run, and either text that standard error must contain or the id of a
// string-table message whose text it must contain; 0 means no message id.
struct Refusal {
    std::vector<std::string> args;   // "DISK" and "OTHER" stand for the images, "FILE" for a 1000-byte file
    std::string says;                // part of stderr, or empty for the message's text
    int message = 0;
};

class CliSectorRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(CliSectorRefusals, ExitWithTwoSayWhyAndWriteNothing)
{
    TempDir dir;
    const std::string disk = dir.file(std::string(disktest::kImagePrefix) + "disk.img");
    const std::string other = dir.file(std::string(disktest::kImagePrefix) + "other.img");
    ASSERT_TRUE(disktest::writePatternImage(disk, 1, 100, 512));
    ASSERT_TRUE(disktest::writePatternImage(other, 2, 100, 512));
    const std::string file = dir.write("in.bin", std::string(1000, 'f'));
    // OUT: an image that must not appear; LINK: a second way to name DISK.
    const std::string out = dir.file("out.img");
    const std::string link = dir.file("link.img");
    // The link names the same image by a second path, so sameness must be judged by the file and
    // not by its name.
    std::filesystem::create_symlink(disk, link);
    std::vector<std::string> args;
    for (const std::string& a : GetParam().args)
        args.push_back(a == "DISK"    ? disk
                       : a == "OTHER" ? other
                       : a == "FILE"  ? file
                       : a == "OUT"   ? out
                       : a == "LINK"  ? link
                                      : a);
    std::string says = GetParam().says;
    // ZeroSectorCount is formatted with the disk's path; any other id is expected in its plain
    // loaded text.
    if (GetParam().message == msg::ZeroSectorCount)
        says = formatStringId(msg::ZeroSectorCount, disk.c_str());
    else if (GetParam().message != 0)
        says = loadString(GetParam().message);

    const CliResult result = runCli(args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(says), std::string::npos) << result.err;
    // Both 100-sector images must still hold their own patterns and size, and OUT must not have
    // been created.
    EXPECT_EQ(firstMismatch(disk, 0, 100, 1, 0, 512), -1);
    EXPECT_EQ(firstMismatch(other, 0, 100, 2, 0, 512), -1);
    EXPECT_EQ(std::filesystem::file_size(disk), 100u * 512u);
    EXPECT_FALSE(std::filesystem::exists(out));
}

// On the 100-sector images the sectors are 0 to 99: restore at 100 starts past the end; restore at
// 99 of OTHER's 100 sectors runs past it; copy from 1 of 100 sectors reads up to sector 100; copy
// of 10 to 91 writes up to 100, and each of these three is reported as StartSectorOutOfRange. save
// of 98 to 100 names sector 100, one past the last. Copying DISK onto itself is SameDisk, whether
// named directly or by the link.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliSectorRefusals,
    ::testing::Values(
        Refusal{{"sectors"}, "needs save, restore or copy"}, Refusal{{"sectors", "move"}, "unknown sectors tool"},
        Refusal{{"sectors", "save", "DISK", "--start", "0", "-o", "x"}, "needs --start, --end and -o"},
        Refusal{{"sectors", "save", "DISK", "--start", "zz", "--end", "1", "-o", "x"}, "--start"},
        Refusal{{"sectors", "restore", "DISK", "--start", "0", "FILE"}, "--yes"},
        Refusal{{"sectors", "restore", "DISK", "--start", "100", "FILE", "--yes"}, "", msg::StartSectorOutOfRange},
        Refusal{{"sectors", "restore", "DISK", "--start", "99", "OTHER", "--yes"}, "", msg::RestoreRangeOutOfRange},
        Refusal{{"sectors", "copy", "DISK", "OTHER", "--start", "0", "--count", "1", "--to", "0"}, "--yes"},
        Refusal{{"sectors", "copy", "DISK", "DISK", "--start", "0", "--count", "1", "--to", "5", "--yes"}, "",
                msg::SameDisk},
        Refusal{{"sectors", "copy", "DISK", "OTHER", "--start", "0", "--count", "0", "--to", "0", "--yes"}, "",
                msg::ZeroSectorCount},
        Refusal{{"sectors", "copy", "DISK", "OTHER", "--start", "1", "--count", "100", "--to", "0", "--yes"}, "",
                msg::StartSectorOutOfRange},
        Refusal{{"sectors", "copy", "DISK", "OTHER", "--start", "0", "--count", "10", "--to", "91", "--yes"}, "",
                msg::StartSectorOutOfRange},
        Refusal{{"sectors", "save", "/nonexistent/disk.img", "--start", "0", "--end", "0", "-o", "x"}, "",
                msg::DriveEmpty},
        // Numbers outside the disk are refused, not moved into it: a negative
        // start would aim at the boot area, an end past the disk at its last
        // sector, an end before the start at the start.
        Refusal{{"sectors", "restore", "DISK", "--start", "-1", "FILE", "--yes"}, "--start -1 is negative"},
        Refusal{{"sectors", "copy", "DISK", "OTHER", "--start", "-3", "--count", "2", "--to", "-7", "--yes"},
                "--start -3 is negative"},
        Refusal{{"sectors", "copy", "DISK", "OTHER", "--start", "3", "--count", "2", "--to", "-7", "--yes"},
                "--to -7 is negative"},
        Refusal{{"sectors", "copy", "DISK", "OTHER", "--start", "3", "--count", "-2", "--to", "7", "--yes"},
                "--count -2 is negative"},
        Refusal{{"sectors", "save", "DISK", "--start", "-1", "--end", "0", "-o", "OUT"}, "--start -1 is negative"},
        Refusal{{"sectors", "save", "DISK", "--start", "100", "--end", "200", "-o", "OUT"},
                "--end 200 lies past the last sector"},
        Refusal{{"sectors", "save", "DISK", "--start", "98", "--end", "100", "-o", "OUT"},
                "--end 100 lies past the last sector"},
        Refusal{{"sectors", "save", "DISK", "--start", "5", "--end", "3", "-o", "OUT"}, "--start 5 lies after --end 3"},
        // An output that is the input, by its own name or another.
        Refusal{{"sectors", "save", "DISK", "--start", "0", "--end", "0", "-o", "DISK"}, "(the same file)"},
        Refusal{{"sectors", "save", "DISK", "--start", "0", "--end", "0", "-o", "LINK"}, "(the same file)"},
        Refusal{{"sectors", "restore", "DISK", "--start", "0", "LINK", "--yes"}, "(the same file)"},
        Refusal{{"sectors", "copy", "DISK", "LINK", "--start", "0", "--count", "1", "--to", "5", "--yes"}, "",
                msg::SameDisk}));
