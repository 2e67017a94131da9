// own
#include "disk/sectortransfer.h"
#include "jobs/jobstatus.h"

// standard
#include <algorithm>
#include <new>
#include <vector>

TransferResult transferSectors(const TransferPlan& plan, SectorReader& reader, SectorWriter& writer,
                               JobStatus* status)
{
    TransferResult result;
    // A plan with no sectors, chunk or sector size returns Completed, with 0 sectors moved and
    // failedSector -1.
    if (plan.sectors <= 0 || plan.chunkSectors <= 0 || plan.bytesPerSector <= 0)
        return result;
    const int64_t sectorBytes = plan.bytesPerSector;
    std::vector<uint8_t> buffer;
    try {
        // The buffer holds one chunk, or the whole run if it is smaller: 2048 sectors of 512 bytes
        // is 1 MiB. If it cannot be allocated, the transfer ends as ReadFailed at sector 0.
        buffer.resize(static_cast<size_t>(std::min(plan.chunkSectors, plan.sectors) * sectorBytes));
    } catch (const std::bad_alloc&) {
        result.end = TransferEnd::ReadFailed;
        result.failedSector = 0;
        return result;
    }

    while (result.sectorsMoved < plan.sectors) {
        // Cancel is checked only between chunks, so a chunk already started is read and written in
        // full.
        if (status != nullptr && status->cancelled()) {
            result.end = TransferEnd::Cancelled;
            break;
        }
        const int64_t wanted = std::min(plan.chunkSectors, plan.sectors - result.sectorsMoved) * sectorBytes;
        const int64_t position = result.sectorsMoved * sectorBytes;
        const int64_t got = reader.readAt(plan.readOffset + position, buffer.data(), wanted);
        // A partial sector at the end of a short read is not written.
        const int64_t whole = got > 0 ? got / sectorBytes * sectorBytes : 0;
        if (whole > 0 && !writer.writeAt(plan.writeOffset + position, buffer.data(), whole)) {
            result.end = TransferEnd::WriteFailed;
            // The failed index is the first sector of the chunk; that chunk is not counted as
            // moved.
            result.failedSector = result.sectorsMoved;
            break;
        }
        result.sectorsMoved += whole / sectorBytes;
        if (status != nullptr) {
            // With statusId 0, only the percentage is updated.
            if (plan.statusId != 0)
                status->setStatusCount(plan.statusId, result.sectorsMoved);
            status->setProgress(result.sectorsMoved, plan.sectors);
        }
        // A short read, an end of file or an error stops the loop after the whole sectors read are
        // counted. It names the first sector not moved as the failed one.
        if (whole < wanted) {
            result.end = TransferEnd::ReadFailed;
            result.failedSector = result.sectorsMoved;
            break;
        }
    }
    return result;
}
