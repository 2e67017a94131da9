#pragma once
// InPlaceJournal: the bytes a save in place is about to overwrite, kept so
// that a write that fails halfway can be taken back and the file left exactly
// as it was before the save.
//
// keep() is called for each range just before it is written; restore() writes
// the kept ranges back in reverse order (so overlapping ranges end with the
// oldest bytes) and cuts the file back to the size it had. Up to 16 MiB stay
// in memory; beyond that the bytes go to a file beside the target that is
// removed as soon as it is made, so that nothing is left behind by a crash.
//
// Cost: every byte written in place is read once more and kept once.
// Owns its buffers and spill file. One thread.

// own
#include "platform/file.h"

// standard
#include <cstdint>
#include <string>
#include <vector>

class DataSource;

class InPlaceJournal {
public:
    // folder: where a spill file may be made; target: the file about to be
    // written (its size is remembered for restore()).
    InPlaceJournal(const std::string& folder, DataSource& target);

    // Reads and keeps length bytes of the target at offset (bytes past its
    // end are not kept). False when a read or the spill failed.
    bool keep(int64_t offset, int64_t length);
    // Writes every kept range back, newest first, and truncates a file that
    // grew. False when a write failed (the target is then damaged; the
    // caller tells the user).
    bool restore();
    int lastError() const { return m_error; }

private:
    struct Range {
        int64_t offset;
        int64_t length;
        int64_t stored;  // where the bytes start in memory or in the spill file
        bool inFile;
    };
    bool store(const uint8_t* bytes, int64_t length, Range& range);
    bool load(const Range& range, int64_t from, uint8_t* out, int64_t count);

    std::string m_folder;
    DataSource& m_target;
    int64_t m_originalSize = -1;
    std::vector<Range> m_ranges;
    std::vector<uint8_t> m_memory;
    platform::FileHandle m_spill;
    int64_t m_spillSize = 0;
    int m_error = 0;
};
