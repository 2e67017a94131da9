// own
#include "disk/sectorjob.h"
#include "core/datasource.h"
#include "disk/sectorendpoint.h"
#include "jobs/jobrunner.h"
#include "jobs/jobstatus.h"
#include "resources/messageids.h"

SectorJobResult runSectorJob(JobRunner& runner, int titleId, int statusId,
                             const std::function<SectorJobResult(JobStatus&)>& work)
{
    // The status gets its title and first text before the worker starts, so the display opens
    // already labelled.
    JobStatus& status = runner.status();
    status.prepare(titleId, statusId);
    SectorJobResult result;
    runner.run([&] {
        // The work waits until the progress display is open, so its status updates and
        // requestClose reach a display that exists.
        runner.waitUntilOpen();
        result = work(status);
        // The final count is published from sectorsMoved even after a failure or cancel, so the
        // text names the sectors actually moved.
        status.setStatusCount(statusId, result.sectorsMoved);
        status.setPercent(100);
        runner.requestClose();
    });
    // statusText is read after run() has returned, so it holds the final count set by the worker.
    result.statusText = status.statusText();
    showDiskMessage(result.message);
    return result;
}

DiskMessage transferFailure(const TransferResult& result, const std::string& readName, int64_t readFirst,
                            const std::string& writeName, int64_t writeFirst)
{
    // failedSector counts from the start of the run, so the first sector is added to it: readFirst
    // 1000 and failedSector 7 name sector 1007. Completed and Cancelled give an empty message.
    switch (result.end) {
    case TransferEnd::ReadFailed:
        return DiskMessage::withNameAndSector(msg::SectorReadFailed, msg::UnknownError, 2, readName,
                                              readFirst + result.failedSector);
    case TransferEnd::WriteFailed:
        return DiskMessage::withNameAndSector(msg::SectorWriteFailed, msg::UnknownError, 2, writeName,
                                              writeFirst + result.failedSector);
    default: return DiskMessage();
    }
}

SectorJobResult jobResultOf(const TransferResult& result, const DiskMessage& failure)
{
    // statusText stays empty here; runSectorJob fills it after the worker ends.
    SectorJobResult job;
    job.end = result.end;
    job.sectorsMoved = result.sectorsMoved;
    job.message = failure;
    return job;
}

SectorJobResult failedJob(TransferEnd end, const DiskMessage& message)
{
    SectorJobResult result;
    result.end = end;
    result.message = message;
    return result;
}

SectorJobResult writeToDisk(const TransferPlan& plan, SectorReader& reader, const std::string& diskName,
                            JobStatus& status, const std::function<DiskMessage(const TransferResult&)>& failureOf)
{
    // The destination is opened read-write through its device path. If it cannot be opened, the
    // job ends as WriteFailed before any sector moves.
    SectorEndpoint disk(platform::FileHandle::open(devicePath(diskName), platform::Access::ReadWrite));
    if (!disk.valid())
        return failedJob(TransferEnd::WriteFailed, DiskMessage::withText(msg::CannotOpenDisk, 2, diskName));
    TransferResult transfer = transferSectors(plan, reader, disk, &status);
    // Whatever was written must reach the disk before the job says so.
    const bool wroteAll = transfer.end == TransferEnd::Completed || transfer.end == TransferEnd::Cancelled;
    if (wroteAll && transfer.sectorsMoved > 0 && !disk.flush()) {
        // A failed flush cannot name the sector that did not reach the disk, so failedSector 0
        // makes the message name the first sector of the run.
        transfer.end = TransferEnd::WriteFailed;
        transfer.failedSector = 0;
    }
    // failureOf sees the transfer after the flush check, so a flush failure is reported like a
    // write failure.
    return jobResultOf(transfer, failureOf(transfer));
}
