// The exact extent a change notice carries, checked against the document
// itself: the bytes before it and the bytes behind it are the old ones, moved
// by the change. And the stop call comes before the chain changes.

// own
#include "core/changewatch.h"
#include "tests/core/model_fixture.h"
#include "tests/operations/testseed.h"

// standard
#include <random>

namespace {

// Checks every notice that changed bytes against the bytes before it.
struct ExtentChecker : HexEditListener {
    // Set by the fixture before any notice arrives.
    HexEditModel* model = nullptr;
    // The document bytes as they stood after the last checked notice.
    std::vector<uint8_t> before;
    int exactNotices = 0;
    int inexactNotices = 0;

    std::vector<uint8_t> now()
    {
        std::vector<uint8_t> out(static_cast<size_t>(model->size()));
        if (!out.empty())
            EXPECT_TRUE(model->readRange(out.data(), model->size(), 0));
        return out;
    }

    void edited(const EditNotice& notice) override
    {
        // Notices that carry none of these flags are skipped and leave before as it was.
        if ((notice.flags & (EditNotice::BytesChanged | EditNotice::SizeChanged | EditNotice::Everything)) == 0)
            return;
        const std::vector<uint8_t> after = now();
        const ChangeExtent extent = changewatch::noticeExtent(*model);
        if (!extent.exact()) {
            ++inexactNotices;
            // An inexact notice is only counted. Resyncing before keeps the next notice from being
            // compared against stale bytes.
            before = after;
            return;
        }
        ++exactNotices;
        const int64_t oldSize = static_cast<int64_t>(before.size());
        const int64_t newSize = static_cast<int64_t>(after.size());
        EXPECT_LE(extent.first, extent.oldEnd);
        EXPECT_LE(extent.first, extent.newEnd);
        // For example, 100 old bytes with first 10, oldEnd 30 and newEnd 11 give 81 new bytes. The
        // rest after the change is 70 bytes in both.
        EXPECT_EQ(newSize - extent.newEnd, oldSize - extent.oldEnd) << "the unchanged rest has one length";
        // This guard keeps std::equal inside both vectors once the length check above has already
        // failed.
        if (newSize - extent.newEnd == oldSize - extent.oldEnd && extent.oldEnd <= oldSize) {
            EXPECT_TRUE(std::equal(before.begin(), before.begin() + extent.first, after.begin()))
                << "bytes before " << extent.first << " changed";
            EXPECT_TRUE(std::equal(before.begin() + extent.oldEnd, before.end(), after.begin() + extent.newEnd))
                << "bytes behind the change are not the old ones moved";
        }
        before = after;
    }
};

class ChangeWatchTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_checker.model = &m_model;
        m_model.setListener(&m_checker);
    }
    void start(const std::vector<uint8_t>& bytes)
    {
        open(bytes);  // a new document: no extent, the listener starts afresh
        m_checker.before = bytes;
        m_checker.exactNotices = m_checker.inexactNotices = 0;
    }
    ExtentChecker m_checker;
};

TEST_F(ChangeWatchTest, TypingDeletingPastingAndUndoKnowTheirExtent)
{
    start(sequence(5000));
    setInsertMode(true);
    m_model.clickAt(100);
    type("41424");        // two whole bytes and a half, inserted
    m_model.commitPending();
    m_model.selectRange(10, 29);
    // Selecting 10-29 inclusive covers twenty bytes.
    type("7");            // replaces twenty bytes by one
    m_model.commitPending();
    m_model.selectRange(3000, 3999);
    m_model.deleteKey();
    m_model.clickAt(50);
    m_model.backspace();
    setInsertMode(false);
    m_model.clickAt(200);
    type("FFEE");
    m_model.commitPending();
    ASSERT_TRUE(m_model.paste("0102030405"));
    m_model.selectRange(0, 9);
    ASSERT_TRUE(m_model.paste("AA"));
    // Undoing every step and then redoing every step makes each edit raise notices in both
    // directions.
    while (m_model.undoLast()) {
    }
    while (m_model.redoNext()) {
    }
    EXPECT_EQ(m_checker.inexactNotices, 0);
    EXPECT_GT(m_checker.exactNotices, 10);
}

TEST_F(ChangeWatchTest, RandomEditsKeepTheirExtentsTrue)
{
    const uint32_t seed = testSeed();
    SCOPED_TRACE("DRAVIK_TEST_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    start(sequence(20000));
    // The loop stops at the first failure, so one wrong extent does not bury the output under
    // later ones.
    for (int step = 0; step < 200 && !HasFailure(); ++step) {
        const int64_t size = m_model.size();
        const int64_t at = size == 0 ? 0 : static_cast<int64_t>(random() % static_cast<uint32_t>(size));
        switch (random() % 8) {
        case 0: setInsertMode(random() % 2 == 0); break;
        case 1: m_model.clickAt(at); type("3c"); break;
        case 2: m_model.commitPending(); break;
        case 3:
            if (size > 0) {
                // The selection end is clamped to the last byte, so at most 301 bytes are deleted.
                m_model.selectRange(at, std::min<int64_t>(size - 1, at + static_cast<int64_t>(random() % 300)));
                m_model.deleteKey();
            }
            break;
        case 4: m_model.undoLast(); break;
        case 5: m_model.redoNext(); break;
        case 6: m_model.clickAt(at); m_model.insertBlock(0x55, static_cast<int64_t>(random() % 5000) + 1, false); break;
        default: m_model.clickAt(at); m_model.backspace(); break;
        }
    }
    // Committing here lets pending typed bytes raise their notice before the count is checked.
    m_model.commitPending();
    EXPECT_EQ(m_checker.inexactNotices, 0);
}

TEST_F(ChangeWatchTest, TheStopCallComesBeforeTheChainChanges)
{
    start(sequence(1000));
    std::vector<uint64_t> versionsSeen;
    // The hook records the chain version at the moment it is called. If it runs before the change,
    // it sees the old version.
    changewatch::setBeforeChange(m_model, [&] { versionsSeen.push_back(m_model.chain().version()); });
    const uint64_t version = m_model.chain().version();
    setInsertMode(true);
    type("12");  // typed bytes not committed change no piece: no stop needed
    EXPECT_TRUE(versionsSeen.empty());
    m_model.commitPending();
    ASSERT_FALSE(versionsSeen.empty());
    // The first recorded version must be the one from before the commit changed the chain.
    EXPECT_EQ(versionsSeen.front(), version);
    versionsSeen.clear();
    const uint64_t beforeUndo = m_model.chain().version();
    m_model.undoLast();
    ASSERT_FALSE(versionsSeen.empty());
    EXPECT_EQ(versionsSeen.front(), beforeUndo);
    versionsSeen.clear();
    m_model.reload();
    // A reload calls the hook as well.
    EXPECT_FALSE(versionsSeen.empty());
    // The hook captures locals by reference, so it is cleared before they go out of scope.
    changewatch::setBeforeChange(m_model, {});
}

}  // namespace
