// own
#include "settings/profilefile.h"
#include "platform/filesystem.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

// Reads the file's bytes through TempDir::read and turns them into a string one byte per char, so
// tests can compare exact file text, line endings included.
std::string fileText(const std::string& path)
{
    std::vector<uint8_t> bytes = TempDir::read(path);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// One GetInt case. stored is the text written after "k=", and nullptr writes no k line at all.
// defaultValue is passed to GetInt, and expected is 64-bit so results beyond the int32 range can
// be checked.
struct IntCase {
    const char* stored;   // nullptr: key missing
    int32_t defaultValue;
    int64_t expected;
};

class ProfileGetInt : public ::testing::TestWithParam<IntCase> {};

// Builds a one-section file, "[s]\n" plus "k=<stored>\n" when stored is given, then reads k back.
// The streamed text names the failing case, with "(missing)" standing for nullptr.
TEST_P(ProfileGetInt, ConvertsTheTextLikeAtoi64)
{
    TempDir dir;
    const IntCase& c = GetParam();
    std::string text = "[s]\n";
    if (c.stored != nullptr)
        text += std::string("k=") + c.stored + "\n";
    CProfileFile profile(dir.write("p.ini", text));
    EXPECT_EQ(profile.GetInt("s", "k", c.defaultValue), c.expected) << (c.stored ? c.stored : "(missing)");
}

// The cases trace a leading-integer parse. "12abc" stops at the first non-digit and gives 12.
// "abc", "-" and "0x10" give 0, not the default, because the parse ends before any digit or right
// after the "0". Only an absent key or an empty value gives the default. Leading blanks and a sign
// are accepted. "4294967296" shows the result is not narrowed to 32 bits. Decimal texts beyond
// int64 clamp to its max or min.
INSTANTIATE_TEST_SUITE_P(
    Texts, ProfileGetInt,
    ::testing::Values(IntCase{"12abc", 7, 12}, IntCase{"abc", 7, 0}, IntCase{"", 7, 7}, IntCase{nullptr, 7, 7},
                      IntCase{nullptr, -3, -3}, IntCase{"  -42", 7, -42}, IntCase{"+5", 7, 5},
                      IntCase{"-", 7, 0}, IntCase{"0x10", 7, 0}, IntCase{"4294967296", 7, 4294967296LL},
                      IntCase{"9223372036854775807", 7, std::numeric_limits<int64_t>::max()},
                      IntCase{"99999999999999999999", 7, std::numeric_limits<int64_t>::max()},
                      IntCase{"-9223372036854775808", 7, std::numeric_limits<int64_t>::min()},
                      IntCase{"-99999999999999999999", 7, std::numeric_limits<int64_t>::min()}));

// Names match without regard to case: values set under "S"/"n" are read under "s"/"N". Each SetInt
// overwrites the last one, so the file ends with int64 min.
TEST(ProfileFile, IntegersAndStringsRoundTrip)
{
    TempDir dir;
    CProfileFile profile(dir.file("global.ini"));
    for (int64_t value : {int64_t(0), int64_t(-1), int64_t(123456789012345), std::numeric_limits<int64_t>::min()}) {
        ASSERT_TRUE(profile.SetInt("S", "n", value));
        EXPECT_EQ(profile.GetInt("s", "N", 5), value);
    }
    // The key is stored as SetInt spelled it, and int64 min is written in full decimal.
    EXPECT_NE(fileText(profile.path()).find("n=-9223372036854775808\n"), std::string::npos);

    // The value holds non-ASCII characters and a space. GetString returns its length as
    // std::string counts bytes, and fills out.
    ASSERT_TRUE(profile.SetString("S", "text", "C:/文件 夹/a.bin"));
    std::string out;
    EXPECT_EQ(profile.GetString("s", "TEXT", out), std::string("C:/文件 夹/a.bin").size());
    EXPECT_EQ(out, "C:/文件 夹/a.bin");
    // A missing key returns 0 and empties out instead of leaving the previous value in it.
    EXPECT_EQ(profile.GetString("s", "missing", out), 0u);
    EXPECT_EQ(out, "");
    // A long value is not cut short.
    std::string longText(1000, 'x');
    ASSERT_TRUE(profile.SetString("S", "long", longText));
    // The two-argument overload returns the value directly; all 1000 characters must come back.
    EXPECT_EQ(profile.GetString("S", "long"), longText);
}

// structText writes each byte as two uppercase hex digits, then the low byte of their sum. Here
// 0x01+0xAB+0xFF+0x00 = 0x1AB, so it ends in "AB". The set and get calls also differ in the case
// of their names.
TEST(ProfileFile, StructIsHexDigitsAndAChecksum)
{
    const uint8_t block[] = {0x01, 0xAB, 0xFF, 0x00};
    EXPECT_EQ(CProfileFile::structText(block, sizeof block), "01ABFF00AB");   // 0x1AB -> AB

    TempDir dir;
    CProfileFile profile(dir.file("global.ini"));
    ASSERT_TRUE(profile.SetStruct("s", "blk", block, sizeof block));
    uint8_t read[4] = {};
    ASSERT_TRUE(profile.GetStruct("S", "BLK", read, sizeof read));
    EXPECT_EQ(std::vector<uint8_t>(read, read + 4), std::vector<uint8_t>(block, block + 4));
}

class DamagedStruct : public ::testing::TestWithParam<const char*> {};

// read is prefilled with 9s and compared afterwards, so a refused GetStruct that wrote even part
// of the destination would fail here.
TEST_P(DamagedStruct, IsRefusedAndLeavesTheDestination)
{
    TempDir dir;
    CProfileFile profile(dir.write("p.ini", std::string("[s]\nblk=") + GetParam() + "\n"));
    uint8_t read[4] = {9, 9, 9, 9};
    EXPECT_FALSE(profile.GetStruct("s", "blk", read, sizeof read));
    EXPECT_EQ(std::vector<uint8_t>(read, read + 4), std::vector<uint8_t>({9, 9, 9, 9}));
}

// For a 4-byte destination the text must be exactly 10 hex digits: 8 for the data and 2 for the
// checksum. Each case breaks one rule: the checksum, the length either way, a non-hex digit, or an
// empty value.
INSTANTIATE_TEST_SUITE_P(Texts, DamagedStruct,
                         ::testing::Values("01ABFF00AC",      // checksum off by one
                                           "01ABFF00",        // too short
                                           "01ABFF00AB00",    // too long
                                           "01ABFG00AB",      // not hexadecimal
                                           ""));

// Lowercase digits decode like uppercase, so the checksum still matches and byte 1 reads back as
// 0xAB.
TEST(ProfileFile, LowercaseStructDigitsAreRead)
{
    TempDir dir;
    CProfileFile profile(dir.write("p.ini", std::string("[s]\nblk=01abff00ab\n")));
    uint8_t read[4] = {};
    EXPECT_TRUE(profile.GetStruct("s", "blk", read, sizeof read));
    EXPECT_EQ(read[1], 0xAB);
}

// The comment line and the other section stay where they were, and the new section with its key is
// appended at the end. Afterwards the mode is still 0640 and the directory holds only this one
// file.
TEST(ProfileFile, EachWriteReplacesTheFileAtOnceAndKeepsTheRest)
{
    TempDir dir;
    std::string path = dir.write("global.ini", std::string("; mine\n[Other]\nkeep=yes\n"));
    ASSERT_TRUE(platform::setPermissions(path, 0640));
    CProfileFile profile(path);
    ASSERT_TRUE(profile.SetInt("SEC_GLOBAL_CFG", "FontSize", 18));
    EXPECT_EQ(fileText(path), "; mine\n[Other]\nkeep=yes\n[SEC_GLOBAL_CFG]\nFontSize=18\n");

    platform::FileStatus status;
    ASSERT_TRUE(platform::fileStatus(path, status));
    EXPECT_EQ(status.mode, 0640u);
    std::vector<platform::DirEntry> entries;
    ASSERT_TRUE(platform::listDirectory(dir.path(), "*", entries));
    ASSERT_EQ(entries.size(), 1u) << "a temporary file was left behind";
}

// Writing through a symbolic link changes the file it points to and leaves the link itself a link;
// k is replaced in place in the target.
TEST(ProfileFile, WritingThroughALinkKeepsTheLink)
{
    TempDir dir;
    std::string target = dir.write("real.ini", std::string("[s]\nk=1\n"));
    std::string link = dir.file("global.ini");
    std::filesystem::create_symlink(target, link);
    CProfileFile profile(link);
    ASSERT_TRUE(profile.SetInt("s", "k", 2));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(fileText(target), "[s]\nk=2\n");
}

// A missing file reads defaults, with "" for strings. A default-constructed profile refuses writes
// and reads defaults. A directory standing at the path behaves the same way.
TEST(ProfileFile, MissingOrUnusableFileReadsDefaultsAndWritesFail)
{
    TempDir dir;
    CProfileFile missing(dir.file("none.ini"));
    EXPECT_EQ(missing.GetInt("s", "k", 4), 4);
    EXPECT_EQ(missing.GetString("s", "k"), "");

    CProfileFile unbound;
    EXPECT_FALSE(unbound.SetInt("s", "k", 1));
    EXPECT_EQ(unbound.GetInt("s", "k", 4), 4);

    // A folder where the file should be: reads give defaults, writes fail.
    ASSERT_TRUE(platform::makeDirectories(dir.file("dir.ini")));
    CProfileFile folder(dir.file("dir.ini"));
    EXPECT_EQ(folder.GetInt("s", "k", 4), 4);
    EXPECT_FALSE(folder.SetInt("s", "k", 1));
}
