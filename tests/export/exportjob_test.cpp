// The export as a long job: progress, and a cancel that leaves the target as
// it was with no new file beside it.

// own
#include "checksum/memorybytesource.h"
#include "export/exportjob.h"
#include "jobs/headlessjobrunner.h"
#include "jobs/jobstatus.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Exercises the export as a cancellable job, using three sources. The first is a generated
// gibibyte source whose read hook can cancel the runner partway through. The second is a progress
// callback that refuses at its first call. The third is an in-memory source whose job output is
// compared with a plain file write. The cancel cases check the outcome, how far reading got, and
// that the folder holds only what was there before. The success case checks identical bytes, the
// job title, a final 100 percent and a closed runner.
constexpr int64_t kGiB = int64_t(1) << 30;

// A gibibyte of one byte value, made up as it is read: no memory, no disk.
class RepeatedByteSource : public ByteSource {
public:
    int64_t size() override { return kGiB; }
    int64_t read(int64_t offset, uint8_t* buffer, int64_t length) override
    {
        // Clamps to what remains before the end of the gibibyte and never goes negative. A read at
        // offset kGiB - 10 asking for 4096 bytes fills 10, and a read at or past the end fills
        // none.
        const int64_t count = std::max<int64_t>(0, std::min(length, kGiB - offset));
        std::memset(buffer, 0x5A, static_cast<size_t>(count));
        // Counts bytes handed out, not calls, so the cancel test can compare the total against
        // mebibyte limits.
        reads += count;
        // The hook runs after this read's bytes are counted, so it sees a total that includes
        // them.
        if (onRead)
            onRead();
        return count;
    }
    int64_t reads = 0;
    std::function<void()> onRead;
};

size_t entries(const std::string& folder)
{
    // Counts the folder's entries without recursing, so any leftover temporary or partial file
    // beside the target raises the count.
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                             std::filesystem::directory_iterator()));
}

ExportFormatter textDump() { return ExportFormatter(ExportOptions{}.normalized(), ExportSettings{}); }

TEST(ExportJob, CancelLeavesTheOldFileAndNothingBesideIt)
{
    TempDir dir;
    const std::string path = dir.write("out.txt", std::string("old export"));
    RepeatedByteSource source;
    JobStatus status;
    HeadlessJobRunner runner(status);
    // The user cancels while the first megabytes are written.
    source.onRead = [&] {
        // Cancels once at least one mebibyte has been read. The test then allows less than two
        // mebibytes in total, so the writer must stop reading within one more mebibyte after the
        // cancel.
        if (source.reads >= (int64_t(1) << 20))
            runner.cancel();
    };
    int error = 0;
    EXPECT_EQ(runExportJob(runner, source, textDump(), {0, kGiB}, "then", path, error),
              ExportFileOutcome::Cancelled);
    EXPECT_LT(source.reads, int64_t(2) << 20);
    const std::vector<uint8_t> kept = TempDir::read(path);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "old export");
    EXPECT_EQ(entries(dir.path()), 1u);
}

TEST(ExportJob, CancelOfANewFileLeavesNoFile)
{
    TempDir dir;
    RepeatedByteSource source;
    int error = 0;
    // Returning false at the first progress call yields Cancelled. The folder must then stay
    // empty, so no partial new.txt may be left behind.
    const ExportProgress stopAtOnce = [](int64_t) { return false; };
    EXPECT_EQ(writeExportFile(source, textDump(), {0, kGiB}, "then", dir.file("new.txt"), error, stopAtOnce),
              ExportFileOutcome::Cancelled);
    EXPECT_EQ(entries(dir.path()), 0u);
}

TEST(ExportJob, WritesWhatTheWriterWritesUnderItsTitleWithProgress)
{
    TempDir dir;
    std::vector<uint8_t> bytes(300000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7);
    MemoryByteSource source(bytes);
    JobStatus status;
    HeadlessJobRunner runner(status);
    int error = 0;
    ASSERT_EQ(runExportJob(runner, source, textDump(), {1000, 250000}, "then", dir.file("job.txt"), error),
              ExportFileOutcome::Written);
    ASSERT_EQ(writeExportFile(source, textDump(), {1000, 250000}, "then", dir.file("plain.txt"), error),
              ExportFileOutcome::Written);
    // The job run and the direct write over offset 1000, length 250000 must produce identical
    // files, so the job adds only progress and cancel around the writer.
    EXPECT_EQ(TempDir::read(dir.file("job.txt")), TempDir::read(dir.file("plain.txt")));
    EXPECT_EQ(status.title(), "正在输出...");
    EXPECT_EQ(status.percent(), 100);
    EXPECT_FALSE(runner.isOpen());
}

}  // namespace
