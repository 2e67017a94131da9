#pragma once
// HexEditModel: one document's bytes and edit state, without any toolkit. It
// owns the DataSource, the PieceChain with the PendingEdit of typed bytes, the
// ViewCache, the highlight lists, the undo list, the caret and selection, and
// the disk state of a sector document. A HexDocument owns the model (the
// program's document object and its view share that); the hex view turns
// input into its calls and runs the 400 ms typing timer, which calls
// commitPending(); dravik-cli drives it the same way. The model asks no
// question: what fails returns its reason (a refused key goes to the
// listener), and the answers the interface got from the user come in as
// arguments.
//
// Offsets are signed 64-bit; -1 means none (no selection end, the top offset
// of a document that has no bytes yet). Selections include both ends.
//
// Costs: reading is O(log pieces) to find the first piece plus the pieces
// read; an edit costs O(log pieces) plus its refresh of the 20480-byte view
// cache; undo of a delete, overwrite, operation or replace-all replays every
// applied record (O(records log pieces)).
// Threads: the thread that made the model (the UI thread, or a command-line
// run's main thread) only. A long job's worker never calls the model: it
// reads through a DocumentReader made on that thread, and hands back what it
// prepared for that thread to commit; so the listener always hears from the
// model's own thread. The model counts calls from any other thread
// (foreignThreadCalls) so that tests can show none comes.

// own
#include "core/datasource.h"
#include "core/disktarget.h"
#include "core/editaction.h"
#include "core/hexeditlistener.h"
#include "core/modifyarealist.h"
#include "core/pendingedit.h"
#include "core/piecechain.h"
#include "core/saveoptions.h"
#include "core/viewcache.h"
#include "settings/modelresult.h"

// standard
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class DataOperation;

// What applyOperation did.
struct OperationResult {
    enum Status { Applied, NothingToDo, Refused };
    Status status = NothingToDo;
    std::string message;  // for Refused: the text to show the user
    bool applied() const { return status == Applied; }
};

enum class SectorMove { Previous, Next, First, Last };

// The answer to 61449 (paste hexadecimal text with an invalid character as
// characters?): No keeps the bytes read before the invalid character.
enum class InvalidHexPaste { BytesBeforeIt, AsText };

// The answer to "the shown sector was changed: save the changes?", which the
// interface asks before a sector move when sectorHasChanges(). Unanswered
// moves nothing while there are changes (as Cancel would).
enum class SectorChanges { Unanswered, Write, Discard };

// Where a go-to counts its number from (persisted as 0, 1, 2).
enum class GoToOrigin : int { Start = 0, Current = 1, End = 2 };

// What insertBlock did.
enum class InsertBlockResult {
    Inserted,
    Nothing,   // a count below 1, a read-only document or a disk sector
    TooLarge,  // random bytes beyond kMaxRandomBlock: they would have to sit in memory
};

// What pasteOver did. PastSectorEnd: a disk sector cannot hold the bytes
// from the paste point on (pasted of them, room fit); nothing was written.
struct PasteOverResult {
    enum Status { Pasted, Nothing, PastSectorEnd };
    Status status = Nothing;
    int64_t pasted = 0;
    int64_t fit = 0;
};

class HexEditModel {
public:
    HexEditModel();
    ~HexEditModel();
    HexEditModel(const HexEditModel&) = delete;
    HexEditModel& operator=(const HexEditModel&) = delete;

    void setListener(HexEditListener* listener) { m_listener = listener; }

    // --- source (hexeditmodel_source.cpp) ---------------------------------
    // Opens name read-only as the document's source: a file, or, with disk
    // and geometry, sector 0 of that drive or disk. The file is opened once;
    // when that fails nothing has changed and the result carries the
    // system's error number and its wording.
    ModelResult openSource(const std::string& name, const DiskTarget* disk = nullptr, const DiskGeometry* geometry = nullptr);
    DataSource& source() { return m_source; }
    bool isDisk() const { return m_disk.has_value(); }
    const DiskGeometry& geometry() const { return m_geometry; }
    int64_t currentSector() const { return m_currentSector; }
    // Device offset of the sector shown (0 for a file).
    int64_t sectorBase() const;
    // "<path> <Sector n/last>" for a disk document, empty otherwise.
    std::string diskTitle() const;
    // When the file was changed by another program: reloads it (unsaved
    // edits are lost) and returns true. Telling the user (61454), and asking
    // first when there are edits, is the interface's part.
    bool checkExternalChange();
    // Closes and reopens the source by its path; chain, undo and highlight start afresh.
    bool reload();
    // Whether the shown sector of a disk document has changes (typed bytes
    // included) that a move would write or drop: the interface asks 61508.
    bool sectorHasChanges();
    // Sector paging of a disk document; changes is the answer to 61508.
    // False when nothing moved (not a disk, unanswered with changes, or the
    // in-place write failed: lastSectorWrite() says why).
    bool moveSector(SectorMove move, SectorChanges changes = SectorChanges::Unanswered);
    bool goToSector(int64_t sector, SectorChanges changes = SectorChanges::Unanswered);
    // Writes the edits of the shown sector back to the device in place.
    ModelResult writeSectorInPlace();
    // Why the last sector move's write failed (success when it did not).
    const ModelResult& lastSectorWrite() const { return m_lastSectorWrite; }

    // --- threads ----------------------------------------------------------
    // Calls of the model's state and reading functions made from a thread
    // other than the model's own since it was made; the first one is logged
    // on stderr with its name. Safe from any thread.
    int64_t foreignThreadCalls() const { return m_foreignCalls.load(std::memory_order_relaxed); }
    // Changes with every change of the document's bytes or pieces (edit,
    // typed byte, undo, reload, sector change, save), so that what a worker
    // prepared from the document can be checked against it before it is
    // committed.
    uint64_t revision() const { return m_changeCount + m_chain.version(); }

    // --- state ------------------------------------------------------------
    int64_t size() const
    {
        checkThread("size");
        return m_size;
    }
    int64_t baseSize() const { return m_baseSize; }
    int64_t caret() const { return m_caret; }
    int64_t anchor() const { return m_anchor; }
    int64_t selectionEnd() const { return m_selEnd; }
    bool hasSelection() const { return m_selEnd != -1; }
    // The selected bytes: -1 and 0 without a selection, so a caller that
    // forgot hasSelection() reads and changes nothing.
    int64_t selectionStart() const { return hasSelection() ? std::min(m_anchor, m_selEnd) : -1; }
    int64_t selectionLength() const
    {
        return hasSelection() ? (m_selEnd > m_anchor ? m_selEnd - m_anchor : m_anchor - m_selEnd) + 1 : 0;
    }
    bool caretInHex() const { return m_caretInHex; }
    bool lowNibble() const { return m_lowNibble; }
    int64_t topOffset() const { return m_topOffset; }
    bool isModified() const { return m_modified; }
    // A read-only document refuses every edit (61457): typing, clipboard,
    // drops, and any record handed to addAction.
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    const PieceChain& chain() const
    {
        checkThread("chain");
        return m_chain;
    }
    PieceChain& chain()
    {
        checkThread("chain");
        return m_chain;
    }
    const ModifyAreaList& modifyAreas() const { return m_modifyAreas; }
    ModifyAreaList& modifyAreas() { return m_modifyAreas; }
    const PendingEdit& pending() const { return m_pending; }
    const ViewCache& cache() const { return m_cache; }
    const std::vector<std::unique_ptr<EditAction>>& undoList() const { return m_undoList; }

    // --- reading (hexeditmodel_read.cpp) -----------------------------------
    // Copies length bytes of the edited document (typed bytes included) from
    // offset. False when the range is not inside 0..size-1.
    bool readRange(uint8_t* dest, int64_t length, int64_t offset);
    // Refills the view cache around topOffset.
    void refreshCache();
    void markCacheStale() { m_cache.stale = true; }

    // --- caret and selection (hexeditmodel_caret.cpp) ----------------------
    // A click on byte offset (0..size) in the current column: typing is
    // committed, no low digit is awaited, the selection is dropped.
    void clickAt(int64_t offset);
    // Tab: the caret moves to the other column (typing committed).
    void setCaretInHex(bool inHex);
    // A drag over from..to (inclusive, either order, inside 0..size-1):
    // typing committed, the caret after the selection.
    void selectRange(int64_t from, int64_t to);
    void setTopOffset(int64_t offset);
    // The Insert key: flips the program's insert mode.
    void toggleInsertMode();
    // The hex view's caret and selection moves (hexeditmodel_view.cpp):
    // typing committed, caret clamped into 0..size, selection ends into
    // 0..size-1 (selEnd -1: no selection); tells the listener.
    void setCaretAndSelection(int64_t caret, int64_t anchor, int64_t selEnd);
    // The view's write operation: replaces the selection with bytes, or
    // appends them when the caret is at the end; otherwise (or for no
    // bytes, or read-only) nothing. True when the document changed.
    bool writeAtSelection(const std::vector<uint8_t>& bytes);

    // --- typing (hexeditmodel_typing.cpp) ----------------------------------
    // A character typed in the hexadecimal column (non-digits are ignored).
    void typeHexDigit(char digit);
    // A byte typed in the text column.
    void typeCharacter(uint8_t byte);
    // Types each character in the current column.
    void typeText(const std::string& bytes);
    void backspace();
    // The Delete key: removes the selection, or the byte at the caret.
    void deleteKey();
    // Ends a typing burst: the typed bytes become an edit record. False when
    // nothing was pending.
    bool commitPending();
    // Ends typing before an edit that is not typed (paste, replace all): the
    // typed bytes become a record and no low digit is awaited any more, so
    // the next digit starts a whole byte at the caret.
    void endTyping();

    // --- records (hexeditmodel_undo.cpp) -----------------------------------
    // Makes the record of kind from the given bytes and applies it. An
    // insert at the end becomes an append.
    void addAction(EditKind kind, int64_t offset, std::vector<uint8_t> data, int64_t replacedLength);
    // A delete record of count bytes from offset.
    void addDelete(int64_t offset, int64_t count);
    // Applies a prepared record and appends it to the undo list, dropping the
    // records that were undone.
    void addAction(std::unique_ptr<EditAction> action);
    bool undoLast();
    bool redoNext();
    bool canUndo() const;
    bool canRedo() const;
    void clearUndo();

    // --- go to and insert block (hexeditmodel_goto.cpp) --------------------
    // Moves the caret to number counted from origin (End: backwards from the
    // last byte, 0 being the last), clamped into 0..size; typing is
    // committed and the selection dropped, also when the caret stays.
    void goTo(GoToOrigin origin, int64_t number);
    // The sector number counted from origin (End: backwards from the last
    // sector), clamped into the disk; then as goToSector. False when not a
    // disk or nothing moved.
    bool goToSectorFrom(GoToOrigin origin, int64_t number, SectorChanges changes = SectorChanges::Unanswered);
    // Random blocks are made in memory (and copied by their record): beyond
    // this they are refused rather than risk the session.
    static constexpr int64_t kMaxRandomBlock = int64_t{256} << 20;
    // count bytes of fill (random: of the C library's generator seeded with
    // the time in seconds, its first value dropped) in place of the
    // selection, else inserted at the caret (appended at the end) whatever
    // the insert mode. One undoable record; the selection is dropped. A fill
    // block is a FillPiece, so its length costs no memory.
    // Throws std::bad_alloc when random bytes do not fit in memory.
    InsertBlockResult insertBlock(uint8_t fill, int64_t count, bool random);

    // --- drag and drop of bytes (hexeditmodel_drop.cpp) --------------------
    // A drag carries a window's selection to an insertion point (0..size)
    // of the same or another window. Each call commits typed bytes first,
    // refuses a read-only document and says whether the document changed.
    // The changes are ordinary records (delete, insert or append, overwrite)
    // in the undo list of the document they change. A disk sector never
    // changes its length.
    //
    // The selected bytes a drag takes along; empty without a selection.
    // Throws std::bad_alloc when the selection does not fit in memory.
    std::vector<uint8_t> draggedBytes();
    // A drop at offset onto the selection itself, which does nothing.
    bool dropsOnSelection(int64_t offset) const;
    // The selection dropped at offset in its own document. A file: a move
    // deletes the selection and inserts it where offset was (two records),
    // a copy inserts it (one record). A disk sector always moves: the bytes
    // from the selection to offset are rewritten in their new order as one
    // overwrite. The dropped bytes become the selection. A drop on the
    // selection, or a move to right behind it, changes nothing.
    bool dropWithin(int64_t offset, bool move);
    // Bytes dragged from another window, dropped at offset: inserted (an
    // append at the end); a disk sector overwrites from offset up to its end
    // and drops the rest. The written bytes become the selection; returns
    // how many were written.
    int64_t insertDropped(int64_t offset, const std::vector<uint8_t>& bytes);
    // The source's part of a move into another window: the selection is
    // deleted. A disk sector keeps its bytes.
    bool removeDragged();

    // --- data operations (hexeditmodel_operation.cpp) ----------------------
    // Applies operation to the selection (selectionOnly) or the whole document
    // as one undoable edit. Integer divide and mod refuse an operand of 0.
    OperationResult applyOperation(const DataOperation* operation, const uint8_t operand[8], bool bigEndian,
                                   bool selectionOnly);

    // --- clipboard (hexeditmodel_clipboard.cpp) ----------------------------
    // The model makes and takes the clipboard's text; putting it on the
    // clipboard and reading it back is the interface's job.
    static constexpr int64_t kMaxCopyLength = 5000000;
    // Copy: the selection as text in the caret's column format (hexadecimal
    // digits grouped as the hex column groups them, or characters in the
    // text set), read in blocks of at most 1 MB. False, text empty, when
    // there is no selection or it cannot be read, and when it is longer than
    // kMaxCopyLength (the reason is 61448). Typing is committed first.
    ModelResult copySelection(std::string& text);
    // Whether text, pasted now, is hexadecimal text with an invalid
    // character: the interface asks 61449 and passes the answer to paste.
    bool pasteHasInvalidHex(const std::string& text) const;
    // Paste of clipboard text in the caret's column format. Hexadecimal text
    // with an invalid character is pasted as invalidHex says: AsText pastes
    // it as characters (the caret moves to the text column), BytesBeforeIt
    // the bytes read before the invalid character. A
    // disk document overwrites from the selection start or caret up to the
    // end of the sector (the rest is dropped); otherwise a selection is
    // replaced, or the bytes are inserted at the caret (in either mode). One
    // undoable record; the selection is dropped. False when nothing changed
    // (read-only, no bytes, a disk caret at the sector's end).
    bool paste(const std::string& text, InvalidHexPaste invalidHex = InvalidHexPaste::BytesBeforeIt);
    // Paste over: the clipboard's bytes (read as paste reads them) are
    // written over the document from the selection start or caret on, in
    // either mode, as one overwrite record. Bytes beyond the end of a file
    // are appended, so nothing the clipboard holds is dropped; a disk
    // sector keeps its length, so a paste that does not fit before its end
    // is refused whole. The caret ends behind the written bytes, the
    // selection is dropped.
    PasteOverResult pasteOver(const std::string& text, InvalidHexPaste invalidHex = InvalidHexPaste::BytesBeforeIt);

    // --- used by the edit records ------------------------------------------
    // Caret clamped into 0..size, anchor and selection end into 0..size-1;
    // tells the listener.
    void afterEdit();
    // The size follows the chain after a chain operation.
    void syncSizeWithChain() { m_size = m_chain.length(); }
    // Caret moves by records.
    void placeCaret(int64_t offset);
    void dropSelection();
    void setTopOffsetRaw(int64_t offset) { m_topOffset = offset; }
    // Records that bytes first..last changed (last -1: to the end).
    void noteChange(int64_t first, int64_t last);

    // --- saving (hexeditmodel_save.cpp; the work is DocumentSaver's) -------
    // The document's save to target (a path; for a disk document its device
    // path writes the sector back): a ".bak" copy first when the settings ask
    // for one, then the changed bytes in place when every record kept the
    // length and target is the source, else the whole document through a new
    // file renamed over target. Afterwards a file document is open on target,
    // clean, with no records; a disk document saved to a file is unchanged.
    // A failure (nothing saved: target and document are then exactly as they
    // were) carries its reason; the questions a save needs (saveQuestions)
    // come answered in options.
    ModelResult saveTo(const std::string& target, SaveOptions options = {});
    // The questions a save to target needs answered first: the backup
    // question (when the settings ask it) and the large-document question
    // (a save of 100000000 bytes or more through a new file). Typing is
    // committed first, so the size is the one the save writes.
    SaveQuestions saveQuestions(const std::string& target);
    // 1 written in place, 0 not possible (not the source, or a record changed
    // the length), -1 failed (reported; the file is as it was).
    int saveInPlace(const std::string& target);
    // 1 made "<target>.bak", 0 not made, -1 failed (reported; the save stops).
    int makeBackup(const std::string& target);
    // Whether the volume of folder has needed bytes free (-1: the document's
    // size). (report is kept for the callers that used to be told.)
    bool hasFreeSpace(const std::string& folder, bool report, int64_t needed = -1);
    // Writes the selected bytes to path (after the Save Selection command's
    // file dialog). The document is not changed. A failure (nothing written)
    // carries its reason.
    ModelResult saveSelection(const std::string& path);
    // Whether the last saveTo failed because its file was removed or
    // replaced by another program meanwhile (the program offers Save As).
    bool saveTargetLost() const { return m_saveTargetLost; }

    // --- devices (hexeditmodel_device.cpp) ----------------------------------
    // A disk document, or a file document whose source is a block device.
    bool isDevice() const;
    // The sectors a save in place would write now: each sector that an
    // applied record touches, once. Walks the undo list.
    int64_t sectorsToWrite();
    // Asked before anything is written onto a device (a save, the sector
    // question's Yes) with the device's path and sectorsToWrite(): false
    // writes nothing and the save reports failure without a message. Unset,
    // writing goes ahead (dravik-cli asks with its own flags).
    using DeviceWriteCheck = std::function<bool(const std::string& device, int64_t sectors)>;
    void setDeviceWriteCheck(DeviceWriteCheck check) { m_deviceWriteCheck = std::move(check); }
    friend class DocumentSaver;

private:
    // The bytes a paste of text puts in, read in the caret's column format
    // (hexadecimal text with an invalid character as invalidHex says).
    std::vector<uint8_t> pastedBytes(const std::string& text, InvalidHexPaste invalidHex);
    // Tells the listener a key's edit was refused: the document is read-only.
    void refuseReadOnly();

    // One compare of thread ids: cheap enough for every read.
    void checkThread(const char* call) const
    {
        if (std::this_thread::get_id() != m_ownerThread)
            noteForeignCall(call);
    }
    void noteForeignCall(const char* call) const;
    void resetState();
    void makeBasePiece();
    // A file whose status shows no bytes may be a pseudo-file (/proc, /sys)
    // that makes its content on reading: that content, read to its end once
    // at opening, becomes the document's base (m_generated) and size.
    void readGeneratedSource();
    void markModified();
    void markClean();
    void notify(unsigned flags);
    void readDocument(uint8_t* dest, int64_t length, int64_t offset);
    uint8_t byteAt(int64_t offset);
    // Typing helpers (hexeditmodel_typing.cpp).
    bool prepareTyping();
    void typeByte(uint8_t byte, bool wholeByte);
    void continuePending(uint8_t byte, bool wholeByte);
    void startPending(uint8_t byte, bool wholeByte);
    void finishTyping();
    bool discardChanges();

    HexEditListener* m_listener = nullptr;
    DataSource m_source;
    std::optional<DiskTarget> m_disk;
    DiskGeometry m_geometry;
    int64_t m_currentSector = 0;

    PieceChain m_chain;
    PendingEdit m_pending;
    ViewCache m_cache;
    ModifyAreaList m_modifyAreas;
    std::vector<std::unique_ptr<EditAction>> m_undoList;

    int64_t m_caret = 0;
    int64_t m_anchor = 0;
    int64_t m_selEnd = -1;
    bool m_caretInHex = true;
    bool m_lowNibble = false;
    int64_t m_topOffset = -1;
    int64_t m_size = 0;
    int64_t m_baseSize = 0;
    std::vector<uint8_t> m_generated;  // a pseudo-file's content (readGeneratedSource)
    bool m_modified = false;
    bool m_readOnly = false;
    DeviceWriteCheck m_deviceWriteCheck;
    bool m_saveTargetLost = false;
    ModelResult m_lastSectorWrite;

    const std::thread::id m_ownerThread = std::this_thread::get_id();
    mutable std::atomic<int64_t> m_foreignCalls{0};
    uint64_t m_changeCount = 0;  // noteChange calls: typed bytes and transforms change no piece link

    // Change accumulated since the last notification.
    unsigned m_changeFlags = 0;
    int64_t m_changeFirst = -1;
    int64_t m_changeLast = -1;
};
