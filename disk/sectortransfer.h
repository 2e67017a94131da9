#pragma once
// The loop shared by the three sector jobs: moves a run of whole sectors from
// a reader to a writer in fixed chunks, publishing the running count and the
// percentage after each chunk and looking at the cancel flag before each.
//
// Sound rules the jobs rely on:
// - only the whole sectors actually read are written; a short or failed read
//   writes what was read and stops with ReadFailed;
// - a failed write stops with WriteFailed;
// - the count is the number of sectors actually moved.
//
// Threads: runs on the job's worker. Cost: one buffer of one chunk; one read
// and one write per chunk.

// standard
#include <cstdint>
#include <string>

class JobStatus;

// Where sectors come from: a device or an image file.
class SectorReader {
public:
    virtual ~SectorReader() = default;
    // Reads up to length bytes at offset; the count read (0 at the end), or -1.
    virtual int64_t readAt(int64_t offset, void* buffer, int64_t length) = 0;
};

// Where sectors go.
class SectorWriter {
public:
    virtual ~SectorWriter() = default;
    // Writes all length bytes at offset; false on any failure.
    virtual bool writeAt(int64_t offset, const void* buffer, int64_t length) = 0;
};

struct TransferPlan {
    int64_t sectors = 0;          // how many sectors to move
    int64_t chunkSectors = 0;     // sectors per read and write
    int32_t bytesPerSector = 0;
    int64_t readOffset = 0;       // byte offset of the first sector in the source
    int64_t writeOffset = 0;      // byte offset it goes to
    int statusId = 0;             // running status text (one count), 0 for none
};

enum class TransferEnd { Completed, Cancelled, ReadFailed, WriteFailed };

struct TransferResult {
    TransferEnd end = TransferEnd::Completed;
    int64_t sectorsMoved = 0;
    // Sector index (from the start of the run) at which a read or write failed.
    int64_t failedSector = -1;
};

// Runs the plan. status may be null (no progress, no cancel).
TransferResult transferSectors(const TransferPlan& plan, SectorReader& reader, SectorWriter& writer,
                               JobStatus* status);
