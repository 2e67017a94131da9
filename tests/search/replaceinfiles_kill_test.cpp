// Replace in files over a folder of three files, killed with SIGKILL at drawn
// moments of its file calls and failed at each of them in turn: every file
// is afterwards its complete old or its complete new contents, a file that
// failed is named in the results, and nothing but a killed run's own
// temporary file stays beside the files.

// own
#include "jobs/headlessjobrunner.h"
#include "jobs/jobstatus.h"
#include "search/filesjobs.h"
#include "tests/search/searchfixture.h"
#include "tests/support/killpoints.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cerrno>
#include <map>
#include <random>
#include <set>
#include <string>

namespace {

// Hits in several blocks of the copy (10 KiB reads), and a file without any.
const std::map<std::string, std::pair<std::string, std::string>>& files()
{
    static const std::map<std::string, std::pair<std::string, std::string>> table = [] {
        std::map<std::string, std::pair<std::string, std::string>> t;
        std::string big(50000, '.');
        std::string bigNew;
        for (size_t at = 0; at < big.size(); at += 7000)
            big.replace(at, 2, "AB");
        for (size_t i = 0; i < big.size(); ++i) {
            if (big.compare(i, 2, "AB") == 0) {
                bigNew += "XYZ";
                ++i;
            } else {
                bigNew += big[i];
            }
        }
        t["a.bin"] = {big, bigNew};
        t["b.bin"] = {"xxABxx", "xxXYZxx"};
        t["c.bin"] = {"nothing here", "nothing here"};
        return t;
    }();
    return table;
}

class ReplaceInFilesKill : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void reset()
    {
        for (const auto& [name, contents] : files())
            m_dir.write(name, contents.first);
    }
    // The job as the pane runs it; results receives each file's outcome.
    bool replace(std::vector<FileReplaceResult>& results)
    {
        FindRequest request;
        request.folder = m_dir.path();
        request.fileFilter = "*.bin";
        request.subfolders = 0;
        JobStatus status;
        HeadlessJobRunner runner(status);
        results.clear();
        runReplaceInFiles(runner, request, patternOf("AB"), bytesOf("XYZ"), results, nullptr);
        for (const FileReplaceResult& result : results)
            if (result.status != FileReplaceResult::Processed)
                return false;
        return true;
    }
    // Each file old or new; returns the names still old.
    std::set<std::string> expectEachOldOrNew()
    {
        std::set<std::string> old;
        for (const auto& [name, contents] : files()) {
            const std::string now = killtest::fileText(m_dir.file(name));
            EXPECT_TRUE(now == contents.first || now == contents.second) << name << " is neither old nor new";
            if (now == contents.first && contents.first != contents.second)
                old.insert(name);
        }
        return old;
    }
    std::set<std::string> others() const { return killtest::otherFiles(m_dir.path(), {"a.bin", "b.bin", "c.bin"}); }

    killtest::ScratchDir m_dir;
};

}  // namespace

TEST_F(ReplaceInFilesKill, KilledRunLeavesEveryFileOldOrNew)
{
    std::vector<FileReplaceResult> results;
    const killtest::CallCounts counts = killtest::countCalls([&] { replace(results); });
    ASSERT_TRUE(expectEachOldOrNew().empty());
    std::mt19937 random(killtest::killSeed("ReplaceInFilesKill"));
    int killed = 0;
    for (int run = 0; run < 60; ++run) {
        reset();
        const killtest::KillPoint point = killtest::drawPoint(random, counts);
        SCOPED_TRACE("run " + std::to_string(run) + ", killed " + killtest::describe(point));
        killed += killtest::killAt(point, [&] { replace(results); });
        expectEachOldOrNew();
        for (const std::string& name : others())
            EXPECT_TRUE(name.rfind(".a.bin-", 0) == 0 || name.rfind(".b.bin-", 0) == 0) << "left behind: " << name;
    }
    std::printf("ReplaceInFilesKill: %d kills in 60 runs, %zu temporary files left behind\n", killed, others().size());
    EXPECT_GT(killed, 30);
    reset();
    EXPECT_TRUE(replace(results));
    EXPECT_TRUE(expectEachOldOrNew().empty());
}

TEST_F(ReplaceInFilesKill, EveryFailedCallLeavesItsFileOldAndNamesIt)
{
    std::vector<FileReplaceResult> results;
    const killtest::CallCounts counts = killtest::countCalls([&] { replace(results); });
    for (const killtest::KillPoint& point : killtest::everyCall(counts)) {
        SCOPED_TRACE("failing " + killtest::describe(point));
        reset();
        bool succeeded = false;
        {
            platform::faults::Scope fault(point.kind, point.n, point.kind == killtest::Call::Write ? ENOSPC : EIO);
            succeeded = replace(results);
        }
        std::set<std::string> failed;
        for (const FileReplaceResult& result : results)
            if (result.status != FileReplaceResult::Processed)
                failed.insert(result.path.substr(result.path.rfind('/') + 1));
        // A file whose result says it failed is old, every other one new.
        for (const auto& [name, contents] : files())
            EXPECT_EQ(killtest::fileText(m_dir.file(name)), failed.count(name) ? contents.first : contents.second)
                << name;
        EXPECT_EQ(succeeded, failed.empty());
        EXPECT_TRUE(others().empty());
    }
}
