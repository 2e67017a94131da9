// own
#include "checksum/checksumalgorithm.h"
#include "checksum/checksumjob.h"
#include "checksum/documentchecksum.h"
#include "checksum/modelbytesource.h"
#include "core/hexeditmodel.h"
#include "jobs/headlessjobrunner.h"
#include "jobs/jobstatus.h"
#include "tests/search/busydocument.h"
#include "tests/search/interfacethreadrunner.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <filesystem>
#include <vector>

namespace {

std::vector<uint8_t> sequence(size_t count)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(i * 13 + 1);
    return bytes;
}

// A 300000-byte file with one byte inserted at 5 and 4 bytes overwritten at
// 200000: the reader must see the edited bytes and the chain's borders.
class ModelByteSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_expected = sequence(300000);
        ASSERT_TRUE(m_model.openSource(m_dir.write("doc.bin", m_expected)));
        m_model.addAction(EditKind::Insert, 5, {0xAA}, 0);
        m_expected.insert(m_expected.begin() + 5, 0xAA);
        m_model.addAction(EditKind::Overwrite, 200000, {1, 2, 3, 4}, 4);
        std::copy_n(std::vector<uint8_t>{1, 2, 3, 4}.begin(), 4, m_expected.begin() + 200000);
    }

    TempDir m_dir;
    HexEditModel m_model;
    std::vector<uint8_t> m_expected;
};

TEST_F(ModelByteSourceTest, ReadsTheEditedBytesAndTheirPieces)
{
    ModelByteSource source(m_model);
    ASSERT_EQ(source.size(), 300001);
    std::vector<uint8_t> got(300001);
    ASSERT_EQ(source.read(0, got.data(), 400000), 300001);
    EXPECT_EQ(got, m_expected);
    EXPECT_EQ(source.read(300001, got.data(), 1), 0);
    EXPECT_EQ(source.pieceEnd(0), 5);
    EXPECT_EQ(source.pieceEnd(5), 6);
    EXPECT_EQ(source.pieceEnd(6), 200000);
    EXPECT_EQ(source.pieceEnd(200003), 200004);
    EXPECT_EQ(source.pieceEnd(250000), 300001);
}

TEST_F(ModelByteSourceTest, ChecksumJobReadsTheEditedDocument)
{
    ModelByteSource source(m_model);
    ChecksumJobResult result = computeChecksums(source, {ChecksumCrc32, ChecksumSha1}, 0, source.size(), nullptr);
    for (size_t i = 0; i < 2; ++i) {
        std::unique_ptr<ChecksumAlgorithm> reference = CreateChecksum(i == 0 ? ChecksumCrc32 : ChecksumSha1);
        reference->Update(m_expected.data(), static_cast<int64_t>(m_expected.size()));
        EXPECT_EQ(result.texts[i], reference->GetText());
    }
}

}  // namespace

namespace {

TEST_F(ModelByteSourceTest, DocumentJobTakesTheSelectionOrTheWholeDocument)
{
    JobStatus status;
    HeadlessJobRunner runner(status);
    std::vector<std::string> texts;
    m_model.selectRange(9, 1);  // either order: bytes 1..9
    ASSERT_EQ(RunChecksumJob(runner, m_model, {ChecksumSum32, ChecksumCrc32}, ChecksumScopeSelection, texts),
              ChecksumOutcome::Completed);
    std::unique_ptr<ChecksumAlgorithm> sum = CreateChecksum(ChecksumSum32);
    sum->Update(m_expected.data() + 1, 9);
    EXPECT_EQ(texts[0], sum->GetText());

    RunChecksumJob(runner, m_model, {ChecksumSum64}, ChecksumScopeDocument, texts);
    std::unique_ptr<ChecksumAlgorithm> whole = CreateChecksum(ChecksumSum64);
    whole->Update(m_expected.data(), static_cast<int64_t>(m_expected.size()));
    EXPECT_EQ(texts, std::vector<std::string>{whole->GetText()});
}

// The checksum's worker reads the document while the view goes on painting
// and moving the caret; it never calls the model.
TEST(DocumentChecksum, TheWorkerNeverCallsTheModelWhileTheInterfaceWorks)
{
    BusyDocument document;
    const std::vector<uint8_t> bytes = document.bytes();
    JobStatus status;
    InterfaceThreadRunner runner(status, [&document] { document.work(); });
    std::vector<std::string> texts;
    ASSERT_EQ(RunChecksumJob(runner, document.model(), {ChecksumCrc32}, ChecksumScopeDocument, texts),
              ChecksumOutcome::Completed);
    std::unique_ptr<ChecksumAlgorithm> crc = CreateChecksum(ChecksumCrc32);
    crc->Update(bytes.data(), static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(texts, std::vector<std::string>{crc->GetText()});
    EXPECT_GE(runner.idleRounds(), 2);
    EXPECT_EQ(document.model().foreignThreadCalls(), 0);
    EXPECT_EQ(document.foreignReports(), 0);
}

TEST(DocumentChecksum, EmptyDocumentGivesEmptyTexts)
{
    TempDir dir;
    HexEditModel model;
    ASSERT_TRUE(model.openSource(dir.write("empty.bin", std::vector<uint8_t>{})));
    JobStatus status;
    HeadlessJobRunner runner(status);
    std::vector<std::string> texts;
    RunChecksumJob(runner, model, {ChecksumCrc16, ChecksumMd5}, ChecksumScopeDocument, texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"", ""}));
}

}  // namespace

namespace {

// Another program cuts the file short while the document is open: the bytes
// past the new end cannot be read, and a job over them fails instead of
// passing off what its buffer held before (the previous block) as them.
TEST(DocumentReader, AFileCutShortFailsTheJobsThatReadIt)
{
    TempDir dir;
    const std::vector<uint8_t> bytes = sequence(300000);
    const std::string path = dir.write("doc.bin", bytes);
    HexEditModel model;
    ASSERT_TRUE(model.openSource(path));
    std::filesystem::resize_file(path, 150000);

    ModelByteSource source(model);
    ASSERT_EQ(source.size(), 300000);
    std::vector<uint8_t> block(1000, 0x5A);
    EXPECT_EQ(source.read(100000, block.data(), 1000), 1000);  // before the cut: still there
    EXPECT_EQ(source.read(200000, block.data(), 1000), -1);
    EXPECT_EQ(source.read(149500, block.data(), 1000), -1);   // across the cut

    const ChecksumJobResult result = computeChecksums(source, {ChecksumMd5}, 0, source.size(), nullptr);
    EXPECT_EQ(result.outcome, ChecksumOutcome::ReadFailed);
    EXPECT_LE(result.bytesFed, 150000);
}

}  // namespace

namespace {

// The unedited stretches are lent from a mapping of the file: when another
// program cuts the file short after it was mapped, the job fails rather
// than digest the zeros that stand in for the lost pages.
TEST(DocumentReader, AFileCutShortAfterItWasMappedFailsTheJob)
{
    TempDir dir;
    const std::vector<uint8_t> bytes = sequence(3 << 20);
    const std::string path = dir.write("doc.bin", bytes);
    HexEditModel model;
    ASSERT_TRUE(model.openSource(path));
    ModelByteSource source(model);
    const uint8_t* lent = source.lend(0, 1000);
    ASSERT_NE(lent, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(lent, lent + 1000), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 1000));

    std::filesystem::resize_file(path, 1 << 20);
    const ChecksumJobResult result =
        computeChecksums(source, {ChecksumCrc32}, 0, source.size(), nullptr, int64_t{1} << 20);
    EXPECT_EQ(result.outcome, ChecksumOutcome::ReadFailed);
    EXPECT_LE(result.bytesFed, 1 << 20);
}

}  // namespace
