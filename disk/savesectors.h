#pragma once
// Save sectors: a range of sectors of a disk document's device written to an
// image file. The checks of the dialog's OK, the free-space check that follows
// it, and the job (200-sector chunks, title 61519, status 61520).
//
// The image is written to a temporary file beside the target and renamed over
// it at the end (also after a cancel, keeping what was saved); after a failure
// the target is left as it was. A target that exists and is not a regular file
// (a device node, a folder) is refused with 61446.

// own
#include "core/disktarget.h"
#include "disk/diskmessage.h"
#include "disk/sectorjob.h"

// standard
#include <cstdint>
#include <string>

class JobRunner;

constexpr int64_t kSaveChunkSectors = 200;

struct SaveSectorsRequest {
    DiskTarget device;       // the document's drive or disk
    DiskGeometry geometry;   // its geometry
    int64_t start = 0;       // first sector
    int64_t end = 0;         // last sector, inclusive
    std::string path;        // image file to write
};

// The dialog's OK: trims blanks off the path (61451, a warning, when nothing
// is left), then corrects the range into the disk: a start or end at or past
// the last sector becomes the last sector, a negative one 0, an end before
// the start the start. 61506 for a disk without sectors.
DiskMessage acceptSaveRequest(SaveSectorsRequest& request);

// (end - start + 1) x bytes per sector.
int64_t saveRequestBytes(const SaveSectorsRequest& request);

// After the dialog: 61493 (an error) with the bytes needed when they exceed
// the free space of the volume that holds the path.
DiskMessage checkSaveSpace(const SaveSectorsRequest& request);

// The job on an accepted request. Shows its failure message itself (61446,
// 61518, a read or write failure) once the worker has ended.
SectorJobResult runSaveSectorsJob(JobRunner& runner, const SaveSectorsRequest& request);
