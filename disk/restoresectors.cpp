// own
#include "disk/restoresectors.h"
#include "core/datasource.h"
#include "disk/sectorendpoint.h"
#include "resources/messageids.h"
#include "settings/showmessage.h"

namespace {

SectorJobResult restoreSectors(const RestoreSectorsRequest& request, JobStatus& status)
{
    // The image file is the reader; writeToDisk is given only the device's name for the writing
    // side.
    SectorEndpoint image(platform::FileHandle::open(request.path, platform::Access::Read));
    if (!image.valid())
        return failedJob(TransferEnd::ReadFailed, DiskMessage::withText(msg::CannotOpenFile, 2, request.path));

    TransferPlan plan;
    plan.sectors = request.fileSectors;
    plan.chunkSectors = kRestoreChunkSectors;
    plan.bytesPerSector = request.geometry.bytesPerSector;
    plan.readOffset = 0;
    // The file is read from offset 0, and the device is written from start × sector size. For
    // example, start 100 with 512-byte sectors writes from byte 51,200.
    plan.writeOffset = request.start * request.geometry.bytesPerSector;
    plan.statusId = msg::SectorsRestored;
    return writeToDisk(plan, image, request.device.name, status, [&](const TransferResult& transfer) {
        // Failure messages name the file at sector 0 as the source and the device at the start
        // sector as the destination.
        return transferFailure(transfer, request.path, 0, request.device.name, request.start);
    });
}

}  // namespace

DiskMessage chooseRestoreFile(RestoreSectorsRequest& request, const std::string& path)
{
    platform::FileHandle file = platform::FileHandle::open(path, platform::Access::Read);
    // A file that cannot be opened is treated like a negative size.
    const int64_t size = file.valid() ? file.size() : -1;
    // Refusing here keeps a zero sector size out of the division and leaves the request's former
    // file in place.
    if (size < 0 || request.geometry.bytesPerSector <= 0)
        return DiskMessage::make(msg::SetExportFile, 1);
    request.path = path;
    // For example, a 1,049,000-byte file with 512-byte sectors gives 2048 sectors; its last 424
    // bytes are not written.
    request.fileSectors = size / request.geometry.bytesPerSector;
    return DiskMessage();
}

DiskMessage acceptRestoreRequest(RestoreSectorsRequest& request)
{
    if (request.start < 0)
        request.start = 0;
    if (request.path.empty())
        return DiskMessage::make(msg::ChooseFile, 2);
    const int64_t total = request.geometry.totalSectors;
    if (request.start >= total)
        return DiskMessage::make(msg::StartSectorOutOfRange, 2);
    // start < total holds here, so total - start is positive. For example, total 1000 and start
    // 900 accept at most 100 file sectors.
    if (request.fileSectors > total - request.start)
        return DiskMessage::make(msg::RestoreRangeOutOfRange, 2);
    return DiskMessage();
}

bool confirmRestore()
{
    // Only a Yes answer gives true; any other answer counts as no.
    return showDiskMessage(DiskMessage::make(msg::ConfirmRestore, 1), MsgYesNo) == MsgResultYes;
}

SectorJobResult runRestoreSectorsJob(JobRunner& runner, const RestoreSectorsRequest& request)
{
    return runSectorJob(runner, msg::RestoreSectorsTitle, msg::SectorsRestored,
                        [&request](JobStatus& status) { return restoreSectors(request, status); });
}
