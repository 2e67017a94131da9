#pragma once
// DocumentSaver: writes a HexEditModel's document to its file, another file
// or back to its disk, and part of it to a file. It does the work behind the
// model's saveTo, saveInPlace, makeBackup, hasFreeSpace, saveSelection and
// the sector question's in-place write; the model's members are thin calls
// into it (hexeditmodel_save.cpp).
//
// Strategies, in this order: a ".bak" copy when the settings ask for one;
// the changed bytes written in place when every record kept the length and
// the target is the document's own file or disk; otherwise the whole
// document written to a new file beside the target that is renamed over it.
//
// Promises: a save that fails leaves the target and the document exactly as
// they were (chain, undo list, modified mark); a crash at any moment of a
// save through a new file leaves the target complete, old or new. A save is
// reported done only when its path names the file written: a file removed
// or replaced by another program during the save is reported (61600), never
// passed over as saved. Writes in
// place are forced to the disk before the document is reported clean, and
// a write that fails halfway is taken back (InPlaceJournal).
//
// Nothing is shown or asked here: a failure leaves its reason in failure(),
// and the answers to the questions a save needs come in SaveOptions. Costs: a save through a new file reads
// every piece once: unchanged file bytes are copied file to file inside the
// kernel (a shared extent where the file system can), the rest written in
// 1 MiB blocks; a save in place reads and writes
// only the changed bytes (twice each, for the journal).
// UI thread only: it changes the model.

// own
#include "core/saveoptions.h"
#include "platform/file.h"
#include "settings/modelresult.h"

// standard
#include <cstdint>
#include <string>
#include <vector>

class DataSource;
class EditAction;
class HexEditModel;
class InPlaceJournal;
class Piece;
class ReplacementFile;

class DocumentSaver {
public:
    explicit DocumentSaver(HexEditModel& model, SaveOptions options = {}) : m_model(model), m_options(options) {}

    // Why the last call failed (a failure without text when the user's
    // answer, or a check the caller installed, stopped it).
    const ModelResult& failure() const { return m_failure; }
    // Whether a save to target asks "create a backup?" first.
    bool needsBackupAnswer(const std::string& target) const;
    // Whether a save to target asks "larger than 100 MB, continue?" first.
    bool needsLargeSaveAnswer(const std::string& target) const;

    bool saveTo(const std::string& target);
    int saveInPlace(const std::string& target);
    int makeBackup(const std::string& target);
    bool hasFreeSpace(const std::string& folder, bool report, int64_t needed);
    bool saveSelection(const std::string& path);
    bool writeSectorInPlace();

    // True when target names the document's own file or device (the same
    // file under another spelling or through a link counts).
    bool isSource(const std::string& target) const;
    // True when every record of the undo list, applied or undone, kept the
    // length, so that the document can be written in place.
    bool canWriteInPlace() const;

private:
    enum class Copy { Done, ReadFailed, WriteFailed };

    // Keeps the reason of a failure; returns false.
    bool fail(ModelResult reason);

    bool saveThroughNewFile(const std::string& target);
    // Writes count document bytes from offset to file through a PieceWriter:
    // long stretches of a file's unchanged bytes copied by the kernel, the
    // rest gathered into writes of 1 MiB.
    Copy writeRange(ReplacementFile& file, int64_t from, int64_t count);
    // Writes every applied record in place, keeping what it overwrites.
    bool writeRecords(DataSource& writer, InPlaceJournal& journal);
    static bool keepRanges(InPlaceJournal& journal, const EditAction& action, const DataSource& writer);
    // Whether path still names the file writer wrote.
    static bool stillNamed(DataSource& writer, const std::string& path);
    // The save's file was removed or replaced by another program: 61600 is
    // the reason, and the model remembers it (the program offers Save As).
    void reportTargetLost(const std::string& path);
    // The document goes on over the file just saved (handle, opened on it
    // before it replaced the old one, known as path): base piece, no
    // records, no highlight, clean.
    void takeSavedFile(platform::FileHandle handle, const std::string& path);
    // Writes count document bytes from offset to file and completes it
    // (flushed, status of keep). False, with the reason, on failure.
    bool fillFile(ReplacementFile& file, int64_t from, int64_t count, const platform::FileStatus* keep);

    HexEditModel& m_model;
    SaveOptions m_options;
    ModelResult m_failure = ModelResult::quietFailure();
};
