// Writes of global.ini, killed with SIGKILL at drawn moments of their file
// calls and failed at each of them in turn. Every write rewrites the whole
// file through a new one renamed over it, so the file is always one that a
// sequence of complete writes left: after one changed key, the old or the new
// file; after the settings' save (a write per key), the file as it was
// after some number of its keys. A failed write returns false and leaves the
// file as it was before that write, and nothing is left beside it.

// own
#include "settings/globalsettings.h"
#include "settings/profilefile.h"
#include "tests/support/killpoints.h"

// third party
#include <gtest/gtest.h>

// standard
#include <algorithm>
#include <cerrno>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// A file a user may have: other sections, comments, CR LF line ends.
const char kOldIni[] =
    "; kept as it is\r\n[SEC_GLOBAL_CFG]\r\nFontSize=12\r\nIsBold=1\r\n\r\n[Find]\r\nFindType=3\r\nPath=/home/u/old path\r\n"
    "[Unknown]\r\nkey=value\r\n";

GlobalSettings changedSettings()
{
    GlobalSettings settings;
    settings.fontSize = 22;
    settings.isBold = 0;
    settings.lenAddrOffset = 16;
    settings.statusBarStruct = "unsigned short";
    settings.setBytesPerLine(32);
    return settings;
}

}  // namespace

TEST(ProfileKill, KilledKeyWriteLeavesTheOldOrTheNewFile)
{
    killtest::ScratchDir dir;
    killtest::WriteUnderTest write;
    write.folder = dir.path();
    write.target = "global.ini";
    write.oldBytes = kOldIni;
    write.newBytes = std::string(kOldIni);
    const std::string oldLine = "Path=/home/u/old path";
    write.newBytes.replace(write.newBytes.find(oldLine), oldLine.size(), "Path=/data/新的");
    write.leftoverPrefix = ".global.ini-";
    write.write = [path = write.targetPath()] { return CProfileFile(path).SetString("Find", "Path", "/data/新的"); };
    killtest::expectKillsLeaveOldOrNew(write, 60, "ProfileKill");
    killtest::expectFaultsLeaveOld(write, ENOSPC);
}

// The settings' save writes key after key; each write is whole.
TEST(ProfileKill, KilledSettingsSaveLeavesTheFileAsSomeOfItsWritesLeftIt)
{
    killtest::ScratchDir dir;
    const std::string path = dir.file("global.ini");
    const auto reset = [&] { dir.write("global.ini", std::string(kOldIni)); };
    const auto save = [&] { return changedSettings().save(*std::make_unique<CProfileFile>(path)); };

    // The file after each of the save's writes: as it stands before each
    // rename, and at the end.
    reset();
    const killtest::CallCounts counts = killtest::countCalls([&] { save(); });
    const int writes = counts[killtest::Call::Rename];
    ASSERT_GT(writes, 5);
    std::vector<std::string> states;
    for (int n = 1; n <= writes; ++n) {
        reset();
        platform::faults::Scope snapshot(killtest::Call::Rename, n,
                                         [&] { states.push_back(killtest::fileText(path)); });
        save();
    }
    states.push_back(killtest::fileText(path));
    ASSERT_EQ(states.front(), kOldIni);

    std::mt19937 random(killtest::killSeed("SettingsSaveKill"));
    int killed = 0;
    for (int run = 0; run < 60; ++run) {
        reset();
        const killtest::KillPoint point = killtest::drawPoint(random, counts);
        SCOPED_TRACE("run " + std::to_string(run) + ", killed " + killtest::describe(point));
        killed += killtest::killAt(point, [&] { save(); });
        const std::string after = killtest::fileText(path);
        EXPECT_NE(std::find(states.begin(), states.end(), after), states.end())
            << "global.ini is no file a complete write left:\n" << after;
        for (const std::string& name : killtest::otherFiles(dir.path(), {"global.ini"}))
            EXPECT_EQ(name.rfind(".global.ini-", 0), 0u) << "left behind: " << name;
    }
    std::printf("SettingsSaveKill: %d kills in 60 runs\n", killed);
    EXPECT_GT(killed, 30);

    const std::set<std::string> leftovers = killtest::otherFiles(dir.path(), {"global.ini"});
    // A failed write leaves the file as the writes before it left it (the
    // save goes on with the next key) and the save says so; what the save
    // does not write stays, whichever call fails.
    for (const killtest::KillPoint& point : killtest::everyCall(counts)) {
        SCOPED_TRACE("failing " + killtest::describe(point));
        reset();
        bool saved = true;
        {
            platform::faults::Scope fault(point.kind, point.n, EIO);
            saved = save();
        }
        const std::string after = killtest::fileText(path);
        for (const char* kept : {"; kept as it is\r\n[SEC_GLOBAL_CFG]\r\n", "\r\n[Find]\r\nFindType=3\r\nPath=/home/u/old path\r\n",
                                 "[Unknown]\r\nkey=value\r\n"})
            EXPECT_NE(after.find(kept), std::string::npos) << "lost: " << kept << "\nfile:\n" << after;
        EXPECT_TRUE(after == states.back() || !saved);
        EXPECT_EQ(killtest::otherFiles(dir.path(), {"global.ini"}), leftovers);
    }
}

// A file that is there but cannot be read at the moment (an I/O error, too
// many open files) must not be rewritten from nothing: that would keep the
// one key written and drop every other setting.
TEST(ProfileFile, AWriteLeavesAFileItCannotReadAsItIs)
{
    killtest::ScratchDir dir;
    const std::string path = dir.write("global.ini", kOldIni);
    for (const int error : {EIO, EMFILE, EACCES}) {
        SCOPED_TRACE(error);
        {
            platform::faults::Scope unreadable(killtest::Call::Open, 1, error);
            EXPECT_FALSE(CProfileFile(path).SetString("Find", "Path", "/new"));
        }
        EXPECT_EQ(killtest::fileText(path), kOldIni);
    }
    // A missing file is another matter: the write makes it.
    const std::string fresh = dir.file("fresh.ini");
    EXPECT_TRUE(CProfileFile(fresh).SetString("Find", "Path", "/new"));
    EXPECT_EQ(CProfileFile(fresh).GetString("Find", "Path"), "/new");
}
