// The document model: typing, undo and redo, data operations through the
// transform records, disk sectors and external changes.

// own
#include "operations/operationtable.h"
#include "resources/messageids.h"
#include "tests/core/model_fixture.h"

// standard
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

namespace {

using namespace msg;

// One table, built on the first call, serves every test in this file; find() then looks up a
// single entry by operation and element type.
const OperationTable& table()
{
    static const OperationTable operations;
    return operations;
}

const uint8_t* operandOf(uint64_t value)
{
    // The buffer is static, so each call overwrites the bytes the previous call returned; the
    // tests pass the pointer straight into applyOperation, before any other call. memcpy copies
    // the value in the machine's own byte order.
    static uint8_t bytes[8];
    std::memcpy(bytes, &value, 8);
    return bytes;
}

// --- typing ----------------------------------------------------------------

TEST_F(ModelTest, TwoDigitsOverwriteAByteAndMoveOn)
{
    open({0x00, 0x00});
    // The first digit sets the high nibble and the second the low nibble; only the second digit
    // moves the caret to the next byte.
    type("41");
    EXPECT_EQ(bytes(), (std::vector<uint8_t>{0x41, 0x00}));
    EXPECT_EQ(m_model.caret(), 1);
    EXPECT_FALSE(m_model.lowNibble());
}

TEST_F(ModelTest, CommitAfterHighDigitKeepsTheLowDigitAwaited)
{
    open({0x3C, 0x11});
    type("4");
    // Committing after one digit stores 0x3C with its high digit replaced, giving 0x4C, but leaves
    // the caret on offset 0 with the low digit still awaited.
    m_model.commitPending();
    EXPECT_EQ(bytes(), (std::vector<uint8_t>{0x4C, 0x11}));
    EXPECT_EQ(m_model.caret(), 0);
    EXPECT_TRUE(m_model.lowNibble());
    type("7");  // completes the same byte as a second record
    EXPECT_EQ(bytes(), (std::vector<uint8_t>{0x47, 0x11}));
    EXPECT_EQ(m_model.caret(), 1);
}

TEST_F(ModelTest, InsertModeInsertsOnceForTwoDigits)
{
    open({0x3C});
    setInsertMode(true);
    type("41");
    EXPECT_EQ(bytes(), (std::vector<uint8_t>{0x41, 0x3C}));
    // Offset 2 is one past the last byte of the now two-byte document, so the next digit can only
    // insert.
    m_model.clickAt(2);
    type("5");  // at the end the old low digit is 0
    EXPECT_EQ(bytes(), (std::vector<uint8_t>{0x41, 0x3C, 0x50}));
}

TEST_F(ModelTest, TypingOverASelectionReplacesItAtOnce)
{
    open(sequence(20));
    m_model.selectRange(5, 14);
    type("a");
    // Twenty bytes, less the ten of 5 through 14, plus one new byte make 11. The end of
    // selectRange is inclusive, and the selection is replaced on the first digit, not when the
    // byte is finished.
    EXPECT_EQ(m_model.size(), 11);
    type("b");
    std::vector<uint8_t> expected = sequence(20);
    expected.erase(expected.begin() + 5, expected.begin() + 15);
    expected.insert(expected.begin() + 5, 0xAB);
    EXPECT_EQ(bytes(), expected);
    // Committing only closes the record; the bytes already read back as final before it.
    m_model.commitPending();
    EXPECT_EQ(bytes(), expected);
}

TEST_F(ModelTest, TextColumnTypesWholeBytes)
{
    open({1, 2, 3});
    m_model.setCaretInHex(false);
    m_model.clickAt(1);
    type("AB");
    EXPECT_EQ(bytes(), (std::vector<uint8_t>{1, 'A', 'B'}));
    // In the text column each character is one whole byte overwriting the next, so the three bytes
    // stay three and the caret ends at 3, the end.
    EXPECT_EQ(m_model.caret(), 3);
}

TEST_F(ModelTest, LongBurstCommitsPast512Bytes)
{
    open({});
    m_model.setCaretInHex(false);
    type(std::string(513, 'x'));
    EXPECT_FALSE(m_model.pending().active);
    EXPECT_EQ(m_model.undoList().size(), 1u);
    EXPECT_EQ(m_model.size(), 513);
}

TEST_F(ModelTest, TypingIntoAnEmptyDocumentAndUndoingIt)
{
    // A new document without a source.
    EXPECT_EQ(m_model.topOffset(), -1);
    // Without a source topOffset is -1; the first typed byte makes it 0, and undo brings the -1
    // back.
    type("41");
    EXPECT_EQ(bytes(), (std::vector<uint8_t>{0x41}));
    EXPECT_EQ(m_model.topOffset(), 0);
    // Both digits of the burst are reported as a single change to modified.
    EXPECT_EQ(m_listener.modified, 1);
    ASSERT_TRUE(m_model.undoLast());
    EXPECT_EQ(m_model.size(), 0);
    EXPECT_EQ(m_model.topOffset(), -1);
    EXPECT_FALSE(m_model.hasSelection());
    EXPECT_FALSE(m_model.isModified());
    EXPECT_EQ(m_listener.clean, 1);
}

TEST_F(ModelTest, BackspaceAndDelete)
{
    open({1, 2, 3, 4, 5});
    m_model.backspace();  // at offset 0: nothing
    EXPECT_EQ(m_model.size(), 5);
    m_model.clickAt(2);
    // Backspace removes the byte before the caret, here the 2 at offset 1, and moves the caret
    // onto that offset.
    m_model.backspace();
    EXPECT_EQ(bytes(), (std::vector<uint8_t>{1, 3, 4, 5}));
    EXPECT_EQ(m_model.caret(), 1);
    // The inclusive range 1..2 holds the bytes 3 and 4, which leaves {1, 5}.
    m_model.selectRange(1, 2);
    m_model.backspace();  // removes the selection
    EXPECT_EQ(bytes(), (std::vector<uint8_t>{1, 5}));
    EXPECT_EQ(m_model.caret(), 1);
    m_model.clickAt(2);
    m_model.deleteKey();  // at the end: nothing
    EXPECT_EQ(m_model.size(), 2);
}

// --- undo and redo -----------------------------------------------------------

TEST_F(ModelTest, OneBurstIsOneRecordAndTwoBurstsAreTwo)
{
    open(sequence(10));
    // Five bytes typed without a commit between them are one record; the second burst after the
    // commit is another.
    type("0102030405");
    m_model.commitPending();
    type("aa");
    m_model.commitPending();
    ASSERT_EQ(m_model.undoList().size(), 2u);
    m_model.undoLast();
    m_model.undoLast();
    EXPECT_EQ(bytes(), sequence(10));
    EXPECT_FALSE(m_model.isModified());
    // Redo replays the first record only, so byte 4 holds its 0x05 again while the second burst
    // stays undone.
    EXPECT_TRUE(m_model.redoNext());
    EXPECT_TRUE(m_model.isModified());
    EXPECT_EQ(bytes()[4], 0x05);
}

TEST_F(ModelTest, NewEditAfterUndoDropsTheRedoHistory)
{
    open(sequence(10));
    for (const char* digits : {"11", "22", "33"}) {
        type(digits);
        m_model.commitPending();
    }
    m_model.undoLast();
    m_model.undoLast();
    EXPECT_TRUE(m_model.canRedo());
    // After the two undos the caret is back on offset 1, where the undone 22 began, so 44 lands
    // there, and the 11 record stays kept.
    type("44");
    m_model.commitPending();
    EXPECT_FALSE(m_model.canRedo());
    EXPECT_EQ(m_model.undoList().size(), 2u);
    EXPECT_EQ(bytes()[0], 0x11);
    EXPECT_EQ(bytes()[1], 0x44);
}

TEST_F(ModelTest, UndoOfAnInsertSplitByALaterInsert)
{
    open(sequence(10));
    setInsertMode(true);
    m_model.clickAt(4);
    type("aabbccdd");
    // Offset 6 lies between the inserted bb and cc, so the second insert divides the first one's
    // bytes.
    m_model.clickAt(6);
    type("ee");
    m_model.undoLast();
    m_model.undoLast();
    EXPECT_EQ(bytes(), sequence(10));
}

// --- data operations -----------------------------------------------------------

struct OperationCase {
    // The test name that gtest shows for the case.
    const char* name;
    int operation, type;
    // Widened to eight bytes by operandOf; only applyOperation decides how many of them the
    // element type uses.
    uint64_t operand;
    // Chooses the byte order in which each element is read and written back.
    bool bigEndian;
    std::vector<uint8_t> before, after;
};

class OperationTest : public ModelTest, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(OperationTest, WholeDocument)
{
    const OperationCase& c = GetParam();
    open(c.before);
    const OperationResult result =
        m_model.applyOperation(table().find(c.operation, c.type), operandOf(c.operand), c.bigEndian, false);
    EXPECT_EQ(bytes(), c.after);
    // The right side is true whenever applied() is, so this only requires applied() for cases
    // whose bytes change; a case that changes nothing may report either.
    EXPECT_EQ(result.applied(), c.before != c.after || result.applied());
}

// Worked cases: 0xFF plus 1 wraps to 0x00. Big-endian 00 FF is 0x00FF, plus 1 gives 01 00.
// Little-endian it is 0xFF00, giving 0xFF01, stored as 01 FF. Of seven bytes only one whole
// four-byte element changes, and three bytes make no element. 0x85 is 10000101: rotated left it is
// 00001011 (0x0B), rotated right 11000010 (0xC2). Little-endian 00 00 00 80 is the smallest signed
// long, and dividing it by -1 leaves its bytes as they were.
INSTANTIATE_TEST_SUITE_P(
    Cases, OperationTest,
    ::testing::Values(
        OperationCase{"AddBytes", OperationAdd, TypeUnsignedByte, 1, false, {0xFF, 0x00, 0x7F}, {0x00, 0x01, 0x80}},
        OperationCase{"AddShortBigEndian", OperationAdd, TypeUnsignedShort, 1, true, {0x00, 0xFF}, {0x01, 0x00}},
        OperationCase{"AddShortLittleEndian", OperationAdd, TypeUnsignedShort, 1, false, {0x00, 0xFF}, {0x01, 0xFF}},
        OperationCase{"SevenBytesOfLongsChangeFour", OperationXor, TypeUnsignedLong, 0xFFFFFFFF, false,
                      {1, 2, 3, 4, 5, 6, 7}, {0xFE, 0xFD, 0xFC, 0xFB, 5, 6, 7}},
        OperationCase{"ThreeBytesOfALongChangeNothing", OperationXor, TypeUnsignedLong, 0xFF, false, {1, 2, 3}, {1, 2, 3}},
        OperationCase{"RotateLeftByOne", OperationRotateLeft, TypeUnsignedByte, 1, false, {0x85}, {0x0B}},
        OperationCase{"RotateRightByOne", OperationRotateRight, TypeUnsignedByte, 1, false, {0x85}, {0xC2}},
        OperationCase{"SignedLongDivideByMinusOne", OperationDivide, TypeSignedLong, 0xFFFFFFFF, false,
                      {0, 0, 0, 0x80}, {0, 0, 0, 0x80}},
        OperationCase{"UpperCase", OperationUpperCase, TypeUnsignedByte, 0, false, {'T', 'e', 's', 't'},
                      {'T', 'E', 'S', 'T'}}),
    [](const ::testing::TestParamInfo<OperationCase>& info) { return info.param.name; });

TEST_F(ModelTest, DivideAndModRefuseZero)
{
    open(sequence(8));
    for (int name : {OperationDivide, OperationMod}) {
        const OperationResult result =
            m_model.applyOperation(table().find(name, TypeUnsignedLong), operandOf(0), false, false);
        EXPECT_EQ(result.status, OperationResult::Refused);
        EXPECT_FALSE(result.message.empty());
    }
    // A refused operation leaves no undo record and no changed byte.
    EXPECT_TRUE(m_model.undoList().empty());
    EXPECT_EQ(bytes(), sequence(8));
}

TEST_F(ModelTest, InsertInsideAnOperatedRangeKeepsBothSides)
{
    open(sequence(16));
    m_model.applyOperation(table().find(OperationAdd, TypeUnsignedLong), operandOf(0x01010101FF), true, false);
    const std::vector<uint8_t> operated = bytes();
    setInsertMode(true);
    m_model.clickAt(6);  // cuts the element 4..7
    m_model.setCaretInHex(false);
    type("Z");
    m_model.commitPending();
    std::vector<uint8_t> expected = operated;
    expected.insert(expected.begin() + 6, 'Z');
    EXPECT_EQ(bytes(), expected);
    // chainBytes skips the view cache, so the operated values of bytes 5 and 7 must come from the
    // pieces even though the insert cuts their element.
    EXPECT_EQ(chainBytes(5, 3), (std::vector<uint8_t>{expected[5], 'Z', expected[7]}));
    // Every single byte read alone, through the pieces.
    for (int64_t i = 0; i < 17; ++i)
        EXPECT_EQ(chainBytes(i, 1)[0], expected[static_cast<size_t>(i)]) << "byte " << i;
}

TEST_F(ModelTest, UndoOfAnOperationAcrossPieceBordersRestoresEveryByte)
{
    open(sequence(32));
    setInsertMode(true);
    // The two inserts at 5 and 11 leave the document in several pieces, and the range 3..30 then
    // crosses their borders.
    m_model.clickAt(5);
    type("12");
    m_model.clickAt(11);
    type("34");
    m_model.commitPending();
    const std::vector<uint8_t> edited = bytes();
    m_model.selectRange(3, 30);
    m_model.applyOperation(table().find(OperationMultiply, TypeUnsignedQuad), operandOf(0x1234567), false, true);
    EXPECT_NE(bytes(), edited);
    m_model.undoLast();
    EXPECT_EQ(bytes(), edited);
}

// Two operations whose elements a read cuts: the later one must see the
// earlier one's result in the bytes beside the read, or carries go wrong.
TEST_F(ModelTest, LaterOperationSeesTheEarlierOneInACutElement)
{
    open({0x00, 0x00, 0x00, 0x00});
    for (int i = 0; i < 2; ++i)
        m_model.applyOperation(table().find(OperationAdd, TypeUnsignedShort), operandOf(0xFF), false, false);
    EXPECT_EQ(bytes(), (std::vector<uint8_t>{0xFE, 0x01, 0xFE, 0x01}));
    // A one-byte read of either half of an element must still give the value of the whole operated
    // element.
    EXPECT_EQ(chainBytes(1, 1)[0], 0x01);
    EXPECT_EQ(chainBytes(2, 1)[0], 0xFE);
}

// --- disk sectors ----------------------------------------------------------------

class SectorTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // Eight sectors of 512 bytes, each byte numbered as in sequence(), so every sector is
        // distinct from the others.
        m_image = sequence(8 * 512);
        m_target.name = m_folder.write("disk.img", m_image);
        m_geometry = {8 * 512, 8, 512};
        ASSERT_TRUE(m_model.openSource(m_target.name, &m_target, &m_geometry));
    }
    std::vector<uint8_t> sector(int n)
    {
        // Sector n covers image bytes n*512 up to (n+1)*512; for n = 7 that is 3584..4095.
        return std::vector<uint8_t>(m_image.begin() + n * 512, m_image.begin() + (n + 1) * 512);
    }
    std::vector<uint8_t> m_image;
    DiskTarget m_target;
    DiskGeometry m_geometry;
};

TEST_F(SectorTest, ShowsOneSectorAndPagesWithWrap)
{
    EXPECT_EQ(m_model.size(), 512);
    EXPECT_EQ(bytes(), sector(0));
    // The title shows the current sector and the last sector's number, 0 and 7 for eight sectors.
    EXPECT_EQ(m_listener.title, m_target.name + " <Sector 0/7>");
    // Going back from sector 0 wraps to the last sector, and going forward from 7 wraps to 0.
    ASSERT_TRUE(m_model.moveSector(SectorMove::Previous));
    EXPECT_EQ(m_model.currentSector(), 7);
    EXPECT_EQ(bytes(), sector(7));
    EXPECT_EQ(chainBytes(100, 16), std::vector<uint8_t>(m_image.begin() + 7 * 512 + 100, m_image.begin() + 7 * 512 + 116));
    ASSERT_TRUE(m_model.moveSector(SectorMove::Next));
    EXPECT_EQ(m_model.currentSector(), 0);
    m_model.goToSector(3);
    EXPECT_EQ(m_listener.title, m_target.name + " <Sector 3/7>");
}

TEST_F(SectorTest, TypingNeverChangesTheLength)
{
    setInsertMode(true);
    m_model.clickAt(511);
    type("abcd");
    // Inserting at the last offset of a sector still leaves it 512 bytes long, and the first two
    // digits land on offset 511.
    EXPECT_EQ(m_model.size(), 512);
    EXPECT_EQ(bytes()[511], 0xAB);
    m_model.deleteKey();
    EXPECT_EQ(m_model.size(), 512);
}

TEST_F(SectorTest, ChangedSectorAsksBeforeMoving)
{
    // The interface asks (the model says a question is due) and passes the
    // answer; without one nothing moves, as with Cancel.
    EXPECT_FALSE(m_model.sectorHasChanges());
    type("ff");
    EXPECT_TRUE(m_model.sectorHasChanges());
    // With no answer passed the move is refused as with Cancel, and the edit stays in place.
    EXPECT_FALSE(m_model.moveSector(SectorMove::Next));
    EXPECT_EQ(m_model.currentSector(), 0);
    EXPECT_TRUE(m_model.isModified());
    EXPECT_EQ(bytes()[0], 0xFF);

    // Discard drops the edit and its undo record and moves on; the file on disk keeps its original
    // bytes.
    EXPECT_TRUE(m_model.moveSector(SectorMove::Next, SectorChanges::Discard));
    EXPECT_FALSE(m_model.isModified());
    EXPECT_TRUE(m_model.undoList().empty());
    EXPECT_EQ(TempDir::read(m_target.name), m_image);

    m_model.clickAt(0);
    type("ee");
    // The edit is made in sector 1, so its offset 0 is image byte 512; Write stores it, moves to
    // sector 0, and shows nothing.
    EXPECT_TRUE(m_model.moveSector(SectorMove::First, SectorChanges::Write));
    EXPECT_TRUE(m_model.lastSectorWrite());
    EXPECT_TRUE(m_sink.texts.empty());
    std::vector<uint8_t> written = m_image;
    written[512] = 0xEE;
    EXPECT_EQ(TempDir::read(m_target.name), written);
}

// --- external change ---------------------------------------------------------------

TEST_F(ModelTest, FileChangedElsewhereIsReloadedEvenWithEdits)
{
    open(sequence(10));
    type("ff");
    // Before the file is rewritten, the typed edit alone counts as no change from elsewhere.
    EXPECT_FALSE(m_model.checkExternalChange());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    {
        std::ofstream out(m_folder.file("doc.bin"), std::ios::binary | std::ios::trunc);
        // Twelve bytes replace the ten, so a reload shows up as a new size.
        out << "changed!!!!!";
    }
    // The reload drops the typed edit together with its undo history.
    EXPECT_TRUE(m_model.checkExternalChange());
    EXPECT_EQ(m_model.size(), 12);
    EXPECT_EQ(bytes()[0], 'c');
    EXPECT_TRUE(m_model.undoList().empty());
    EXPECT_FALSE(m_model.isModified());
    // Saying so (and asking first when there were edits) is the interface's.
    EXPECT_TRUE(m_sink.texts.empty());
}

TEST_F(ModelTest, EmptyFileOpensWithNothingSelected)
{
    open({});
    EXPECT_EQ(m_model.size(), 0);
    // An empty file still counts as a source, so topOffset is 0, not the -1 of a new document.
    EXPECT_EQ(m_model.topOffset(), 0);
    EXPECT_FALSE(m_model.hasSelection());
}

TEST(DevicePathTest, TrailingSlashNamesTheSameDevice)
{
    // A bare name gets /dev/ in front of it and loses a trailing slash; an absolute path stays as
    // given.
    EXPECT_EQ(devicePath("sda1/"), devicePath("sda1"));
    EXPECT_EQ(devicePath("sda1"), "/dev/sda1");
    EXPECT_EQ(devicePath("/tmp/disk.img"), "/tmp/disk.img");
}

}  // namespace

// Without a selection the selected range is empty, so code that forgot to
// ask hasSelection() reads and changes nothing (it used to see one byte at
// the anchor, or more once a drag had left the anchor elsewhere).
TEST_F(ModelTest, NoSelectionMeansAnEmptySelectedRange)
{
    open({1, 2, 3, 4, 5, 6});
    // With a selection, start 1 and length 4 describe it.
    m_model.setCaretAndSelection(5, 1, 4);
    ASSERT_TRUE(m_model.hasSelection());
    EXPECT_EQ(m_model.selectionStart(), 1);
    EXPECT_EQ(m_model.selectionLength(), 4);
    // A click clears the selection, after which start becomes -1 and length 0.
    m_model.clickAt(3);
    ASSERT_FALSE(m_model.hasSelection());
    EXPECT_EQ(m_model.selectionStart(), -1);
    EXPECT_EQ(m_model.selectionLength(), 0);
}
