// Go to an offset or a sector, and insert block: where the caret lands, which
// record an insert makes, and a fill block of a gigabyte that stays a piece.

// own
#include "core/fillpiece.h"
#include "tests/core/model_fixture.h"

// standard
#include <algorithm>
#include <ctime>
#include <fstream>
#include <limits>
#include <ostream>
#include <set>
#include <string>

namespace {

// These extremes check that offsets saturate at the ends instead of overflowing.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// --- go to ---------------------------------------------------------------------

struct GoToCase {
    const char* name;
    int size;
    int64_t caret;
    GoToOrigin origin;
    int64_t number;
    int64_t expected;
};

// This gives gtest the case's name when it prints a failing parameter.
void PrintTo(const GoToCase& c, std::ostream* out) { *out << c.name; }

class GoToTest : public ModelTest, public ::testing::WithParamInterface<GoToCase> {};

// A selection is set up before goTo, so the test can check that goTo drops it.
TEST_P(GoToTest, PutsTheCaretAndDropsTheSelection)
{
    const GoToCase& c = GetParam();
    open(sequence(c.size));
    if (c.size > 0)
        m_model.selectRange(0, c.size - 1);
    m_model.clickAt(c.caret);
    if (c.size > 1)
        m_model.setCaretAndSelection(c.caret, 0, 1);
    m_model.goTo(c.origin, c.number);
    EXPECT_EQ(m_model.caret(), c.expected);
    EXPECT_FALSE(m_model.hasSelection());
    // Even when the caret lands at the size, one past the last byte, the anchor stays on a real
    // byte, or at 0 in an empty document.
    EXPECT_LE(m_model.anchor(), std::max(c.size - 1, 0));
}

// End counts back from the last byte: End 0 is 99, and End 99 is 0. A negative End goes past the
// last byte and clamps to the size: 99 - (-5) = 104, which becomes 100. Current adds to the caret:
// 50 - 20 = 30.
INSTANTIATE_TEST_SUITE_P(
    Origins, GoToTest,
    ::testing::Values(GoToCase{"EndZeroIsTheLastByte", 100, 50, GoToOrigin::End, 0, 99},
                      GoToCase{"EndSizeLessOneIsByteZero", 100, 50, GoToOrigin::End, 99, 0},
                      GoToCase{"EndBeyondTheStartIsByteZero", 100, 50, GoToOrigin::End, 500, 0},
                      GoToCase{"EndNegativeIsTheEnd", 100, 50, GoToOrigin::End, -5, 100},
                      GoToCase{"StartBeyondTheEndIsTheSize", 100, 0, GoToOrigin::Start, 1000, 100},
                      GoToCase{"StartNegativeIsZero", 100, 40, GoToOrigin::Start, -3, 0},
                      GoToCase{"CurrentMovesBack", 100, 50, GoToOrigin::Current, -20, 30},
                      GoToCase{"CurrentBackPastTheStartStopsAtZero", 100, 10, GoToOrigin::Current, -20, 0},
                      GoToCase{"CurrentZeroStaysPut", 100, 42, GoToOrigin::Current, 0, 42},
                      GoToCase{"EmptyDocumentFromTheEnd", 0, 0, GoToOrigin::End, 0, 0},
                      GoToCase{"HugeForwardSaturates", 100, 50, GoToOrigin::Current, kMax, 100},
                      GoToCase{"HugeBackSaturates", 100, 50, GoToOrigin::Current, kMin, 0},
                      GoToCase{"HugeFromTheEndSaturates", 100, 50, GoToOrigin::End, kMin, 100}),
    [](const ::testing::TestParamInfo<GoToCase>& info) { return std::string(info.param.name); });

// The half-typed 'a' becomes a record before the caret moves, and the low-nibble state is cleared.
// Only the high nibble is checked, since the test does not fix what the low one becomes.
TEST_F(ModelTest, GoToCommitsAHalfTypedByteFirst)
{
    open(sequence(10));
    m_model.clickAt(2);
    type("a");
    m_model.goTo(GoToOrigin::Start, 7);
    EXPECT_EQ(m_model.caret(), 7);
    EXPECT_FALSE(m_model.lowNibble());
    ASSERT_EQ(m_model.undoList().size(), 1u);
    EXPECT_EQ(bytes()[2] & 0xF0, 0xA0);
}

// --- go to sector --------------------------------------------------------------

struct SectorCase {
    const char* name;
    int64_t from;
    GoToOrigin origin;
    int64_t number;
    int64_t expected;
};

void PrintTo(const SectorCase& c, std::ostream* out) { *out << c.name; }

// A disk image of eight 512-byte sectors opened as a disk.
class DiskTest : public ModelTest {
protected:
    // Eight sectors are numbered 0..7, which is why titles end in "/7>".
    void SetUp() override
    {
        ModelTest::SetUp();
        m_image = sequence(8 * 512);
        m_target.name = m_folder.write("disk.img", m_image);
        m_geometry = {8 * 512, 8, 512};
        ASSERT_TRUE(m_model.openSource(m_target.name, &m_target, &m_geometry));
    }
    std::vector<uint8_t> m_image;
    DiskTarget m_target;
    DiskGeometry m_geometry;
};

class GoToSectorTest : public DiskTest, public ::testing::WithParamInterface<SectorCase> {};

// The case first moves to sector `from`, then moves relative to it. The document must then hold
// exactly that sector's 512 bytes, and the title must name it.
TEST_P(GoToSectorTest, ShowsTheClampedSector)
{
    const SectorCase& c = GetParam();
    ASSERT_TRUE(m_model.goToSector(c.from));
    m_model.goToSectorFrom(c.origin, c.number);
    EXPECT_EQ(m_model.currentSector(), c.expected);
    EXPECT_EQ(bytes(), std::vector<uint8_t>(m_image.begin() + c.expected * 512, m_image.begin() + (c.expected + 1) * 512));
    EXPECT_EQ(m_listener.title, m_target.name + " <Sector " + std::to_string(c.expected) + "/7>");
}

// End 2 from the last sector, 7, gives 5. Current 3 from sector 2 gives 5. Start 8 is one past the
// last sector and clamps to 7.
INSTANTIATE_TEST_SUITE_P(
    Origins, GoToSectorTest,
    ::testing::Values(SectorCase{"EndZeroIsTheLast", 2, GoToOrigin::End, 0, 7},
                      SectorCase{"EndTwo", 2, GoToOrigin::End, 2, 5},
                      SectorCase{"EndBeyondTheFirstIsTheFirst", 2, GoToOrigin::End, 30, 0},
                      SectorCase{"StartAtTheCountIsTheLast", 0, GoToOrigin::Start, 8, 7},
                      SectorCase{"StartFarBeyondIsTheLast", 0, GoToOrigin::Start, 1000, 7},
                      SectorCase{"CurrentForward", 2, GoToOrigin::Current, 3, 5},
                      SectorCase{"CurrentBackPastTheFirstIsTheFirst", 2, GoToOrigin::Current, -5, 0},
                      SectorCase{"CurrentHugeIsTheLast", 2, GoToOrigin::Current, kMax, 7}),
    [](const ::testing::TestParamInfo<SectorCase>& info) { return std::string(info.param.name); });

TEST_F(DiskTest, GoToSectorCancelledKeepsTheSectorAndItsEdits)
{
    type("ff");
    // The question is due (the interface asks it); not answered, nothing moves.
    EXPECT_TRUE(m_model.sectorHasChanges());
    // The sink has no answer queued, so the move is refused. The typed 0xFF stays in sector 0, and
    // no text goes through the sink.
    EXPECT_FALSE(m_model.goToSectorFrom(GoToOrigin::End, 0));
    EXPECT_EQ(m_model.currentSector(), 0);
    EXPECT_TRUE(m_model.isModified());
    EXPECT_EQ(bytes()[0], 0xFF);
    EXPECT_TRUE(m_sink.texts.empty());
}

// --- insert block --------------------------------------------------------------

struct BlockCase {
    const char* name;
    bool insertMode;
    int64_t caret;     // where the caret is when there is no selection
    int64_t selFrom;   // -1: no selection
    int64_t selTo;
    int64_t count;
    bool random;
    EditKind kind;
};

void PrintTo(const BlockCase& c, std::ostream* out) { *out << c.name; }

class InsertBlockTest : public ModelTest, public ::testing::WithParamInterface<BlockCase> {};

// The expected bytes are rebuilt by erasing the replaced bytes at `at` and inserting the block as
// read back. This checks placement even for random content. Afterwards the caret sits right after
// the block, with no selection.
TEST_P(InsertBlockTest, MakesOneRecordThatUndoesExactly)
{
    const BlockCase& c = GetParam();
    const std::vector<uint8_t> original = sequence(50);
    open(original);
    setInsertMode(c.insertMode);
    if (c.selFrom >= 0)
        m_model.selectRange(c.selFrom, c.selTo);
    else
        m_model.clickAt(c.caret);
    const int64_t at = c.selFrom >= 0 ? c.selFrom : c.caret;
    const int64_t replaced = c.selFrom >= 0 ? c.selTo - c.selFrom + 1 : 0;

    ASSERT_EQ(m_model.insertBlock(0x5A, c.count, c.random), InsertBlockResult::Inserted);
    ASSERT_EQ(m_model.undoList().size(), 1u);
    EXPECT_EQ(m_model.undoList()[0]->kind(), c.kind);
    EXPECT_FALSE(m_model.hasSelection());
    EXPECT_EQ(m_model.caret(), at + c.count);
    EXPECT_EQ(m_model.size(), 50 - replaced + c.count);

    const std::vector<uint8_t> after = bytes();
    std::vector<uint8_t> expected = original;
    expected.erase(expected.begin() + at, expected.begin() + at + replaced);
    const std::vector<uint8_t> block(after.begin() + at, after.begin() + at + c.count);
    if (!c.random)
        EXPECT_EQ(block, std::vector<uint8_t>(static_cast<size_t>(c.count), 0x5A));
    expected.insert(expected.begin() + at, block.begin(), block.end());
    EXPECT_EQ(after, expected);

    ASSERT_TRUE(m_model.undoLast());
    EXPECT_EQ(bytes(), original);
    ASSERT_TRUE(m_model.redoNext());
    EXPECT_EQ(bytes(), after);
}

// A caret at 50, the size, appends in either mode. A caret inside inserts even when insert mode is
// off. A selection is overwritten even by a longer block: 10 bytes replaced by 100 gives 50 - 10 +
// 100 = 140 bytes. OverTheTail gives 50 - 10 + 4 = 44.
INSTANTIATE_TEST_SUITE_P(
    Places, InsertBlockTest,
    ::testing::Values(BlockCase{"AtTheEndAppends", false, 50, -1, -1, 100, false, EditKind::Append},
                      BlockCase{"AtTheEndAppendsInInsertMode", true, 50, -1, -1, 100, false, EditKind::Append},
                      BlockCase{"InsideInserts", false, 20, -1, -1, 100, false, EditKind::Insert},
                      BlockCase{"InsideInsertsInInsertMode", true, 20, -1, -1, 7, false, EditKind::Insert},
                      BlockCase{"AtTheStartInserts", false, 0, -1, -1, 3, false, EditKind::Insert},
                      BlockCase{"OverTenBytes", false, 0, 5, 14, 100, false, EditKind::Overwrite},
                      BlockCase{"OverTheTailEndsAtTheEnd", false, 0, 40, 49, 4, false, EditKind::Overwrite},
                      BlockCase{"RandomInside", false, 20, -1, -1, 300, true, EditKind::Insert},
                      BlockCase{"RandomAtTheEnd", false, 50, -1, -1, 30, true, EditKind::Append},
                      BlockCase{"RandomOverASelection", false, 0, 5, 14, 100, true, EditKind::Overwrite}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

// Zero and negative counts make nothing. A random block over kMaxRandomBlock is TooLarge. A
// read-only document makes nothing. None of these leaves a record or changes the size.
TEST_F(ModelTest, InsertBlockRefusesWhatItCannotInsert)
{
    open(sequence(10));
    for (int64_t count : {int64_t{0}, int64_t{-1}, int64_t{std::numeric_limits<int32_t>::min()}})
        EXPECT_EQ(m_model.insertBlock(0, count, false), InsertBlockResult::Nothing) << count;
    // Refused before any byte is made, so the test costs no memory.
    EXPECT_EQ(m_model.insertBlock(0, HexEditModel::kMaxRandomBlock + 1, true), InsertBlockResult::TooLarge);
    m_model.setReadOnly(true);
    EXPECT_EQ(m_model.insertBlock(0, 5, false), InsertBlockResult::Nothing);
    EXPECT_TRUE(m_model.undoList().empty());
    EXPECT_EQ(m_model.size(), 10);
}

TEST_F(ModelTest, RandomBlocksOfTheSameSecondAreEqual)
{
    open({});
    // The clock may tick between the two blocks: then try again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Each block lands at the caret, which ends after the previous block, so the last 128
        // bytes are this attempt's two blocks. If the second changed, the equality is not
        // asserted.
        const std::time_t before = std::time(nullptr);
        ASSERT_EQ(m_model.insertBlock(0, 64, true), InsertBlockResult::Inserted);
        ASSERT_EQ(m_model.insertBlock(0, 64, true), InsertBlockResult::Inserted);
        const std::vector<uint8_t> all = bytes();
        if (std::time(nullptr) != before)
            continue;
        const std::vector<uint8_t> first(all.end() - 128, all.end() - 64);
        EXPECT_EQ(first, std::vector<uint8_t>(all.end() - 64, all.end()));
        // More than eight distinct values rules out a block of one repeated byte.
        EXPECT_GT(std::set<uint8_t>(first.begin(), first.end()).size(), 8u);
        return;
    }
    FAIL() << "the clock ticked during every attempt";
}

TEST_F(ModelTest, AFillBlockAsLongAsTheSelectionIsWrittenInPlace)
{
    const std::vector<uint8_t> original = sequence(50);
    open(original);
    m_model.selectRange(10, 19);
    ASSERT_EQ(m_model.insertBlock(0x77, 10, false), InsertBlockResult::Inserted);
    // Two Yes answers are queued for what the save asks through the sink. A block exactly as long
    // as the selection leaves the file's length unchanged, so only bytes 10..19 differ on disk.
    m_sink.answers = {MsgResultYes, MsgResultYes};
    ASSERT_EQ(m_model.saveInPlace(m_folder.file("doc.bin")), 1);
    std::vector<uint8_t> expected = original;
    std::fill(expected.begin() + 10, expected.begin() + 20, 0x77);
    EXPECT_EQ(TempDir::read(m_folder.file("doc.bin")), expected);
}

// --- a gigabyte of one byte ----------------------------------------------------

// Resident memory of the process in MiB (Linux /proc).
double residentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    // The first field counts total pages, the second resident pages. Pages are taken as 4096
    // bytes.
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1 << 20);
}

TEST_F(ModelTest, AGigabyteFillBlockIsOnePieceThatReadsSavesAndUndoes)
{
    constexpr int64_t kGiB = int64_t{1} << 30;
    const std::vector<uint8_t> original = sequence(100);
    open(original);
    m_model.clickAt(40);
    const double before = residentMiB();
    ASSERT_EQ(m_model.insertBlock(0xC3, kGiB, false), InsertBlockResult::Inserted);
    // Growth under 64 MiB for a 1 GiB block shows the fill is not stored byte by byte. The chain
    // is then three pieces: the head 0..39, the fill, and the tail.
    EXPECT_LT(residentMiB() - before, 64.0);
    EXPECT_EQ(m_model.size(), kGiB + 100);
    EXPECT_EQ(m_model.caret(), 40 + kGiB);
    EXPECT_EQ(m_model.chain().pieceCount(), 3);

    // Both edges, through the model and through a worker's reads.
    const std::vector<uint8_t> head = {original[39], 0xC3, 0xC3};
    // The tail window straddles the fill's end: its last two bytes, then original bytes 40 and 41,
    // now shifted by kGiB.
    const std::vector<uint8_t> tail = {0xC3, 0xC3, original[40], original[41]};
    EXPECT_EQ(chainBytes(39, 3), head);
    EXPECT_EQ(chainBytes(40 + kGiB - 2, 4), tail);
    std::vector<uint8_t> safe(4);
    // The worker read path must give the same bytes as the model's own reads.
    m_model.chain().readThreadSafe(safe.data(), 4, 40 + kGiB - 2);
    EXPECT_EQ(safe, tail);

    // Cut inside the block: both parts keep the byte.
    m_model.clickAt(40 + kGiB / 2);
    // Typing into the middle splits the fill. Both parts must still read 0xC3 around the typed
    // 0x12, and undo restores three 0xC3.
    type("12");
    m_model.commitPending();
    EXPECT_EQ(chainBytes(40 + kGiB / 2 - 1, 3), (std::vector<uint8_t>{0xC3, 0x12, 0xC3}));
    ASSERT_TRUE(m_model.undoLast());
    EXPECT_EQ(chainBytes(40 + kGiB / 2 - 1, 3), (std::vector<uint8_t>(3, 0xC3)));

    // The second undo removes the whole block. The redo brings it back for the save.
    ASSERT_TRUE(m_model.undoLast());
    EXPECT_EQ(bytes(), original);
    ASSERT_TRUE(m_model.redoNext());
    EXPECT_EQ(m_model.size(), kGiB + 100);

    const std::string saved = m_folder.file("saved.bin");
    EXPECT_TRUE(m_model.saveQuestions(saved).largeDocument);
    ASSERT_TRUE(m_model.saveTo(saved, SaveOptions{true, true}));
    EXPECT_LT(residentMiB() - before, 64.0);
    std::ifstream file(saved, std::ios::binary);
    file.seekg(0, std::ios::end);
    EXPECT_EQ(static_cast<int64_t>(file.tellg()), kGiB + 100);
    // Each probe sits at a boundary. Below 40 a byte is original, up to 40 + kGiB it is 0xC3, and
    // after that it is the original shifted by kGiB: offset 40 + kGiB reads original[40].
    for (const int64_t at : {int64_t{0}, int64_t{39}, int64_t{40}, kGiB / 3, 39 + kGiB, 40 + kGiB, 99 + kGiB}) {
        file.seekg(at);
        const int got = file.get();
        const int want = at < 40 ? original[static_cast<size_t>(at)]
                         : at < 40 + kGiB ? 0xC3
                                          : original[static_cast<size_t>(at - kGiB)];
        EXPECT_EQ(got, want) << "at " << at;
    }
}

}  // namespace
