// Replacing many stretches of a piece chain in one step, against the same
// replacements made one by one (removeRange and insertPiece from the last
// stretch to the first).

// own
#include "core/fillpiece.h"
#include "core/memorypiece.h"
#include "core/piecechain.h"

// third party
#include <gtest/gtest.h>

// standard
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Chains built by a seeded script, so two of them come out the same. The
// bytes the pieces show live here; some pieces carry a transform batch
// (whose elements the replacements cut) so that the parts of a cut piece
// must take the right share of it. Some inserted pieces are fill pieces,
// which make their bytes instead of pointing at them.
class ChainBuilder {
public:
    explicit ChainBuilder(uint32_t seed) : m_random(seed)
    {
        m_stores.reserve(4096);
        m_base = bytes(4000);
    }

    void build(PieceChain& chain, uint32_t seed)
    {
        std::mt19937 random(seed);
        chain.appendPiece(piece(m_base.data(), static_cast<int64_t>(m_base.size()), random));
        for (int i = 0; i < 40; ++i) {
            const std::vector<uint8_t>& store = keep(1 + static_cast<int>(random() % 50), random);
            const bool fill = random() % 4 == 0;
            if (fill)
                m_stores.back().assign(store.size(), store.front());
            std::unique_ptr<Piece> made = piece(store.data(), static_cast<int64_t>(store.size()), random);
            if (fill)
                made = withBatches(std::make_unique<FillPiece>(store.front(), static_cast<int64_t>(store.size())),
                                   *made);
            chain.insertPiece(std::move(made),
                              static_cast<int64_t>(random() % static_cast<uint32_t>(chain.length() + 1)));
            if (random() % 4 == 0) {
                const int64_t at = random() % static_cast<uint32_t>(chain.length());
                chain.removeRange(at, std::min<int64_t>(chain.length() - at, random() % 30));
            }
        }
    }

    // A replacement piece over a new store of count bytes.
    std::unique_ptr<Piece> replacement(int count, std::mt19937& random)
    {
        const std::vector<uint8_t>& store = keep(count, random);
        return std::make_unique<MemoryPiece>(store.data(), count);
    }

private:
    std::vector<uint8_t> bytes(int count)
    {
        std::vector<uint8_t> made(static_cast<size_t>(count));
        for (uint8_t& b : made)
            b = static_cast<uint8_t>(m_random());
        return made;
    }

    const std::vector<uint8_t>& keep(int count, std::mt19937& random)
    {
        m_stores.emplace_back(static_cast<size_t>(count));
        for (uint8_t& b : m_stores.back())
            b = static_cast<uint8_t>(random());
        return m_stores.back();
    }

    // Every third piece gets a batch of 4-byte add records over its bytes.
    std::unique_ptr<Piece> piece(const uint8_t* data, int64_t length, std::mt19937& random)
    {
        auto made = std::make_unique<MemoryPiece>(data, length);
        if (random() % 3 == 0) {
            std::vector<uint8_t> result(data, data + length);
            for (uint8_t& b : result)
                b = static_cast<uint8_t>(b + 1 + random() % 200);
            TransformBatch batch;
            Piece::addDeltaRecords(batch, 0, data, result.data(), length);
            made->addBatch(std::move(batch));
        }
        return made;
    }

    // target with the batches of model (over the same bytes).
    static std::unique_ptr<Piece> withBatches(std::unique_ptr<Piece> target, const Piece& model)
    {
        for (const TransformBatch& batch : model.batches())
            target->addBatch(batch);
        return target;
    }

    std::mt19937 m_random;
    std::vector<uint8_t> m_base;
    std::vector<std::vector<uint8_t>> m_stores;
};

std::vector<uint8_t> contents(const PieceChain& chain)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(chain.length()));
    if (!bytes.empty())
        chain.read(bytes.data(), chain.length(), 0);
    return bytes;
}

// The piece lengths in order, with a check that the tree agrees with the
// links: every piece is found at its start and knows its start.
std::vector<int64_t> shape(const PieceChain& chain)
{
    std::vector<int64_t> lengths;
    int64_t start = 0;
    const Piece* previous = nullptr;
    for (const Piece* piece = chain.head(); piece != nullptr; piece = piece->next()) {
        EXPECT_EQ(piece->prev(), previous);
        EXPECT_EQ(piece->start(), start);
        int64_t found = -1;
        EXPECT_EQ(chain.pieceAt(start, &found), piece);
        EXPECT_EQ(found, start);
        lengths.push_back(piece->length());
        start += piece->length();
        previous = piece;
    }
    EXPECT_EQ(chain.tail(), previous);
    EXPECT_EQ(start, chain.length());
    EXPECT_EQ(static_cast<int64_t>(lengths.size()), chain.pieceCount());
    return lengths;
}

struct Stretch {
    int64_t start;
    int64_t count;
    int inserted;  // 0: nothing comes in the stretch's place
};

// Sorted stretches that never overlap; some touch, some remove nothing
// (a pure insert), some insert nothing; now and then one at each end.
std::vector<Stretch> randomStretches(int64_t length, std::mt19937& random)
{
    std::vector<Stretch> stretches;
    int64_t at = random() % 4 == 0 ? 0 : random() % 40;
    while (at <= length) {
        const int64_t count = std::min<int64_t>(length - at, random() % 4 == 0 ? 0 : 1 + random() % 12);
        const int inserted = random() % 5 == 0 ? 0 : 1 + static_cast<int>(random() % 6);
        if (count > 0 || inserted > 0)
            stretches.push_back({at, count, inserted});
        at += count + (random() % 3 == 0 ? 0 : 1 + random() % 60);
    }
    return stretches;
}

TEST(ChainReplaceRanges, GivesTheChainOfOneByOneReplacements)
{
    const char* runs = std::getenv("DRAVIK_DIFF_RUNS");
    const int count = runs != nullptr ? std::atoi(runs) : 60;
    const uint32_t seed = std::random_device{}();
    std::cout << "chain replace seed " << seed << std::endl;
    for (int run = 0; run < count; ++run) {
        SCOPED_TRACE("run " + std::to_string(run) + " of seed " + std::to_string(seed));
        std::mt19937 random(seed + static_cast<uint32_t>(run));
        ChainBuilder builder(seed + static_cast<uint32_t>(run));
        PieceChain bulk;
        PieceChain single;
        builder.build(bulk, seed + static_cast<uint32_t>(run));
        builder.build(single, seed + static_cast<uint32_t>(run));
        ASSERT_EQ(contents(bulk), contents(single));

        std::vector<PieceChain::Replacement> replacements;
        const std::vector<Stretch> stretches = randomStretches(bulk.length(), random);
        std::vector<std::unique_ptr<Piece>> singles;
        for (const Stretch& stretch : stretches) {
            std::mt19937 same(static_cast<uint32_t>(stretch.start * 7 + stretch.inserted));
            std::mt19937 again = same;
            replacements.push_back({stretch.start, stretch.count,
                                    stretch.inserted > 0 ? builder.replacement(stretch.inserted, same) : nullptr});
            singles.push_back(stretch.inserted > 0 ? builder.replacement(stretch.inserted, again) : nullptr);
        }
        bulk.replaceRanges(std::move(replacements));
        for (size_t i = stretches.size(); i-- > 0;) {
            single.removeRange(stretches[i].start, stretches[i].count);
            if (singles[i] != nullptr)
                single.insertPiece(std::move(singles[i]), stretches[i].start);
        }
        ASSERT_EQ(contents(bulk), contents(single));
        ASSERT_EQ(shape(bulk), shape(single));

        // The rebuilt tree takes further edits like any other.
        for (int edit = 0; edit < 20 && bulk.length() > 0; ++edit) {
            const int64_t at = random() % static_cast<uint32_t>(bulk.length());
            const int64_t removed = std::min<int64_t>(bulk.length() - at, random() % 40);
            bulk.removeRange(at, removed);
            single.removeRange(at, removed);
            std::mt19937 same(static_cast<uint32_t>(at));
            std::mt19937 again = same;
            bulk.insertPiece(builder.replacement(3, same), at);
            single.insertPiece(builder.replacement(3, again), at);
        }
        ASSERT_EQ(contents(bulk), contents(single));
        ASSERT_EQ(shape(bulk), shape(single));
    }
}

// The edges: no stretch at all, one stretch over the whole chain, and
// stretches that empty the chain.
TEST(ChainReplaceRanges, HandlesTheWholeChainAndNothing)
{
    std::vector<uint8_t> base(100);
    for (size_t i = 0; i < base.size(); ++i)
        base[i] = static_cast<uint8_t>(i);
    const std::vector<uint8_t> with{0xEE, 0xFF};

    PieceChain chain;
    chain.appendPiece(std::make_unique<MemoryPiece>(base.data(), 100));
    chain.replaceRanges({});
    EXPECT_EQ(contents(chain), base);

    std::vector<PieceChain::Replacement> whole;
    whole.push_back({0, 100, std::make_unique<MemoryPiece>(with.data(), 2)});
    chain.replaceRanges(std::move(whole));
    EXPECT_EQ(contents(chain), with);
    EXPECT_EQ(chain.pieceCount(), 1);

    std::vector<PieceChain::Replacement> emptied;
    emptied.push_back({0, 1, nullptr});
    emptied.push_back({1, 1, nullptr});
    chain.replaceRanges(std::move(emptied));
    EXPECT_TRUE(chain.empty());
    EXPECT_EQ(chain.length(), 0);
    EXPECT_EQ(chain.pieceCount(), 0);
    EXPECT_EQ(chain.tail(), nullptr);

    std::vector<PieceChain::Replacement> intoEmpty;
    intoEmpty.push_back({0, 0, std::make_unique<MemoryPiece>(with.data(), 2)});
    chain.replaceRanges(std::move(intoEmpty));
    EXPECT_EQ(contents(chain), with);
    shape(chain);
}

}  // namespace
