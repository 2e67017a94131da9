#pragma once
// ReadAhead: a scan's reader that fetches the document 1 MiB at a time and
// hands out the scan's 10240-byte blocks from memory, so a scan of a large
// document makes one read through the pieces per megabyte instead of one per
// block. A forward scan's window starts at the block asked for, a backward
// scan's ends with it. Requests outside what it holds, or larger than its
// buffer, go to the document directly. Gives exactly the bytes the
// document's reader gives.
//
// Refers to the DocumentReader (not owned); used by one scan on one thread
// (a long job's worker, while the UI thread goes on painting). Memory: 1 MiB.

// standard
#include <cstdint>
#include <vector>

class DocumentReader;

class ReadAhead {
public:
    // Which way the scan moves through the document.
    enum class Toward { End, Start };

    explicit ReadAhead(const DocumentReader& document, Toward toward = Toward::End);
    // count bytes of the document from offset into dest; false when they
    // cannot be read (the reader's read).
    bool read(uint8_t* dest, int64_t count, int64_t offset);

private:
    const DocumentReader& m_document;
    Toward m_toward;
    std::vector<uint8_t> m_buffer;
    int64_t m_start = 0;
    int64_t m_length = 0;
};
