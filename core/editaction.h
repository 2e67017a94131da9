#pragma once
// EditAction: one undo record. It knows how to apply itself to the document's
// piece chain, how to revert itself, and, for the kinds that keep the length,
// how to write itself into the file or disk in place (used by saving).
//
// A record reverts itself from what it kept: the pieces it exchanged in the
// chain (ChainSwap) and what it changed in the highlight ranges
// (ModifyAreaList::Undo); undo and redo cost what the record touched, never
// a replay of the records before it. Records are undone newest first and
// redone oldest first, so each finds the chain exactly as it left it.
//
// Ownership: the undo list of a HexEditModel owns its records; a record owns
// its bytes (or the duplicated handle that supplies them), and the pieces it
// links point into them. The window is the model the record belongs to (not
// owned). UI thread only.

// own
#include "core/chainswap.h"
#include "core/disktarget.h"
#include "core/modifyarealist.h"

// standard
#include <cstdint>
#include <functional>
#include <utility>

class DataSource;
class HexEditModel;

enum class EditKind : int { Append = 0, Delete = 1, Insert = 2, Overwrite = 4, ReplaceAll = 5, Operation = 6 };

class EditAction {
public:
    EditAction(HexEditModel& window, EditKind kind, int64_t offset, int64_t length, int64_t replacedLength);
    virtual ~EditAction() = default;
    EditAction(const EditAction&) = delete;
    EditAction& operator=(const EditAction&) = delete;

    // Marks the record applied, applies it and lets the window settle.
    void redo();
    // Marks the record not applied, reverts it and lets the window settle.
    void undo();
    // The chain work of the record; size, caret and highlight as each kind
    // says. apply() runs for the first apply and for every redo; revert()
    // leaves the highlight ranges alone (undo() takes back what apply()
    // changed in them).
    virtual void apply() = 0;
    virtual void revert() = 0;
    // Writes the record's effect into target (opened for writing; for a disk,
    // its geometry set). Kinds that change the length write nothing. False
    // when a read or write failed.
    virtual bool writeInPlace(DataSource& target);
    // The bytes the record replaces, first..last (last first - 1 when it
    // only inserts), as offsets before it applies.
    virtual std::pair<int64_t, int64_t> changedSpan() const { return {m_offset, m_offset + m_replacedLength - 1}; }

    bool applied() const { return m_applied; }
    EditKind kind() const { return m_kind; }
    int64_t offset() const { return m_offset; }
    int64_t length() const { return m_length; }
    int64_t replacedLength() const { return m_replacedLength; }
    // Device offset of the sector a disk document showed at creation, else 0.
    int64_t base() const { return m_base; }

protected:
    // Reads the sector at base() from target, lets change edit its bytes,
    // writes it back. False when the read or the write failed.
    bool rewriteSector(DataSource& target, const std::function<void(uint8_t* sector, int64_t size)>& change);
    // The chain part of a record that puts pieces in place of bytes: the
    // first time removeCount bytes at offset give way to the pieces make()
    // returns; on redo the same pieces come back.
    void swapIn(int64_t offset, int64_t removeCount, const std::function<PieceChain::PieceList()>& make);
    // The undo of swapIn: the pieces it took out come back.
    void swapOut();
    // Size, top line and view after the chain changed.
    void settleChain();

    ChainSwap m_swap;

    HexEditModel& m_window;
    bool m_applied = false;
    EditKind m_kind;
    int64_t m_offset;
    int64_t m_length;
    int64_t m_replacedLength;
    int64_t m_base = 0;

private:
    ModifyAreaList::Undo m_areasUndo;  // while applied: how to take back its highlight
};
