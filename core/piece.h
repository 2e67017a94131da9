#pragma once
// Piece: one contiguous run of a document's bytes from one backing store (the
// source file or disk, a memory copy of typed or pasted bytes, or another
// file). The PieceChain owns its pieces, links them in document order (prev,
// next) and keeps them in a balanced tree keyed by position, so that a
// piece's start offset is computed in O(log pieces) and never has to be
// shifted when an edit in front of it changes the length.
//
// Data operations attach TransformBatches; getData applies them to the bytes
// it returns. A piece's length and backing never change after initFrom: edits
// replace pieces instead.
//
// Threads: getData uses a scratch buffer, so one thread at a time; readRaw
// and readCopyWithBatches write only into the caller's buffer, so several
// threads may use them at once while nobody changes the piece. The
// pieces of one chain share one scratch buffer (a thousand pieces read in
// 1 MiB blocks must not keep a thousand megabytes, nor spread the reads over
// them): the pointer getData returns stays valid until the next getData on any
// piece of the same chain. A piece outside a chain has its own.

// own
#include "core/transformrecord.h"

// standard
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class FileHandle;
}

class Piece {
public:
    Piece() = default;
    virtual ~Piece() = default;
    Piece(const Piece&) = delete;
    Piece& operator=(const Piece&) = delete;

    // A new, empty piece of the same kind.
    virtual std::unique_ptr<Piece> cloneEmpty() const = 0;
    // count bytes from the offset within the piece, every batch applied.
    // The caller keeps offset and count inside the piece.
    virtual const uint8_t* getData(int64_t offset, int64_t count) = 0;
    // The raw bytes (no transforms) into out. Bytes the store does not return
    // are left as they were in out, and the result is false then (a file
    // cut short by another program): a reader that must not pass such bytes
    // off as the document's fails instead.
    virtual bool readRaw(int64_t offset, int64_t count, uint8_t* out) const = 0;
    // Makes this piece a view of length bytes of source (of the same kind)
    // from sourceOffset on, with the transforms that cover them.
    virtual void initFrom(int64_t sourceOffset, int64_t length, const Piece& source) = 0;
    // The handle read by the piece; null for memory pieces.
    virtual platform::FileHandle* handle() const { return nullptr; }
    virtual void setHandle(platform::FileHandle*) {}
    // Offset in the backing store of a byte of the piece.
    virtual int64_t sourceOffset(int64_t offset) const { return offset; }
    bool usesTransforms() const { return true; }

    // A new copy of the raw bytes.
    std::vector<uint8_t> readCopy(int64_t offset, int64_t count) const;
    // The bytes with the first n batches applied, into out; false when the
    // store returned fewer than count (see readRaw).
    bool readCopyWithBatches(int64_t offset, int64_t count, int n, uint8_t* out) const;
    // Applies the first n batches (all when n < 0) to buffer, which holds
    // count bytes of this piece from offset on (already read raw).
    void applyTransforms(uint8_t* buffer, int64_t count, int64_t offset, int n) const;
    // Gives this piece the batches of source clipped to source's bytes
    // sourceOffset..sourceOffset+length-1; cut elements become delta records.
    void copyTransformsFrom(const Piece& source, int64_t sourceOffset, int64_t length);
    // Appends to batch "add" records that turn the bytes input into result
    // over count bytes from offset (4-byte, then 2-byte, then 1-byte records).
    static void addDeltaRecords(TransformBatch& batch, int64_t offset, const uint8_t* input, const uint8_t* result,
                                int64_t count);

    void addBatch(TransformBatch batch);
    // Takes back the last addBatch (the undo of a data operation).
    void dropLastBatch();
    const std::vector<TransformBatch>& batches() const;

    int64_t length() const { return m_length; }
    // Document offset of the first byte: O(log pieces).
    int64_t start() const;
    Piece* prev() const { return m_prev; }
    Piece* next() const { return m_next; }

protected:
    // count bytes of scratch space, grown as needed (zero-filled when grown).
    uint8_t* scratch(int64_t count);
    // Widens from..to-1 to the bytes that batches 0..n-1 need to transform it exactly.
    void widenForBatches(int64_t& from, int64_t& to, int n) const;
    void setLength(int64_t length) { m_length = length; }

private:
    friend class PieceChain;
    friend struct PieceTree;

    Piece* m_prev = nullptr;
    Piece* m_next = nullptr;
    // Position tree (a treap): children, parent, heap priority and the total
    // length of the subtree.
    Piece* m_left = nullptr;
    Piece* m_right = nullptr;
    Piece* m_parent = nullptr;
    uint32_t m_priority = 0;
    int64_t m_subtreeLength = 0;

    int64_t m_length = 0;
    // The batches and the piece's own scratch buffer are made on first use:
    // most pieces never have either, and a replace all makes a million pieces.
    std::unique_ptr<std::vector<TransformBatch>> m_batches;
    std::vector<uint8_t>* m_sharedScratch = nullptr;  // the chain's; null outside a chain
    std::unique_ptr<std::vector<uint8_t>> m_ownScratch;
};
