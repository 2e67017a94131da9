// own
#include "checksum/memorybytesource.h"

// standard
#include <algorithm>
#include <cstring>

MemoryByteSource::MemoryByteSource(std::vector<uint8_t> bytes, std::vector<int64_t> pieceStarts)
    : m_bytes(std::move(bytes)), m_pieceStarts(std::move(pieceStarts))
{
    // Sorting first lets pieceEnd binary-search. Starts at 0 or at or past the end are dropped
    // because they mark no border inside the bytes. With 10 bytes, {8, 0, 12, 4} becomes {4, 8}.
    std::sort(m_pieceStarts.begin(), m_pieceStarts.end());
    int64_t total = size();
    std::erase_if(m_pieceStarts, [total](int64_t start) { return start <= 0 || start >= total; });
}

MemoryByteSource::MemoryByteSource(const std::string& bytes, std::vector<int64_t> pieceStarts)
    : MemoryByteSource(std::vector<uint8_t>(bytes.begin(), bytes.end()), std::move(pieceStarts))
{
}

// A negative offset or length gives -1, an offset at or past the end gives 0, and otherwise up to
// length bytes are copied. With 10 bytes, offset 8 and length 5 copy 2.
int64_t MemoryByteSource::read(int64_t offset, uint8_t* buffer, int64_t length)
{
    if (offset < 0 || length < 0)
        return -1;
    if (offset >= size())
        return 0;
    int64_t count = std::min(length, size() - offset);
    std::memcpy(buffer, m_bytes.data() + offset, static_cast<size_t>(count));
    return count;
}

int64_t MemoryByteSource::pieceEnd(int64_t offset)
{
    // upper_bound takes the first start strictly after offset, so an offset on a border gets the
    // next border. With starts {4, 8}, offset 4 gives 8 and offset 9 gives size().
    auto next = std::upper_bound(m_pieceStarts.begin(), m_pieceStarts.end(), offset);
    return next == m_pieceStarts.end() ? size() : *next;
}
