// Piece chain edits and highlight ranges.

// own
#include "core/memorypiece.h"
#include "core/modifyarealist.h"
#include "core/piecechain.h"

// third party
#include <gtest/gtest.h>

// standard
#include <numeric>
#include <vector>

namespace {

// Each edit goes to the chain and, in the same way, to m_expected, a plain byte vector.
// expectContents then checks the chain against that vector byte for byte.
class ChainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_base.resize(100);
        // Every base byte holds its own starting offset (0 to 99), so any byte that ends up in the
        // wrong place shows up in a comparison.
        std::iota(m_base.begin(), m_base.end(), 0);
        m_chain.appendPiece(std::make_unique<MemoryPiece>(m_base.data(), 100));
        m_expected = m_base;
    }
    void insert(int64_t at, int count, uint8_t value)
    {
        // Each insert gets its own vector of count copies of value, kept in m_inserted alongside
        // the others.
        m_inserted.push_back(std::vector<uint8_t>(static_cast<size_t>(count), value));
        m_chain.insertPiece(std::make_unique<MemoryPiece>(m_inserted.back().data(), count), at);
        m_expected.insert(m_expected.begin() + at, static_cast<size_t>(count), value);
    }
    void remove(int64_t at, int64_t count)
    {
        m_chain.removeRange(at, count);
        // The caller must keep at + count within the current size. The vector erase does no check
        // of its own.
        m_expected.erase(m_expected.begin() + at, m_expected.begin() + at + count);
    }
    void expectContents()
    {
        // This is an ASSERT, so a length mismatch stops the check before the read fills a buffer
        // sized from the expected bytes.
        ASSERT_EQ(m_chain.length(), static_cast<int64_t>(m_expected.size()));
        std::vector<uint8_t> got(m_expected.size());
        m_chain.read(got.data(), static_cast<int64_t>(got.size()), 0);
        EXPECT_EQ(got, m_expected);
        // Each piece's start must equal the sum of the lengths of the pieces before it.
        int64_t start = 0;
        for (Piece* piece = m_chain.head(); piece != nullptr; piece = piece->next()) {
            EXPECT_EQ(piece->start(), start);
            start += piece->length();
        }
    }

    std::vector<uint8_t> m_base;
    std::vector<std::vector<uint8_t>> m_inserted{};
    std::vector<uint8_t> m_expected;
    PieceChain m_chain;
};

TEST_F(ChainTest, InsertAtStartPutsTheNewPieceFirst)
{
    insert(0, 3, 0xAA);
    ASSERT_EQ(m_chain.pieceCount(), 2);
    EXPECT_EQ(m_chain.head()->length(), 3);
    expectContents();
}

TEST_F(ChainTest, InsertAtEndLinksBehindTheTail)
{
    insert(100, 2, 0xBB);
    ASSERT_EQ(m_chain.pieceCount(), 2);
    EXPECT_EQ(m_chain.tail()->length(), 2);
    EXPECT_EQ(m_chain.tail()->start(), 100);
    expectContents();
}

TEST_F(ChainTest, DeleteAcrossThreePiecesKeepsTheOuterParts)
{
    insert(40, 10, 0xCC);  // pieces 0-39, 40-49, 50-109
    remove(30, 40);        // from inside the first to inside the last
    ASSERT_EQ(m_chain.pieceCount(), 2);
    // The first piece keeps bytes 0-29 and the middle piece is gone. The last piece now holds the
    // 40 bytes from old offset 70 and starts at 30.
    EXPECT_EQ(m_chain.head()->length(), 30);
    EXPECT_EQ(m_chain.tail()->start(), 30);
    expectContents();
}

TEST_F(ChainTest, DeleteEverythingEmptiesTheChain)
{
    insert(50, 5, 0xDD);
    // 105 is the 100 base bytes plus the 5 inserted.
    remove(0, 105);
    EXPECT_TRUE(m_chain.empty());
    EXPECT_EQ(m_chain.length(), 0);
}

// Undoing an insert after a later insert split it must remove all of its
// bytes, not just the piece that happens to start at its offset.
TEST_F(ChainTest, RemovePieceAtRemovesAnInsertThatWasSplitLater)
{
    insert(10, 6, 0xEE);
    // This insert splits the 6-byte piece into 10-12 and 15-17. After 13-14 is removed, the first
    // insert spans two neighbouring pieces, 10-12 and 13-15.
    insert(13, 2, 0xFF);
    m_chain.removePieceAt(13, 2);
    m_expected.erase(m_expected.begin() + 13, m_expected.begin() + 15);
    m_chain.removePieceAt(10, 6);
    m_expected.erase(m_expected.begin() + 10, m_expected.begin() + 16);
    expectContents();
    // Once both inserts are undone, only the untouched base is left.
    EXPECT_EQ(m_expected, m_base);
}

TEST_F(ChainTest, ThousandsOfScatteredEditsKeepOffsetsRight)
{
    for (int i = 0; i < 3000; ++i) {
        const int64_t size = static_cast<int64_t>(m_expected.size());
        // Worked trace: i=0 inserts 1 byte at 0 (size 101). i=1 inserts 2 bytes at 104729 % 102 =
        // 77 (size 103). i=2 removes 3 bytes at 15838 % 98 = 60. A remove offset below size - 5
        // plus at most 4 bytes always fits, and insert offsets reach size, which is the end.
        if (i % 3 == 2 && size > 10)
            remove((i * 7919) % (size - 5), 1 + i % 4);
        else
            insert((i * 104729) % (size + 1), 1 + i % 3, static_cast<uint8_t>(i));
    }
    expectContents();
}

// For example, inserting 10-11 with replaced 0 moves 30-31 to 32-33. A delete (end -1, replaced 5)
// at 10 cuts 5-12 to 5-9 and pulls 30-31 back to 25-26.
struct AreaCase {
    const char* name;
    std::vector<ModifyArea> before;
    int64_t start, end, replaced;
    std::vector<ModifyArea> after;
};

class ModifyAreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(ModifyAreaTest, Add)
{
    const AreaCase& c = GetParam();
    ModifyAreaList list;
    for (const ModifyArea& area : c.before)
        list.add(area.start, area.end, area.end - area.start + 1);
    ASSERT_EQ(list.areas(), c.before);
    list.add(c.start, c.end, c.replaced);
    EXPECT_EQ(list.areas(), c.after);
}

// The lambda gives each instance the case's name as its test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModifyAreaTest,
    ::testing::Values(
        AreaCase{"GapFilledMergesAll", {{0, 9}, {11, 20}}, 10, 10, 1, {{0, 20}}},
        AreaCase{"OverwriteNeverShifts", {{5, 6}, {30, 31}}, 10, 12, 3, {{5, 6}, {10, 12}, {30, 31}}},
        AreaCase{"InsertShiftsWhatFollows", {{5, 6}, {30, 31}}, 10, 11, 0, {{5, 6}, {10, 11}, {32, 33}}},
        AreaCase{"InsertInsideARangeStretchesIt", {{10, 20}}, 15, 16, 0, {{10, 22}}},
        AreaCase{"DeleteCutsAndPullsBack", {{5, 12}, {30, 31}}, 10, -1, 5, {{5, 9}, {25, 26}}},
        AreaCase{"DeleteOfAWholeRangeDropsIt", {{5, 6}, {10, 12}, {30, 31}}, 10, -1, 3, {{5, 6}, {27, 28}}},
        AreaCase{"TypingBehindARangeJoinsIt", {{0, 3}}, 4, 4, 1, {{0, 4}}},
        AreaCase{"ShrinkingReplaceMovesBack", {{40, 41}}, 10, 10, 10, {{10, 10}, {31, 32}}}),
    [](const ::testing::TestParamInfo<AreaCase>& info) { return info.param.name; });

}  // namespace
