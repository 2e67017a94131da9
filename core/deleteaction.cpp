// own
#include "core/deleteaction.h"
#include "core/hexeditmodel.h"

void DeleteAction::apply()
{
    swapIn(m_offset, m_length, [] { return PieceChain::PieceList(); });
    m_window.syncSizeWithChain();
    if (m_window.hasSelection())
        m_window.placeCaret(m_window.selectionStart());
    m_window.dropSelection();
    m_window.refreshCache();
    m_window.modifyAreas().add(m_offset, -1, m_length);
    m_window.noteChange(m_offset, -1);
}

// The caret and selection stay where they are (afterEdit keeps them inside).
void DeleteAction::revert()
{
    swapOut();
    settleChain();
    m_window.noteChange(m_offset, -1);
}
