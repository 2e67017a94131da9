// HexEditModel: the calls only the hex view makes (caret and selection set
// as a whole by keys and mouse, the write operation of the value panes).

// own
#include "core/hexeditmodel.h"

void HexEditModel::setCaretAndSelection(int64_t caret, int64_t anchor, int64_t selEnd)
{
    commitPending();
    m_lowNibble = false;
    m_caret = std::clamp<int64_t>(caret, 0, m_size);
    const int64_t last = std::max<int64_t>(m_size - 1, 0);
    m_anchor = std::clamp<int64_t>(anchor, 0, last);
    m_selEnd = selEnd < 0 || m_size <= 0 ? -1 : std::clamp<int64_t>(selEnd, 0, last);
    notify(EditNotice::CaretMoved);
    if (m_listener != nullptr)
        m_listener->statusChanged();
}

bool HexEditModel::writeAtSelection(const std::vector<uint8_t>& bytes)
{
    commitPending();
    if (bytes.empty() || m_readOnly)
        return false;
    if (hasSelection()) {
        const int64_t start = selectionStart();
        const int64_t length = selectionLength();
        if (isDisk() && static_cast<int64_t>(bytes.size()) != length)
            return false;
        addAction(EditKind::Overwrite, start, bytes, length);
        return true;
    }
    if (m_caret != m_size || isDisk())
        return false;
    addAction(EditKind::Insert, m_size, bytes, 0);
    return true;
}
