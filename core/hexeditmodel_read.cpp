// HexEditModel: reading the edited document and the view cache.

// own
#include "core/hexeditmodel.h"

// standard
#include <algorithm>
#include <cstring>

// A zero length succeeds without copying and a negative one fails, as does a range reaching past
// m_size; otherwise the bytes come from the view cache when it holds the whole range, else from
// the chain with any typed bytes laid over it.
bool HexEditModel::readRange(uint8_t* dest, int64_t length, int64_t offset)
{
    checkThread("readRange");
    if (length <= 0)
        return length == 0;
    // Comparing with m_size - length keeps offset + length from overflowing for offsets near the
    // top of the 64-bit range.
    if (offset < 0 || offset > m_size - length)
        return false;
    if (m_cache.holds(offset, length)) {
        std::memcpy(dest, m_cache.bytes.data() + (offset - m_cache.start), static_cast<size_t>(length));
        return true;
    }
    readDocument(dest, length, offset);
    return true;
}

uint8_t HexEditModel::byteAt(int64_t offset)
{
    uint8_t byte = 0;
    if (offset >= 0 && offset < m_size)
        readRange(&byte, 1, offset);
    return byte;
}

void HexEditModel::readDocument(uint8_t* dest, int64_t length, int64_t offset)
{
    checkThread("readDocument");
    readThroughPending(m_pending, dest, length, offset,
                       [this](uint8_t* to, int64_t count, int64_t at) { m_chain.read(to, count, at); });
}

// The window starts 10240 bytes before the first visible byte, so scrolling
// a little either way stays inside it.
void HexEditModel::refreshCache()
{
    checkThread("refreshCache");
    if (m_size <= 0) {
        m_cache.start = 0;
        m_cache.length = 0;
        m_cache.stale = false;
        return;
    }
    int64_t start = m_topOffset > ViewCache::kSize / 2 ? m_topOffset - ViewCache::kSize / 2 : 0;
    // A top offset at or past the end, for example after the document shrank, gets the last window
    // of the document instead.
    if (start >= m_size)
        start = std::max<int64_t>(0, m_size - ViewCache::kSize);
    const int64_t length = std::min(ViewCache::kSize, m_size - start);
    readDocument(m_cache.bytes.data(), length, start);
    m_cache.start = start;
    m_cache.length = length;
    m_cache.stale = false;
}
