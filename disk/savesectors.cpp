// own
#include "disk/savesectors.h"
#include "core/datasource.h"
#include "disk/sectorendpoint.h"
#include "platform/filesystem.h"
#include "platform/replacefile.h"
#include "jobs/jobstatus.h"
#include "resources/messageids.h"

// standard
#include <algorithm>

namespace {

std::string trimmed(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    // Blanks are cut from both ends; a text made only of blanks gives an empty string.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

SectorJobResult saveSectors(const SaveSectorsRequest& request, JobStatus& status)
{
    // A link is followed, so that the file it names is replaced and the link
    // kept; only a new file or a regular file may be replaced by the image.
    platform::ReplaceTarget found;
    // A path that cannot be resolved to a replaceable target fails with CannotCreateFile before
    // the device is opened.
    if (!platform::findReplaceTarget(request.path, found))
        return failedJob(TransferEnd::WriteFailed, DiskMessage::make(msg::CannotCreateFile, 2));
    const std::string& target = found.path;
    SectorEndpoint device(platform::FileHandle::open(devicePath(request.device.name), platform::Access::Read));
    if (!device.valid())
        return failedJob(TransferEnd::WriteFailed, DiskMessage::withText(msg::CannotOpenDisk, 2, request.device.name));

    std::string temporary;
    // The temporary file is created in the target's own folder, so the final move stays within
    // that folder. Its path comes back in temporary.
    SectorEndpoint image(platform::createUniqueFile(platform::folderOf(target), ".dravik-sectors-", temporary));
    if (!image.valid())
        return failedJob(TransferEnd::WriteFailed, DiskMessage::make(msg::CannotCreateFile, 2));

    TransferPlan plan;
    // The range is inclusive: start 10 and end 19 give 10 sectors, read from byte 5,120 with
    // 512-byte sectors.
    plan.sectors = request.end - request.start + 1;
    plan.chunkSectors = kSaveChunkSectors;
    plan.bytesPerSector = request.geometry.bytesPerSector;
    plan.readOffset = request.start * request.geometry.bytesPerSector;
    plan.writeOffset = 0;
    plan.statusId = msg::SectorsSaved;
    const TransferResult transfer = transferSectors(plan, device, image, &status);
    // An empty message means the transfer itself did not fail; the steps below can still set one.
    DiskMessage failure = transferFailure(transfer, request.device.name, request.start, request.path, 0);

    // What was saved replaces the target, also after a cancel; after a
    // failure the target stays as it was.
    // A new image has the permissions new files get, one that replaces a
    // file keeps that file's.
    bool kept = failure.empty() && image.flush();
    // mode & 07777 keeps the permission bits (including setuid, setgid and sticky) and drops the
    // file-type bits.
    if (kept && found.exists)
        kept = platform::setPermissions(temporary, found.status.mode & 07777);
    const platform::MoveResult moved
        = kept ? platform::moveOver(image.handle(), temporary, target) : platform::MoveResult::NotMoved;
    image.handle().close();
    if (moved != platform::MoveResult::Moved) {
        // The temporary file is removed only for NotMoved. A move that fails with no transfer
        // error still reports CannotCreateFile.
        if (moved == platform::MoveResult::NotMoved)
            platform::removeFile(temporary);
        if (failure.empty())
            failure = DiskMessage::make(msg::CannotCreateFile, 2);
    }
    // The result combines how the transfer ended with the message chosen above.
    return jobResultOf(transfer, failure);
}

}  // namespace

DiskMessage acceptSaveRequest(SaveSectorsRequest& request)
{
    request.path = trimmed(request.path);
    if (request.path.empty())
        return DiskMessage::make(msg::SetExportFile, 1);
    const int64_t total = request.geometry.totalSectors;
    // A disk without sectors is refused before clamping, since total - 1 would then be below the
    // lower bound 0.
    if (total <= 0 || request.geometry.bytesPerSector <= 0)
        return DiskMessage::make(msg::DriveEmpty, 1);
    // For example, with total 1000, start -5 and end 2000 become 0 and 999. Start 500 with end 100
    // ends as 500 to 500.
    request.start = std::clamp<int64_t>(request.start, 0, total - 1);
    request.end = std::clamp<int64_t>(request.end, 0, total - 1);
    if (request.end < request.start)
        request.end = request.start;
    return DiskMessage();
}

int64_t saveRequestBytes(const SaveSectorsRequest& request)
{
    // For example, sectors 0 to 999 with 512-byte sectors need 512,000 bytes.
    return (request.end - request.start + 1) * request.geometry.bytesPerSector;
}

DiskMessage checkSaveSpace(const SaveSectorsRequest& request)
{
    const int64_t needed = saveRequestBytes(request);
    // A negative free space means it could not be measured, and the request is then not refused.
    const int64_t free = platform::freeSpace(platform::folderOf(platform::absolutePath(request.path)));
    if (free >= 0 && needed > free)
        return DiskMessage::withCount(msg::NotEnoughSpace, 2, needed);
    return DiskMessage();
}

SectorJobResult runSaveSectorsJob(JobRunner& runner, const SaveSectorsRequest& request)
{
    // The status id SectorsSaved is passed here and also set in the plan that saveSectors builds.
    return runSectorJob(runner, msg::SaveSectorsTitle, msg::SectorsSaved,
                        [&request](JobStatus& status) { return saveSectors(request, status); });
}
