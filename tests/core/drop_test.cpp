// Dropping dragged bytes: within one document (move and copy, forward and
// backward, at the end, on the selection itself), between two documents, on
// disk sectors (whose length never changes), and undo of each.

// own
#include "tests/core/model_fixture.h"

// standard
#include <numeric>

namespace {

// Each byte equals its own offset (0, 1, ... count-1), so every expected vector below reads as a
// list of original positions. All callers here pass 10.
std::vector<uint8_t> counting(int count)
{
    std::vector<uint8_t> out(static_cast<size_t>(count));
    std::iota(out.begin(), out.end(), uint8_t(0));
    return out;
}

// --- within one file ---------------------------------------------------------------

struct WithinCase {
    const char* name;
    int64_t from, to;  // selection
    int64_t offset;    // drop point
    bool move;
    // An empty vector means the drop must return false and the document must still be
    // counting(10).
    std::vector<uint8_t> expected;  // empty: nothing changes
    // Both ends are inclusive. The test compares selEnd with start + length - 1.
    int64_t selStart, selEnd;       // afterwards
    // This is the undo list size afterwards. A move within a file leaves two records (delete, then
    // insert), a copy leaves one, and a refused drop leaves none.
    size_t records;
};

class DropWithinTest : public ModelTest, public ::testing::WithParamInterface<WithinCase> {};

TEST_P(DropWithinTest, LeavesBytesSelectionAndRecords)
{
    const WithinCase& c = GetParam();
    open(counting(10));
    m_model.selectRange(c.from, c.to);
    // The return value must agree with whether bytes changed, and isModified must follow it.
    const bool changed = m_model.dropWithin(c.offset, c.move);
    EXPECT_EQ(changed, !c.expected.empty());
    EXPECT_EQ(bytes(), c.expected.empty() ? counting(10) : c.expected);
    EXPECT_EQ(m_model.undoList().size(), c.records);
    EXPECT_EQ(m_model.isModified(), changed);
    ASSERT_TRUE(m_model.hasSelection());
    EXPECT_EQ(m_model.selectionStart(), c.selStart);
    EXPECT_EQ(m_model.selectionStart() + m_model.selectionLength() - 1, c.selEnd);
    // The same bytes again through the pieces, past the view cache.
    EXPECT_EQ(chainBytes(0, m_model.size()), bytes());
}

// MoveForward traced: removing 2..3 leaves 0,1,4,5,6,7,8,9. Original byte 7, before which the drop
// lands, now sits at 5, so the pair goes in at 5 and is selected as 5..6. CopyForward removes
// nothing, so the pair lands at 7 itself. A drop point of 99 acts as the size, 10, and -5 acts as
// 0.
INSTANTIATE_TEST_SUITE_P(
    Drops, DropWithinTest,
    ::testing::Values(
        WithinCase{"MoveForward", 2, 3, 7, true, {0, 1, 4, 5, 6, 2, 3, 7, 8, 9}, 5, 6, 2},
        WithinCase{"MoveBackward", 6, 7, 1, true, {0, 6, 7, 1, 2, 3, 4, 5, 8, 9}, 1, 2, 2},
        WithinCase{"MoveToTheStart", 8, 9, 0, true, {8, 9, 0, 1, 2, 3, 4, 5, 6, 7}, 0, 1, 2},
        WithinCase{"MoveToTheEnd", 0, 1, 10, true, {2, 3, 4, 5, 6, 7, 8, 9, 0, 1}, 8, 9, 2},
        WithinCase{"CopyForward", 2, 3, 7, false, {0, 1, 2, 3, 4, 5, 6, 2, 3, 7, 8, 9}, 7, 8, 1},
        WithinCase{"CopyBackward", 6, 7, 1, false, {0, 6, 7, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 1, 2, 1},
        WithinCase{"CopyAppendsAtTheEnd", 0, 1, 10, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}, 10, 11, 1},
        WithinCase{"CopyRightBehindItself", 2, 3, 4, false, {0, 1, 2, 3, 2, 3, 4, 5, 6, 7, 8, 9}, 4, 5, 1},
        WithinCase{"PointBeyondTheEndIsTheEnd", 0, 0, 99, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}, 10, 10, 1},
        WithinCase{"PointBeforeTheStartIsTheStart", 9, 9, -5, true, {9, 0, 1, 2, 3, 4, 5, 6, 7, 8}, 0, 0, 2},
        // Nothing happens: on the selection's first or last byte, or moved
        // to right behind itself.
        WithinCase{"OnTheFirstSelectedByte", 2, 5, 2, true, {}, 2, 5, 0},
        WithinCase{"OnTheLastSelectedByteCopying", 2, 5, 5, false, {}, 2, 5, 0},
        WithinCase{"MovedRightBehindItself", 2, 5, 6, true, {}, 2, 5, 0}),
    [](const ::testing::TestParamInfo<WithinCase>& info) { return info.param.name; });

// Undoing takes the two records in reverse: the insert first, then the delete. After both, the
// document is unmodified with nothing left to undo. Two redos repeat the move.
TEST_F(ModelTest, MoveIsUndoneRecordByRecord)
{
    open(counting(10));
    m_model.selectRange(2, 3);
    ASSERT_TRUE(m_model.dropWithin(7, true));
    ASSERT_TRUE(m_model.undoLast());  // the insert
    EXPECT_EQ(bytes(), (std::vector<uint8_t>{0, 1, 4, 5, 6, 7, 8, 9}));
    ASSERT_TRUE(m_model.undoLast());  // the delete
    EXPECT_EQ(bytes(), counting(10));
    EXPECT_FALSE(m_model.isModified());
    EXPECT_FALSE(m_model.canUndo());
    ASSERT_TRUE(m_model.redoNext());
    ASSERT_TRUE(m_model.redoNext());
    EXPECT_EQ(bytes(), (std::vector<uint8_t>{0, 1, 4, 5, 6, 2, 3, 7, 8, 9}));
}

// The pending "ff" at offset 0 is committed before the dragged bytes are taken, so the copy
// carries 0xFF, 1 and not the old 0, 1.
TEST_F(ModelTest, TypedBytesAreCommittedBeforeTheDrop)
{
    open(counting(10));
    m_model.clickAt(0);
    type("ff");  // still pending
    m_model.selectRange(0, 1);
    ASSERT_TRUE(m_model.dropWithin(10, false));
    EXPECT_EQ(bytes(), (std::vector<uint8_t>{0xFF, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0xFF, 1}));
}

// All three drop entry points refuse. insertDropped reports how many bytes it inserted, so 0 here,
// and no record is made.
TEST_F(ModelTest, ReadOnlyDocumentRefusesEveryDrop)
{
    open(counting(10));
    m_model.setReadOnly(true);
    m_model.selectRange(2, 3);
    EXPECT_FALSE(m_model.dropWithin(7, true));
    EXPECT_EQ(m_model.insertDropped(0, {0xAA}), 0);
    EXPECT_FALSE(m_model.removeDragged());
    EXPECT_EQ(bytes(), counting(10));
    EXPECT_TRUE(m_model.undoList().empty());
}

TEST_F(ModelTest, WithoutSelectionNothingIsDragged)
{
    open(counting(10));
    EXPECT_TRUE(m_model.draggedBytes().empty());
    EXPECT_FALSE(m_model.dropWithin(3, true));
    EXPECT_FALSE(m_model.dropsOnSelection(0));
    // The range is given backwards. The dragged bytes and dropsOnSelection show it covers 4..7
    // with both ends inclusive, so 8 is outside.
    m_model.selectRange(7, 4);
    EXPECT_EQ(m_model.draggedBytes(), (std::vector<uint8_t>{4, 5, 6, 7}));
    EXPECT_TRUE(m_model.dropsOnSelection(4));
    EXPECT_TRUE(m_model.dropsOnSelection(7));
    EXPECT_FALSE(m_model.dropsOnSelection(8));
}

// --- between two documents ---------------------------------------------------------

class TwoDocumentsTest : public ModelTest {
protected:
    // The fixture holds two documents with their own undo lists: m_model with counting(10) and
    // m_target with A0..A3.
    void SetUp() override
    {
        ModelTest::SetUp();
        open(counting(10));
        ASSERT_TRUE(m_target.openSource(m_folder.write("target.bin", std::vector<uint8_t>{0xA0, 0xA1, 0xA2, 0xA3})));
    }
    std::vector<uint8_t> targetBytes()
    {
        std::vector<uint8_t> out(static_cast<size_t>(m_target.size()));
        EXPECT_TRUE(m_target.readRange(out.data(), m_target.size(), 0));
        return out;
    }
    HexEditModel m_target;
};

// A move between documents is three calls in this order: read draggedBytes, removeDragged on the
// source, then insertDropped on the target. The source loses its selection and keeps its caret at
// the old start, 3. The target selects the three new bytes 2..4, and its caret is put after them
// at 5.
TEST_F(TwoDocumentsTest, MoveDeletesTheSourceSelectionAndSelectsTheInsertedBytes)
{
    m_model.selectRange(3, 5);
    m_target.selectRange(0, 0);  // an old selection elsewhere gives way
    const std::vector<uint8_t> dragged = m_model.draggedBytes();
    ASSERT_TRUE(m_model.removeDragged());
    ASSERT_EQ(m_target.insertDropped(2, dragged), 3);
    EXPECT_EQ(bytes(), (std::vector<uint8_t>{0, 1, 2, 6, 7, 8, 9}));
    EXPECT_FALSE(m_model.hasSelection());
    EXPECT_EQ(m_model.caret(), 3);
    EXPECT_EQ(targetBytes(), (std::vector<uint8_t>{0xA0, 0xA1, 3, 4, 5, 0xA2, 0xA3}));
    EXPECT_EQ(m_target.selectionStart(), 2);
    EXPECT_EQ(m_target.selectionLength(), 3);
    EXPECT_EQ(m_target.caret(), 5);

    // Each document undoes its own part.
    ASSERT_TRUE(m_target.undoLast());
    EXPECT_EQ(targetBytes(), (std::vector<uint8_t>{0xA0, 0xA1, 0xA2, 0xA3}));
    EXPECT_EQ(bytes(), (std::vector<uint8_t>{0, 1, 2, 6, 7, 8, 9}));
    // The source's delete is a record of its own, so it is undone in m_model regardless of what
    // the target did.
    ASSERT_TRUE(m_model.undoLast());
    EXPECT_EQ(bytes(), counting(10));
}

// Offset 4 equals the target's size, so the drop is recorded as an Append, not an Insert.
TEST_F(TwoDocumentsTest, CopyAtTheEndAppendsAndLeavesTheSource)
{
    m_model.selectRange(8, 9);
    ASSERT_EQ(m_target.insertDropped(4, m_model.draggedBytes()), 2);
    EXPECT_EQ(bytes(), counting(10));
    EXPECT_EQ(targetBytes(), (std::vector<uint8_t>{0xA0, 0xA1, 0xA2, 0xA3, 8, 9}));
    ASSERT_EQ(m_target.undoList().size(), 1u);
    EXPECT_EQ(m_target.undoList()[0]->kind(), EditKind::Append);
    EXPECT_EQ(m_target.selectionStart(), 4);
    EXPECT_EQ(m_target.selectionLength(), 2);
}

TEST_F(TwoDocumentsTest, EmptyDocumentTakesTheBytes)
{
    HexEditModel empty;
    ASSERT_TRUE(empty.openSource(m_folder.write("empty.bin", std::vector<uint8_t>{})));
    ASSERT_EQ(empty.insertDropped(0, {1, 2, 3}), 3);
    EXPECT_EQ(empty.size(), 3);
    EXPECT_EQ(empty.topOffset(), 0);
    EXPECT_EQ(empty.selectionLength(), 3);
}

// --- disk sectors ------------------------------------------------------------------

class DiskDropTest : public ModelTest {
protected:
    // The document shows sector 1, which is image bytes 512..1023. m_sector keeps a copy of them
    // for the expectations.
    void SetUp() override
    {
        ModelTest::SetUp();
        m_image = sequence(4 * 512);
        m_disk.name = m_folder.write("disk.img", m_image);
        m_geometry = {4 * 512, 4, 512};
        ASSERT_TRUE(m_model.openSource(m_disk.name, &m_disk, &m_geometry));
        m_model.goToSector(1);
        m_sector.assign(m_image.begin() + 512, m_image.begin() + 1024);
    }
    std::vector<uint8_t> m_image;
    std::vector<uint8_t> m_sector;
    DiskTarget m_disk;
    DiskGeometry m_geometry;
};

struct DiskCase {
    const char* name;
    int64_t from, to, offset;
    bool move;
    int64_t selStart;  // of the dropped bytes afterwards
};

class DiskWithinTest : public DiskDropTest, public ::testing::WithParamInterface<DiskCase> {};

// The sector ends up as a delete and insert would leave a file, in one
// overwrite of the same length, which writes back to the disk in place.
TEST_P(DiskWithinTest, RearrangesTheSectorInPlace)
{
    const DiskCase& c = GetParam();
    m_model.selectRange(c.from, c.to);
    std::vector<uint8_t> expected = m_sector;
    const auto first = expected.begin() + c.from;
    const auto last = expected.begin() + c.to + 1;
    const std::vector<uint8_t> moved(first, last);
    expected.erase(first, last);
    // This is where the block starts once the selection is taken out. A drop point past the
    // selection moves left by the selection's length. MoveForward: 300 - (19 - 10 + 1) = 290.
    // ToTheSectorEnd: 512 - 100 = 412. Both equal the cases' selStart.
    const int64_t at = c.offset > c.to ? c.offset - (c.to - c.from + 1) : c.offset;
    expected.insert(expected.begin() + at, moved.begin(), moved.end());

    // On a sector, even a copy rearranges like a move (CopyMovesToo), and the size stays 512. The
    // whole change is a single Overwrite record.
    ASSERT_TRUE(m_model.dropWithin(c.offset, c.move));
    EXPECT_EQ(m_model.size(), 512);
    EXPECT_EQ(bytes(), expected);
    ASSERT_EQ(m_model.undoList().size(), 1u);
    EXPECT_EQ(m_model.undoList()[0]->kind(), EditKind::Overwrite);
    EXPECT_EQ(m_model.selectionStart(), c.selStart);
    EXPECT_EQ(m_model.selectionLength(), c.to - c.from + 1);

    ASSERT_TRUE(m_model.undoLast());
    EXPECT_EQ(bytes(), m_sector);
    ASSERT_TRUE(m_model.redoNext());

    // Only bytes 512..1023 of the image may differ afterwards. The other sectors must stay as
    // written.
    ASSERT_TRUE(m_model.writeSectorInPlace());
    std::vector<uint8_t> image = m_image;
    std::copy(expected.begin(), expected.end(), image.begin() + 512);
    EXPECT_EQ(TempDir::read(m_disk.name), image);
}

INSTANTIATE_TEST_SUITE_P(Drops, DiskWithinTest,
                         ::testing::Values(DiskCase{"MoveForward", 10, 19, 300, true, 290},
                                           DiskCase{"MoveBackward", 300, 303, 4, true, 4},
                                           DiskCase{"CopyMovesToo", 10, 19, 300, false, 290},
                                           DiskCase{"ToTheSectorEnd", 0, 99, 512, true, 412},
                                           DiskCase{"FromTheSectorEnd", 500, 511, 0, false, 0}),
                         [](const ::testing::TestParamInfo<DiskCase>& info) { return info.param.name; });

// Only 512 - 508 = 4 bytes fit before the sector end. The rest of the ten are dropped, the call
// returns 4, and the caret stops at 512.
TEST_F(DiskDropTest, BytesFromAnotherWindowOverwriteUpToTheSectorEnd)
{
    const std::vector<uint8_t> dropped = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ASSERT_EQ(m_model.insertDropped(508, dropped), 4);
    EXPECT_EQ(m_model.size(), 512);
    std::vector<uint8_t> expected = m_sector;
    std::copy(dropped.begin(), dropped.begin() + 4, expected.begin() + 508);
    EXPECT_EQ(bytes(), expected);
    EXPECT_EQ(m_model.selectionStart(), 508);
    EXPECT_EQ(m_model.selectionLength(), 4);
    EXPECT_EQ(m_model.caret(), 512);
    // Past the last byte there is no room at all.
    EXPECT_EQ(m_model.insertDropped(512, dropped), 0);
    EXPECT_EQ(m_model.undoList().size(), 1u);
}

// removeDragged refuses on a sector because a delete would change its length. Bytes and selection
// stay, so the same bytes can still be dragged.
TEST_F(DiskDropTest, SourceSectorKeepsItsBytesOnAMove)
{
    m_model.selectRange(0, 15);
    EXPECT_FALSE(m_model.removeDragged());
    EXPECT_EQ(bytes(), m_sector);
    EXPECT_TRUE(m_model.hasSelection());
    EXPECT_EQ(m_model.draggedBytes(), std::vector<uint8_t>(m_sector.begin(), m_sector.begin() + 16));
}

// Since a copy on a sector acts as a move, dropping right behind the selection (20 after 10..19)
// changes nothing, just as a move does in a file.
TEST_F(DiskDropTest, NothingHappensRightBehindTheSelectionOrOnIt)
{
    m_model.selectRange(10, 19);
    EXPECT_FALSE(m_model.dropWithin(20, false));
    EXPECT_FALSE(m_model.dropWithin(10, true));
    EXPECT_TRUE(m_model.undoList().empty());
    EXPECT_FALSE(m_model.isModified());
}

}  // namespace
