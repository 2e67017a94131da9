// Undo and redo that revert a record from what it kept: after any undo the
// chain holds the very pieces it held before that record, the highlight
// ranges are those of that moment, and redo brings back the record's own
// pieces; a replace all shows through one piece and never reads through a
// replaced stretch of an earlier replace all.

// own
#include "core/replacerunsedit.h"
#include "core/replacerunspiece.h"
#include "operations/operationtable.h"
#include "tests/core/model_fixture.h"

// standard
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<const Piece*> piecesOf(const PieceChain& chain)
{
    std::vector<const Piece*> pieces;
    for (const Piece* piece = chain.head(); piece != nullptr; piece = piece->next())
        pieces.push_back(piece);
    return pieces;
}

// What the document looked like before a record: its bytes, its pieces
// (their identity) and its highlight.
struct Moment {
    std::vector<uint8_t> bytes;
    std::vector<const Piece*> pieces;
    std::vector<ModifyArea> areas;
};

class UndoTest : public ModelTest {
protected:
    Moment now() { return {bytes(), piecesOf(m_model.chain()), m_model.modifyAreas().areas()}; }

    void expectAt(const Moment& moment, const std::string& what)
    {
        EXPECT_EQ(bytes(), moment.bytes) << what;
        EXPECT_EQ(piecesOf(m_model.chain()), moment.pieces) << what << ": not the pieces of that moment";
        EXPECT_EQ(m_model.modifyAreas().areas(), moment.areas) << what;
    }

    const DataOperation& wideOperation()
    {
        for (int i = 0; i < m_table.size(); ++i) {
            if (m_table.at(i).width() == 4 && !m_table.at(i).refusesOperand(m_operand))
                return m_table.at(i);
        }
        return m_table.at(0);
    }

    void operateOn(int64_t from, int64_t to)
    {
        m_model.selectRange(from, to);
        m_model.applyOperation(&wideOperation(), m_operand, false, true);
    }

    void replaceAll(const std::vector<uint8_t>& with, int64_t found, std::vector<ReplaceRun> runs)
    {
        m_model.addAction(std::make_unique<ReplaceRunsEdit>(m_model, with, found, std::move(runs)));
    }

    OperationTable m_table;
    uint8_t m_operand[8] = {0x5A, 0, 0, 0, 0, 0, 0, 0};
};

// Every kind of record, each cutting pieces the ones before it made; then
// undone to the start and redone to the end, each step checked.
TEST_F(UndoTest, EveryUndoPutsBackThePiecesAndHighlightOfItsMoment)
{
    open(sequence(4000));
    std::vector<Moment> moments;
    const std::vector<std::function<void()>> edits = {
        [&] { m_model.addAction(EditKind::Insert, 100, {1, 2, 3}, 0); },
        [&] { m_model.addAction(EditKind::Overwrite, 101, {9, 9, 9, 9, 9}, 2); },
        [&] { m_model.addDelete(50, 60); },
        [&] { operateOn(30, 129); },  // cuts elements at the borders of the typed pieces
        [&] { replaceAll({7, 7}, 3, {{10, 12, 1}, {40, 42, 2}, {300, 302, 1}}); },
        [&] { m_model.addAction(EditKind::Insert, 11, {4, 4}, 0); },  // inside the replaced stretch
        [&] { replaceAll({}, 2, {{0, 1, 1}, {5, 6, 3}}); },  // over the stretch of the first
        [&] { m_model.addAction(EditKind::Append, m_model.size(), {5}, 0); },
        [&] { operateOn(0, m_model.size() - 1); },
        [&] { m_model.addDelete(0, m_model.size()); },
    };
    for (const auto& edit : edits) {
        moments.push_back(now());
        edit();
    }
    moments.push_back(now());
    ASSERT_EQ(m_model.undoList().size(), edits.size());
    for (size_t i = edits.size(); i-- > 0;) {
        ASSERT_TRUE(m_model.undoLast());
        expectAt(moments[i], "after undoing record " + std::to_string(i));
    }
    EXPECT_FALSE(m_model.undoLast());
    for (size_t i = 0; i < edits.size(); ++i) {
        ASSERT_TRUE(m_model.redoNext());
        expectAt(moments[i + 1], "after redoing record " + std::to_string(i));
    }
}

// A new record after some undos drops the undone ones; the pieces they
// kept go with them and the rest of the history still undoes exactly.
TEST_F(UndoTest, ANewRecordAfterUndoLeavesTheEarlierHistoryExact)
{
    open(sequence(300));
    const Moment start = now();
    m_model.addAction(EditKind::Insert, 10, {1, 2}, 0);
    const Moment afterInsert = now();
    m_model.addDelete(5, 20);
    replaceAll({8}, 1, {{30, 30, 1}, {31, 31, 1}});
    ASSERT_TRUE(m_model.undoLast());
    ASSERT_TRUE(m_model.undoLast());
    m_model.addAction(EditKind::Overwrite, 0, {6, 6, 6}, 3);
    EXPECT_FALSE(m_model.canRedo());
    ASSERT_TRUE(m_model.undoLast());
    expectAt(afterInsert, "after undoing the overwrite");
    ASSERT_TRUE(m_model.undoLast());
    expectAt(start, "after undoing the insert");
}

// A replace all of many runs in a document of one piece leaves one piece,
// whose bytes are those of the replacement done byte by byte.
TEST_F(UndoTest, ReplaceAllShowsThroughOnePiece)
{
    std::mt19937 random(34);
    std::vector<uint8_t> source(200000);
    for (uint8_t& byte : source)
        byte = static_cast<uint8_t>(random() % 4 == 0 ? 'A' : 'b');
    open(source);
    std::vector<ReplaceRun> runs;
    std::vector<uint8_t> expected;
    for (size_t at = 0; at < source.size(); ++at) {
        if (source[at] != 'A') {
            expected.push_back(source[at]);
            continue;
        }
        size_t count = 1;
        while (at + count < source.size() && source[at + count] == 'A')
            ++count;
        runs.push_back({static_cast<int64_t>(at), static_cast<int64_t>(at), static_cast<int64_t>(count)});
        for (size_t k = 0; k < count; ++k)
            expected.insert(expected.end(), {'x', 'y', 'z'});
        at += count - 1;
    }
    ASSERT_GT(runs.size(), 10000u);
    replaceAll({'x', 'y', 'z'}, 1, runs);
    EXPECT_EQ(m_model.chain().pieceCount(), 1);
    EXPECT_TRUE(bytes() == expected);
    ASSERT_TRUE(m_model.undoLast());
    EXPECT_TRUE(bytes() == source);
    ASSERT_TRUE(m_model.redoNext());
    EXPECT_TRUE(bytes() == expected);
}

// Matches of a pattern with alternatives differ in length: each run moves
// the ones behind it by its own length, not by the pattern's.
TEST_F(UndoTest, RunsOfDifferentLengthsEachMoveTheRestByTheirOwn)
{
    const std::vector<uint8_t> source = {'a', 'X', 'b', 'b', 'X', 'c', 'c', 'c', 'X', 'd'};
    open(source);
    replaceAll({'Q'}, 1, {{0, 0, 1}, {2, 3, 1}, {5, 7, 1}, {9, 9, 1}});
    const std::vector<uint8_t> expected = {'Q', 'X', 'Q', 'X', 'Q', 'X', 'Q'};
    EXPECT_EQ(bytes(), expected);
    EXPECT_EQ(chainBytes(2, 3), (std::vector<uint8_t>{'Q', 'X', 'Q'}));
    ASSERT_TRUE(m_model.undoLast());
    EXPECT_EQ(bytes(), source);
    ASSERT_TRUE(m_model.redoNext());
    EXPECT_EQ(bytes(), expected);
}

// Replace all again and again over its own results, with edits cutting the
// replaced stretches between: no stretch ever reads its old bytes through
// another, so reading stays as cheap as after the first.
TEST_F(UndoTest, ReplaceAllOverReplacedBytesNeverNestsStretches)
{
    std::vector<uint8_t> oracle(3000);
    for (size_t i = 0; i < oracle.size(); ++i)
        oracle[i] = static_cast<uint8_t>(i % 7);
    open(oracle);
    std::mt19937 random(39);
    for (int round = 0; round < 30; ++round) {
        // Every byte of one value, each replaced by one byte of another
        // value, now and then by two or by none.
        const uint8_t value = static_cast<uint8_t>(round % 7);
        std::vector<uint8_t> with{static_cast<uint8_t>((value + 3) % 7)};
        if (round % 3 == 1)
            with.push_back(static_cast<uint8_t>((value + 1) % 7));
        else if (round % 5 == 4)
            with.clear();
        std::vector<ReplaceRun> runs;
        std::vector<uint8_t> next;
        for (size_t at = 0; at < oracle.size(); ++at) {
            if (oracle[at] == value) {
                runs.push_back({static_cast<int64_t>(at), static_cast<int64_t>(at), 1});
                next.insert(next.end(), with.begin(), with.end());
            } else {
                next.push_back(oracle[at]);
            }
        }
        if (!runs.empty()) {
            replaceAll(with, 1, runs);
            oracle = next;
        }
        const auto at = static_cast<int64_t>(random() % (oracle.size() + 1));
        m_model.addAction(EditKind::Insert, at, {6}, 0);
        oracle.insert(oracle.begin() + at, 6);
        ASSERT_TRUE(bytes() == oracle) << "round " << round;
        for (const Piece* piece = m_model.chain().head(); piece != nullptr; piece = piece->next()) {
            const auto* replaced = dynamic_cast<const ReplaceRunsPiece*>(piece);
            if (replaced == nullptr)
                continue;
            for (const auto& old : replaced->stretch()->oldPieces())
                ASSERT_EQ(dynamic_cast<const ReplaceRunsPiece*>(old.get()), nullptr) << "round " << round;
        }
    }
}

}  // namespace
