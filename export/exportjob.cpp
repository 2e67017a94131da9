// own
#include "export/exportjob.h"
#include "jobs/jobrunner.h"
#include "jobs/jobstatus.h"
#include "resources/messageids.h"

ExportFileOutcome runExportJob(JobRunner& runner, ByteSource& source, const ExportFormatter& formatter,
                               const ExportRange& range, const std::string& timeText, const std::string& path,
                               int& error)
{
    JobStatus& status = runner.status();
    status.prepare(msg::ExportProgressTitle, 0);
    const int64_t total = range.length;
    // Runs on the worker: it reports the bytes done against the range length and returns false
    // once cancel is set, which stops writeExportFile after its current block.
    const ExportProgress progress = [&status, total](int64_t done) {
        status.setProgress(done, total);
        return !status.cancelled();
    };
    // Starts as Cancelled, so a cancel before the work begins is reported as cancelled without the
    // file being touched.
    ExportFileOutcome outcome = ExportFileOutcome::Cancelled;
    runner.run([&] {
        // Writing waits until the progress display is open, and requestClose closes it after
        // either the write or an early cancel.
        runner.waitUntilOpen();
        // A cancel that came before the first block leaves nothing to remove.
        if (!status.cancelled())
            outcome = writeExportFile(source, formatter, range, timeText, path, error, progress);
        runner.requestClose();
    });
    return outcome;
}
