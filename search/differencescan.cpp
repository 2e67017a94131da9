// own
#include "search/differencescan.h"
#include "core/documentreader.h"
#include "jobs/jobstatus.h"

// standard
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The two documents side by side: bytes below common exist in both; up to
// longest, only in one of them (always a difference).
class PairReader {
public:
    PairReader(const DocumentReader& first, const DocumentReader& second)
        : m_first(first), m_second(second), m_common(std::min(first.size(), second.size())),
          m_longest(std::max(first.size(), second.size()))
    {
    }

    int64_t longest() const { return m_longest; }

    // Reads [from, from + length) into the mask: 1 where the two differ.
    // False when a read fails.
    bool differences(int64_t from, int64_t length, std::vector<uint8_t>& mask)
    {
        mask.assign(static_cast<size_t>(length), 1);
        const int64_t shared = std::clamp<int64_t>(m_common - from, 0, length);
        if (shared == 0)
            return true;
        m_a.resize(static_cast<size_t>(shared));
        m_b.resize(static_cast<size_t>(shared));
        if (!m_first.read(m_a.data(), shared, from) || !m_second.read(m_b.data(), shared, from))
            return false;
        if (std::memcmp(m_a.data(), m_b.data(), static_cast<size_t>(shared)) == 0) {
            std::fill_n(mask.begin(), shared, uint8_t(0));
            return true;
        }
        for (int64_t i = 0; i < shared; ++i)
            mask[size_t(i)] = m_a[size_t(i)] != m_b[size_t(i)];
        return true;
    }

    // Whether the offset differs (a single byte: the edges of a block).
    bool differsAt(int64_t offset)
    {
        if (offset >= m_common)
            return true;
        uint8_t a = 0, b = 0;
        return m_first.read(&a, 1, offset) && m_second.read(&b, 1, offset) && a != b;
    }

    // The bytes both hold from offset on are equal for a whole block: the
    // common case, answered without building a mask.
    bool blockEqual(int64_t from, int64_t length)
    {
        if (from + length > m_common)
            return false;
        m_a.resize(static_cast<size_t>(length));
        m_b.resize(static_cast<size_t>(length));
        return m_first.read(m_a.data(), length, from) && m_second.read(m_b.data(), length, from)
               && std::memcmp(m_a.data(), m_b.data(), static_cast<size_t>(length)) == 0;
    }

private:
    const DocumentReader& m_first;
    const DocumentReader& m_second;
    int64_t m_common;
    int64_t m_longest;
    std::vector<uint8_t> m_a;
    std::vector<uint8_t> m_b;
};

bool cancelled(JobStatus* status) { return status != nullptr && status->cancelled(); }

void progress(JobStatus* status, int64_t done, int64_t total)
{
    if (status != nullptr)
        status->setProgress(done, total);
}

DifferenceScanResult scanForward(PairReader& pair, int64_t from, JobStatus* status)
{
    DifferenceScanResult result;
    int64_t at = std::max<int64_t>(from + 1, 0);
    if (at >= pair.longest())
        return result;
    // Whether the byte before the block differs: a stretch that goes on
    // into the block does not begin there.
    bool before = at > 0 && pair.differsAt(at - 1);
    std::vector<uint8_t> mask;
    const int64_t total = pair.longest() - at;
    const int64_t start = at;
    while (at < pair.longest()) {
        if (cancelled(status)) {
            result.cancelled = true;
            return result;
        }
        const int64_t length = std::min(kDifferenceBlock, pair.longest() - at);
        if (pair.blockEqual(at, length)) {
            before = false;
        } else {
            if (!pair.differences(at, length, mask))
                return result;
            for (int64_t i = 0; i < length; ++i) {
                const bool now = mask[size_t(i)] != 0;
                if (now && !before) {
                    result.offset = at + i;
                    return result;
                }
                before = now;
            }
        }
        at += length;
        progress(status, at - start, total);
    }
    return result;
}

DifferenceScanResult scanBackward(PairReader& pair, int64_t from, JobStatus* status)
{
    DifferenceScanResult result;
    int64_t end = std::min(from, pair.longest());  // exclusive
    if (end <= 0)
        return result;
    std::vector<uint8_t> mask;
    const int64_t total = end;
    while (end > 0) {
        if (cancelled(status)) {
            result.cancelled = true;
            return result;
        }
        const int64_t length = std::min(kDifferenceBlock, end);
        const int64_t at = end - length;
        if (!pair.blockEqual(at, length)) {
            // One byte more in front: whether a stretch begins at the block's first byte.
            const int64_t lead = at > 0 ? 1 : 0;
            if (!pair.differences(at - lead, length + lead, mask))
                return result;
            for (int64_t i = length - 1 + lead; i >= lead; --i) {
                const bool now = mask[size_t(i)] != 0;
                const bool before = i > 0 && mask[size_t(i - 1)] != 0;
                if (now && !before) {
                    result.offset = at - lead + i;
                    return result;
                }
            }
        }
        end = at;
        progress(status, total - end, total);
    }
    return result;
}

}  // namespace

DifferenceScanResult findDifference(const DocumentReader& first, const DocumentReader& second, int64_t from,
                                    bool forward, JobStatus* status)
{
    PairReader pair(first, second);
    return forward ? scanForward(pair, from, status) : scanBackward(pair, from, status);
}
