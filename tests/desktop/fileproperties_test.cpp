// The facts the properties dialog shows: the size in bytes and in a larger
// unit, the permission letters with the set-id and sticky bits, the times in
// local time, owner and group, and a file that cannot be looked at; in
// Chinese and in English.

// own
#include "desktop/fileproperties.h"
#include "tests/support/languageguard.h"
#include "tests/support/scriptedmessages.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// system
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// standard
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// bytes is signed 64-bit, so INT64_MAX is the largest size a case can give.
struct SizeCase {
    int64_t bytes;
    const char* text;
};

class SizeText : public ::testing::TestWithParam<SizeCase> {};

// mode holds the set-uid, set-gid and sticky bits above the nine permission bits, as in 04755.
struct ModeCase {
    uint32_t mode;
    const char* text;
};

class PermissionsText : public ::testing::TestWithParam<ModeCase> {};

// Runs the test in a named time zone and puts the old one back.
class TimeZone {
public:
    // The old TZ is saved before it is overwritten. tzset makes the C library's local-time calls
    // see the new zone at once.
    explicit TimeZone(const char* zone)
    {
        // An unset TZ leaves m_old empty, so the destructor unsets TZ again instead of setting it
        // to an empty string.
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZone()
    {
        // tzset again after the restore, so later tests see the zone they started with.
        if (m_old)
            ::setenv("TZ", m_old->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> m_old;
};

}  // namespace

TEST_P(SizeText, GroupsTheDigitsAndGivesALargerUnit)
{
    EXPECT_EQ(desktop::detail::sizeText(GetParam().bytes), GetParam().text);
}

// Digits are grouped by commas, and a unit in parentheses appears only from 1024 bytes up. It
// keeps three significant figures: 1234/1024 = 1.205 gives "1.21 KB", and 153600/1024 = 150 gives
// "150 KB". 1048575/1024 = 1023.999 rounds to "1024 KB" and does not move up to MB.
// 12884901888/1024^3 = 12 gives "12.0 GB", and INT64_MAX/1024^6 = 7.99999 gives "8.00 EB".
INSTANTIATE_TEST_SUITE_P(Sizes, SizeText,
                         ::testing::Values(SizeCase{0, "0 字节"}, SizeCase{999, "999 字节"},
                                           SizeCase{1023, "1,023 字节"}, SizeCase{1024, "1,024 字节 (1.00 KB)"},
                                           SizeCase{1234, "1,234 字节 (1.21 KB)"},
                                           SizeCase{153600, "153,600 字节 (150 KB)"},
                                           SizeCase{1048575, "1,048,575 字节 (1024 KB)"},
                                           SizeCase{1234567, "1,234,567 字节 (1.18 MB)"},
                                           SizeCase{12884901888, "12,884,901,888 字节 (12.0 GB)"},
                                           SizeCase{INT64_MAX, "9,223,372,036,854,775,807 字节 (8.00 EB)"}));

TEST_P(PermissionsText, ShowsTheLettersAndTheOctalDigits)
{
    EXPECT_EQ(desktop::detail::permissionsText(GetParam().mode), GetParam().text);
}

// A special bit takes the execute place of its class: lower case (s, t) when that class may
// execute, upper case (S, T) when it may not. So 04644 gives rwS. 0421 shows each bit standing
// alone, and the octal part always has four digits.
INSTANTIATE_TEST_SUITE_P(Modes, PermissionsText,
                         ::testing::Values(ModeCase{0644, "rw-r--r-- (0644)"}, ModeCase{0755, "rwxr-xr-x (0755)"},
                                           ModeCase{0, "--------- (0000)"}, ModeCase{0777, "rwxrwxrwx (0777)"},
                                           ModeCase{0421, "r---w---x (0421)"},
                                           ModeCase{04755, "rwsr-xr-x (4755)"}, ModeCase{04644, "rwSr--r-- (4644)"},
                                           ModeCase{02755, "rwxr-sr-x (2755)"}, ModeCase{02644, "rw-r-Sr-- (2644)"},
                                           ModeCase{01777, "rwxrwxrwt (1777)"}, ModeCase{01666, "rw-rw-rwT (1666)"}));

TEST(FileProperties, OfAFileWithKnownSizeModeAndTimes)
{
    // "UTC0" is a POSIX zone string with no offset, so the local times checked below equal UTC.
    TimeZone zone("UTC0");
    TempDir dir;
    const std::string path = dir.write("facts.bin", std::string(1234, 'x'));
    // Set after writing, so the mode doesn't depend on the process's umask.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    // Modified 2001-09-09 01:46:40 UTC, accessed a day and a second later.
    const struct timespec times[2] = {{1000000000 + 86401, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

    ScriptedMessages messages;
    desktop::FileProperties facts;
    ASSERT_TRUE(desktop::collectFileProperties(path, facts));
    EXPECT_EQ(facts.path, path);
    EXPECT_EQ(facts.size, "1,234 字节 (1.21 KB)");
    EXPECT_EQ(facts.modified, "2001-09-09 01:46:40");
    EXPECT_EQ(facts.accessed, "2001-09-10 01:46:41");
    EXPECT_EQ(facts.permissions, "rw-r----- (0640)");
    // Just changed by chmod and utimensat: this year.
    const std::time_t now = std::time(nullptr);
    char year[8];
    std::strftime(year, sizeof year, "%Y", std::gmtime(&now));
    EXPECT_EQ(facts.changed.substr(0, 4), year);
    const std::string uid = std::to_string(::getuid()), gid = std::to_string(::getgid());
    // The owner is either the bare id or "name (id)" when the id has a name, and the same goes for
    // the group.
    EXPECT_TRUE(facts.owner == uid || facts.owner.ends_with(" (" + uid + ")")) << facts.owner;
    EXPECT_TRUE(facts.group == gid || facts.group.ends_with(" (" + gid + ")")) << facts.group;
    EXPECT_TRUE(messages.shown().empty());
}

TEST(FileProperties, OfAFileNamedByARelativePathGiveTheAbsolutePath)
{
    TempDir dir;
    dir.write("here.bin", std::string("abc"));
    const std::filesystem::path old = std::filesystem::current_path();
    // The working directory is restored before the asserts, because a failing ASSERT returns at
    // once and would leave the process inside a folder that TempDir then deletes.
    std::filesystem::current_path(dir.path());
    desktop::FileProperties facts;
    const bool collected = desktop::collectFileProperties("here.bin", facts);
    std::filesystem::current_path(old);
    ASSERT_TRUE(collected);
    // The relative name comes back joined to the working directory at the time of the call.
    EXPECT_EQ(facts.path, dir.file("here.bin"));
    EXPECT_EQ(facts.size, "3 字节");
}

TEST(FileProperties, OfAMissingFileTellTheUserWhy)
{
    TempDir dir;
    ScriptedMessages messages;
    desktop::FileProperties facts;
    // The file is never created. The call returns false and shows one Error whose text names the
    // path, and the system's reason follows it.
    EXPECT_FALSE(desktop::collectFileProperties(dir.file("gone.bin"), facts));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().front().title, "Error");
    EXPECT_NE(messages.texts().front().find("无法读取 \"" + dir.file("gone.bin") + "\" 的属性"), std::string::npos);
}

TEST(FileProperties, InEnglish)
{
    const LanguageGuard english(UiLanguage::English);
    // Only the unit word changes with the language; the grouping and the larger unit stay the
    // same.
    EXPECT_EQ(desktop::detail::sizeText(0), "0 bytes");
    EXPECT_EQ(desktop::detail::sizeText(1234), "1,234 bytes (1.21 KB)");
    EXPECT_EQ(desktop::detail::sizeText(12884901888), "12,884,901,888 bytes (12.0 GB)");
    TempDir dir;
    ScriptedMessages messages;
    desktop::FileProperties facts;
    EXPECT_FALSE(desktop::collectFileProperties(dir.file("gone.bin"), facts));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.texts().front().rfind("Cannot read the properties of \"" + dir.file("gone.bin") + "\": ", 0),
              0u)
        << messages.texts().front();
}
