// Writing pieces for a save: pieces of two files in any order, long and
// short, plain and transformed, and memory pieces, come out as the pieces
// read, whether the read window serves them or not.

// own
#include "core/filepiece.h"
#include "core/memorypiece.h"
#include "core/piecewriter.h"
#include "core/replacementfile.h"
#include "platform/file.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <algorithm>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> randomBytes(size_t count, std::mt19937& random)
{
    std::vector<uint8_t> bytes(count);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(random());
    return bytes;
}

// The bytes the piece shows, read the piece's own way.
std::vector<uint8_t> shown(Piece& piece)
{
    const uint8_t* bytes = piece.getData(0, piece.length());
    return std::vector<uint8_t>(bytes, bytes + piece.length());
}

struct Order {
    const char* name;
    bool shuffled;   // pieces in random order rather than forward
    bool twoFiles;   // pieces taken from two files in turn
};

class PieceWriterOrder : public ::testing::TestWithParam<Order> {};

TEST_P(PieceWriterOrder, WritesThePiecesAsTheyRead)
{
    const Order& order = GetParam();
    const uint32_t seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    TempDir dir;
    const std::vector<uint8_t> first = randomBytes(3 << 20, random);
    const std::vector<uint8_t> second = randomBytes(1 << 20, random);
    platform::FileHandle a = platform::FileHandle::open(dir.write("a.bin", first), platform::Access::Read);
    platform::FileHandle b = platform::FileHandle::open(dir.write("b.bin", second), platform::Access::Read);
    const std::vector<uint8_t> typed = randomBytes(64, random);

    // Stretches of the files with gaps between them: mostly short, now and
    // then longer than the kernel-copy threshold; every seventh transformed.
    std::vector<std::unique_ptr<Piece>> pieces;
    int64_t at[2] = {0, 0};
    const int64_t size[2] = {static_cast<int64_t>(first.size()), static_cast<int64_t>(second.size())};
    for (int i = 0; at[0] < size[0] && at[1] < size[1]; ++i) {
        const int which = order.twoFiles ? i % 2 : 0;
        const int64_t length = std::min<int64_t>(size[which] - at[which], random() % 40 == 0 ? 70000 + random() % 100000 : 1 + random() % 300);
        auto piece = std::make_unique<FilePiece>(which == 0 ? &a : &b, at[which], length);
        if (i % 7 == 3) {
            std::vector<uint8_t> input(static_cast<size_t>(length));
            piece->readRaw(0, length, input.data());
            std::vector<uint8_t> result = input;
            for (uint8_t& x : result)
                x = static_cast<uint8_t>(x ^ 0x5A);
            TransformBatch batch;
            Piece::addDeltaRecords(batch, 0, input.data(), result.data(), length);
            piece->addBatch(std::move(batch));
        }
        pieces.push_back(std::move(piece));
        if (i % 5 == 0)
            pieces.push_back(std::make_unique<MemoryPiece>(typed.data(), 1 + random() % 64));
        at[which] += length + random() % 6;
    }
    if (order.shuffled)
        std::shuffle(pieces.begin(), pieces.end(), random);

    std::vector<uint8_t> expected;
    for (const auto& piece : pieces) {
        const std::vector<uint8_t> bytes = shown(*piece);
        expected.insert(expected.end(), bytes.begin(), bytes.end());
    }
    ReplacementFile file;
    ASSERT_TRUE(file.create(dir.path()));
    PieceWriter writer(file);
    for (const auto& piece : pieces) {
        // Some pieces in two parts, as a save that starts inside a piece does.
        const int64_t cut = piece->length() > 10 ? piece->length() / 3 : 0;
        ASSERT_EQ(writer.write(*piece, 0, cut), PieceWriter::Result::Done);
        ASSERT_EQ(writer.write(*piece, cut, piece->length() - cut), PieceWriter::Result::Done);
    }
    ASSERT_EQ(writer.finish(), PieceWriter::Result::Done);
    EXPECT_EQ(file.size(), static_cast<int64_t>(expected.size()));
    ASSERT_TRUE(file.finish(nullptr));
    EXPECT_TRUE(TempDir::read(file.path()) == expected);
}

INSTANTIATE_TEST_SUITE_P(Orders, PieceWriterOrder,
                         ::testing::Values(Order{"Forward", false, false}, Order{"ForwardTwoFiles", false, true},
                                           Order{"Shuffled", true, false}, Order{"ShuffledTwoFiles", true, true}),
                         [](const ::testing::TestParamInfo<Order>& info) { return std::string(info.param.name); });

}  // namespace
