// own
#include "search/readahead.h"
#include "core/hexeditmodel.h"

// standard
#include <algorithm>
#include <cstring>

namespace {

constexpr int64_t kAhead = 1048576;

}  // namespace

ReadAhead::ReadAhead(HexEditModel& model) : m_model(model) {}

bool ReadAhead::read(uint8_t* dest, int64_t count, int64_t offset)
{
    const bool held = offset >= m_start && offset + count <= m_start + m_length;
    if (!held) {
        const int64_t ahead = std::min(kAhead, m_model.size() - offset);
        if (count > ahead)
            return m_model.readRange(dest, count, offset);
        m_buffer.resize(static_cast<size_t>(kAhead));
        if (!m_model.readRange(m_buffer.data(), ahead, offset)) {
            m_length = 0;
            return m_model.readRange(dest, count, offset);
        }
        m_start = offset;
        m_length = ahead;
    }
    std::memcpy(dest, m_buffer.data() + (offset - m_start), static_cast<size_t>(count));
    return true;
}
