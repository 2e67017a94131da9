// own
#include "search/headlessjobrunner.h"
#include "search/jobstatus.h"

// third party
#include <gtest/gtest.h>

// standard
#include <atomic>
#include <thread>

TEST(JobStatus, ProgressIsIntegerPercentAndClamped)
{
    JobStatus status;
    status.setProgress(1, 3);
    EXPECT_EQ(status.percent(), 33);
    status.setProgress(0, 0);
    EXPECT_EQ(status.percent(), 0);
    status.setProgress(INT64_MAX, INT64_MAX);
    EXPECT_EQ(status.percent(), 100);
}

TEST(HeadlessJobRunner, ReturnsOnlyAfterWorkerEndedAndSetsCancel)
{
    JobStatus status;
    status.prepare(61480, 61479);
    HeadlessJobRunner runner(status);
    std::atomic<int> steps{0};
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
    EXPECT_TRUE(status.cancelled());
    EXPECT_FALSE(runner.isOpen());
}

TEST(HeadlessJobRunner, CancelStopsWorkerWithPartialResults)
{
    JobStatus status;
    status.prepare(61480, 61479);
    HeadlessJobRunner runner(status);
    int steps = 0;
    runner.run([&] {
        runner.waitUntilOpen();
        while (!status.cancelled()) {
            if (++steps == 3)
                runner.cancel();
        }
        runner.requestClose();
    });
    EXPECT_EQ(steps, 3);
}
