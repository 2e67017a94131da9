// The chunk loop shared by the sector jobs, over a reader and writer that
// record what they were asked and can be made to fail.

// own
#include "disk/sectortransfer.h"
#include "resources/stringtable.h"
#include "jobs/jobstatus.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cstring>
#include <vector>

namespace {

constexpr int kSector = 512;

// A source whose byte at offset o is (o / 512) & 0xFF; reads fail from
// failAt on (returning what lies before it, or -1 when nothing does).
class FakeReader : public SectorReader {
public:
    int64_t failAt = INT64_MAX;
    std::vector<std::pair<int64_t, int64_t>> reads;   // offset, length

    int64_t readAt(int64_t offset, void* buffer, int64_t length) override
    {
        reads.emplace_back(offset, length);
        const int64_t readable = std::min(length, std::max<int64_t>(failAt - offset, 0));
        if (readable == 0)
            return -1;
        auto* bytes = static_cast<uint8_t*>(buffer);
        for (int64_t k = 0; k < readable; ++k)
            bytes[k] = static_cast<uint8_t>((offset + k) / kSector);
        return readable;
    }
};

class FakeWriter : public SectorWriter {
public:
    int failOnWrite = -1;   // index of the write that fails
    std::vector<std::pair<int64_t, int64_t>> writes;
    std::vector<uint8_t> image = std::vector<uint8_t>(4 << 20, 0xEE);

    bool writeAt(int64_t offset, const void* buffer, int64_t length) override
    {
        writes.emplace_back(offset, length);
        if (static_cast<int>(writes.size()) - 1 == failOnWrite)
            return false;
        std::memcpy(image.data() + offset, buffer, static_cast<size_t>(length));
        return true;
    }
};

TransferPlan plan(int64_t sectors, int64_t chunk, int64_t readFirst = 0, int64_t writeFirst = 0)
{
    TransferPlan p;
    p.sectors = sectors;
    p.chunkSectors = chunk;
    p.bytesPerSector = kSector;
    p.readOffset = readFirst * kSector;
    p.writeOffset = writeFirst * kSector;
    p.statusId = msg::SectorsSaved;
    return p;
}

}  // namespace

struct ChunkCase {
    int64_t sectors;
    int64_t chunk;
    std::vector<int64_t> chunks;   // sectors per read and write
};

class TransferChunks : public ::testing::TestWithParam<ChunkCase> {};

TEST_P(TransferChunks, MovesFullChunksThenTheRemainderToTheSamePlaces)
{
    const ChunkCase& c = GetParam();
    FakeReader reader;
    FakeWriter writer;
    JobStatus status;
    const TransferResult result = transferSectors(plan(c.sectors, c.chunk, 3, 11), reader, writer, &status);

    EXPECT_EQ(result.end, TransferEnd::Completed);
    EXPECT_EQ(result.sectorsMoved, c.sectors);
    ASSERT_EQ(reader.reads.size(), c.chunks.size());
    ASSERT_EQ(writer.writes.size(), c.chunks.size());
    int64_t done = 0;
    for (size_t k = 0; k < c.chunks.size(); ++k) {
        EXPECT_EQ(reader.reads[k], (std::pair<int64_t, int64_t>((3 + done) * kSector, c.chunks[k] * kSector))) << k;
        EXPECT_EQ(writer.writes[k], (std::pair<int64_t, int64_t>((11 + done) * kSector, c.chunks[k] * kSector))) << k;
        done += c.chunks[k];
    }
    // Sector s of the source lands on sector s + 8; nothing else is touched.
    for (int64_t s = 0; s < c.sectors; ++s)
        ASSERT_EQ(writer.image[static_cast<size_t>((s + 11) * kSector + 5)], static_cast<uint8_t>(s + 3)) << s;
    EXPECT_EQ(writer.image[static_cast<size_t>(11 * kSector - 1)], 0xEE);
    EXPECT_EQ(writer.image[static_cast<size_t>((11 + c.sectors) * kSector)], 0xEE);
    // An empty run leaves the status to the job.
    EXPECT_EQ(status.statusText(), c.sectors > 0 ? formatStringId(msg::SectorsSaved, c.sectors) : std::string());
    EXPECT_EQ(status.percent(), c.sectors > 0 ? 100 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TransferChunks,
                         ::testing::Values(ChunkCase{450, 200, {200, 200, 50}}, ChunkCase{200, 200, {200}},
                                           ChunkCase{2500, 1000, {1000, 1000, 500}}, ChunkCase{1, 200, {1}},
                                           ChunkCase{0, 200, {}}, ChunkCase{1000, 1000, {1000}}));

TEST(Transfer, AShortReadWritesOnlyTheWholeSectorsReadAndStops)
{
    FakeReader reader;
    reader.failAt = 250 * kSector + 100;   // inside sector 250 of the run
    FakeWriter writer;
    JobStatus status;
    const TransferResult result = transferSectors(plan(450, 200), reader, writer, &status);

    EXPECT_EQ(result.end, TransferEnd::ReadFailed);
    EXPECT_EQ(result.sectorsMoved, 250);
    EXPECT_EQ(result.failedSector, 250);
    ASSERT_EQ(writer.writes.size(), 2u);
    EXPECT_EQ(writer.writes[1], (std::pair<int64_t, int64_t>(200 * kSector, 50 * kSector)));
    // Not a byte past the sectors read: no stale buffer bytes reach the target.
    EXPECT_EQ(writer.image[250 * kSector], 0xEE);
    EXPECT_EQ(status.statusText(), formatStringId(msg::SectorsSaved, int64_t{250}));
}

TEST(Transfer, AFailedReadWritesNothingMore)
{
    FakeReader reader;
    reader.failAt = 200 * kSector;
    FakeWriter writer;
    const TransferResult result = transferSectors(plan(450, 200), reader, writer, nullptr);
    EXPECT_EQ(result.end, TransferEnd::ReadFailed);
    EXPECT_EQ(result.sectorsMoved, 200);
    EXPECT_EQ(reader.reads.size(), 2u);
    EXPECT_EQ(writer.writes.size(), 1u);
}

TEST(Transfer, AFailedWriteStopsTheJob)
{
    FakeReader reader;
    FakeWriter writer;
    writer.failOnWrite = 1;
    const TransferResult result = transferSectors(plan(2500, 1000), reader, writer, nullptr);
    EXPECT_EQ(result.end, TransferEnd::WriteFailed);
    EXPECT_EQ(result.sectorsMoved, 1000);
    EXPECT_EQ(result.failedSector, 1000);
    EXPECT_EQ(reader.reads.size(), 2u);
}

TEST(Transfer, CancelIsLookedAtBeforeEachChunk)
{
    // Cancelled before the start: nothing is read.
    FakeReader reader;
    FakeWriter writer;
    JobStatus status;
    status.setCancel(true);
    TransferResult result = transferSectors(plan(450, 200), reader, writer, &status);
    EXPECT_EQ(result.end, TransferEnd::Cancelled);
    EXPECT_EQ(result.sectorsMoved, 0);
    EXPECT_TRUE(reader.reads.empty());

    // Cancelled while the second chunk is read: that chunk still completes.
    class CancellingReader : public FakeReader {
    public:
        JobStatus* status = nullptr;
        int64_t readAt(int64_t offset, void* buffer, int64_t length) override
        {
            if (reads.size() == 1)
                status->setCancel(true);
            return FakeReader::readAt(offset, buffer, length);
        }
    } cancelling;
    cancelling.status = &status;
    status.setCancel(false);
    FakeWriter second;
    result = transferSectors(plan(450, 200), cancelling, second, &status);
    EXPECT_EQ(result.end, TransferEnd::Cancelled);
    EXPECT_EQ(result.sectorsMoved, 400);
    EXPECT_EQ(second.writes.size(), 2u);
    EXPECT_EQ(status.percent(), 400 * 100 / 450);
}
