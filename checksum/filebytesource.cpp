// own
#include "checksum/filebytesource.h"

// standard
#include <algorithm>

FileByteSource::FileByteSource(const std::string& path)
    : m_file(platform::FileHandle::open(path, platform::Access::Read))
{
    // If the file did not open, m_size stays at -1, so every later read returns -1.
    if (m_file.valid())
        m_size = m_file.size();
}

int64_t FileByteSource::read(int64_t offset, uint8_t* buffer, int64_t length)
{
    if (offset < 0 || length < 0 || m_size < 0)
        return -1;
    if (offset >= m_size)
        return 0;
    // Reads are clamped to the size taken at open: with size 100, offset 90 and length 50, only 10
    // bytes are read.
    return m_file.read(offset, buffer, std::min(length, m_size - offset));
}
