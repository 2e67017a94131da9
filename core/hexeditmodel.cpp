// HexEditModel: construction, state bookkeeping and notifications.

// own
#include "core/changewatch.h"
#include "core/hexeditmodel.h"
#include "core/filepiece.h"
#include "core/memorypiece.h"
#include "core/sectorpiece.h"

// standard
#include <cstdio>

HexEditModel::HexEditModel() = default;

// The records own the bytes the pieces point into: the chain goes first.
HexEditModel::~HexEditModel()
{
    changewatch::beforeChange(*this);
    changewatch::forget(*this);
    m_chain.clear();
    m_undoList.clear();
}

void HexEditModel::resetState()
{
    // Listeners hear of the change before any state goes. The chain is cleared before the undo
    // list because its pieces point into the records' bytes. A selection end of -1 means no
    // selection.
    changewatch::beforeChange(*this);
    m_chain.clear();
    m_undoList.clear();
    m_pending = PendingEdit();
    m_modifyAreas.clear();
    m_caret = 0;
    m_anchor = 0;
    m_selEnd = -1;
    m_lowNibble = false;
    m_modified = false;
    m_cache.stale = true;
}

void HexEditModel::makeBasePiece()
{
    // A closed source or an empty base adds no piece. Otherwise a disk gets a SectorPiece for the
    // current sector, generated bytes get a MemoryPiece over them, and a file gets a FilePiece
    // from offset 0.
    if (!m_source.isOpen() || m_baseSize <= 0)
        return;
    if (isDisk())
        m_chain.appendPiece(std::make_unique<SectorPiece>(m_source.handle(), m_geometry, sectorBase(), m_baseSize));
    else if (!m_generated.empty())
        m_chain.appendPiece(std::make_unique<MemoryPiece>(m_generated.data(), m_baseSize));
    else
        m_chain.appendPiece(std::make_unique<FilePiece>(m_source.handle(), 0, m_baseSize));
}

int64_t HexEditModel::sectorBase() const
{
    // Example: sector 3 with 512-byte sectors gives 1536.
    return isDisk() ? m_currentSector * m_geometry.bytesPerSector : 0;
}

void HexEditModel::markModified()
{
    // Only the change from clean to modified is reported, while markClean reports every time it is
    // called.
    if (m_modified)
        return;
    m_modified = true;
    if (m_listener != nullptr)
        m_listener->documentModified();
}

void HexEditModel::markClean()
{
    m_modified = false;
    if (m_listener != nullptr)
        m_listener->documentClean();
}

void HexEditModel::placeCaret(int64_t offset)
{
    m_caret = offset;
    m_changeFlags |= EditNotice::CaretMoved;
}

void HexEditModel::dropSelection()
{
    m_anchor = m_caret;
    m_selEnd = -1;
    m_changeFlags |= EditNotice::CaretMoved;
}

void HexEditModel::noteForeignCall(const char* call) const
{
    // A worker that touches the model races the UI thread's paints and
    // caret moves; it is a fault, but not one to end the user's session for.
    if (m_foreignCalls.fetch_add(1, std::memory_order_relaxed) == 0)
        std::fprintf(stderr, "HexEditModel::%s called from a thread that does not own the model\n", call);
}

void HexEditModel::noteChange(int64_t first, int64_t last)
{
    checkThread("noteChange");
    ++m_changeCount;
    changewatch::noteChanged(*this, first, last);
    // A last of -1 means the change runs to the end of the document, so its length changed too.
    if (last == -1)
        m_changeFlags |= EditNotice::SizeChanged;
    // Changes gathered before the next notice merge into one span: a pending 10..20 and a new 5..8
    // become 5..20. Once either last is -1, the span stays open to the end.
    if ((m_changeFlags & EditNotice::BytesChanged) == 0) {
        m_changeFirst = first;
        m_changeLast = last;
    } else {
        m_changeFirst = std::min(m_changeFirst, first);
        m_changeLast = (m_changeLast == -1 || last == -1) ? -1 : std::max(m_changeLast, last);
    }
    m_changeFlags |= EditNotice::BytesChanged;
}

void HexEditModel::notify(unsigned flags)
{
    checkThread("notify");
    EditNotice notice;
    notice.flags = m_changeFlags | flags;
    notice.first = m_changeFirst;
    notice.last = m_changeLast;
    // Reset before the listener runs, so changes it makes start a fresh notice instead of merging
    // into this one.
    m_changeFlags = 0;
    m_changeFirst = m_changeLast = -1;
    changewatch::beginNotice(*this);
    if (m_listener != nullptr && notice.flags != 0)
        m_listener->edited(notice);
    changewatch::endNotice(*this);
}

void HexEditModel::afterEdit()
{
    // The caret may sit at m_size, the position past the last byte, but the anchor and selection
    // end must lie on a byte. In an empty document the anchor goes to -1, then back to 0.
    if (m_caret > m_size)
        m_caret = m_size;
    if (m_anchor >= m_size)
        m_anchor = m_size - 1;
    if (m_selEnd >= m_size)
        m_selEnd = m_size - 1;
    if (m_anchor < 0)
        m_anchor = 0;
    notify(EditNotice::CaretMoved);
}
