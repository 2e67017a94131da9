// own
#include "checksum/checksumalgorithm.h"
#include "checksum/checksumjob.h"
#include "checksum/documentchecksum.h"
#include "checksum/modelbytesource.h"
#include "core/hexeditmodel.h"
#include "jobs/headlessjobrunner.h"
#include "jobs/jobstatus.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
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
