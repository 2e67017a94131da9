// One thread touches a document's model: while a long job's worker scans
// the document, the interface goes on painting and moving the caret, the
// worker never calls the model, and replace all's edit reaches the model,
// and its listener, on the interface thread. The runner holds the worker at
// known points (before the scan, at each interface call, after the last
// step) while the interface works, and the interface works throughout the
// scan as well; the model counts any call from the worker's thread.

// own
#include "jobs/jobstatus.h"
#include "search/searchengine.h"
#include "tests/search/busydocument.h"
#include "tests/search/interfacethreadrunner.h"
#include "tests/search/searchfixture.h"
#include "tests/support/scriptedmessages.h"

// third party
#include <gtest/gtest.h>

// standard
#include <functional>
#include <string>
#include <thread>

namespace {

// Offsets of the non-overlapping matches of pattern, left to right.
std::vector<int64_t> matchesOf(const std::vector<uint8_t>& bytes, const std::string& pattern)
{
    std::vector<int64_t> starts;
    for (size_t at = 0; at + pattern.size() <= bytes.size();) {
        if (std::equal(pattern.begin(), pattern.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at))) {
            starts.push_back(static_cast<int64_t>(at));
            at += pattern.size();
        } else {
            ++at;
        }
    }
    return starts;
}

std::vector<uint8_t> replacedAll(const std::vector<uint8_t>& bytes, const std::string& pattern, const std::string& with)
{
    std::vector<uint8_t> out;
    size_t from = 0;
    for (int64_t start : matchesOf(bytes, pattern)) {
        out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + start);
        out.insert(out.end(), with.begin(), with.end());
        from = static_cast<size_t>(start) + pattern.size();
    }
    out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end());
    return out;
}

// A results list that counts its rows and where they were handed over.
class CountingList : public FindResultsList {
public:
    void addRows(const std::vector<FindResultRow>& rows) override
    {
        if (std::this_thread::get_id() != m_owner)
            ++m_foreign;
        for (const FindResultRow& row : rows)
            m_matches += row.carriesResult() ? 1 : 0;
        ++m_batches;
    }
    int64_t matches() const { return m_matches; }
    int batches() const { return m_batches; }
    int foreign() const { return m_foreign; }

private:
    const std::thread::id m_owner = std::this_thread::get_id();
    int64_t m_matches = 0;
    int m_batches = 0;
    int m_foreign = 0;
};

struct JobCase {
    const char* name;
    // Runs the job on document through runner and checks its outcome
    // against before, the document's bytes when it started.
    std::function<void(BusyDocument& document, SearchEngine& engine, JobRunner& runner,
                       const std::vector<uint8_t>& before)>
        runAndCheck;
};

class DocumentThreadTest : public ::testing::TestWithParam<JobCase> {};

TEST_P(DocumentThreadTest, TheWorkerNeverCallsTheModelWhileTheInterfaceWorks)
{
    BusyDocument document;
    SearchEngine engine(document.model());
    JobStatus status;
    InterfaceThreadRunner runner(status, [&document] { document.work(); });
    ScriptedMessages messages;
    const std::vector<uint8_t> before = document.bytes();
    const int reportsBefore = document.reports();

    GetParam().runAndCheck(document, engine, runner, before);

    EXPECT_GE(runner.idleRounds(), 2);
    EXPECT_GT(document.reports(), reportsBefore);  // the caret moves at least
    EXPECT_EQ(document.model().foreignThreadCalls(), 0);
    EXPECT_EQ(document.foreignReports(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, DocumentThreadTest,
    ::testing::Values(
        JobCase{"ReplaceAll",
                [](BusyDocument& document, SearchEngine& engine, JobRunner& runner,
                   const std::vector<uint8_t>& before) {
                    const auto expected = static_cast<int64_t>(matchesOf(before, "AB").size());
                    ASSERT_GT(expected, 4000);
                    EXPECT_EQ(engine.replaceAll(patternOf("AB"), bytesOf("xyz"), runner), expected);
                    EXPECT_EQ(document.model().undoList().size(), 3u);
                    EXPECT_TRUE(document.bytes() == replacedAll(before, "AB", "xyz"));
                }},
        JobCase{"FindAll",
                [](BusyDocument&, SearchEngine& engine, JobRunner& runner, const std::vector<uint8_t>& before) {
                    CountingList list;
                    const auto expected = static_cast<int64_t>(matchesOf(before, "AB").size());
                    EXPECT_EQ(engine.findAll(patternOf("AB"), runner, &list), expected);
                    EXPECT_EQ(list.matches(), expected);
                    EXPECT_GE(list.batches(), 2);  // the worker was held mid-scan
                    EXPECT_EQ(list.foreign(), 0);
                }},
        JobCase{"FindNext",
                [](BusyDocument& document, SearchEngine& engine, JobRunner& runner,
                   const std::vector<uint8_t>& before) {
                    // From behind the last match but one: the scan starts where
                    // the caret was, wherever the interface moves it meanwhile.
                    const std::vector<int64_t> matches = matchesOf(before, "AB");
                    ASSERT_GE(matches.size(), 2u);
                    document.model().clickAt(matches[matches.size() - 2] + 1);
                    const int64_t expected = matches.back();
                    ASSERT_TRUE(engine.findNext(patternOf("AB"), SearchEngine::Down, &runner));
                    EXPECT_EQ(document.model().selectionStart(), expected);
                }}),
    [](const ::testing::TestParamInfo<JobCase>& info) { return std::string(info.param.name); });

}  // namespace
