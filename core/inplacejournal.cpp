// own
#include "core/inplacejournal.h"
#include "core/datasource.h"
#include "platform/filesystem.h"
#include "platform/replacefile.h"

// standard
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {
// Bytes are kept in reads of at most one block; the first 16 blocks of kept bytes stay in memory
// and the rest go to a spill file.
constexpr int64_t kBlock = 1048576;
constexpr int64_t kMemoryLimit = 16 * kBlock;
}  // namespace

InPlaceJournal::InPlaceJournal(const std::string& folder, DataSource& target) : m_folder(folder), m_target(target)
{
    // A device has a fixed size; a file may grow when a write lands past its end.
    if (target.disk() == nullptr)
        m_originalSize = static_cast<int64_t>(target.size());
}

// keep copies the bytes a write is about to change, one block per Range; a short read ends the
// copy at the end of the file and still succeeds, while a read error records m_error and fails.
bool InPlaceJournal::keep(int64_t offset, int64_t length)
{
    std::vector<uint8_t> block(static_cast<size_t>(std::min(length, kBlock)));
    for (int64_t done = 0; done < length;) {
        const int64_t take = std::min(kBlock, length - done);
        const int64_t got = m_target.handle()->read(offset + done, block.data(), take);
        if (got < 0) {
            m_error = m_target.handle()->lastError();
            return false;
        }
        if (got == 0)
            break;  // past the end: nothing there to keep
        Range range{offset + done, got, 0, false};
        if (!store(block.data(), got, range))
            return false;
        m_ranges.push_back(range);
        if (got < take)
            break;
        done += got;
    }
    return true;
}

bool InPlaceJournal::store(const uint8_t* bytes, int64_t length, Range& range)
{
    // Once a spill file exists, every later range goes there even if memory has room, so memory
    // ranges all precede the spilled ones.
    if (!m_spill.valid() && static_cast<int64_t>(m_memory.size()) + length <= kMemoryLimit) {
        range.stored = static_cast<int64_t>(m_memory.size());
        m_memory.insert(m_memory.end(), bytes, bytes + length);
        return true;
    }
    if (!m_spill.valid()) {
        std::string name;
        m_spill = platform::createUniqueFile(m_folder, "hex", name);
        if (!m_spill.valid()) {
            m_error = platform::lastError();
            return false;
        }
        // Only the name is removed; the bytes stay reachable through the open handle.
        platform::removeFile(name);
    }
    range.inFile = true;
    range.stored = m_spillSize;
    if (m_spill.write(m_spillSize, bytes, length) != length) {
        m_error = m_spill.lastError();
        return false;
    }
    m_spillSize += length;
    return true;
}

bool InPlaceJournal::load(const Range& range, int64_t from, uint8_t* out, int64_t count)
{
    if (!range.inFile) {
        std::memcpy(out, m_memory.data() + range.stored + from, static_cast<size_t>(count));
        return true;
    }
    if (m_spill.read(range.stored + from, out, count) != count) {
        // A short read with no system error is reported as EIO.
        m_error = m_spill.lastError() != 0 ? m_spill.lastError() : EIO;
        return false;
    }
    return true;
}

bool InPlaceJournal::restore()
{
    bool restored = true;
    std::vector<uint8_t> block;
    // Ranges are written back newest first: if a later write's kept range overlapped an earlier
    // one, it holds bytes already changed, and the oldest copy must land last.
    for (auto range = m_ranges.rbegin(); range != m_ranges.rend(); ++range) {
        block.resize(static_cast<size_t>(range->length));
        // A failed range does not stop the rest; restore keeps writing and reports failure at the
        // end.
        if (!load(*range, 0, block.data(), range->length)
            || !m_target.writeAt(block.data(), range->offset, range->length)) {
            if (m_error == 0)
                m_error = m_target.handle()->lastError();
            restored = false;
        }
    }
    if (m_originalSize >= 0 && static_cast<int64_t>(m_target.size()) > m_originalSize
        && !m_target.handle()->truncate(m_originalSize)) {
        m_error = m_target.handle()->lastError();
        restored = false;
    }
    if (!m_target.handle()->flush())
        restored = false;
    return restored;
}
