// Replace all's record prepared ahead, as the replace job's worker prepares
// it: a cancel while it is prepared keeps the runs prepared so far (the last
// ones), and every later apply (redo) replaces exactly those.

// own
#include "core/replacerunsedit.h"
#include "tests/core/model_fixture.h"

// standard
#include <atomic>
#include <memory>

namespace {

std::vector<uint8_t> text(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

const std::vector<ReplaceRun> kFourRuns = {{0, 1, 1}, {3, 4, 1}, {6, 7, 1}, {9, 10, 1}};

TEST_F(ModelTest, APreparedRecordReplacesEveryRunAndReplaysTheSame)
{
    open(text("AB.AB.AB.AB"));
    auto edit = std::make_unique<ReplaceRunsEdit>(m_model, text("xyz"), 2);
    std::atomic<bool> cancel{false};
    edit->prepare(kFourRuns, &cancel);
    EXPECT_EQ(edit->runs().size(), 4u);
    m_model.addAction(std::move(edit));
    EXPECT_EQ(bytes(), text("xyz.xyz.xyz.xyz"));
    m_model.addAction(EditKind::Overwrite, 0, text("Q"), 1);
    ASSERT_TRUE(m_model.undoLast());  // the record stays as it was
    EXPECT_EQ(bytes(), text("xyz.xyz.xyz.xyz"));
}

TEST_F(ModelTest, ACancelWhileTheRecordIsPreparedKeepsTheLastRuns)
{
    open(text("AB.AB.AB.AB"));
    auto edit = std::make_unique<ReplaceRunsEdit>(m_model, text("x"), 2);
    // Seen once the last run is prepared: the runs before it are dropped.
    std::atomic<bool> cancel{true};
    edit->prepare(kFourRuns, &cancel);
    ASSERT_EQ(edit->runs().size(), 1u);
    EXPECT_EQ(edit->runs()[0].start, 9);
    m_model.addAction(std::move(edit));
    EXPECT_EQ(bytes(), text("AB.AB.AB.x"));
    ASSERT_TRUE(m_model.undoLast());
    ASSERT_TRUE(m_model.redoNext());
    EXPECT_EQ(bytes(), text("AB.AB.AB.x"));
}

}  // namespace
