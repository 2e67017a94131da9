#pragma once
// Restore sectors: an image file written onto a disk document's device,
// starting at a sector. Whole sectors only: a partial last sector of the file
// is ignored. The file choice, the checks of the dialog's OK, the question
// before writing, and the job (200-sector chunks, title 61521, status 61522).
// The device is flushed at the end so that the sectors have reached it.

// own
#include "core/disktarget.h"
#include "disk/diskmessage.h"
#include "disk/sectorjob.h"

// standard
#include <cstdint>
#include <string>

class JobRunner;

constexpr int64_t kRestoreChunkSectors = 200;

struct RestoreSectorsRequest {
    DiskTarget device;        // the document's drive or disk
    DiskGeometry geometry;    // its geometry
    std::string path;         // the image file; empty until one is chosen
    int64_t fileSectors = 0;  // whole sectors in the file
    int64_t start = 0;        // first sector written on the device
};

// Choosing the file: measures it (61451, a warning, when it cannot be opened;
// the request then keeps its former file).
DiskMessage chooseRestoreFile(RestoreSectorsRequest& request, const std::string& path);

// The dialog's OK: a negative start counts as 0; no file -> 61511; a start at
// or past the last sector -> 61510; start + count past it -> 61509 (errors).
DiskMessage acceptRestoreRequest(RestoreSectorsRequest& request);

// The question 61512 (Yes/No); true only for Yes.
bool confirmRestore();

// The job on an accepted, confirmed request. Shows its failure message itself
// (61486, 61518, a read or write failure) once the worker has ended.
SectorJobResult runRestoreSectorsJob(JobRunner& runner, const RestoreSectorsRequest& request);
