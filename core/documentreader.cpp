// own
#include "core/documentreader.h"
#include "core/hexeditmodel.h"
#include "core/fillpiece.h"
#include "core/filepiece.h"
#include "core/piecechain.h"
#include "core/sectorpiece.h"
#include "platform/file.h"

// standard
#include <algorithm>

// The typed bytes are copied now, but the chain is held by reference, so it must not change while
// this reader is used.
DocumentReader::DocumentReader(const HexEditModel& model)
    : m_model(&model), m_chain(model.chain()), m_pending(model.pending()), m_size(model.size()),
      m_revision(model.revision())
{
}

bool DocumentReader::read(uint8_t* dest, int64_t length, int64_t offset) const
{
    // An empty read succeeds and a negative length fails.
    if (length <= 0)
        return length == 0;
    // Written as offset > m_size - length so that offset + length is never computed and cannot
    // overflow.
    if (offset < 0 || offset > m_size - length)
        return false;
    // A file another program cut short gives fewer bytes than the document
    // holds: the read fails rather than hand on what the buffer held before.
    bool whole = true;
    readThroughPending(m_pending, dest, length, offset, [this, &whole](uint8_t* to, int64_t count, int64_t at) {
        // Every stretch the callback gets is read from the chain; one short read makes the whole
        // read fail, and later stretches are still read.
        whole = m_chain.readThreadSafe(to, count, at) && whole;
    });
    return whole;
}

int64_t DocumentReader::pieceEnd(int64_t offset) const
{
    int64_t start = 0;
    const Piece* piece = m_chain.pieceAt(offset, &start);
    // When no piece holds offset, the document size is returned.
    return piece != nullptr ? start + piece->length() : m_size;
}

platform::FileHandle* DocumentReader::plainFileBytes(int64_t offset, int64_t length, int64_t& fileOffset) const
{
    // Typed bytes may lie over any range, so none is offered while they are pending.
    if (m_pending.active || length <= 0 || offset < 0 || offset > m_size - length)
        return nullptr;
    int64_t start = 0;
    const Piece* piece = m_chain.pieceAt(offset, &start);
    const auto* file = dynamic_cast<const FilePiece*>(piece);
    // A sector piece, a transformed piece or a range running past this piece's end gets null.
    if (file == nullptr || dynamic_cast<const SectorPiece*>(piece) != nullptr || !file->batches().empty()
        || offset + length > start + file->length() || file->handle() == nullptr)
        return nullptr;
    fileOffset = file->sourceOffset(offset - start);
    return file->handle();
}

DocumentReader::KnownRun DocumentReader::knownRun(int64_t offset) const
{
    KnownRun none{offset, 0};
    // Pending typed bytes could cover any byte, so nothing is claimed.
    if (offset < 0 || offset >= m_size || m_pending.active)
        return none;
    int64_t start = 0;
    const Piece* piece = m_chain.pieceAt(offset, &start);
    if (piece == nullptr || !piece->batches().empty())
        return none;
    const int64_t end = start + piece->length();
    if (const auto* fill = dynamic_cast<const FillPiece*>(piece))
        return {end, fill->value()};
    const auto* file = dynamic_cast<const FilePiece*>(piece);
    if (file == nullptr || file->handle() == nullptr)
        return none;
    const int64_t at = file->sourceOffset(offset - start);
    // A result past at means the file has a hole (zeros) from at up to it.
    const int64_t data = file->handle()->nextData(at);
    if (data <= at)
        return none;
    // The hole is cut at the piece's end: offset 10 at file offset 110, data at 150 and the piece
    // ending at 30 give min(30, 50) = 30.
    return {std::min(end, offset + (data - at)), 0};
}

bool DocumentReader::isCurrent(const HexEditModel& model) const
{
    // The address must match as well, so another model with an equal revision is not taken for
    // this one.
    return &model == m_model && model.revision() == m_revision;
}
