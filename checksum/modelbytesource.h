#pragma once
// ModelByteSource: a document's edited bytes (every transform applied) as a
// ByteSource, through HexEditModel::readRange, with the piece chain's borders
// for readers that cut their output per piece.
//
// The caller commits the pending typed bytes first (as every command that
// reads the document does), so that the chain's pieces are the document.
// Does not own the model. Reads are safe from a long job's worker while the
// interface thread waits for it.

// own
#include "checksum/bytesource.h"

class HexEditModel;

class ModelByteSource : public ByteSource {
public:
    explicit ModelByteSource(HexEditModel& model) : m_model(model) {}

    int64_t size() override;
    int64_t read(int64_t offset, uint8_t* buffer, int64_t length) override;
    // O(log pieces).
    int64_t pieceEnd(int64_t offset) override;

private:
    HexEditModel& m_model;
};
