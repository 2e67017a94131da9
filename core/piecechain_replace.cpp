// PieceChain: replacing many stretches in one step (replace all), and
// exchanging whole pieces (the undo and redo of a record).

// own
#include "core/piecechain.h"
#include "core/piecetree.h"

// standard
#include <algorithm>
#include <cassert>
#include <memory>

namespace {

// Walks the old pieces of the replaced stretch once, in document order,
// handing out the bytes to keep as whole pieces (when a piece is kept
// entire) or as new pieces over part of one, and deleting every old piece
// that was not kept once the walk has left it.
class StretchCutter {
public:
    StretchCutter(Piece* first, int64_t start) : m_piece(first), m_pieceStart(start) {}

    // Appends to out the pieces showing the old bytes from position up to to.
    void keep(int64_t position, int64_t to, std::vector<Piece*>& out)
    {
        while (position < to) {
            while (m_pieceStart + m_piece->length() <= position)
                leave();
            const int64_t within = position - m_pieceStart;
            const int64_t take = std::min(to, m_pieceStart + m_piece->length()) - position;
            if (within == 0 && take == m_piece->length()) {
                out.push_back(m_piece);
                m_kept = true;
            } else {
                std::unique_ptr<Piece> part = m_piece->cloneEmpty();
                part->initFrom(within, take, *m_piece);
                out.push_back(part.release());
            }
            position += take;
        }
    }

    // Leaves every old piece up to behind; returns how many old pieces there were.
    int64_t finish(Piece* behind)
    {
        while (m_piece != behind)
            leave();
        return m_left;
    }

private:
    void leave()
    {
        Piece* next = m_piece->next();
        m_pieceStart += m_piece->length();
        if (!m_kept)
            delete m_piece;
        m_piece = next;
        m_kept = false;
        ++m_left;
    }

    Piece* m_piece;
    int64_t m_pieceStart;
    bool m_kept = false;
    int64_t m_left = 0;
};

}  // namespace

void PieceChain::replaceRanges(std::vector<Replacement> replacements)
{
    if (replacements.empty())
        return;
    const int64_t first = replacements.front().start;
    const int64_t last = replacements.back().start + replacements.back().count;
    // The far border first, as in removeRange.
    Piece* behind = splitAt(last);
    Piece* old = splitAt(first);
    Piece* before = old != nullptr ? old->m_prev : m_tail;
    Piece* left;
    Piece* middle;
    Piece* right;
    PieceTree::split(m_root, first, left, middle);
    PieceTree::split(middle, last - first, middle, right);

    std::vector<Piece*> pieces;
    pieces.reserve(replacements.size() * 2 + 1);
    StretchCutter cutter(old, first);
    int64_t position = first;
    for (Replacement& replacement : replacements) {
        cutter.keep(position, replacement.start, pieces);
        position = replacement.start + replacement.count;
        if (replacement.piece != nullptr)
            pieces.push_back(replacement.piece.release());
    }
    const int64_t oldCount = cutter.finish(behind);

    Piece* tree = linkRun(pieces, before, behind);
    m_root = PieceTree::merge(PieceTree::merge(left, tree), right);
    m_count += static_cast<int64_t>(pieces.size()) - oldCount;
    ++m_version;
}

Piece* PieceChain::linkRun(const std::vector<Piece*>& pieces, Piece* before, Piece* behind)
{
    Piece* previous = before;
    for (Piece* piece : pieces) {
        piece->m_priority = nextPriority();
        piece->m_parent = nullptr;
        piece->m_sharedScratch = &m_scratch;
        piece->m_prev = previous;
        (previous != nullptr ? previous->m_next : m_head) = piece;
        previous = piece;
    }
    (previous != nullptr ? previous->m_next : m_head) = behind;
    (behind != nullptr ? behind->m_prev : m_tail) = previous;
    return PieceTree::build(pieces);
}

PieceChain::PieceList PieceChain::exchange(int64_t from, int64_t length, PieceList incoming)
{
    PieceList outgoing;
    int64_t firstStart = 0;
    Piece* first = length > 0 ? pieceAt(from, &firstStart) : nullptr;
    Piece* behind = nullptr;
    Piece* before = nullptr;
    if (first != nullptr) {
        // A stretch that does not start on a border would lose bytes: the
        // caller's record no longer matches the chain.
        assert(firstStart == from);
        Piece* left;
        Piece* middle;
        Piece* right;
        PieceTree::split(m_root, from, left, middle);
        PieceTree::split(middle, length, middle, right);
        m_root = PieceTree::merge(left, right);
        before = first->m_prev;
        int64_t taken = 0;
        Piece* piece = first;
        while (piece != nullptr && taken < length) {
            Piece* next = piece->m_next;
            taken += piece->m_length;
            piece->m_prev = piece->m_next = nullptr;
            piece->m_left = piece->m_right = piece->m_parent = nullptr;
            outgoing.emplace_back(piece);
            piece = next;
        }
        assert(taken == length);
        behind = piece;
        m_count -= static_cast<int64_t>(outgoing.size());
    } else {
        int64_t behindStart = 0;
        behind = pieceAt(from, &behindStart);
        assert(behind == nullptr || behindStart == from);
        before = behind != nullptr ? behind->m_prev : m_tail;
    }
    std::vector<Piece*> pieces;
    pieces.reserve(incoming.size());
    for (std::unique_ptr<Piece>& piece : incoming)
        pieces.push_back(piece.release());
    Piece* left;
    Piece* right;
    PieceTree::split(m_root, from, left, right);
    Piece* tree = linkRun(pieces, before, behind);
    m_root = PieceTree::merge(PieceTree::merge(left, tree), right);
    m_count += static_cast<int64_t>(pieces.size());
    ++m_version;
    return outgoing;
}

void PieceChain::wholePiecesAround(int64_t offset, int64_t count, int64_t& from, int64_t& length) const
{
    from = offset;
    int64_t to = offset;
    int64_t start = 0;
    if (const Piece* piece = pieceAt(offset, &start); piece != nullptr && (count > 0 || start < offset)) {
        from = start;
        to = start + piece->length();
    }
    if (count > 0) {
        if (const Piece* last = pieceAt(offset + count - 1, &start))
            to = start + last->length();
    }
    length = to - from;
}
