// own
#include "core/chainswap.h"

// standard
#include <utility>

namespace {

// A piece over count bytes of piece from within on, with the transforms
// that cover them.
std::unique_ptr<Piece> partOf(const Piece& piece, int64_t within, int64_t count)
{
    std::unique_ptr<Piece> part = piece.cloneEmpty();
    part->initFrom(within, count, piece);
    return part;
}

}  // namespace

void ChainSwap::replace(PieceChain& chain, int64_t offset, int64_t removeCount, PieceChain::PieceList incoming)
{
    int64_t from = 0;
    int64_t length = 0;
    chain.wholePiecesAround(offset, removeCount, from, length);
    PieceChain::PieceList pieces;
    pieces.reserve(incoming.size() + 2);
    // The bytes of the outer pieces that stay are new pieces over them: the
    // old pieces themselves leave the chain whole, to come back whole.
    if (from < offset) {
        int64_t start = 0;
        const Piece* first = chain.pieceAt(from, &start);
        pieces.push_back(partOf(*first, 0, offset - from));
    }
    for (std::unique_ptr<Piece>& piece : incoming)
        pieces.push_back(std::move(piece));
    const int64_t end = offset + removeCount;
    if (end < from + length) {
        int64_t start = 0;
        const Piece* last = chain.pieceAt(end, &start);
        pieces.push_back(partOf(*last, end - start, start + last->length() - end));
    }
    replaceWhole(chain, from, length, std::move(pieces));
}

void ChainSwap::replaceWhole(PieceChain& chain, int64_t from, int64_t length, PieceChain::PieceList incoming)
{
    m_from = from;
    m_oldLength = length;
    m_newLength = 0;
    // A piece of no bytes would have no place of its own in the position tree.
    PieceChain::PieceList pieces;
    pieces.reserve(incoming.size());
    for (std::unique_ptr<Piece>& piece : incoming) {
        if (piece->length() > 0) {
            m_newLength += piece->length();
            pieces.push_back(std::move(piece));
        }
    }
    m_parked = chain.exchange(from, length, std::move(pieces));
    m_made = true;
}

void ChainSwap::restore(PieceChain& chain) { swap(chain, m_newLength); }

void ChainSwap::reapply(PieceChain& chain) { swap(chain, m_oldLength); }

void ChainSwap::swap(PieceChain& chain, int64_t lengthNow)
{
    m_parked = chain.exchange(m_from, lengthNow, std::move(m_parked));
}
