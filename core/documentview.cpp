// own
#include "core/documentview.h"
#include "core/documentreader.h"
#include "platform/file.h"

// standard
#include <algorithm>

namespace {

// Large enough that mapping costs little beside the bytes it shows, small
// enough that filling its page tables is one short call and a cancel is
// never far away.
constexpr int64_t kWindow = int64_t{64} << 20;

}  // namespace

const uint8_t* DocumentView::bytes(int64_t offset, int64_t length)
{
    int64_t fileOffset = 0;
    platform::FileHandle* file = m_document.plainFileBytes(offset, length, fileOffset);
    if (file == nullptr)
        return nullptr;
    const bool held = m_window.mapped() && file == m_windowFile && fileOffset >= m_window.offset()
        && fileOffset + length <= m_window.offset() + m_window.length();
    if (!held) {
        m_lost = m_lost || m_window.lost();
        m_window.unmap();
        m_windowFile = nullptr;
        // Only what the file holds now: a page past its end would read as
        // zeros, and the reader's read will say the bytes are gone.
        const int64_t fileSize = file->size();
        if (fileSize < fileOffset + length)
            return nullptr;
        const int64_t mapped = std::min(std::max(length, kWindow), fileSize - fileOffset);
        if (!m_window.map(*file, fileOffset, mapped))
            return nullptr;
        m_windowFile = file;
    }
    return m_window.bytes() + (fileOffset - m_window.offset());
}
