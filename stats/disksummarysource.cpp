// own
#include "stats/disksummarysource.h"
#include "core/hexeditmodel.h"
#include "platform/file.h"

// standard
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// What the reads share: the device, and the shown sector's bytes.
struct DiskBytes {
    platform::FileHandle device;
    int64_t size = 0;
    // sectorBase is the device offset of the document's first byte. sector holds the document's
    // bytes as read when the source was made.
    int64_t sectorBase = 0;
    std::vector<uint8_t> sector;

    bool read(uint8_t* dest, int64_t count, int64_t offset)
    {
        // Written as offset > size - count so that offset + count cannot overflow.
        if (offset < 0 || count < 0 || offset > size - count)
            return false;
        // A short read fails the whole read.
        if (count > 0 && device.read(offset, dest, count) != count)
            return false;
        // The shown sector as the document has it (edits not yet written).
        const int64_t sectorEnd = sectorBase + static_cast<int64_t>(sector.size());
        const int64_t from = std::max(offset, sectorBase);
        const int64_t to = std::min(offset + count, sectorEnd);
        if (from < to)
            std::memcpy(dest + (from - offset), sector.data() + (from - sectorBase), static_cast<size_t>(to - from));
        return true;
    }
};

}  // namespace

int64_t diskSummarySize(const HexEditModel& model)
{
    return model.isDisk() ? model.geometry().totalBytes : 0;
}

SummarySource diskSummarySource(HexEditModel& model)
{
    SummarySource source;
    if (!model.isDisk() || model.source().handle() == nullptr)
        return source;
    auto bytes = std::make_shared<DiskBytes>();
    bytes->device = model.source().handle()->duplicate();
    if (!bytes->device.valid())
        return source;
    bytes->size = diskSummarySize(model);
    bytes->sectorBase = model.sectorBase();
    bytes->sector.resize(static_cast<size_t>(std::max<int64_t>(0, model.size())));
    // The document's bytes are copied once here; later edits are not seen by this source.
    if (!bytes->sector.empty() && !model.readRange(bytes->sector.data(), model.size(), 0))
        return source;
    DiskBytes* at = bytes.get();
    // read captures only a plain pointer; the DiskBytes stays alive through the shared pointer
    // moved into owner.
    source.read = [at](uint8_t* dest, int64_t count, int64_t offset) { return at->read(dest, count, offset); };
    source.owner = std::move(bytes);
    return source;
}
