// own
#include "resources/stringtable.h"
#include "jobs/headlessjobrunner.h"
#include "jobs/jobstatus.h"
#include "tests/support/scriptedmessages.h"

// third party
#include <gtest/gtest.h>

// standard
#include <atomic>
#include <functional>
#include <new>
#include <stdexcept>
#include <thread>

TEST(JobStatus, ProgressIsIntegerPercentAndClamped)
{
    // 1 of 3 is 33.3 percent; the expected 33 shows that the fraction is cut to a whole number.
    JobStatus status;
    status.setProgress(1, 3);
    EXPECT_EQ(status.percent(), 33);
    // A total of zero must give 0 instead of dividing by zero.
    status.setProgress(0, 0);
    EXPECT_EQ(status.percent(), 0);
    // With both counts at the largest int64, the result must still be 100, so working out the
    // percent must not overflow.
    status.setProgress(INT64_MAX, INT64_MAX);
    EXPECT_EQ(status.percent(), 100);
}

TEST(HeadlessJobRunner, ReturnsOnlyAfterWorkerEndedAndSetsCancel)
{
    JobStatus status;
    status.prepare(msg::FindTitle, msg::OccurrencesFound);
    HeadlessJobRunner runner(status);
    std::atomic<int> steps{0};
    // run blocks until the worker returns. The worker waits for its display before the first step
    // and closes it after the last.
    runner.run([&] {
        runner.waitUntilOpen();
        for (int i = 0; i < 5 && !status.cancelled(); ++i) {
            ++steps;
            status.setProgress(i + 1, 5);
        }
        runner.requestClose();
    });
    EXPECT_EQ(steps.load(), 5);
    EXPECT_EQ(status.percent(), 100);
    // All five steps ran uncancelled, so the cancel flag seen here was set by the runner when the
    // worker ended.
    EXPECT_TRUE(status.cancelled());
    EXPECT_FALSE(runner.isOpen());
}

TEST(HeadlessJobRunner, CancelStopsWorkerWithPartialResults)
{
    JobStatus status;
    status.prepare(msg::FindTitle, msg::OccurrencesFound);
    HeadlessJobRunner runner(status);
    int steps = 0;
    runner.run([&] {
        runner.waitUntilOpen();
        // Cancel is checked at each pass, so the pass that cancels at step 3 is the last one, and
        // steps stays 3.
        while (!status.cancelled()) {
            if (++steps == 3)
                runner.cancel();
        }
        runner.requestClose();
    });
    EXPECT_EQ(steps, 3);
}

// A worker that throws must not end the process through std::terminate: the
// runner catches at the worker's edge, reports the job as failed and returns.
struct ThrowCase {
    const char* name;
    std::function<void()> thrower;
    std::string message;
};

// The parameter indexes the cases built inside the test, so each run gets its own thrower and
// expected text.
class HeadlessJobFailure : public ::testing::TestWithParam<int> {};

TEST_P(HeadlessJobFailure, AnExceptionEndsTheJobAsFailed)
{
    const std::vector<ThrowCase> cases = {
        {"OutOfMemory", [] { throw std::bad_alloc(); }, loadString(msg::OutOfMemory)},
        {"Runtime", [] { throw std::runtime_error("disk on fire"); }, formatStringId(msg::JobFailed, "disk on fire")},
        {"Anything", [] { throw 42; }, formatStringId(msg::JobFailed, "unknown error")},
    };
    const ThrowCase& c = cases[static_cast<size_t>(GetParam())];
    ScriptedMessages messages;
    JobStatus status;
    status.prepare(msg::FindTitle, msg::OccurrencesFound);
    HeadlessJobRunner runner(status);
    // The failed-job count is shared by all runners, so the test checks a rise of one from its
    // value before the run.
    const int before = HeadlessJobRunner::failedJobs();
    int steps = 0;
    runner.run([&] {
        runner.waitUntilOpen();
        ++steps;
        c.thrower();
        // This line is never reached: the throw ends the worker, so steps stays 1.
        ++steps;
    });
    EXPECT_EQ(steps, 1) << c.name;
    EXPECT_TRUE(runner.failed());
    EXPECT_EQ(runner.failure(), c.message);
    // The failure text is also shown once as a message, which ScriptedMessages records.
    EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message});
    EXPECT_TRUE(status.cancelled());
    EXPECT_FALSE(runner.isOpen());
    EXPECT_EQ(HeadlessJobRunner::failedJobs(), before + 1);

    // The next run starts afresh.
    runner.run([&] { runner.requestClose(); });
    EXPECT_FALSE(runner.failed());
}

INSTANTIATE_TEST_SUITE_P(Throws, HeadlessJobFailure, ::testing::Values(0, 1, 2));
