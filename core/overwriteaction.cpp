// own
#include "core/overwriteaction.h"
#include "core/datasource.h"
#include "core/hexeditmodel.h"
#include "core/piece.h"

void OverwriteAction::apply()
{
    // m_replacedLength bytes at m_offset are taken out and one piece over the record's m_length
    // bytes goes in, so the size changes by the difference.
    swapIn(m_offset, m_replacedLength, [this] { return pieceList(makePiece(0, m_length)); });
    m_window.syncSizeWithChain();
    m_window.refreshCache();
    m_window.placeCaret(m_offset + m_length - (m_window.lowNibble() ? 1 : 0));
    // Ranges behind the replaced bytes move by m_length - m_replacedLength.
    m_window.modifyAreas().add(m_offset, m_offset + m_length - 1, m_replacedLength);
    // Only when the lengths match does the change end at a known last byte; otherwise everything
    // behind moved, and -1 is passed instead.
    m_window.noteChange(m_offset, m_length == m_replacedLength ? m_offset + m_length - 1 : -1);
}

void OverwriteAction::revert()
{
    swapOut();
    settleChain();
    m_window.placeCaret(m_offset);
    m_window.noteChange(m_offset, m_length == m_replacedLength ? m_offset + m_length - 1 : -1);
}

bool OverwriteAction::writeInPlace(DataSource& target)
{
    if (target.disk() != nullptr) {
        bool copied = true;
        bool written = rewriteSector(target, [&](uint8_t* sector, int64_t sectorSize) {
            const int64_t count = std::min(m_length, sectorSize - m_offset);
            // The result is kept outside the lambda because rewriteSector cannot report it; a
            // count of 0 or less counts as success.
            copied = count <= 0 || copyBytes(0, count, sector + m_offset);
        });
        return written && copied;
    }
    // A file target takes the record's bytes from offset 0 directly at m_offset + m_base.
    return writeBytes(target, 0, m_length, m_offset + m_base);
}
