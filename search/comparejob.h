#pragma once
// The compare job: counts the bytes in which two files differ, by offset
// (byte i of one against byte i of the other). The bytes that only the
// longer file has all count as differences. Both files are read once,
// sequentially, in pieces of 102400 bytes; the count of a piece is
// vectorised (bytescan.h).
//
// Runs as a long job through the given runner; when it ends it closes the
// progress display and then shows the count (61459) through ShowMessage.
// A cancel ends it early; the count so far is reported the same way.

// standard
#include <cstdint>
#include <string>

class JobRunner;

// The job's argument record: the two paths, and the count it writes back.
struct CompareArgs {
    std::string path1;
    std::string path2;
    int64_t count = 0;
};

enum class CompareOutcome {
    Completed,
    Cancelled,   // count holds the differences found so far
    CannotOpen,  // a file could not be opened (nothing counted, no message)
    ReadFailed   // a read failed part way (no message; count is not meaningful)
};

CompareOutcome runCompareJob(JobRunner& runner, CompareArgs& args);

// Piece size of the job's reads.
constexpr int64_t kCompareBufferSize = 102400;
