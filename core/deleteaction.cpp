// own
#include "core/deleteaction.h"
#include "core/hexeditmodel.h"

void DeleteAction::apply()
{
    m_window.chain().removeRange(m_offset, m_length);
    m_window.syncSizeWithChain();
    if (!m_window.replaying()) {
        if (m_window.hasSelection())
            m_window.placeCaret(m_window.selectionStart());
        m_window.dropSelection();
    }
    m_window.refreshCache();
    m_window.modifyAreas().add(m_offset, -1, m_length);
    m_window.noteChange(m_offset, -1);
}

void DeleteAction::revert() { m_window.rebuild(); }
