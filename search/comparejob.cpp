// own
#include "search/comparejob.h"
#include "core/datasource.h"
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
    args.count = 0;
    std::vector<uint8_t> first, second;
    try {
        first.resize(kCompareBufferSize);
        second.resize(kCompareBufferSize);
    } catch (const std::bad_alloc&) {
        return CompareOutcome::ReadFailed;
    }
    DataSource file1;
    DataSource file2;
    if (!file1.open(args.path1, true, false) || !file2.open(args.path2, true, false))
        return CompareOutcome::CannotOpen;
    const auto size1 = static_cast<int64_t>(file1.size());
    const auto size2 = static_cast<int64_t>(file2.size());

    JobStatus& status = runner.status();
    status.prepare(msg::CompareTitle, msg::DifferencesFound);
    CompareOutcome outcome = CompareOutcome::Completed;
    runner.run([&] {
        runner.waitUntilOpen();
        int64_t count = size1 > size2 ? size1 - size2 : size2 - size1;
        int64_t done = 0;
        for (;;) {
            const int64_t read1 = file1.handle()->read(done, first.data(), kCompareBufferSize);
            const int64_t read2 = file2.handle()->read(done, second.data(), kCompareBufferSize);
            if (read1 < 0 || read2 < 0) {
                outcome = CompareOutcome::ReadFailed;
                break;
            }
            const int64_t common = std::min(read1, read2);
            count += detail::countDifferences(first.data(), second.data(), common);
            status.setStatusCount(msg::DifferencesFound, count);
            done += common;
            status.setProgress(done, size1);
            if (read1 < kCompareBufferSize || read2 < kCompareBufferSize)
                break;
            if (status.cancelled()) {
                outcome = CompareOutcome::Cancelled;
                break;
            }
        }
        args.count = count;
        runner.requestClose();
        if (outcome != CompareOutcome::ReadFailed) {
            const std::string text = status.statusText();
            runner.callOnInterface([&text] { ShowMessage(text, MessageInformation); });
        }
    });
    return outcome;
}
