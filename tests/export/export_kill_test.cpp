// An export over an older one, killed with SIGKILL at drawn moments of its
// file calls and failed at each of them in turn: the output file is always
// the complete old export or the complete new one, a failure says why, and
// only a killed export leaves its own temporary file beside it.

// own
#include "checksum/memorybytesource.h"
#include "export/exportjob.h"
#include "jobs/headlessjobrunner.h"
#include "jobs/jobstatus.h"
#include "tests/support/killpoints.h"
#include "tests/support/scriptedmessages.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cerrno>
#include <string>
#include <vector>

namespace {

// Large enough for several output blocks (about 64 KiB each).
std::vector<uint8_t> documentBytes()
{
    std::vector<uint8_t> bytes(100000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + (i >> 9));
    return bytes;
}

struct ExportUnderTest {
    killtest::ScratchDir dir;
    MemoryByteSource source{documentBytes(), {30000}};
    ExportOptions options;
    JobStatus status;
    HeadlessJobRunner runner{status};
    ScriptedMessages messages;
    killtest::WriteUnderTest write;

    ExportUnderTest()
    {
        options.kind = ExportCSource;
        options.unit = 2;
        options.bytesPerLine = 16;
        options.sourceName = "/data/firmware.bin";
        options = options.normalized();
        write.folder = dir.path();
        write.target = "out.c";
        write.oldBytes = "// an older export\r\nchar DataArray[1] = { 0 };\r\n";
        write.leftoverPrefix = ".out.c-";
        write.write = [this] {
            int error = 0;
            const ExportFormatter formatter(options, ExportSettings{});
            const ExportFileOutcome outcome = runExportJob(runner, source, formatter, {0, source.size()},
                                                           "Mon Dec 14 21:00:00 2026", this->write.targetPath(), error);
            if (outcome != ExportFileOutcome::Written)
                reportExportOutcome(outcome, this->write.targetPath(), error);
            return outcome == ExportFileOutcome::Written;
        };
        write.failureReported = [this] {
            const bool shown = !messages.shown().empty();
            messages.clear();
            return shown;
        };
        // The new contents are what a complete export writes.
        write.write();
        write.newBytes = killtest::fileText(write.targetPath());
        messages.clear();
    }
};

}  // namespace

TEST(ExportKill, KilledExportLeavesTheOldOrTheNewFile)
{
    ExportUnderTest test;
    killtest::expectKillsLeaveOldOrNew(test.write, 60, "ExportKill");
}

TEST(ExportKill, EveryFailedCallLeavesTheOldFileAndSaysWhy)
{
    ExportUnderTest test;
    killtest::expectFaultsLeaveOld(test.write, EIO);
}
