// HexEditModel: what a save would write onto a device, in sectors.

// own
#include "core/editaction.h"
#include "core/hexeditmodel.h"
#include "core/replacerunsedit.h"

// standard
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// This size is used when the geometry or the handle reports no positive sector size.
constexpr int64_t kFallbackSectorSize = 512;

using SectorSpan = std::pair<int64_t, int64_t>;  // first and last sector, inclusive

void addBytes(std::vector<SectorSpan>& spans, int64_t offset, int64_t length, int64_t sectorSize)
{
    if (length <= 0 || offset < 0)
        return;
    // For example, offset 1000 with length 100 in 512-byte sectors gives the span of sectors 1 to
    // 2.
    spans.emplace_back(offset / sectorSize, (offset + length - 1) / sectorSize);
}

int64_t countSectors(std::vector<SectorSpan>& spans)
{
    std::sort(spans.begin(), spans.end());
    int64_t count = 0;
    int64_t coveredTo = -1;  // the last sector counted so far
    for (const auto& [first, last] : spans) {
        // Sorting by first sector lets the loop skip sectors already counted: spans (1,2) and
        // (2,4) count 2, then 2 more, for 4 in all.
        const int64_t from = std::max(first, coveredTo + 1);
        if (last >= from)
            count += last - from + 1;
        coveredTo = std::max(coveredTo, last);
    }
    return count;
}

}  // namespace

bool HexEditModel::isDevice() const { return isDisk() || m_source.status().isBlockDevice; }

int64_t HexEditModel::sectorsToWrite()
{
    commitPending();
    int64_t sectorSize = isDisk() ? m_geometry.bytesPerSector : m_source.handle()->sectorSize();
    if (sectorSize <= 0)
        sectorSize = kFallbackSectorSize;
    std::vector<SectorSpan> spans;
    for (const auto& action : m_undoList) {
        // Records that were undone write nothing, so they are skipped.
        if (!action->applied())
            continue;
        const int64_t at = action->offset() + action->base();
        if (const auto* replace = dynamic_cast<const ReplaceRunsEdit*>(action.get())) {
            // Each run of a ReplaceRunsEdit is counted as its own span, with its length multiplied
            // by its factor.
            for (const ReplaceRun& run : replace->runs())
                addBytes(spans, run.start + action->base(), (run.end - run.start + 1) * run.factor, sectorSize);
        } else {
            addBytes(spans, at, action->length(), sectorSize);
        }
    }
    return countSectors(spans);
}
