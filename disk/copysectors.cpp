// own
#include "disk/copysectors.h"
#include "core/datasource.h"
#include "disk/devicegeometry.h"
#include "disk/sectorendpoint.h"
#include "platform/blockdevices.h"
#include "resources/messageids.h"

// standard
#include <algorithm>

namespace {

// count sectors of sectorBytes from sector first fit into geometry.
bool fits(int64_t first, int64_t count, int64_t sectorBytes, const DiskGeometry& geometry)
{
    // A start past the end or an unknown sector size never fits. A start equal to totalSectors
    // leaves room 0, which fits only a count of 0.
    if (first > geometry.totalSectors || geometry.bytesPerSector <= 0)
        return false;
    const int64_t roomBytes = (geometry.totalSectors - first) * geometry.bytesPerSector;
    // The destination's free bytes are divided by the source's sector size, rounding down, and
    // compared against the count. For example, 10 sectors of 4096 bytes from sector 8 give 8192
    // bytes, room for 16 sectors of 512.
    return count <= roomBytes / sectorBytes;
}

SectorJobResult copySectors(const CopySectorsRequest& request, JobStatus& status)
{
    // The source is opened for reading only. The destination is opened by writeToDisk by name.
    SectorEndpoint source(platform::FileHandle::open(devicePath(request.source.name), platform::Access::Read));
    if (!source.valid())
        return failedJob(TransferEnd::ReadFailed,
                         DiskMessage::withText(msg::CannotOpenDisk, 2, request.source.name));

    TransferPlan plan;
    plan.sectors = request.count;
    plan.chunkSectors = kCopyChunkSectors;
    plan.bytesPerSector = request.sourceGeometry.bytesPerSector;
    // Each offset uses its own side's sector size. Start 3 at 512 bytes reads from byte 1536, and
    // destination start 2 at 4096 bytes writes at byte 8192.
    plan.readOffset = request.start * request.sourceGeometry.bytesPerSector;
    plan.writeOffset = request.destinationStart * request.destinationGeometry.bytesPerSector;
    plan.statusId = msg::SectorsCopied;
    return writeToDisk(plan, source, request.destination.name, status, [&](const TransferResult& transfer) {
        // A failed write is named by the destination's sector.
        TransferResult named = transfer;
        if (transfer.end == TransferEnd::WriteFailed && request.destinationGeometry.bytesPerSector > 0)
            named.failedSector
                = transfer.failedSector * plan.bytesPerSector / request.destinationGeometry.bytesPerSector;
        return transferFailure(named, request.source.name, request.start, request.destination.name,
                               request.destinationStart);
    });
}

}  // namespace

DiskMessage acceptCopyRequest(CopySectorsRequest& request)
{
    // The same-device check comes before the clamps and both geometry reads.
    if (platform::sameDeviceOrFile(devicePath(request.source.name), devicePath(request.destination.name)))
        return DiskMessage::make(msg::SameDisk, 1);
    request.start = std::max<int64_t>(request.start, 0);
    request.count = std::max<int64_t>(request.count, 0);
    request.destinationStart = std::max<int64_t>(request.destinationStart, 0);
    if (!QueryDiskGeometry(request.source.name, request.sourceGeometry, request.source.isLogicalDrive != 0))
        return DiskMessage::withText(msg::CannotOpenDisk, 2, request.source.name);
    if (!QueryDiskGeometry(request.destination.name, request.destinationGeometry,
                           request.destination.isLogicalDrive != 0))
        return DiskMessage::withText(msg::CannotOpenDisk, 2, request.destination.name);

    const DiskGeometry& source = request.sourceGeometry;
    // Start is checked before a zero count, so a zero count at an out-of-range start reports the
    // range.
    if (source.bytesPerSector <= 0 || !fits(request.start, request.count, source.bytesPerSector, source))
        return DiskMessage::make(msg::StartSectorOutOfRange, 2);
    if (request.count == 0)
        return DiskMessage::withText(msg::ZeroSectorCount, 2, request.source.name);
    // The destination is checked with the source's sector size, since the count is in source
    // sectors.
    if (!fits(request.destinationStart, request.count, source.bytesPerSector, request.destinationGeometry))
        return DiskMessage::make(msg::StartSectorOutOfRange, 2);
    // An empty message means the request is accepted, with both geometries filled in for the job.
    return DiskMessage();
}

SectorJobResult runCopySectorsJob(JobRunner& runner, const CopySectorsRequest& request)
{
    // The job's own title and status ids go to runSectorJob, and the lambda passes its status on
    // to copySectors.
    return runSectorJob(runner, msg::CopySectorsTitle, msg::SectorsCopied,
                        [&request](JobStatus& status) { return copySectors(request, status); });
}
