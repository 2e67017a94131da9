// own
#include "checksum/modelbytesource.h"

// standard
#include <algorithm>

int64_t ModelByteSource::size() { return m_document.size(); }

int64_t ModelByteSource::read(int64_t offset, uint8_t* buffer, int64_t length)
{
    const int64_t total = m_document.size();
    if (offset < 0 || length < 0)
        return -1;
    if (offset >= total)
        return 0;
    // The count is clamped to the bytes left, as MemoryByteSource does. A failed reader read
    // becomes -1, never a short count.
    const int64_t count = std::min(length, total - offset);
    return m_document.read(buffer, count, offset) ? count : -1;
}

int64_t ModelByteSource::pieceEnd(int64_t offset) { return m_document.pieceEnd(offset); }
