#pragma once
// ModelByteSource: a document's edited bytes (every transform applied) as a
// ByteSource, with the piece chain's borders for readers that cut their
// output per piece.
//
// Reads through a DocumentReader made with the source, on the model's
// thread: the checksum job's worker reads it while the view goes on
// painting, and it never calls the model. The document must not change while
// the source is in use. The caller commits the pending typed bytes first (as
// every command that reads the document does), so that the chain's pieces
// are the document.

// own
#include "checksum/bytesource.h"
#include "core/documentreader.h"
#include "core/documentview.h"

class HexEditModel;

class ModelByteSource : public ByteSource {
public:
    explicit ModelByteSource(const HexEditModel& model) : m_document(model), m_view(m_document) {}

    int64_t size() override;
    int64_t read(int64_t offset, uint8_t* buffer, int64_t length) override;
    // O(log pieces).
    int64_t pieceEnd(int64_t offset) override;
    // The unedited stretches of the file, mapped (DocumentView).
    const uint8_t* lend(int64_t offset, int64_t length) override { return m_view.bytes(offset, length); }
    bool lentBytesLost() const override { return m_view.lost(); }

private:
    DocumentReader m_document;
    DocumentView m_view;
};
