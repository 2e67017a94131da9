#pragma once
// ChainSwap: what one undo record changed in the piece chain, kept so that
// undo and redo are exchanges of whole pieces rather than a replay of the
// history. The first apply takes the whole pieces around the changed bytes
// out of the chain and links in their place the kept parts of the outer two
// pieces with the new pieces between them; the pieces taken out are kept.
// Undo puts them back and keeps the new ones, redo swaps again.
//
// Undo and redo go strictly in the order of the history, so when a record is
// undone every later record has put back exactly the pieces it took: the
// stretch the record linked is in the chain as it left it.
//
// Cost: O(log pieces + pieces of the stretch) for each of apply, undo and
// redo; memory: the pieces of the stretch, whatever the document's size.
// Owned by its record; the document's thread only.

// own
#include "core/piecechain.h"

// standard
#include <cstdint>

class ChainSwap {
public:
    // The first apply: removeCount bytes at offset give way to incoming
    // (which may be empty).
    void replace(PieceChain& chain, int64_t offset, int64_t removeCount, PieceChain::PieceList incoming);
    // The first apply of a record that brings its own pieces for the whole
    // stretch from..from+length-1 (piece borders).
    void replaceWhole(PieceChain& chain, int64_t from, int64_t length, PieceChain::PieceList incoming);
    // Undo: the pieces taken out go back in.
    void restore(PieceChain& chain);
    // Redo: the record's pieces go back in.
    void reapply(PieceChain& chain);
    // Whether replace has run (so redo is a swap).
    bool made() const { return m_made; }

private:
    void swap(PieceChain& chain, int64_t lengthNow);

    bool m_made = false;
    int64_t m_from = 0;
    int64_t m_oldLength = 0;
    int64_t m_newLength = 0;
    PieceChain::PieceList m_parked;  // whichever pieces are out of the chain
};
