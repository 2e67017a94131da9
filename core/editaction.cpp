// own
#include "core/editaction.h"
#include "core/datasource.h"
#include "core/hexeditmodel.h"

// standard
#include <vector>

EditAction::EditAction(HexEditModel& window, EditKind kind, int64_t offset, int64_t length, int64_t replacedLength)
    : m_window(window), m_kind(kind), m_offset(offset), m_length(length), m_replacedLength(replacedLength),
      m_base(window.sectorBase())
{
}

void EditAction::redo()
{
    m_applied = true;
    apply();
    m_window.afterEdit();
}

void EditAction::undo()
{
    m_applied = false;
    revert();
    m_window.afterEdit();
}

bool EditAction::writeInPlace(DataSource&) { return true; }

bool EditAction::rewriteSector(DataSource& target, const std::function<void(uint8_t*, int64_t)>& change)
{
    const int64_t sectorSize = target.geometry().bytesPerSector;
    if (sectorSize <= 0)
        return false;
    std::vector<uint8_t> sector(static_cast<size_t>(sectorSize));
    if (target.readAt(sector.data(), m_base, sectorSize) != sectorSize)
        return false;
    change(sector.data(), sectorSize);
    return target.writeAt(sector.data(), m_base, sectorSize);
}
