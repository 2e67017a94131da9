#pragma once
// The checksum job: computes any selection of the eleven checksums over a
// range of a document in one pass. Each 102400-byte chunk is read once and fed
// to every chosen algorithm in list order, so the document is read once
// however many algorithms are chosen. Percent is the absolute position against
// the whole document (also for a selection); a cancel stops the pass after the
// chunk in progress and still delivers the texts of the bytes fed.
//
// Cost: O(length) reads and O(length × algorithms) computation; one 100 KiB
// buffer.

// own
#include "checksum/bytesource.h"

// standard
#include <cstdint>
#include <string>
#include <vector>

class JobRunner;
class JobStatus;

enum class ChecksumOutcome {
    Completed,   // the whole range was fed (or the document is empty)
    Cancelled,   // stopped early; the texts are those of the bytes fed
    ReadFailed   // a read failed; the texts are those of the bytes fed before it
};

struct ChecksumJobResult {
    ChecksumOutcome outcome = ChecksumOutcome::Completed;
    int64_t bytesFed = 0;
    // One text per requested identifier, in the order requested. All empty
    // when the document is empty; empty for an unknown identifier.
    std::vector<std::string> texts;
};

constexpr int64_t kChecksumChunkSize = 102400;

// The pass itself, on the calling thread. ids: the chosen identifiers in list
// order. The range [start, start+length) is cut to the document. status (may
// be null) receives the percent and is polled for the cancel flag. The bytes
// are read chunkSize at a time (dravik-cli reads larger blocks than the
// window's job, which shows progress finer).
ChecksumJobResult computeChecksums(ByteSource& source, const std::vector<int32_t>& ids, int64_t start,
                                   int64_t length, JobStatus* status, int64_t chunkSize = kChecksumChunkSize);

// The long job: prepares the runner's status (title 61490, empty status text,
// cancel cleared), runs the pass on the runner's worker once the progress
// display is up, then asks the display to close. An empty document does not
// run the job at all. Returns after the worker has ended; called on the
// interface thread. The source must stay readable until then (nothing else
// touches the document meanwhile).
ChecksumJobResult runChecksumJob(JobRunner& runner, ByteSource& source, const std::vector<int32_t>& ids,
                                 int64_t start, int64_t length, int64_t chunkSize = kChecksumChunkSize);
