// own
#include "search/comparejob.h"
#include "core/datasource.h"
#include "platform/generatedfile.h"
#include "settings/showmessage.h"
#include "search/bytescan.h"
#include "jobs/jobrunner.h"
#include "jobs/jobstatus.h"
#include "resources/messageids.h"

// standard
#include <algorithm>
#include <new>
#include <vector>

CompareOutcome runCompareJob(JobRunner& runner, CompareArgs& args)
{
    // Reset before anything can fail, so each early return below leaves a count of 0.
    args.count = 0;
    std::vector<uint8_t> first, second;
    try {
        first.resize(kCompareBufferSize);
        second.resize(kCompareBufferSize);
    } catch (const std::bad_alloc&) {
        // A buffer that cannot be allocated is reported as a failed read, before either file is
        // opened.
        return CompareOutcome::ReadFailed;
    }
    DataSource file1;
    DataSource file2;
    if (!file1.open(args.path1, true, false) || !file2.open(args.path2, true, false))
        return CompareOutcome::CannotOpen;
    // A pseudo-file (/proc, /sys) is compared by the content it makes, read
    // to its end once, as the editor shows it, not by the size its status
    // shows.
    struct Content {
        bool generated = false;
        std::vector<uint8_t> bytes;
        int64_t size = 0;
    };
    // For a regular file only the size is taken. For a generated one the whole content, up to
    // platform::kGeneratedFileLimit, is read here into bytes, and its size is the number of bytes
    // read.
    auto contentOf = [](DataSource& file, Content& content) {
        content.generated = platform::mayBeGenerated(*file.handle());
        if (!content.generated) {
            content.size = static_cast<int64_t>(file.size());
            return true;
        }
        if (!platform::readGeneratedFile(*file.handle(), content.bytes, platform::kGeneratedFileLimit))
            return false;
        content.size = static_cast<int64_t>(content.bytes.size());
        return true;
    };
    Content content1, content2;
    if (!contentOf(file1, content1) || !contentOf(file2, content2))
        return CompareOutcome::ReadFailed;
    const int64_t size1 = content1.size;
    const int64_t size2 = content2.size;
    // Up to kCompareBufferSize bytes at offset of a file or of its content.
    auto readFrom = [](DataSource& file, const Content& content, int64_t offset, uint8_t* into) {
        if (!content.generated)
            return file.handle()->read(offset, into, kCompareBufferSize);
        // Serves a piece from the held content. For example, with content.size 150000 and offset
        // 102400 it copies 47600 bytes; past the end it copies none and returns 0.
        const int64_t count = std::clamp<int64_t>(content.size - offset, 0, kCompareBufferSize);
        std::copy_n(content.bytes.data() + offset, count, into);
        return count;
    };

    JobStatus& status = runner.status();
    status.prepare(msg::CompareTitle, msg::DifferencesFound);
    CompareOutcome outcome = CompareOutcome::Completed;
    runner.run([&] {
        runner.waitUntilOpen();
        // The longer file's extra bytes are counted up front: sizes 300 and 250 start the count at
        // 50.
        int64_t count = size1 > size2 ? size1 - size2 : size2 - size1;
        int64_t done = 0;
        for (;;) {
            const int64_t read1 = readFrom(file1, content1, done, first.data());
            const int64_t read2 = readFrom(file2, content2, done, second.data());
            if (read1 < 0 || read2 < 0) {
                outcome = CompareOutcome::ReadFailed;
                break;
            }
            // Only the bytes both pieces hold are compared. The longer side's surplus is already
            // in count.
            const int64_t common = std::min(read1, read2);
            count += detail::countDifferences(first.data(), second.data(), common);
            status.setStatusCount(msg::DifferencesFound, count);
            done += common;
            status.setProgress(done, size1);
            // A short piece on either side ends the loop. If both sizes are multiples of 102400,
            // one more round reads 0 bytes on each side, compares nothing and then stops.
            if (read1 < kCompareBufferSize || read2 < kCompareBufferSize)
                break;
            // A cancel is seen only after a full piece, so the reported count always covers whole
            // pieces.
            if (status.cancelled()) {
                outcome = CompareOutcome::Cancelled;
                break;
            }
        }
        args.count = count;
        // The progress display is closed before the count is shown; after a failed read no message
        // follows.
        runner.requestClose();
        if (outcome != CompareOutcome::ReadFailed) {
            const std::string text = status.statusText();
            runner.callOnInterface([&text] { ShowMessage(text, MessageInformation); });
        }
    });
    return outcome;
}
