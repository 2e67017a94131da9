// Saving a document of many small pieces: file bytes, typed bytes and
// transformed bytes interleaved, across the borders of the save's 1 MiB
// gathering and read blocks.

// own
#include "core/replacerunsedit.h"
#include "operations/operationtable.h"
#include "resources/messageids.h"
#include "tests/core/save_fixture.h"

// standard
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace savetest;

namespace {

std::vector<uint8_t> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces foundLength bytes every `every` bytes by with, as one record;
// every fifth run is two matches long.
void replaceScattered(HexEditModel& model, std::vector<uint8_t>& expected, int64_t every, int64_t foundLength,
                      const std::vector<uint8_t>& with)
{
    std::vector<ReplaceRun> runs;
    for (int64_t at = 7; at + 2 * foundLength <= model.size(); at += every) {
        const int64_t factor = runs.size() % 5 == 4 ? 2 : 1;
        runs.push_back({at, at + foundLength - 1, factor});
    }
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        expected.erase(expected.begin() + run->start, expected.begin() + run->start + foundLength * run->factor);
        for (int64_t k = 0; k < run->factor; ++k)
            expected.insert(expected.begin() + run->start, with.begin(), with.end());
    }
    model.addAction(std::make_unique<ReplaceRunsEdit>(model, with, foundLength, std::move(runs)));
}

struct PiecesCase {
    const char* name;
    int64_t size;    // of the file
    int64_t every;   // bytes between replaced runs
    bool transform;  // an xor over a stretch that cuts pieces
};

class SavePieces : public SaveTest, public ::testing::WithParamInterface<PiecesCase> {};

TEST_P(SavePieces, WritesEveryPieceInOrder)
{
    const PiecesCase& c = GetParam();
    std::vector<uint8_t> expected = pattern(static_cast<size_t>(c.size), 3);
    const std::string path = dir.write("doc.bin", expected);
    HexEditModel model;
    ASSERT_TRUE(model.openSource(path));
    replaceScattered(model, expected, c.every, 3, {0xA1, 0xB2, 0xC3, 0xD4, 0xE5});
    if (c.transform) {
        const int64_t from = c.size / 3 + 1;
        const int64_t to = from + c.size / 2;
        model.selectRange(from, to);
        static const OperationTable table;
        const DataOperation* op = table.find(msg::OperationXor, msg::TypeUnsignedByte);
        ASSERT_NE(op, nullptr);
        const uint8_t operand[8] = {0x5A};
        ASSERT_TRUE(model.applyOperation(op, operand, false, true).applied());
        for (int64_t i = from; i <= to; ++i)
            expected[static_cast<size_t>(i)] ^= 0x5A;
    }
    ASSERT_EQ(documentBytes(model), expected);
    const std::string saved = dir.path() + "/saved.bin";
    ASSERT_TRUE(model.saveTo(saved));
    EXPECT_EQ(fileBytes(saved), expected);
    EXPECT_EQ(documentBytes(model), expected);
    EXPECT_TRUE(messages.texts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SavePieces,
    ::testing::Values(PiecesCase{"ShortPiecesOverSeveralBlocks", 3 * 1048576 + 333, 97, false},
                      PiecesCase{"ShortPiecesWithATransform", 3 * 1048576 + 333, 97, true},
                      // Stretches of file bytes long enough for the kernel's
                      // copy between the short pieces.
                      PiecesCase{"LongAndShortPieces", 2 * 1048576, 200000, true},
                      PiecesCase{"FewerBytesThanOneBlock", 5000, 13, true}),
    [](const ::testing::TestParamInfo<PiecesCase>& info) { return std::string(info.param.name); });

// A file cut short behind the document's back: a short piece whose bytes
// lie past the new end cannot be read, even when the pieces before it came
// from the read block that ended early.
TEST_F(SaveTest, ShortPiecePastTheCutEndFailsTheSave)
{
    std::vector<uint8_t> expected = pattern(200000, 5);
    const std::string path = dir.write("cut.bin", expected);
    HexEditModel model;
    ASSERT_TRUE(model.openSource(path));
    replaceScattered(model, expected, 1000, 2, {0x11});
    std::filesystem::resize_file(path, 150000);
    EXPECT_FALSE(showResult(model.saveTo(dir.path() + "/saved.bin")));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{loadString(msg::CannotSave)});
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/saved.bin"));
}

}  // namespace
