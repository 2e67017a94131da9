// own
#include "checksum/modelbytesource.h"
#include "core/hexeditmodel.h"

// standard
#include <algorithm>

int64_t ModelByteSource::size() { return m_model.size(); }

int64_t ModelByteSource::read(int64_t offset, uint8_t* buffer, int64_t length)
{
    const int64_t total = m_model.size();
    if (offset < 0 || length < 0)
        return -1;
    if (offset >= total)
        return 0;
    const int64_t count = std::min(length, total - offset);
    return m_model.readRange(buffer, count, offset) ? count : -1;
}

int64_t ModelByteSource::pieceEnd(int64_t offset)
{
    int64_t start = 0;
    const Piece* piece = m_model.chain().pieceAt(offset, &start);
    return piece != nullptr ? start + piece->length() : size();
}
