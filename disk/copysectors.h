#pragma once
// Copy sectors: a run of sectors from one drive or disk to another. The checks
// of the dialog's OK and the job (1000-sector chunks, title 61516, status 61517).
//
// Sectors are counted in the source's sectors; the destination start is a
// sector of the destination. When both have the same sector size this is the
// plain rule; when they differ, the range is placed and checked in bytes so
// that it never lands off its sector or past the destination's end. The
// destination is flushed at the end.

// own
#include "core/disktarget.h"
#include "disk/diskmessage.h"
#include "disk/sectorjob.h"

// standard
#include <cstdint>
#include <string>

class JobRunner;

constexpr int64_t kCopyChunkSectors = 1000;

struct CopySectorsRequest {
    DiskTarget source;
    DiskTarget destination;
    int64_t start = 0;             // first source sector
    int64_t count = 0;             // source sectors to copy
    int64_t destinationStart = 0;  // first destination sector
    // Read by acceptCopyRequest().
    DiskGeometry sourceGeometry;
    DiskGeometry destinationGeometry;
};

// The dialog's OK: the same device on both sides -> 61513 (a warning);
// negative numbers count as 0; both geometries are read (a device that cannot
// be read -> 61518 with its name); start + count past the source's end ->
// 61510; a count of 0 -> 61515 with the source's device name; a range past
// the destination's end -> 61510 (errors).
DiskMessage acceptCopyRequest(CopySectorsRequest& request);

// The job on an accepted request. Shows its failure message itself (61518, a
// read or write failure) once the worker has ended.
SectorJobResult runCopySectorsJob(JobRunner& runner, const CopySectorsRequest& request);
