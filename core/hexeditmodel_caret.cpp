// HexEditModel: caret, selection, columns, top offset and insert mode.

// own
#include "core/hexeditmodel.h"
#include "core/insertmode.h"

// The anchor follows the caret but stays inside 0..size-1. For example, with size 10 a click at 12
// puts the caret at 10 and the anchor at 9; an empty document gets caret 0 and anchor 0.
void HexEditModel::clickAt(int64_t offset)
{
    commitPending();
    m_lowNibble = false;
    m_caret = std::clamp<int64_t>(offset, 0, m_size);
    dropSelection();
    m_anchor = m_size > 0 ? std::min(m_caret, m_size - 1) : 0;
    notify(EditNotice::CaretMoved);
    if (m_listener != nullptr)
        m_listener->statusChanged();
}

void HexEditModel::setCaretInHex(bool inHex)
{
    // The awaited low digit is cleared before typed bytes are committed and before the column
    // changes.
    m_lowNibble = false;
    commitPending();
    m_caretInHex = inHex;
    notify(EditNotice::CaretMoved);
}

void HexEditModel::selectRange(int64_t from, int64_t to)
{
    commitPending();
    m_lowNibble = false;
    // An empty document has no byte to select, so only the commit and the cleared low digit take
    // effect.
    if (m_size <= 0)
        return;
    from = std::clamp<int64_t>(from, 0, m_size - 1);
    to = std::clamp<int64_t>(to, 0, m_size - 1);
    m_anchor = std::min(from, to);
    m_selEnd = std::max(from, to);
    // The caret goes one past the selection, so it can equal size. For example, selecting from 7
    // to 3 gives anchor 3, selEnd 7 and caret 8.
    m_caret = m_selEnd + 1;
    notify(EditNotice::CaretMoved);
    if (m_listener != nullptr)
        m_listener->statusChanged();
}

void HexEditModel::setTopOffset(int64_t offset)
{
    // An empty document keeps its top offset at -1.
    if (m_size <= 0)
        return;
    m_topOffset = std::clamp<int64_t>(offset, 0, m_size - 1);
    // The cache is only marked stale here; refreshCache refills it later.
    m_cache.stale = true;
}

void HexEditModel::toggleInsertMode()
{
    commitPending();
    setInsertMode(!insertMode());
    m_lowNibble = false;
    notify(EditNotice::CaretMoved);
    if (m_listener != nullptr)
        m_listener->statusChanged();
}
