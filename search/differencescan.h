#pragma once
// The difference scan behind next and previous difference in a compare
// window: where the next (or previous) stretch of differing bytes of two
// documents begins, comparing by offset as the compare job does. The bytes
// only the longer document has are differences. Both documents are read in
// blocks of kDifferenceBlock bytes; a block in which they agree is passed
// over with one comparison of memory, so a long equal stretch costs little
// more than reading it.
//
// Runs on a job's worker: the documents are read through DocumentReaders,
// progress goes to the status, and a cancel is seen between two blocks.

// standard
#include <cstdint>

class DocumentReader;
class JobStatus;

constexpr int64_t kDifferenceBlock = 1 << 17;

struct DifferenceScanResult {
    int64_t offset = -1;  // the stretch's first byte; -1 when there is none
    bool cancelled = false;
};

// forward: the first stretch that begins after from; backward: the last one
// that begins before from. A stretch begins at an offset that differs while
// the byte before it does not (or at 0). status may be null.
DifferenceScanResult findDifference(const DocumentReader& first, const DocumentReader& second, int64_t from,
                                    bool forward, JobStatus* status);
