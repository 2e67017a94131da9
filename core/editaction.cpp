// own
#include "core/changewatch.h"
#include "core/editaction.h"
#include "core/datasource.h"
#include "core/hexeditmodel.h"

// standard
#include <utility>
#include <vector>

// The sector base is fixed when the record is made, so rewriteSector later reads and writes the
// sector shown at that moment, even if the window has since moved to another one.
EditAction::EditAction(HexEditModel& window, EditKind kind, int64_t offset, int64_t length, int64_t replacedLength)
    : m_window(window), m_kind(kind), m_offset(offset), m_length(length), m_replacedLength(replacedLength),
      m_base(window.sectorBase())
{
}

namespace {

// What a record's apply() does to the document's extent: removed bytes at
// its offset give way to inserted ones (-1, -1: not one stretch).
std::pair<int64_t, int64_t> extentChange(const EditAction& action)
{
    // Example: overwriting 3 bytes with 5 at offset 10 gives {3, 5}. An Operation changes bytes
    // without moving them, so it reports the same count removed and inserted. ReplaceAll falls to
    // the default.
    switch (action.kind()) {
    case EditKind::Append:
    case EditKind::Insert:
        return {0, action.length()};
    case EditKind::Delete:
        return {action.length(), 0};
    case EditKind::Overwrite:
        return {action.replacedLength(), action.length()};
    case EditKind::Operation:
        return {action.length(), action.length()};
    default:
        return {-1, -1};
    }
}

}  // namespace

void EditAction::redo()
{
    changewatch::beforeChange(m_window);
    m_applied = true;
    // The record states its change itself, below.
    const changewatch::Notes before = changewatch::notes(m_window);
    // Taken before apply(), because changedSpan() gives offsets as they were before the record
    // applied.
    const auto [first, last] = changedSpan();
    ModifyAreaList::Before areasBefore = m_window.modifyAreas().before(first, last);
    const int64_t sizeBefore = m_window.chain().length();
    apply();
    // The size difference tells the highlight ranges how far bytes after the change moved: an
    // insert of 4 bytes passes +4, a delete of 4 bytes passes -4.
    m_areasUndo = m_window.modifyAreas().changeSince(std::move(areasBefore), m_window.chain().length() - sizeBefore);
    changewatch::setNotes(m_window, before);
    if (changewatch::committingTyping(m_window)) {
        // The typed bytes were shown already: nothing moves.
        changewatch::noteExtent(m_window, m_offset, m_length, m_length);
    } else {
        // When typing is not being committed, the record reports what apply() did to the extent,
        // for example an Overwrite of 3 bytes by 5 reports 3 removed and 5 inserted.
        const auto [removed, inserted] = extentChange(*this);
        changewatch::noteExtent(m_window, m_offset, removed, inserted);
    }
    m_window.afterEdit();
}

void EditAction::undo()
{
    changewatch::beforeChange(m_window);
    m_applied = false;
    const changewatch::Notes before = changewatch::notes(m_window);
    revert();
    // The highlight is taken back only after revert(), because revert() leaves it alone. Clearing
    // the record keeps a later redo from using stale data; that redo builds a fresh record.
    m_window.modifyAreas().takeBack(m_areasUndo);
    m_areasUndo = {};
    changewatch::setNotes(m_window, before);
    const auto [removed, inserted] = extentChange(*this);
    // Undo reports the redo's extent change reversed: an Insert of 4 bytes, reported on redo as 0
    // removed and 4 inserted, is reported here as 4 removed and 0 inserted.
    changewatch::noteExtent(m_window, m_offset, inserted, removed);
    m_window.afterEdit();
}

// The default suits kinds that change the length: they write nothing and report success.
bool EditAction::writeInPlace(DataSource&) { return true; }

void EditAction::swapIn(int64_t offset, int64_t removeCount, const std::function<PieceChain::PieceList()>& make)
{
    // make() runs only the first time. A redo puts back the very pieces made then, which point
    // into bytes this record owns.
    if (m_swap.made())
        m_swap.reapply(m_window.chain());
    else
        m_swap.replace(m_window.chain(), offset, removeCount, make());
}

void EditAction::swapOut() { m_swap.restore(m_window.chain()); }

void EditAction::settleChain()
{
    m_window.syncSizeWithChain();
    // A top offset of -1 marks an empty document; it returns to 0 as soon as the document has
    // bytes again.
    if (m_window.size() == 0)
        m_window.setTopOffsetRaw(-1);
    else if (m_window.topOffset() == -1)
        m_window.setTopOffsetRaw(0);
    m_window.refreshCache();
}

bool EditAction::rewriteSector(DataSource& target, const std::function<void(uint8_t*, int64_t)>& change)
{
    const int64_t sectorSize = target.geometry().bytesPerSector;
    // A sector size of zero or less means no geometry was set, so the call fails before any read
    // or write.
    if (sectorSize <= 0)
        return false;
    std::vector<uint8_t> sector(static_cast<size_t>(sectorSize));
    // The whole sector is read first, so the bytes change leaves alone are written back with the
    // value the disk holds now. A short read stops the call before anything is written.
    if (target.readAt(sector.data(), m_base, sectorSize) != sectorSize)
        return false;
    change(sector.data(), sectorSize);
    return target.writeAt(sector.data(), m_base, sectorSize);
}
