// own
#include "core/appendaction.h"
#include "core/hexeditmodel.h"
#include "core/piece.h"

void AppendAction::apply()
{
    // Nothing is removed at m_offset: one new piece covers all m_length bytes of the record from
    // its position 0.
    swapIn(m_offset, 0, [this] { return pieceList(makePiece(0, m_length)); });
    m_window.syncSizeWithChain();
    // A top offset of -1 is set to 0 before the cache is refreshed.
    if (m_window.topOffset() == -1)
        m_window.setTopOffsetRaw(0);
    m_window.refreshCache();
    // A half-typed byte keeps the caret on it.
    if (!m_window.lowNibble())
        m_window.placeCaret(m_window.size());
    // The modified area is inclusive: offset 100 with length 4 marks 100..103.
    m_window.modifyAreas().add(m_offset, m_offset + m_length - 1, m_replacedLength);
    m_window.noteChange(m_offset, -1);
}

void AppendAction::revert()
{
    swapOut();
    settleChain();
    // When undo leaves the document empty, the selection is dropped; the caret goes to the end
    // either way.
    if (m_window.size() == 0)
        m_window.dropSelection();
    m_window.placeCaret(m_window.size());
    m_window.noteChange(m_offset, -1);
}
