#pragma once
// DocumentReader: the edited bytes of a document (typed bytes included) for a
// long job's worker, which must not call the model itself: the model's view
// cache, pending edit and pieces' scratch buffers belong to the UI thread,
// which goes on painting and moving the caret while the worker reads.
//
// Made on the model's thread, it keeps the size and a copy of the typed bytes
// of that moment and reads the piece chain through readThreadSafe, which
// shares no buffer with the UI thread's reads. It refers to the chain, so the
// document must not be edited while the reader is in use: the job's modal
// display and the window's blocked commands see to that, and isCurrent()
// lets the model's thread make sure before it commits what the worker
// prepared.
//
// Threads: read, size and pieceEnd from any thread, several at once.
// isCurrent on the model's thread.
// Costs: making it copies the typed bytes; a read is O(log pieces + pieces read).

// own
#include "core/pendingedit.h"

// standard
#include <cstdint>

class HexEditModel;
class PieceChain;

namespace platform {
class FileHandle;
}

class DocumentReader {
public:
    explicit DocumentReader(const HexEditModel& model);

    int64_t size() const { return m_size; }
    // Copies length bytes from offset. False when the range is not inside
    // 0..size-1, or the file behind the document returned fewer bytes (it
    // was cut short by another program).
    bool read(uint8_t* dest, int64_t length, int64_t offset) const;
    // End (exclusive) of the chain's piece that holds offset; size() when none does.
    int64_t pieceEnd(int64_t offset) const;
    // Where length bytes from offset are a file's bytes as they are (one
    // piece of a file, not a disk's sector, with no transform and no typed
    // bytes over them): that file's handle, and the file offset of the
    // first byte. Null otherwise. O(log pieces).
    platform::FileHandle* plainFileBytes(int64_t offset, int64_t length, int64_t& fileOffset) const;
    // Bytes from offset on that are known to be one repeated value without
    // reading them: an inserted fill, or a hole of the file behind the
    // document (zeros). end == offset when nothing is known (typed bytes
    // pending, a transformed piece, data). Asks the file system at most once.
    struct KnownRun {
        int64_t end = 0;
        uint8_t value = 0;
    };
    KnownRun knownRun(int64_t offset) const;
    // Whether model is the document this reader was made from, with no change
    // of its bytes or pieces since.
    bool isCurrent(const HexEditModel& model) const;

private:
    const HexEditModel* m_model;
    const PieceChain& m_chain;
    PendingEdit m_pending;
    int64_t m_size;
    uint64_t m_revision;
};
