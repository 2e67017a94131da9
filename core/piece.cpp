// own
#include "core/piece.h"

int64_t Piece::start() const
{
    // A start is the left subtree's length plus, for each ancestor reached from its right child,
    // that ancestor's left subtree and own length. Example: the root has a 10-byte left subtree
    // and length 5, and this is its right child with no left child, so start = 0 + 10 + 5 = 15.
    auto total = [](const Piece* p) { return p != nullptr ? p->m_subtreeLength : 0; };
    int64_t start = total(m_left);
    for (const Piece* node = this; node->m_parent != nullptr; node = node->m_parent) {
        const Piece* parent = node->m_parent;
        if (node == parent->m_right)
            start += total(parent->m_left) + parent->m_length;
    }
    return start;
}

std::vector<uint8_t> Piece::readCopy(int64_t offset, int64_t count) const
{
    // A count of zero or less gives an empty vector and no read.
    std::vector<uint8_t> copy(static_cast<size_t>(count > 0 ? count : 0));
    if (count > 0)
        readRaw(offset, count, copy.data());
    return copy;
}

bool Piece::readCopyWithBatches(int64_t offset, int64_t count, int n, uint8_t* out) const
{
    // The transforms run even after a short read; the result only reports whether every byte came.
    const bool whole = readRaw(offset, count, out);
    applyTransforms(out, count, offset, n);
    return whole;
}

void Piece::addBatch(TransformBatch batch)
{
    if (m_batches == nullptr)
        m_batches = std::make_unique<std::vector<TransformBatch>>();
    m_batches->push_back(std::move(batch));
}

void Piece::dropLastBatch()
{
    if (m_batches == nullptr || m_batches->empty())
        return;
    m_batches->pop_back();
    // The vector is freed with its last batch, so the piece is back to having no batches.
    if (m_batches->empty())
        m_batches.reset();
}

const std::vector<TransformBatch>& Piece::batches() const
{
    // A shared empty vector lets callers get a reference when the piece has none.
    static const std::vector<TransformBatch> none;
    return m_batches != nullptr ? *m_batches : none;
}

uint8_t* Piece::scratch(int64_t count)
{
    if (m_sharedScratch == nullptr && m_ownScratch == nullptr)
        m_ownScratch = std::make_unique<std::vector<uint8_t>>();
    std::vector<uint8_t>& buffer = m_sharedScratch != nullptr ? *m_sharedScratch : *m_ownScratch;
    // Growing reassigns the buffer and zero-fills it, dropping its old contents and invalidating
    // pointers handed out earlier; the buffer never shrinks.
    if (static_cast<int64_t>(buffer.size()) < count)
        buffer.assign(static_cast<size_t>(count), 0);
    return buffer.data();
}
