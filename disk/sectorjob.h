#pragma once
// The frame the three sector jobs share: prepare the job status (title, first
// status text with 0, cancel cleared), run the work on the runner's worker
// once the progress display is up, publish the final count and 100 percent,
// close the display, and show the job's message (if any) on the calling
// thread after the worker has ended.

// own
#include "disk/diskmessage.h"
#include "disk/sectortransfer.h"

// standard
#include <functional>
#include <string>

class JobRunner;

struct SectorJobResult {
    TransferEnd end = TransferEnd::Completed;
    int64_t sectorsMoved = 0;
    DiskMessage message;      // the error that ended the job, empty when none
    std::string statusText;   // the final status text ("450 区段被保存了.")

    bool succeeded() const { return end == TransferEnd::Completed && message.empty(); }
};

// Called on the interface thread; returns after the worker has ended.
SectorJobResult runSectorJob(JobRunner& runner, int titleId, int statusId,
                             const std::function<SectorJobResult(JobStatus&)>& work);

// The message of a transfer that ended with a failed read or write: the
// sector is readFirst/writeFirst + the failed index, named by readName/writeName.
DiskMessage transferFailure(const TransferResult& result, const std::string& readName, int64_t readFirst,
                            const std::string& writeName, int64_t writeFirst);

// Copies a transfer's outcome into a job result.
SectorJobResult jobResultOf(const TransferResult& result, const DiskMessage& failure);
// The result of a job that ended before a sector moved.
SectorJobResult failedJob(TransferEnd end, const DiskMessage& message);

// The end that copy and restore share: opens the disk diskName for writing,
// moves the plan's sectors from reader onto it, and forces what was written
// out to the disk before the job reports it. failureOf gives the message of
// a transfer that failed, in the job's own names.
SectorJobResult writeToDisk(const TransferPlan& plan, SectorReader& reader, const std::string& diskName,
                            JobStatus& status, const std::function<DiskMessage(const TransferResult&)>& failureOf);
