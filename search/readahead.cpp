// own
#include "search/readahead.h"
#include "core/documentreader.h"

// standard
#include <algorithm>
#include <cstring>

namespace {

// The window's size, 1 MiB; the buffer is sized to this once and reused for every refill.
constexpr int64_t kAhead = 1048576;

}  // namespace

ReadAhead::ReadAhead(const DocumentReader& document, Toward toward) : m_document(document), m_toward(toward) {}

bool ReadAhead::read(uint8_t* dest, int64_t count, int64_t offset)
{
    // A request is served from memory only when it lies wholly inside the current window.
    const bool held = offset >= m_start && offset + count <= m_start + m_length;
    if (!held) {
        // The window: from the block on toward the end, or up to the block's
        // end from below.
        const bool forward = m_toward == Toward::End;
        const int64_t ahead = forward ? std::min(kAhead, m_document.size() - offset) : std::min(kAhead, offset + count);
        if (count > ahead)
            return m_document.read(dest, count, offset);
        // A backward window ends at the block's end. For example, offset 500000 and count 10240
        // give ahead 510240 and start 0.
        const int64_t start = forward ? offset : offset + count - ahead;
        m_buffer.resize(static_cast<size_t>(kAhead));
        if (!m_document.read(m_buffer.data(), ahead, start)) {
            // A failed refill empties the window, so later calls refill it instead of serving
            // stale bytes.
            m_length = 0;
            return m_document.read(dest, count, offset);
        }
        m_start = start;
        m_length = ahead;
    }
    std::memcpy(dest, m_buffer.data() + (offset - m_start), static_cast<size_t>(count));
    return true;
}
