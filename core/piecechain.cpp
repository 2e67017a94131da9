// own
#include "core/piecechain.h"
#include "core/piecetree.h"

// standard
#include <algorithm>
#include <cstring>

// Deletes every piece through clear(), which walks the prev/next list rather than the tree.
PieceChain::~PieceChain() { clear(); }

// The root's subtree byte count is the whole chain's length, so this costs O(1); an empty tree
// gives 0.
int64_t PieceChain::length() const { return PieceTree::total(m_root); }

uint32_t PieceChain::nextPriority()
{
    // xorshift32: priorities only need to be well spread.
    m_seed ^= m_seed << 13;
    m_seed ^= m_seed >> 17;
    m_seed ^= m_seed << 5;
    return m_seed;
}

// Descends from the root, with base holding the document offset where the current node's left
// subtree starts. Example: left subtree 10 bytes, node 5 bytes, offset 12 gives this node with
// start 10. Negative offsets and offsets at or past length() give null.
Piece* PieceChain::pieceAt(int64_t offset, int64_t* pieceStart) const
{
    if (offset < 0)
        return nullptr;
    Piece* node = m_root;
    int64_t base = 0;
    while (node != nullptr) {
        const int64_t leftTotal = PieceTree::total(node->m_left);
        if (offset < base + leftTotal) {
            node = node->m_left;
        } else if (offset < base + leftTotal + node->m_length) {
            if (pieceStart != nullptr)
                *pieceStart = base + leftTotal;
            return node;
        } else {
            base += leftTotal + node->m_length;
            node = node->m_right;
        }
    }
    return nullptr;
}

void PieceChain::link(Piece* piece, Piece* before, int64_t offset)
{
    // A fresh priority and cleared links make the piece a one-node tree; merge relies on its
    // subtree length being set first.
    piece->m_priority = nextPriority();
    piece->m_left = piece->m_right = piece->m_parent = nullptr;
    piece->m_subtreeLength = piece->m_length;
    piece->m_sharedScratch = &m_scratch;
    Piece* left;
    Piece* right;
    // offset must be a piece border so that the piece lands between whole pieces in the tree.
    PieceTree::split(m_root, offset, left, right);
    m_root = PieceTree::merge(PieceTree::merge(left, piece), right);

    // The list neighbour in front is before's predecessor, or the tail when appending.
    Piece* after = before != nullptr ? before->m_prev : m_tail;
    piece->m_prev = after;
    piece->m_next = before;
    (after != nullptr ? after->m_next : m_head) = piece;
    (before != nullptr ? before->m_prev : m_tail) = piece;
    ++m_count;
    ++m_version;
}

// Appending is linking at offset length() with no piece behind.
void PieceChain::appendPiece(std::unique_ptr<Piece> piece) { link(piece.release(), nullptr, length()); }

Piece* PieceChain::splitAt(int64_t offset)
{
    int64_t start = 0;
    Piece* piece = pieceAt(offset, &start);
    // Null when offset is at or past the end; a piece already starting at offset needs no split.
    if (piece == nullptr || start == offset)
        return piece;
    // Replace the piece by its two halves; each takes the transforms that
    // cover it (cut elements become delta records).
    std::unique_ptr<Piece> left = piece->cloneEmpty();
    // Example: a piece at 100 of 50 bytes split at 120 gives halves over bytes 0..19 and 20..49 of
    // the original.
    left->initFrom(0, offset - start, *piece);
    std::unique_ptr<Piece> right = piece->cloneEmpty();
    right->initFrom(offset - start, piece->m_length - (offset - start), *piece);
    // Saved before removeRange deletes the piece.
    Piece* next = piece->m_next;
    // Both ends of this range are already borders, so removeRange's own splitAt calls split
    // nothing here.
    removeRange(start, piece->m_length);
    Piece* rightPiece = right.get();
    link(left.release(), next, start);
    // Both halves go in front of next, left first, so the right half follows the left.
    link(right.release(), next, offset);
    return rightPiece;
}

void PieceChain::insertPiece(std::unique_ptr<Piece> piece, int64_t offset)
{
    // A null result means offset is the end, and link then appends.
    Piece* before = splitAt(offset);
    link(piece.release(), before, offset);
}

void PieceChain::removeRange(int64_t offset, int64_t count)
{
    if (count <= 0)
        return;
    // The far border first: splitting at offset afterwards cannot touch the
    // piece that starts behind the range.
    Piece* behind = splitAt(offset + count);
    Piece* first = splitAt(offset);
    // Null means offset is the end: there is nothing to remove.
    if (first == nullptr)
        return;
    Piece* left;
    Piece* middle;
    Piece* right;
    PieceTree::split(m_root, offset, left, middle);
    // middle holds exactly the removed pieces; they leave the tree here and are deleted through
    // the list below.
    PieceTree::split(middle, count, middle, right);
    m_root = PieceTree::merge(left, right);

    ++m_version;
    Piece* before = first->m_prev;
    (before != nullptr ? before->m_next : m_head) = behind;
    (behind != nullptr ? behind->m_prev : m_tail) = before;
    for (Piece* piece = first; piece != behind;) {
        Piece* next = piece->m_next;
        delete piece;
        --m_count;
        piece = next;
    }
}

void PieceChain::removeTail(int64_t count)
{
    const int64_t total = length();
    // Example: total 10 and count 15 remove bytes 0..9; a count of 0 or less removes nothing.
    count = std::min(count, total);
    removeRange(total - count, count);
}

void PieceChain::clear()
{
    for (Piece* piece = m_head; piece != nullptr;) {
        Piece* next = piece->m_next;
        delete piece;
        piece = next;
    }
    m_root = m_head = m_tail = nullptr;
    m_count = 0;
    ++m_version;
}

void PieceChain::read(uint8_t* dest, int64_t count, int64_t offset) const
{
    int64_t start = 0;
    Piece* piece = pieceAt(offset, &start);
    while (piece != nullptr && count > 0) {
        const int64_t within = offset - start;
        const int64_t take = std::min(count, piece->m_length - within);
        // getData may return bytes in the shared scratch buffer, so they are copied out before the
        // next piece is read.
        std::memcpy(dest, piece->getData(within, take), static_cast<size_t>(take));
        dest += take;
        offset += take;
        count -= take;
        start += piece->m_length;
        piece = piece->m_next;
    }
}

bool PieceChain::readThreadSafe(uint8_t* dest, int64_t count, int64_t offset) const
{
    int64_t start = 0;
    const Piece* piece = pieceAt(offset, &start);
    bool whole = true;
    while (piece != nullptr && count > 0) {
        const int64_t within = offset - start;
        const int64_t take = std::min(count, piece->m_length - within);
        // The read comes before && so every piece is still read after an earlier short one.
        whole = piece->readCopyWithBatches(within, take, -1, dest) && whole;
        dest += take;
        offset += take;
        count -= take;
        start += piece->m_length;
        piece = piece->m_next;
    }
    // count stays above 0 when the range runs past the last piece.
    return whole && count == 0;
}

void PieceChain::switchHandle(platform::FileHandle* from, platform::FileHandle* to)
{
    // The version changes even when no piece reads through from.
    ++m_version;
    for (Piece* piece = m_head; piece != nullptr; piece = piece->m_next) {
        if (piece->handle() == from)
            piece->setHandle(to);
    }
}
