#pragma once
// PieceChain: the edited document as an ordered list of pieces over their
// backing stores. The pieces cover offsets 0..length()-1 without gap or
// overlap. Edits never copy unchanged bytes: an insert or a removal splits at
// most two pieces and links or unlinks whole pieces.
//
// Besides the prev/next links the chain keeps the pieces in a balanced tree
// (a treap) whose nodes carry their subtree's byte count, so finding the piece
// at an offset, a piece's start, inserting and removing all cost O(log pieces)
// and nothing has to walk or shift the pieces behind an edit.
//
// Owns its pieces. Threads: the document's thread edits and reads through
// read(), which shares the pieces' scratch buffers. readThreadSafe() uses no
// shared buffer, so a long job's worker may read with it while the document's
// thread reads too, as long as nobody edits the chain meanwhile.

// own
#include "core/piece.h"

// standard
#include <cstdint>
#include <memory>
#include <vector>

class PieceChain {
public:
    PieceChain() = default;
    ~PieceChain();
    PieceChain(const PieceChain&) = delete;
    PieceChain& operator=(const PieceChain&) = delete;

    Piece* head() const { return m_head; }
    Piece* tail() const { return m_tail; }
    bool empty() const { return m_head == nullptr; }
    // Total bytes of the pieces.
    int64_t length() const;
    int64_t pieceCount() const { return m_count; }

    // The piece holding offset (0 <= offset < length()) and its start, or null.
    // O(log pieces).
    Piece* pieceAt(int64_t offset, int64_t* pieceStart = nullptr) const;

    // Links piece behind the tail.
    void appendPiece(std::unique_ptr<Piece> piece);
    // Inserts piece so that its first byte lands at offset (0..length()),
    // splitting the piece that holds offset.
    void insertPiece(std::unique_ptr<Piece> piece, int64_t offset);
    // Removes the bytes offset..offset+count-1, splitting the pieces at both
    // ends; the pieces behind move forward by count.
    void removeRange(int64_t offset, int64_t count);
    // Undoes an insertPiece of count bytes at offset: the bytes
    // offset..offset+count-1 are removed, whatever pieces they span now.
    void removePieceAt(int64_t offset, int64_t count) { removeRange(offset, count); }
    // Undoes an appendPiece of count bytes: the last count bytes are removed.
    void removeTail(int64_t count);
    // Destroys every piece.
    void clear();

    // One stretch of a replaceRanges call: count bytes from start (an offset
    // before the call) give way to piece, which the chain takes over (null:
    // nothing comes in their place).
    struct Replacement {
        int64_t start = 0;
        int64_t count = 0;
        std::unique_ptr<Piece> piece;
    };
    // Replaces every stretch in one step. The stretches are sorted by start
    // and do not overlap (they may touch). Gives the same pieces as
    // removeRange and insertPiece one stretch at a time from the last to the
    // first, but cuts the pieces between the first and the last stretch in
    // one pass and builds their position tree in O(stretches + pieces
    // there) instead of paying O(log pieces) and two splits per stretch.
    void replaceRanges(std::vector<Replacement> replacements);

    // Pieces out of the chain, in document order, owned by whoever holds them
    // (an undo record keeps what it took out, to put it back).
    using PieceList = std::vector<std::unique_ptr<Piece>>;
    // Takes out the whole pieces that cover from..from+length-1 and links
    // incoming in their place; returns the pieces taken out. from and
    // from+length must be piece borders (or the ends). Pieces keep their
    // identity: putting the returned list back with the incoming length
    // restores the chain exactly. O(log pieces + pieces moved).
    PieceList exchange(int64_t from, int64_t length, PieceList incoming);
    // The stretch of whole pieces around offset..offset+count-1 (count 0:
    // the piece that holds offset, or nothing at a border), as from and length.
    void wholePiecesAround(int64_t offset, int64_t count, int64_t& from, int64_t& length) const;

    // Copies count bytes of the document from offset (the range inside
    // 0..length()-1) through the pieces' getData. O(log pieces + pieces read).
    void read(uint8_t* dest, int64_t count, int64_t offset) const;
    // read() straight into dest, every transform applied, without the
    // scratch buffers: safe beside another thread's read() or
    // readThreadSafe() while the chain is not edited. Same cost.
    // False when a piece's store returned fewer bytes than asked (a file
    // cut short meanwhile); the rest of dest is filled all the same.
    bool readThreadSafe(uint8_t* dest, int64_t count, int64_t offset) const;
    // Changes whenever a piece is linked, unlinked or pointed at another
    // handle, so a reader can tell that the chain it read is gone.
    uint64_t version() const { return m_version; }
    // Every piece reading through from reads through to instead.
    void switchHandle(platform::FileHandle* from, platform::FileHandle* to);

private:
    // Makes offset a piece border (0 <= offset <= length()). Returns the piece
    // that starts at offset, or null at the end.
    Piece* splitAt(int64_t offset);
    // Links piece in front of before (at the end when before is null).
    void link(Piece* piece, Piece* before, int64_t offset);
    // Links pieces (in document order) between before and behind (either
    // null at an end) in place of whatever was there; the caller has taken
    // the old pieces out of the tree. Returns their position tree.
    Piece* linkRun(const std::vector<Piece*>& pieces, Piece* before, Piece* behind);
    uint32_t nextPriority();

    std::vector<uint8_t> m_scratch;  // shared by the pieces' getData
    Piece* m_root = nullptr;
    Piece* m_head = nullptr;
    Piece* m_tail = nullptr;
    int64_t m_count = 0;
    uint32_t m_seed = 0x9E3779B9u;
    uint64_t m_version = 0;
};
