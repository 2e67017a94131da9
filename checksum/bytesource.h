#pragma once
// ByteSource: the bytes of a document as the long readers (the checksum job,
// the export formatter) see them. A source over the edited document reads the
// piece chain with every transform applied; a file source reads a file as it
// is on disk; a memory source serves tests and the clipboard.
//
// Offsets and lengths are signed 64-bit. One thread uses a source at a time.

// standard
#include <cstdint>

class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Number of bytes in the document.
    virtual int64_t size() = 0;

    // Copies up to length bytes starting at offset into buffer. Returns the
    // count copied (less than length only at the end of the document), or -1
    // when the bytes cannot be read.
    virtual int64_t read(int64_t offset, uint8_t* buffer, int64_t length) = 0;

    // length bytes from offset lent without a copy, valid until the next
    // call; null when the source cannot lend them (the caller reads). A
    // source that lends answers lentBytesLost() after they were used.
    virtual const uint8_t* lend(int64_t offset, int64_t length)
    {
        (void)offset;
        (void)length;
        return nullptr;
    }
    // True when bytes lent were not the source's (its file was cut short
    // meanwhile): the pass that used them failed, as a short read fails.
    virtual bool lentBytesLost() const { return false; }

    // End (exclusive) of the stored piece that holds offset, for readers that
    // cut their output where one piece ends and the next begins. A source
    // without pieces is one piece: the default answers size().
    virtual int64_t pieceEnd(int64_t offset)
    {
        (void)offset;
        return size();
    }
};
