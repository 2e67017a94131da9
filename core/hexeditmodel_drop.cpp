// HexEditModel: the document side of dragging bytes with the mouse — what a
// drop does to the target, and to the source of a move.

// own
#include "core/hexeditmodel.h"

// standard
#include <algorithm>

std::vector<uint8_t> HexEditModel::draggedBytes()
{
    commitPending();
    if (!hasSelection())
        return {};
    std::vector<uint8_t> bytes(static_cast<size_t>(selectionLength()));
    if (!readRange(bytes.data(), selectionLength(), selectionStart()))
        return {};
    return bytes;
}

bool HexEditModel::dropsOnSelection(int64_t offset) const
{
    const int64_t start = selectionStart();
    return hasSelection() && offset >= start && offset < start + selectionLength();
}

bool HexEditModel::dropWithin(int64_t offset, bool move)
{
    commitPending();
    if (m_readOnly || !hasSelection())
        return false;
    offset = std::clamp<int64_t>(offset, 0, m_size);
    if (dropsOnSelection(offset))
        return false;
    const int64_t start = selectionStart();
    const int64_t length = selectionLength();
    // Moved right behind itself: the bytes would land where they are.
    if ((move || isDisk()) && offset == start + length)
        return false;

    if (isDisk()) {
        // The sector keeps its length: the span between the selection and
        // the drop point is written once with the bytes in their new order,
        // which is what deleting and inserting them again would give.
        const int64_t first = std::min(offset, start);
        const int64_t end = std::max(offset, start + length);
        std::vector<uint8_t> span(static_cast<size_t>(end - first));
        if (!readRange(span.data(), end - first, first))
            return false;
        const auto selectionBegin = span.begin() + (start - first);
        if (offset < start)
            std::rotate(span.begin(), selectionBegin, selectionBegin + length);
        else
            std::rotate(selectionBegin, selectionBegin + length, span.end());
        const int64_t target = offset < start ? offset : offset - length;
        addAction(EditKind::Overwrite, first, std::move(span), end - first);
        setCaretAndSelection(target + length, target, target + length - 1);
        return true;
    }

    std::vector<uint8_t> bytes = draggedBytes();
    if (bytes.empty())
        return false;
    if (move) {
        addDelete(start, length);
        if (offset > start)
            offset -= length;
    }
    addAction(EditKind::Insert, offset, std::move(bytes), 0);
    setCaretAndSelection(offset + length, offset, offset + length - 1);
    return true;
}

int64_t HexEditModel::insertDropped(int64_t offset, const std::vector<uint8_t>& bytes)
{
    commitPending();
    if (m_readOnly || bytes.empty())
        return 0;
    offset = std::clamp<int64_t>(offset, 0, m_size);
    int64_t length = static_cast<int64_t>(bytes.size());
    if (isDisk()) {
        // Inserting would lengthen the sector: the bytes overwrite instead,
        // as far as the sector reaches.
        length = std::min(length, m_size - offset);
        if (length <= 0)
            return 0;
        addAction(EditKind::Overwrite, offset, std::vector<uint8_t>(bytes.begin(), bytes.begin() + length), length);
    } else {
        addAction(EditKind::Insert, offset, bytes, 0);
    }
    setCaretAndSelection(offset + length, offset, offset + length - 1);
    return length;
}

bool HexEditModel::removeDragged()
{
    commitPending();
    if (m_readOnly || isDisk() || !hasSelection())
        return false;
    addDelete(selectionStart(), selectionLength());
    return true;
}
