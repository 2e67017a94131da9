// HexEditModel: opening the source, external changes, sector paging.

// own
#include "core/changewatch.h"
#include "core/documentsaver.h"
#include "core/editaction.h"
#include "core/filepiece.h"
#include "core/hexeditmodel.h"
#include "platform/generatedfile.h"
#include "resources/stringtable.h"

// standard
#include <cinttypes>
#include <cstdio>

ModelResult HexEditModel::openSource(const std::string& name, const DiskTarget* disk, const DiskGeometry* geometry)
{
    // One open: the handle that proves the source can be read is the one the
    // document keeps, so nothing can change between a test and the real open.
    platform::FileHandle handle = openRaw(name, true, disk != nullptr);
    if (!handle.valid())
        return ModelResult::systemFailure(handle.lastError());

    resetState();
    m_source.close();
    if (disk != nullptr) {
        m_disk = *disk;
        m_geometry = geometry != nullptr ? *geometry : DiskGeometry();
        m_currentSector = 0;
        m_source.setDisk(&*m_disk);
        m_source.geometry() = m_geometry;
    } else {
        m_disk.reset();
        m_geometry = DiskGeometry();
        m_source.setDisk(nullptr);
    }
    m_source.adopt(std::move(handle), disk != nullptr ? devicePath(name) : name);
    m_baseSize = isDisk() ? m_geometry.bytesPerSector : static_cast<int64_t>(m_source.size());
    readGeneratedSource();
    m_size = m_baseSize;
    m_topOffset = 0;
    makeBasePiece();
    refreshCache();
    if (isDisk() && m_listener != nullptr)
        m_listener->diskTitleChanged(diskTitle());
    notify(EditNotice::Everything | EditNotice::SizeChanged | EditNotice::CaretMoved);
    return ModelResult::success();
}

void HexEditModel::readGeneratedSource()
{
    m_generated.clear();
    if (isDisk() || !platform::mayBeGenerated(*m_source.handle()))
        return;
    // One reading, kept: reading again for every block could mix two
    // different moments of a file the kernel makes anew each time. A file
    // that cannot be read through is left to the pieces' reads, which fail
    // the jobs that need its bytes.
    if (platform::readGeneratedFile(*m_source.handle(), m_generated, platform::kGeneratedFileLimit))
        m_baseSize = static_cast<int64_t>(m_generated.size());
}

std::string HexEditModel::diskTitle() const
{
    if (!isDisk())
        return std::string();
    char numbers[64];
    std::snprintf(numbers, sizeof(numbers), " <Sector %" PRId64 "/%" PRId64 ">", m_currentSector,
                  m_geometry.totalSectors - 1);
    return m_source.path() + numbers;
}

bool HexEditModel::checkExternalChange()
{
    if (!m_source.hasChangedOnDisk())
        return false;
    reload();
    return true;
}

bool HexEditModel::reload()
{
    changewatch::beforeChange(*this);
    const std::string path = m_source.path();
    m_source.close();
    resetState();
    const bool opened = m_source.open(path, true, false, ShareReadWrite);
    m_baseSize = !opened ? 0 : isDisk() ? m_geometry.bytesPerSector : static_cast<int64_t>(m_source.size());
    readGeneratedSource();
    m_size = m_baseSize;
    m_topOffset = m_size > 0 ? std::min(m_topOffset < 0 ? 0 : m_topOffset, m_size - 1) : 0;
    makeBasePiece();
    refreshCache();
    markClean();
    afterEdit();
    notify(EditNotice::Everything | EditNotice::SizeChanged);
    return opened;
}

bool HexEditModel::sectorHasChanges()
{
    if (!isDisk())
        return false;
    commitPending();
    return m_modified;
}

bool HexEditModel::moveSector(SectorMove move, SectorChanges changes)
{
    if (!isDisk() || m_geometry.totalSectors <= 0)
        return false;
    const int64_t last = m_geometry.totalSectors - 1;
    switch (move) {
    case SectorMove::Previous: return goToSector(m_currentSector == 0 ? last : m_currentSector - 1, changes);
    case SectorMove::Next: return goToSector(m_currentSector >= last ? 0 : m_currentSector + 1, changes);
    case SectorMove::First: return goToSector(0, changes);
    case SectorMove::Last: return goToSector(last, changes);
    }
    return false;
}

bool HexEditModel::goToSector(int64_t sector, SectorChanges changes)
{
    m_lastSectorWrite = ModelResult::success();
    if (!isDisk() || sector < 0 || sector >= m_geometry.totalSectors)
        return false;
    commitPending();
    m_lowNibble = false;
    if (m_modified) {
        switch (changes) {
        case SectorChanges::Write:
            m_lastSectorWrite = writeSectorInPlace();
            if (!m_lastSectorWrite)
                return false;
            break;
        case SectorChanges::Discard: discardChanges(); break;
        case SectorChanges::Unanswered: return false;
        }
    }
    changewatch::beforeChange(*this);
    m_modifyAreas.clear();
    m_currentSector = sector;
    // Nothing is left in the chain but the base piece: point it at the new sector.
    m_chain.clear();
    makeBasePiece();
    m_size = m_baseSize;
    m_cache.stale = true;
    refreshCache();
    if (m_listener != nullptr)
        m_listener->diskTitleChanged(diskTitle());
    afterEdit();
    notify(EditNotice::Everything);
    return true;
}

bool HexEditModel::discardChanges()
{
    changewatch::beforeChange(*this);
    m_chain.clear();
    m_undoList.clear();
    m_modifyAreas.clear();
    m_size = m_baseSize;
    makeBasePiece();
    refreshCache();
    markClean();
    return true;
}

// The saving code's in-place writer: every record must keep the length (a
// sector's size is fixed); otherwise nothing is written and the sector stays,
// with its edits.
ModelResult HexEditModel::writeSectorInPlace()
{
    changewatch::beforeChange(*this);
    DocumentSaver saver(*this);
    return saver.writeSectorInPlace() ? ModelResult::success() : saver.failure();
}
