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

// standard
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

}  // namespace
