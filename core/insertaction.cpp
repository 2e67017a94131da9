// own
#include "core/insertaction.h"
#include "core/hexeditmodel.h"
#include "core/piece.h"

// Swapping in one piece for zero replaced bytes takes nothing out, so the document grows by
// m_length.
void InsertAction::apply()
{
    swapIn(m_offset, 0, [this] { return pieceList(makePiece(0, m_length)); });
    m_window.syncSizeWithChain();
    m_window.refreshCache();
    // The caret lands just behind the inserted bytes, or on the last of them while lowNibble() is
    // true.
    m_window.placeCaret(m_offset + m_length - (m_window.lowNibble() ? 1 : 0));
    // A replaceCount of 0 moves the ranges at or behind m_offset forward by m_length.
    m_window.modifyAreas().add(m_offset, m_offset + m_length - 1, 0);
    m_window.noteChange(m_offset, -1);
}

void InsertAction::revert()
{
    swapOut();
    settleChain();
    m_window.placeCaret(m_offset);
    m_window.noteChange(m_offset, -1);
}
