// own
#include "checksum/checksumalgorithm.h"
#include "checksum/checksumjob.h"
#include "checksum/filebytesource.h"
#include "checksum/memorybytesource.h"
#include "jobs/headlessjobrunner.h"
#include "jobs/jobstatus.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Logs every read and can fail from a given offset on.
class RecordingSource : public ByteSource {
public:
    // The default failFrom of -1 never fails; any other value fails every read whose range ends
    // past it, while the bytes themselves come from the wrapped MemoryByteSource.
    explicit RecordingSource(std::vector<uint8_t> bytes, int64_t failFrom = -1)
        : m_inner(std::move(bytes)), m_failFrom(failFrom) {}
    int64_t size() override { return m_inner.size(); }
    int64_t read(int64_t offset, uint8_t* buffer, int64_t length) override
    {
        // Each read is logged before the failure check, so a read that fails still appears in
        // reads.
        reads.emplace_back(offset, length);
        // onRead runs before any bytes are copied, so a test can inspect or change the job status
        // while a chunk is being read.
        if (onRead)
            onRead();
        // With failFrom 150000, the read at 0 of length 102400 succeeds, but the read at 102400
        // ends at 204800 and returns -1, even though part of it lies before the limit.
        if (m_failFrom >= 0 && offset + length > m_failFrom)
            return -1;
        return m_inner.read(offset, buffer, length);
    }
    std::vector<std::pair<int64_t, int64_t>> reads;
    std::function<void()> onRead;

private:
    MemoryByteSource m_inner;
    int64_t m_failFrom;
};

std::vector<uint8_t> patternBytes(size_t count)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
    return bytes;
}

// Digests bytes[from, from + count) with a single Update call, as the reference for the job's
// chunked feeding.
std::string checksumOf(int32_t id, const std::vector<uint8_t>& bytes, size_t from, size_t count)
{
    std::unique_ptr<ChecksumAlgorithm> algorithm = CreateChecksum(id);
    algorithm->Update(bytes.data() + from, static_cast<int64_t>(count));
    return algorithm->GetText();
}

TEST(ChecksumJob, ResultsComeInTheRequestedListOrder)
{
    MemoryByteSource source(std::string("xx123456789yy"));
    // Offset 2 and length 9 take only "123456789", leaving out the xx and yy; CBF43926 is the
    // usual CRC-32 check value for it. Texts follow the order of the ids passed.
    ChecksumJobResult result = computeChecksums(source, {ChecksumCrc32, ChecksumMd5}, 2, 9, nullptr);
    EXPECT_EQ(result.outcome, ChecksumOutcome::Completed);
    EXPECT_EQ(result.texts, (std::vector<std::string>{"CBF43926", "25F9E794323B453885F5181F1B624D0B"}));
}

struct ChunkCase {
    int64_t length;
    std::vector<std::pair<int64_t, int64_t>> reads;
};

class ChecksumJobChunks : public ::testing::TestWithParam<ChunkCase> {};

TEST_P(ChecksumJobChunks, ReadsFullChunksThenTheRemainderOnce)
{
    const ChunkCase& c = GetParam();
    // The ten extra bytes make the source longer than the range read from offset 5, so the chunk
    // borders come from the length and not from the end of the source.
    std::vector<uint8_t> bytes = patternBytes(static_cast<size_t>(c.length) + 10);
    RecordingSource source(bytes);
    std::vector<int32_t> all;
    for (int32_t id = 0; id < ChecksumCount; ++id)
        all.push_back(id);
    ChecksumJobResult result = computeChecksums(source, all, 5, c.length, nullptr);
    // One read per chunk, however many algorithms are chosen.
    EXPECT_EQ(source.reads, c.reads);
    EXPECT_EQ(result.bytesFed, c.length);
    for (int32_t id = 0; id < ChecksumCount; ++id)
        EXPECT_EQ(result.texts[static_cast<size_t>(id)], checksumOf(id, bytes, 5, static_cast<size_t>(c.length))) << id;
}

// The chunk size is 102400. A length of 102401 gives one full chunk at 5, then a single byte at
// 102405. Exactly 204800 gives two full chunks and no empty third read.
INSTANTIATE_TEST_SUITE_P(Borders, ChecksumJobChunks, ::testing::Values(
    ChunkCase{1, {{5, 1}}},
    ChunkCase{102400, {{5, 102400}}},
    ChunkCase{102401, {{5, 102400}, {102405, 1}}},
    ChunkCase{204800, {{5, 102400}, {102405, 102400}}}));

TEST(ChecksumJob, PercentIsTheAbsolutePositionAgainstTheWholeDocument)
{
    RecordingSource source(patternBytes(409600));
    JobStatus status;
    std::vector<int> seenAtReads;
    source.onRead = [&] { seenAtReads.push_back(status.percent()); };
    // Progress counts the chunk's end position against the source size. The first read sees 0.
    // After the chunk 204800..307200, the percent is 307200 / 409600 = 75.
    computeChecksums(source, {ChecksumSum8}, 204800, 204800, &status);
    // The second read comes after the chunk ending at 307200 of 409600.
    EXPECT_EQ(seenAtReads, (std::vector<int>{0, 75}));
    EXPECT_EQ(status.percent(), 100);
}

TEST(ChecksumJob, CancelStopsAfterTheChunkInProgressAndKeepsItsResults)
{
    std::vector<uint8_t> bytes = patternBytes(300000);
    RecordingSource source(bytes);
    JobStatus status;
    // The cancel request arrives during the first read, yet that chunk is still fed. The job stops
    // before the second read, giving one read and 102400 bytes.
    source.onRead = [&] { status.setCancel(true); };  // pressed while the first chunk is read
    ChecksumJobResult result = computeChecksums(source, {ChecksumSha1, ChecksumSum32}, 0, 300000, &status);
    EXPECT_EQ(result.outcome, ChecksumOutcome::Cancelled);
    EXPECT_EQ(source.reads.size(), 1u);
    EXPECT_EQ(result.bytesFed, 102400);
    // A cancelled job keeps the digests of the bytes fed so far instead of discarding them.
    EXPECT_EQ(result.texts[0], checksumOf(ChecksumSha1, bytes, 0, 102400));
    EXPECT_EQ(result.texts[1], checksumOf(ChecksumSum32, bytes, 0, 102400));
}

TEST(ChecksumJob, RunsThroughTheRunnerWithItsTitleAndAnEmptyStatusText)
{
    std::vector<uint8_t> bytes = patternBytes(250000);
    RecordingSource source(bytes);
    JobStatus status;
    // The left-over text shows that runChecksumJob clears the status text before reading, because
    // textSeen is captured as "".
    status.setStatusText("left over");
    HeadlessJobRunner runner(status);
    std::string titleSeen;
    std::string textSeen;
    // Title and text are captured during a read because the runner is closed by the time the job
    // returns.
    source.onRead = [&] {
        titleSeen = status.title();
        textSeen = status.statusText();
    };
    ChecksumJobResult result = runChecksumJob(runner, source, {ChecksumMd4, ChecksumCrc16}, 0, 250000);
    EXPECT_EQ(result.outcome, ChecksumOutcome::Completed);
    EXPECT_EQ(result.texts[0], checksumOf(ChecksumMd4, bytes, 0, 250000));
    EXPECT_EQ(result.texts[1], checksumOf(ChecksumCrc16, bytes, 0, 250000));
    EXPECT_EQ(titleSeen, "生成校验和...");
    EXPECT_EQ(textSeen, "");
    EXPECT_FALSE(runner.isOpen());
}

TEST(ChecksumJob, EmptyDocumentLeavesEveryTextEmptyWithoutReading)
{
    // For a range of length 0, no read happens and each text is an empty string, not the digest of
    // zero bytes.
    RecordingSource source({});
    JobStatus status;
    HeadlessJobRunner runner(status);
    ChecksumJobResult result = runChecksumJob(runner, source, {ChecksumCrc16, ChecksumSum64}, 0, 0);
    EXPECT_EQ(result.outcome, ChecksumOutcome::Completed);
    EXPECT_EQ(result.texts, (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(source.reads.empty());
}

TEST(ChecksumJob, ReadFailureIsReportedNotPassedOffAsAResult)
{
    RecordingSource source(patternBytes(250000), 150000);
    ChecksumJobResult result = computeChecksums(source, {ChecksumMd5}, 0, 250000, nullptr);
    EXPECT_EQ(result.outcome, ChecksumOutcome::ReadFailed);
    // Only the first chunk was fed before the second read failed.
    EXPECT_EQ(result.bytesFed, 102400);
}

TEST(ChecksumJob, RangeIsCutToTheDocument)
{
    std::vector<uint8_t> bytes = patternBytes(1000);
    RecordingSource source(bytes);
    // 900 + 5000 runs past the 1000-byte source, so the range is cut to the 100 bytes from 900.
    ChecksumJobResult result = computeChecksums(source, {ChecksumCrc32}, 900, 5000, nullptr);
    EXPECT_EQ(result.bytesFed, 100);
    EXPECT_EQ(result.texts[0], checksumOf(ChecksumCrc32, bytes, 900, 100));
}

TEST(ChecksumJob, DigestsBeyondFourGibibytesMatchReferenceTools)
{
    // A sparse file of 4 GiB of zeros followed by "abc": the message length
    // no longer fits 32 bits, in bytes or in bits. The expected texts come
    // from sha1sum and zlib's crc32 over the same file. (SHA-1 only among the
    // digests: it is the fastest here, and MD4 and MD5 count their length
    // the same way in the same library.)
    TempDir dir;
    std::string path = dir.file("big.bin");
    {
        // Creates the file empty so resize_file can extend it.
        std::ofstream out(path, std::ios::binary);
    }
    const uint64_t fourGiB = uint64_t(1) << 32;
    // Growing the file by resizing leaves 2^32 zero bytes without writing them.
    std::filesystem::resize_file(path, fourGiB);
    {
        // Opening with in as well as out keeps the existing 4 GiB, where out alone would truncate
        // the file.
        std::ofstream out(path, std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(static_cast<std::streamoff>(fourGiB));
        out.write("abc", 3);
    }
    FileByteSource source(path);
    ASSERT_TRUE(source.valid());
    // The expected size is 4294967296 + 3 = 4294967299, which needs more than 32 bits.
    ASSERT_EQ(source.size(), static_cast<int64_t>(fourGiB + 3));
    ChecksumJobResult result = computeChecksums(source, {ChecksumCrc32, ChecksumSha1, ChecksumSum64}, 0,
                                                source.size(), nullptr);
    ASSERT_EQ(result.outcome, ChecksumOutcome::Completed);
    EXPECT_EQ(result.texts[0], "EB2147CC");
    EXPECT_EQ(result.texts[1], "EEE321E1DE4BE0EC5D7943620E0B079B7537C6FD");
    // The zeros add nothing, so the sum is 0x61 + 0x62 + 0x63 = 294 = 0x126, printed as 16 hex
    // digits.
    EXPECT_EQ(result.texts[2], "0000000000000126");
}

}  // namespace
