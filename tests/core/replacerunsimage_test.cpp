// The bytes a replace all shows through its image, read at every offset and
// length, against the replace done on a plain byte vector; and undo handing
// the old pieces and highlights back.

// own
#include "core/memorypiece.h"
#include "core/replacerunsedit.h"
#include "core/replacerunsimage.h"
#include "tests/core/model_fixture.h"

// standard
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> text(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// The replace done the plain way, from the last run to the first.
std::vector<uint8_t> replacedNaively(std::vector<uint8_t> bytes, const std::vector<ReplaceRun>& runs,
                                     const std::vector<uint8_t>& with)
{
    // Last run first, so the offsets of the runs in front are still valid when they are reached.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        // A run's end - start + 1 is one match, and factor counts back-to-back matches. For
        // example, {1,2,2} in "-abab.ababab-" removes the four bytes "abab".
        const int64_t removed = (run->end - run->start + 1) * run->factor;
        bytes.erase(bytes.begin() + run->start, bytes.begin() + run->start + removed);
        // The replacement goes in factor times at the same offset; since the copies are identical,
        // their order does not matter.
        for (int64_t k = 0; k < run->factor; ++k)
            bytes.insert(bytes.begin() + run->start, with.begin(), with.end());
    }
    return bytes;
}

struct ImageCase {
    const char* name;
    std::string document;
    std::string with;
    int64_t foundLength;
    std::vector<ReplaceRun> runs;
    int64_t pieceLength;  // the old bytes come in pieces this long
};

class ImageReads : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ImageReads, EveryReadMatchesTheReplaceOnAByteVector)
{
    const ImageCase& c = GetParam();
    const std::vector<uint8_t> document = text(c.document);
    const std::vector<uint8_t> with = text(c.with);
    ReplaceRunTable table;
    table.assign(c.runs);
    // The image covers the old bytes from the first run's start up to table.oldEnd(), and the loop
    // splits them into pieces of pieceLength with a shorter last one.
    const int64_t first = table.start(0);
    std::vector<std::unique_ptr<Piece>> pieces;
    for (int64_t at = first; at < table.oldEnd(); at += c.pieceLength) {
        const int64_t length = std::min(c.pieceLength, table.oldEnd() - at);
        pieces.push_back(std::make_unique<MemoryPiece>(document.data() + at, length));
    }
    const ReplaceRunsImage image(table, with.data(), static_cast<int64_t>(with.size()), std::move(pieces));

    const std::vector<uint8_t> full = replacedNaively(document, c.runs, with);
    // Bytes before first and from oldEnd on are not touched by any run, so they are the same in
    // the document and the replaced result and can be cut off both ends.
    const int64_t tail = static_cast<int64_t>(document.size()) - table.oldEnd();
    // For example, in OneRun "...abcd..." replaced by "Z" gives "...Z...", with first 3 and tail
    // 3, so expected is "Z".
    const std::vector<uint8_t> expected(full.begin() + first, full.end() - tail);
    ASSERT_EQ(image.start(), first);
    ASSERT_EQ(image.length(), static_cast<int64_t>(expected.size()));
    for (int64_t offset = 0; offset < image.length(); ++offset) {
        for (int64_t count = 1; offset + count <= image.length(); ++count) {
            // Prefilled so that bytes read() leaves unwritten are likely to differ from the
            // expected ones.
            std::vector<uint8_t> got(static_cast<size_t>(count), 0xEE);
            image.read(offset, count, got.data());
            ASSERT_EQ(got, std::vector<uint8_t>(expected.begin() + offset, expected.begin() + offset + count))
                << "offset " << offset << " count " << count;
        }
    }
}

// OldBytesInManyPieces (pieces of 3) and OneRun (pieces of 1) make runs and the gaps between them
// cross piece boundaries. The back-to-back and empty-replacement cases use factor above 1 and
// touching runs.
INSTANTIATE_TEST_SUITE_P(
    Runs, ImageReads,
    ::testing::Values(
        ImageCase{"Grows", "ab.ab..ab...ab", "XYZ", 2, {{0, 1, 1}, {3, 4, 1}, {7, 8, 1}, {12, 13, 1}}, 100},
        ImageCase{"Shrinks", "abc.abc..abc", "Q", 3, {{0, 2, 1}, {4, 6, 1}, {9, 11, 1}}, 100},
        ImageCase{"KeepsLength", "ab.ab.ab", "XY", 2, {{0, 1, 1}, {3, 4, 1}, {6, 7, 1}}, 100},
        ImageCase{"BackToBackMatchesRepeatTheReplacement", "-abab.ababab-", "XYZ", 2, {{1, 2, 2}, {6, 7, 3}}, 100},
        ImageCase{"EmptyReplacementOfTouchingRuns", "-abababab.ab-", "", 2,
                  {{1, 2, 1}, {3, 4, 2}, {7, 8, 1}, {10, 11, 1}}, 100},
        ImageCase{"OldBytesInManyPieces", "..ab..ab..ab..ab..ab..", "xyz", 2,
                  {{2, 3, 1}, {6, 7, 1}, {10, 11, 1}, {14, 15, 1}, {18, 19, 1}}, 3},
        ImageCase{"OneRun", "...abcd...", "Z", 4, {{3, 6, 1}}, 1}),
    [](const ::testing::TestParamInfo<ImageCase>& info) { return std::string(info.param.name); });

// Two-byte runs at 5, 15, 25 and so on, each only while it fits inside size.
std::vector<ReplaceRun> everyTenth(int64_t size)
{
    std::vector<ReplaceRun> runs;
    for (int64_t at = 5; at + 2 <= size; at += 10)
        runs.push_back({at, at + 1, 1});
    return runs;
}

TEST_F(ModelTest, AReplaceAllOfThousandsOfRunsLinksOnePieceAndUndoGivesTheOldPiecesBack)
{
    const std::vector<uint8_t> original = sequence(40000);
    open(original);
    // This highlight lies before the first run at 5, so it is outside the replaced stretch and
    // undo must hand it back unchanged.
    m_model.addAction(EditKind::Overwrite, 3, text("Q"), 1);  // a highlight before the replace
    const std::vector<uint8_t> before = bytes();
    const auto highlightsBefore = m_model.modifyAreas().areas();
    const int64_t piecesBefore = m_model.chain().pieceCount();
    const std::vector<ReplaceRun> runs = everyTenth(40000);
    m_model.addAction(std::make_unique<ReplaceRunsEdit>(m_model, text("xyz"), 2, runs));
    EXPECT_EQ(bytes(), replacedNaively(before, runs, text("xyz")));
    // The stretch from the first run to the last is one piece, whatever the runs.
    EXPECT_LE(m_model.chain().pieceCount(), piecesBefore + 2);

    // Undo must give back both the old bytes and exactly the old highlight list.
    ASSERT_TRUE(m_model.undoLast());
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(m_model.modifyAreas().areas(), highlightsBefore);
    ASSERT_TRUE(m_model.redoNext());
    EXPECT_EQ(bytes(), replacedNaively(before, runs, text("xyz")));
}

TEST_F(ModelTest, UndoAfterAnUndoneInsertCutTheStretchStillRestoresTheBytes)
{
    const std::vector<uint8_t> original = sequence(300);
    open(original);
    const std::vector<ReplaceRun> runs = everyTenth(300);
    m_model.addAction(std::make_unique<ReplaceRunsEdit>(m_model, text("W"), 2, runs));
    const std::vector<uint8_t> replaced = bytes();
    // Offset 100 lies between the first and last replacements, so the insertion cuts the replaced
    // stretch before it is undone.
    m_model.addAction(EditKind::Insert, 100, text("inserted"), 0);
    ASSERT_TRUE(m_model.undoLast());
    EXPECT_EQ(bytes(), replaced);
    ASSERT_TRUE(m_model.undoLast());
    EXPECT_EQ(bytes(), original);
    // Once both are undone, the document is as opened and no highlights are left.
    EXPECT_TRUE(m_model.modifyAreas().areas().empty());
}

TEST_F(ModelTest, AReplaceAllOverAReplaceAllReadsThroughBothAndUndoesInTurn)
{
    const std::vector<uint8_t> original = text("ab.ab.ab.ab.ab.ab.ab.ab");
    open(original);
    const std::vector<ReplaceRun> firstRuns = {{0, 1, 1}, {6, 7, 1}, {12, 13, 1}, {21, 22, 1}};
    m_model.addAction(std::make_unique<ReplaceRunsEdit>(m_model, text("a"), 2, firstRuns));
    const std::vector<uint8_t> once = replacedNaively(original, firstRuns, text("a"));
    ASSERT_EQ(bytes(), once);
    // Every ".a" now, some inside the first record's replacements.
    std::vector<ReplaceRun> secondRuns;
    // Some of the ".a" matches use an "a" the first record wrote, so the second record's old bytes
    // are read through the first one's image.
    for (size_t i = 0; i + 1 < once.size(); ++i) {
        if (once[i] == '.' && once[i + 1] == 'a')
            secondRuns.push_back({static_cast<int64_t>(i), static_cast<int64_t>(i) + 1, 1});
    }
    m_model.addAction(std::make_unique<ReplaceRunsEdit>(m_model, text("[]"), 2, secondRuns));
    EXPECT_EQ(bytes(), replacedNaively(once, secondRuns, text("[]")));
    // Undone newest first: the second record, then the first.
    ASSERT_TRUE(m_model.undoLast());
    EXPECT_EQ(bytes(), once);
    ASSERT_TRUE(m_model.undoLast());
    EXPECT_EQ(bytes(), original);
}

}  // namespace
