// own
#include "core/operationaction.h"
#include "core/datasource.h"
#include "core/hexeditmodel.h"
#include "core/piece.h"
#include "operations/dataoperation.h"

// standard
#include <algorithm>
#include <cstring>
#include <vector>

// m_parameter is 1 for big-endian and 0 otherwise; the 8 operand bytes are copied, so the caller's
// array need not outlive the record.
OperationAction::OperationAction(HexEditModel& window, int64_t offset, int64_t length, const DataOperation* operation,
                                 bool bigEndian, const uint8_t operand[8])
    : EditAction(window, EditKind::Operation, offset, length, length), m_operation(operation),
      m_parameter(bigEndian ? 1 : 0)
{
    std::memcpy(m_operand, operand, sizeof(m_operand));
}

void OperationAction::apply()
{
    PieceChain& chain = m_window.chain();
    const int64_t width = m_operation->width();
    // rangeEnd is exclusive.
    const int64_t rangeEnd = m_offset + m_length;  // a whole number of elements from m_offset

    // Every batch is prepared before any is attached: an element cut by a
    // piece border is read across the pieces as it is before this operation.
    struct Attachment {
        Piece* piece;
        TransformBatch batch;
    };
    std::vector<Attachment> attachments;
    // The whole element is read from the chain before any batch of this apply is attached, and the
    // operation is run on a copy. Only the part from..to that lies in this piece is recorded, as
    // differences at offsets relative to pieceStart.
    auto addCutElement = [&](TransformBatch& batch, int64_t pieceStart, int64_t elementStart, int64_t from, int64_t to) {
        uint8_t input[8];
        chain.read(input, width, elementStart);
        uint8_t result[8];
        std::memcpy(result, input, static_cast<size_t>(width));
        m_operation->applyElement(result, m_parameter != 0, m_operand);
        Piece::addDeltaRecords(batch, from - pieceStart, input + (from - elementStart), result + (from - elementStart),
                               to - from);
    };

    int64_t pieceStart = 0;
    for (Piece* piece = chain.pieceAt(m_offset, &pieceStart); piece != nullptr && pieceStart < rangeEnd;
         pieceStart += piece->length(), piece = piece->next()) {
        int64_t from = std::max(m_offset, pieceStart);
        int64_t to = std::min(rangeEnd, pieceStart + piece->length());
        TransformBatch batch;
        // Example: width 4, m_offset 100, piece starting at 102: headStart = 100 + (2 / 4) * 4 =
        // 100 < 102. The element 100..103 is cut, so bytes 102..103 become delta records at piece
        // offsets 0..1.
        const int64_t headStart = m_offset + (from - m_offset) / width * width;
        if (headStart < from) {
            const int64_t headEnd = std::min(headStart + width, to);
            addCutElement(batch, pieceStart, headStart, from, headEnd);
            from = headEnd;
        }
        if (from < to) {
            // Example: to 110 with m_offset 100: tailStart = 100 + (10 / 4) * 4 = 108. The element
            // 108..111 is cut, so bytes 108..109 become delta records.
            const int64_t tailStart = m_offset + (to - m_offset) / width * width;
            if (tailStart < to) {
                addCutElement(batch, pieceStart, tailStart, tailStart, to);
                to = tailStart;
            }
            // The whole elements between the cut ones get one ordinary record, at piece-relative
            // offsets.
            if (from < to)
                batch.emplace_back(m_operation, m_parameter, from - pieceStart, to - from, m_operand);
        }
        if (!batch.empty())
            attachments.push_back({piece, std::move(batch)});
    }
    // m_attachedTo lists exactly the pieces given a batch, so revert() drops one batch from each
    // of them and no others.
    m_attachedTo.clear();
    for (Attachment& attachment : attachments) {
        attachment.piece->addBatch(std::move(attachment.batch));
        m_attachedTo.push_back(attachment.piece);
    }

    m_window.refreshCache();
    // With replaceCount equal to m_length, the range is only marked written and no other range
    // moves.
    m_window.modifyAreas().add(m_offset, rangeEnd - 1, m_length);
    m_window.noteChange(m_offset, rangeEnd - 1);
}

void OperationAction::revert()
{
    // The later records have put back the pieces they took, so these are the
    // pieces apply() gave a batch, with it last.
    for (Piece* piece : m_attachedTo)
        piece->dropLastBatch();
    // The list is emptied so that a redo through apply() builds it afresh.
    m_attachedTo = {};
    m_window.refreshCache();
    m_window.placeCaret(m_offset);
    m_window.noteChange(m_offset, m_offset + m_length - 1);
}

// The block operation gets the position within the range (at - m_offset) rather than the document
// offset.
void OperationAction::transform(uint8_t* buffer, int64_t at, int64_t count) const
{
    // Blocks always start on an element of the range, so no context is needed.
    m_operation->applyBlock(buffer, nullptr, 0, nullptr, 0, at - m_offset, count, m_parameter != 0, m_operand);
}

bool OperationAction::writeInPlace(DataSource& target)
{
    if (target.disk() != nullptr) {
        // count is clipped to sectorSize - m_offset, so no byte past the sector is touched, and
        // nothing is transformed when count is not positive.
        return rewriteSector(target, [&](uint8_t* sector, int64_t sectorSize) {
            const int64_t count = std::min(m_length, sectorSize - m_offset);
            if (count > 0)
                transform(sector + m_offset, m_offset, count);
        });
    }
    // Blocks are 10240 whole elements, so each block starts on an element boundary, as transform
    // expects.
    const int64_t block = m_operation->width() * 10240;
    std::vector<uint8_t> buffer(static_cast<size_t>(block));
    for (int64_t done = 0; done < m_length; done += block) {
        const int64_t count = std::min(block, m_length - done);
        // The target is read and written m_base bytes past the document offset, while transform
        // gets the document offset itself.
        const int64_t at = m_offset + m_base + done;
        // A short read fails the whole write instead of writing back bytes that were never read.
        if (target.readAt(buffer.data(), at, count) != count)
            return false;
        transform(buffer.data(), m_offset + done, count);
        if (!target.writeAt(buffer.data(), at, count))
            return false;
    }
    return true;
}
