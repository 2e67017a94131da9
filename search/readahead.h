#pragma once
// ReadAhead: a scan's reader that fetches the document 1 MiB at a time and
// hands out the scan's 10240-byte blocks from memory, so a scan of a large
// document makes one read through the pieces per megabyte instead of one per
// block. A forward scan's window starts at the block asked for, a backward
// scan's ends with it. Requests outside what it holds, or larger than its
// buffer, go to the model directly. Gives exactly the bytes readRange gives.
//
// Refers to the model (not owned); used by one scan on one thread (a long
// job's worker while the interface waits). Memory: 1 MiB.

// standard
#include <cstdint>
#include <vector>

class HexEditModel;

class ReadAhead {
public:
    // Which way the scan moves through the document.
    enum class Toward { End, Start };

    explicit ReadAhead(HexEditModel& model, Toward toward = Toward::End);
    // count bytes of the document from offset into dest; false when they
    // cannot be read (the model's readRange).
    bool read(uint8_t* dest, int64_t count, int64_t offset);

private:
    HexEditModel& m_model;
    Toward m_toward;
    std::vector<uint8_t> m_buffer;
    int64_t m_start = 0;
    int64_t m_length = 0;
};
