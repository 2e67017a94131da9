// DocumentSaver: backup, in place, through a new file, selection.

// own
#include "core/documentsaver.h"
#include "core/datasource.h"
#include "core/editaction.h"
#include "core/hexeditmodel.h"
#include "core/inplacejournal.h"
#include "core/piece.h"
#include "core/piecewriter.h"
#include "core/replacementfile.h"
#include "core/replacerunsedit.h"
#include "settings/fileerrortext.h"
#include "settings/globalsettings.h"
#include "platform/filesystem.h"
#include "platform/links.h"
#include "platform/replacefile.h"
#include "resources/stringtable.h"

// standard
#include <algorithm>
#include <cerrno>

namespace {

constexpr int64_t kBlock = 1048576;
constexpr int64_t kLargeSize = 100000000;

bool keepsLength(const EditAction& action)
{
    const EditKind kind = action.kind();
    return (kind == EditKind::Overwrite || kind == EditKind::Operation || kind == EditKind::ReplaceAll)
        && action.length() == action.replacedLength();
}

// Copies target into a new file and renames that over backup, so that a
// failed copy leaves an older backup as it was. 0, or the error number.
int copyToBackup(const std::string& target, const std::string& backup)
{
    platform::FileHandle from = platform::FileHandle::open(target, platform::Access::Read);
    platform::FileStatus status;
    if (!from.valid() || !from.status(status))
        return from.lastError();
    // The backup is a file of its own beside the document. A link in its
    // place may have been planted to aim the copy at another file (or, when
    // dangling, to create one elsewhere): the link itself goes, and is never
    // written through.
    if (platform::isSymbolicLink(backup) && !platform::removeFile(backup))
        return platform::lastError();
    platform::ReplaceTarget destination;
    if (!platform::findReplaceTarget(backup, destination))
        return platform::lastError();
    if (destination.path != backup)
        return platform::ErrorRemovedOrReplaced;  // a link planted again meanwhile
    ReplacementFile copy;
    if (!copy.create(platform::folderOf(destination.path), &status))
        return copy.lastError();
    // The kernel copies what it can (all of it, normally); blocks carry on
    // from where it stopped, and read to the true end of the file.
    int64_t start = copy.copyFrom(from, 0, status.size);
    if (start < 0)
        return copy.lastError();
    std::vector<uint8_t> block(static_cast<size_t>(kBlock));
    for (int64_t at = start;;) {
        const int64_t got = from.read(at, block.data(), kBlock);
        if (got < 0)
            return from.lastError();
        if (got == 0)
            break;
        if (!copy.write(block.data(), got))
            return copy.lastError();
        at += got;
    }
    // The backup stands for the old file: it keeps its times as well.
    if (!copy.finish(&status, true) || !copy.replace(destination.path))
        return copy.lastError();
    return 0;
}

// What stands at path is no regular file (a folder, a FIFO, a device): 61602
// with its kind; otherwise none.
bool refusedTarget(const std::string& path, int error, ModelResult& result)
{
    if (!isKindRefusal(error))
        return false;
    result = ModelResult::failure(msg::CannotWriteTarget,
                                  formatStringId(msg::CannotWriteTarget, path.c_str(), fileErrorText(error).c_str()));
    return true;
}

// Why target cannot be created or replaced: what stands there is no regular
// file, or 61446.
ModelResult cannotCreate(const std::string& target, int error)
{
    ModelResult result;
    if (!refusedTarget(target, error, result))
        result = ModelResult::failure(msg::CannotCreateFile);
    return result;
}

}  // namespace

bool DocumentSaver::fail(ModelResult reason)
{
    m_failure = std::move(reason);
    return false;
}

bool DocumentSaver::needsBackupAnswer(const std::string& target) const
{
    const GlobalSettings& settings = globalSettings();
    return !m_model.isDevice() && !m_model.m_source.path().empty() && isSource(target)
        && settings.generateBackup != 0 && settings.promptForBackup == 1;
}

bool DocumentSaver::needsLargeSaveAnswer(const std::string& target) const
{
    // Only a save through a new file copies the whole document.
    if (m_model.m_size < kLargeSize)
        return false;
    return !(isSource(target) && canWriteInPlace()) && !(m_model.isDisk() && isSource(target));
}

bool DocumentSaver::isSource(const std::string& target) const
{
    const std::string source = m_model.m_source.path();
    if (source.empty() || target.empty())
        return false;
    if (target == source)
        return true;
    return platform::resolvedPath(platform::absolutePath(target))
        == platform::resolvedPath(platform::absolutePath(source));
}

bool DocumentSaver::canWriteInPlace() const
{
    return std::all_of(m_model.m_undoList.begin(), m_model.m_undoList.end(),
                       [](const auto& action) { return keepsLength(*action); });
}

// --- the document's save ----------------------------------------------------

bool DocumentSaver::saveTo(const std::string& target)
{
    m_model.commitPending();
    m_model.m_saveTargetLost = false;
    if (makeBackup(target) < 0)
        return false;
    const int inPlace = saveInPlace(target);
    if (inPlace < 0)
        return false;
    if (inPlace > 0) {
        m_model.m_modifyAreas.clear();
        m_model.m_cache.stale = true;
        m_model.refreshCache();
        m_model.notify(EditNotice::Everything);
        return true;
    }
    if (m_model.isDisk() && isSource(target)) {
        // A device is never replaced by a file: only edits that keep the
        // sector's size can go back to it.
        return fail(ModelResult::failure(msg::CannotSave));
    }
    return saveThroughNewFile(target);
}

bool DocumentSaver::saveThroughNewFile(const std::string& target)
{
    // A link is followed, so that the file it names is replaced and the link
    // stays; a folder, FIFO or device there is never replaced.
    platform::ReplaceTarget found;
    if (!platform::findReplaceTarget(target, found))
        return fail(cannotCreate(target, platform::lastError()));
    const std::string& destination = found.path;
    const platform::FileStatus& existing = found.status;
    const bool exists = found.exists;
    const std::string folder = platform::folderOf(destination);
    if (!hasFreeSpace(folder, true, -1))
        return false;

    // The saved file keeps the permissions and owner of the file it replaces,
    // or, saved under a new name, those of the document's own file.
    platform::FileStatus status = existing;
    bool haveStatus = exists;
    if (!haveStatus && !m_model.isDisk() && !m_model.m_source.path().empty())
        haveStatus = platform::fileStatus(m_model.m_source.path(), status);
    const platform::FileStatus* keep = haveStatus ? &status : nullptr;

    ReplacementFile file;
    if (!file.create(folder, keep))
        return fail(ModelResult::failure(msg::CannotCreateFile));
    // The user was asked before the save (needsLargeSaveAnswer); without
    // the answer a long save is not started.
    if (m_model.m_size >= kLargeSize && !m_options.largeDocumentConfirmed)
        return fail(ModelResult::quietFailure());
    if (!fillFile(file, 0, m_model.m_size, keep))
        return false;

    // A file document goes on over the new file. It is opened before it
    // replaces the old one, so that nothing is left to fail afterwards; the
    // old file stays readable through the current source until then.
    const bool fileDocument = !m_model.isDisk();
    platform::FileHandle newSource;
    if (fileDocument) {
        newSource = platform::FileHandle::open(file.path(), platform::Access::Read);
        if (!newSource.valid())
            return fail(ModelResult::failure(msg::CannotSave));
    }
    if (!file.replace(destination)) {
        ModelResult refused;
        if (file.lastError() == platform::ErrorRemovedOrReplaced)
            reportTargetLost(target);
        else if (refusedTarget(target, file.lastError(), refused))
            fail(refused);
        else
            fail(ModelResult::failure(msg::CannotSave));
        return false;
    }
    // A disk document keeps its source, chain and undo list: the sector's
    // bytes went to the file only.
    if (fileDocument)
        takeSavedFile(std::move(newSource), target);
    return true;
}

DocumentSaver::Copy DocumentSaver::writeRange(ReplacementFile& file, int64_t from, int64_t count)
{
    int64_t pieceStart = 0;
    Piece* piece = count > 0 ? m_model.m_chain.pieceAt(from, &pieceStart) : nullptr;
    int64_t offset = from - pieceStart;
    int64_t remaining = count;
    if (m_model.m_source.isOpen())
        m_model.m_source.handle()->adviseSequential();
    PieceWriter writer(file);
    PieceWriter::Result result = PieceWriter::Result::Done;
    for (; piece != nullptr && remaining > 0 && result == PieceWriter::Result::Done;
         piece = piece->next(), offset = 0) {
        const int64_t left = std::min(piece->length() - offset, remaining);
        result = writer.write(*piece, offset, left);
        remaining -= left;
    }
    if (result == PieceWriter::Result::Done)
        result = writer.finish();
    switch (result) {
    case PieceWriter::Result::Done:
        return remaining == 0 ? Copy::Done : Copy::ReadFailed;
    case PieceWriter::Result::WriteFailed:
        return Copy::WriteFailed;
    default:
        return Copy::ReadFailed;
    }
}

bool DocumentSaver::fillFile(ReplacementFile& file, int64_t from, int64_t count, const platform::FileStatus* keep)
{
    const Copy copied = writeRange(file, from, count);
    if (copied != Copy::Done)
        return fail(ModelResult::failure(copied == Copy::ReadFailed ? msg::CannotSave : msg::DiskFull));
    if (!file.finish(keep))
        return fail(ModelResult::failure(msg::DiskFull));
    return true;
}

void DocumentSaver::takeSavedFile(platform::FileHandle handle, const std::string& path)
{
    HexEditModel& model = m_model;
    // The records own bytes the pieces point into: the chain goes first.
    model.m_chain.clear();
    model.m_undoList.clear();
    model.m_modifyAreas.clear();
    model.m_source.adopt(std::move(handle), path);
    model.m_generated.clear();
    model.m_baseSize = model.m_size;
    model.makeBasePiece();
    model.m_cache.stale = true;
    model.refreshCache();
    model.markClean();
    model.notify(EditNotice::Everything | EditNotice::SizeChanged);
}

// --- in place -----------------------------------------------------------------

int DocumentSaver::saveInPlace(const std::string& target)
{
    HexEditModel& model = m_model;
    model.commitPending();
    model.m_saveTargetLost = false;
    const std::string sourcePath = model.m_source.path();
    if (sourcePath.empty() || !isSource(target) || !canWriteInPlace())
        return 0;
    // A device takes the bytes at once and keeps no older copy: the user
    // agrees first, told the device and how much of it is written.
    if (model.isDevice() && model.m_deviceWriteCheck) {
        const int64_t sectors = model.sectorsToWrite();
        if (sectors > 0 && !model.m_deviceWriteCheck(sourcePath, sectors)) {
            fail(ModelResult::quietFailure());
            return -1;
        }
    }

    DataSource writer;
    writer.setDisk(model.m_disk ? &*model.m_disk : nullptr);
    writer.geometry() = model.m_geometry;
    if (!writer.open(sourcePath, false, false, ShareReadWrite)) {
        // Removed since it was opened: the changes have no file to go to.
        const int error = writer.handle()->lastError();
        if (error == ENOENT)
            reportTargetLost(sourcePath);
        else if (error == EACCES || error == EPERM || error == EROFS)
            // Refused by the system, not held by another program: its reason
            // tells the user what to change.
            fail(ModelResult::failure(
                msg::CannotSaveBecause,
                formatStringId(msg::CannotSaveBecause, sourcePath.c_str(), fileErrorText(error).c_str())));
        else
            fail(ModelResult::failure(msg::CannotSave));
        return -1;
    }
    InPlaceJournal journal(platform::folderOf(platform::resolvedPath(sourcePath)), writer);
    if (!writeRecords(writer, journal)) {
        journal.restore();
        writer.close();
        fail(ModelResult::failure(msg::DiskFull));
        return -1;
    }
    // Written and on the disk: but if the file was removed or replaced while
    // that went on, the bytes went into a file no name leads to any more.
    // The document then reads the old bytes again and keeps its edits.
    if (!stillNamed(writer, sourcePath)) {
        journal.restore();
        writer.close();
        reportTargetLost(sourcePath);
        return -1;
    }
    writer.close();
    model.m_source.refreshStatus();
    model.clearUndo();
    model.refreshCache();
    model.markClean();
    return 1;
}

bool DocumentSaver::stillNamed(DataSource& writer, const std::string& path)
{
    platform::FileStatus written;
    platform::FileStatus named;
    return writer.handle()->status(written) && platform::fileStatus(path, named) && written.sameFile(named);
}

void DocumentSaver::reportTargetLost(const std::string& path)
{
    m_model.m_saveTargetLost = true;
    fail(ModelResult::failure(msg::SaveTargetLost, formatStringId(msg::SaveTargetLost, path.c_str())));
}

bool DocumentSaver::writeRecords(DataSource& writer, InPlaceJournal& journal)
{
    for (const auto& action : m_model.m_undoList) {
        if (!action->applied())
            continue;
        if (!keepRanges(journal, *action, writer) || !action->writeInPlace(writer))
            return false;
    }
    // Reported clean only once the bytes are on the disk.
    return writer.handle()->flush();
}

bool DocumentSaver::keepRanges(InPlaceJournal& journal, const EditAction& action, const DataSource& writer)
{
    if (writer.disk() != nullptr)
        return journal.keep(action.base(), writer.geometry().bytesPerSector);
    if (const auto* replace = dynamic_cast<const ReplaceRunsEdit*>(&action)) {
        for (const ReplaceRun& run : replace->runs()) {
            if (!journal.keep(run.start + action.base(), (run.end - run.start + 1) * run.factor))
                return false;
        }
        return true;
    }
    return journal.keep(action.offset() + action.base(), action.length());
}

bool DocumentSaver::writeSectorInPlace()
{
    const int written = saveInPlace(m_model.m_source.path());
    if (written == 0) {
        // An edit changed the length (a drag inside the sector): the device
        // cannot take it, and moving on would lay the edits over another
        // sector. The sector stays, with its edits.
        fail(ModelResult::failure(msg::CannotSave));
    }
    return written > 0;
}

// --- backup and free space ----------------------------------------------------

int DocumentSaver::makeBackup(const std::string& target)
{
    // No ".bak" beside a device: it would be a copy of the whole device, in /dev.
    if (m_model.isDevice() || m_model.m_source.path().empty() || !isSource(target))
        return 0;
    const GlobalSettings& settings = globalSettings();
    if (settings.generateBackup == 0)
        return 0;
    // Asked before the save when the settings say so (needsBackupAnswer).
    if (settings.promptForBackup == 1 && !m_options.backupConfirmed)
        return 0;
    const std::string backup = target + ".bak";
    const int error = copyToBackup(target, backup);
    if (error == 0)
        return 1;
    // A folder or FIFO in the backup's place has a clearer message than a
    // number of the program's own.
    ModelResult refused;
    if (refusedTarget(backup, error, refused))
        fail(refused);
    else
        fail(ModelResult::failure(msg::BackupFailed, formatStringId(msg::BackupFailed, error)));
    return -1;
}

bool DocumentSaver::hasFreeSpace(const std::string& folder, bool report, int64_t needed)
{
    if (needed < 0)
        needed = m_model.m_size;
    const int64_t available = platform::freeSpace(folder);
    // A volume that does not tell is given the benefit of the doubt: the
    // writes themselves report a full disk.
    if (available < 0 || available >= needed)
        return true;
    if (report)
        fail(ModelResult::failure(msg::NotEnoughSpace, formatStringId(msg::NotEnoughSpace, needed)));
    return false;
}

// --- selection ------------------------------------------------------------------

bool DocumentSaver::saveSelection(const std::string& path)
{
    m_model.commitPending();
    if (!m_model.hasSelection())
        return false;
    // Written through a new file like the document, so that a failure never
    // leaves a half-written file in place of one the user chose to replace.
    platform::ReplaceTarget destination;
    if (!platform::findReplaceTarget(path, destination))
        return fail(cannotCreate(path, platform::lastError()));
    const platform::FileStatus* keep = destination.exists ? &destination.status : nullptr;
    ReplacementFile file;
    if (!file.create(platform::folderOf(destination.path), keep))
        return fail(ModelResult::failure(msg::CannotCreateFile));
    if (!fillFile(file, m_model.selectionStart(), m_model.selectionLength(), keep))
        return false;
    if (!file.replace(destination.path)) {
        if (file.lastError() == platform::ErrorRemovedOrReplaced)
            reportTargetLost(path);
        else
            fail(cannotCreate(path, file.lastError()));
        return false;
    }
    return true;
}
