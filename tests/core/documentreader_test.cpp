// A long job's view of a document: the reader tells when the document it was
// made from has changed, and the model counts every call that comes from a
// thread other than its own (a worker must read through the reader).
// Whether the reader gives the right bytes is checked by the differential test.

// own
#include "resources/messageids.h"
#include "core/documentreader.h"
#include "operations/operationids.h"
#include "operations/operationtable.h"
#include "tests/core/model_fixture.h"

// system: the file system's own answer about holes, as the reference
#include <fcntl.h>
#include <unistd.h>

// standard
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace {

struct ChangeCase {
    const char* name;
    std::function<void(HexEditModel&, const std::string& path)> change;
    bool staysCurrent;
};

class ReaderCurrencyTest : public ModelTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ReaderCurrencyTest, GoesStaleWithAnyChangeOfTheBytesAndOnlyThen)
{
    const ChangeCase& c = GetParam();
    const std::string path = m_folder.write("doc.bin", sequence(64));
    ASSERT_TRUE(m_model.openSource(path));
    m_model.addAction(EditKind::Insert, 2, {0xEE}, 0);  // something to undo, and two pieces
    const DocumentReader reader(m_model);
    c.change(m_model, path);
    EXPECT_EQ(reader.isCurrent(m_model), c.staysCurrent);
}

const uint8_t kOne[8] = {1};

INSTANTIATE_TEST_SUITE_P(
    Cases, ReaderCurrencyTest,
    ::testing::Values(
        ChangeCase{"CaretScrollAndRepaint",
                   [](HexEditModel& m, const std::string&) {
                       m.clickAt(5);
                       m.selectRange(7, 30);
                       m.setTopOffset(16);
                       m.refreshCache();
                       uint8_t byte = 0;
                       m.readRange(&byte, 1, 40);
                   },
                   true},
        ChangeCase{"TypedDigit", [](HexEditModel& m, const std::string&) { m.typeHexDigit('4'); }, false},
        ChangeCase{"Record", [](HexEditModel& m, const std::string&) { m.addAction(EditKind::Overwrite, 9, {1}, 1); },
                   false},
        ChangeCase{"Undo", [](HexEditModel& m, const std::string&) { m.undoLast(); }, false},
        // Transforms attach to the pieces there are: no piece is linked.
        ChangeCase{"OperationOverTheWholeDocument",
                   [](HexEditModel& m, const std::string&) {
                       static const OperationTable table;
                       ASSERT_TRUE(m.applyOperation(table.find(msg::OperationXor, msg::TypeUnsignedByte), kOne, false, false).applied());
                   },
                   false},
        ChangeCase{"Save", [](HexEditModel& m, const std::string& path) { ASSERT_TRUE(m.saveTo(path)); }, false},
        ChangeCase{"Reload", [](HexEditModel& m, const std::string&) { m.reload(); }, false}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(ModelTest, AReaderBelongsToItsOwnDocument)
{
    open(sequence(16));
    HexEditModel other;
    ASSERT_TRUE(other.openSource(m_folder.write("other.bin", sequence(16))));
    EXPECT_FALSE(DocumentReader(other).isCurrent(m_model));
    EXPECT_TRUE(DocumentReader(m_model).isCurrent(m_model));
}

TEST_F(ModelTest, CallsFromAnotherThreadAreCountedButReadsThroughAReaderAreNot)
{
    open(sequence(300));
    m_model.addAction(EditKind::Insert, 100, {0xEE}, 0);
    const DocumentReader reader(m_model);
    std::vector<uint8_t> viaReader(301);
    std::thread([&] { reader.read(viaReader.data(), 301, 0); }).join();
    EXPECT_EQ(m_model.foreignThreadCalls(), 0);
    EXPECT_EQ(viaReader, bytes());

    uint8_t byte = 0;
    std::thread([&] {
        m_model.readRange(&byte, 1, 0);
        (void)m_model.size();
    }).join();
    EXPECT_EQ(m_model.foreignThreadCalls(), 2);
    m_model.readRange(&byte, 1, 0);  // the model's own thread
    EXPECT_EQ(m_model.foreignThreadCalls(), 2);
}

// What a reader knows without reading: an inserted fill is its byte to its
// end; data, typed bytes and transformed bytes are nothing known.
TEST_F(ModelTest, AFillIsAKnownRunAndDataIsNot)
{
    open(sequence(300));
    m_model.clickAt(100);
    ASSERT_EQ(m_model.insertBlock(0x5A, 5000, false), InsertBlockResult::Inserted);
    const DocumentReader reader(m_model);
    const DocumentReader::KnownRun fill = reader.knownRun(1000);
    EXPECT_EQ(fill.end, 5100);
    EXPECT_EQ(fill.value, 0x5A);
    EXPECT_EQ(reader.knownRun(99).end, 99);
    EXPECT_EQ(reader.knownRun(5100).end, 5100);
    EXPECT_EQ(reader.knownRun(-1).end, -1);
    EXPECT_EQ(reader.knownRun(m_model.size()).end, m_model.size());

    m_model.clickAt(200);
    type("41");  // typed, not committed: the reader does not guess around it
    EXPECT_EQ(DocumentReader(m_model).knownRun(1000).end, 1000);
}

// A hole of the file behind the document reads as zeros up to where the
// file system says data starts again (lseek SEEK_DATA, asked here directly).
TEST_F(ModelTest, AHoleOfTheSourceFileIsAKnownRunOfZeros)
{
    const std::string path = m_folder.file("sparse.bin");
    constexpr int64_t kSize = int64_t{16} << 20;
    constexpr int64_t kData = int64_t{8} << 20;
    {
        std::ofstream out(path, std::ios::binary);
        out.seekp(kData);
        out << std::string(4096, 'd');
    }
    std::filesystem::resize_file(path, kSize);
    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    const off_t dataStart = ::lseek(fd, 0, SEEK_DATA);
    const off_t holeAfter = ::lseek(fd, kData, SEEK_HOLE);
    ::close(fd);
    if (dataStart <= 0)
        GTEST_SKIP() << "the file system keeps no holes here";

    ASSERT_TRUE(m_model.openSource(path));
    const DocumentReader reader(m_model);
    const DocumentReader::KnownRun front = reader.knownRun(4096);
    EXPECT_EQ(front.end, dataStart);
    EXPECT_EQ(front.value, 0);
    EXPECT_EQ(reader.knownRun(kData).end, kData);
    if (holeAfter < kSize) {
        EXPECT_EQ(reader.knownRun(holeAfter).end, kSize);
    }
    // What the run promises is what the bytes are.
    std::vector<uint8_t> bytes(static_cast<size_t>(front.end - 4096));
    ASSERT_TRUE(reader.read(bytes.data(), static_cast<int64_t>(bytes.size()), 4096));
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), static_cast<std::ptrdiff_t>(bytes.size()));
}

}  // namespace
