// The commands of a document window: find next with its start rules and the
// wrap question, find again, find all rows, replace next, replace all as one
// undo step, activating a result, and the fixed-length rule.

// own
#include "settings/profilefile.h"
#include "resources/stringtable.h"
#include "jobs/headlessjobrunner.h"
#include "jobs/jobstatus.h"
#include "search/searchengine.h"
#include "tests/search/searchfixture.h"
#include "tests/support/scriptedmessages.h"

// third party
#include <gtest/gtest.h>

// standard
#include <chrono>
#include <functional>

namespace {

// A selection as the tests compare it: from and to are the first and last selected byte (both -1
// when nothing is selected) and caret is the caret offset, so a match of "AB" at 4 reads {4, 5,
// 6}.
struct Selection {
    int64_t from;
    int64_t to;
    int64_t caret;
};

// Reads the model into a Selection. The end is the larger of anchor and selectionEnd. Both ends
// fall back to -1 when there is no selection, while the caret is always read.
Selection selectionOf(HexEditModel& model)
{
    return {model.hasSelection() ? model.selectionStart() : -1,
            model.hasSelection() ? std::max(model.anchor(), model.selectionEnd()) : -1, model.caret()};
}

// Field-by-field equality, so EXPECT_EQ can compare whole selections.
bool operator==(const Selection& a, const Selection& b) { return a.from == b.from && a.to == b.to && a.caret == b.caret; }

// --- find next: where it starts ---------------------------------------------

struct StartCase {
    // Used as the generated test name.
    const char* name;
    const char* text;
    const char* pattern;
    int64_t caret;        // -1: a selection instead
    // Read only when caret is -1; it is the range passed to selectRange.
    int64_t selectFrom;
    int64_t selectTo;
    // 1 searches down and 0 searches up, as the case names pair them.
    int direction;
    int64_t foundStart;   // -1: nothing found before the wrap
};

// Parameterised over StartCase; each case checks where find next begins from a caret or a
// selection.
class FindNextStartTest : public ::testing::TestWithParam<StartCase> {};

// Sets the caret or selection, searches once and declines any wrap. A hit must select the whole
// match with the caret just behind it and show no message. A miss must show only the wrap
// question.
TEST_P(FindNextStartTest, StartsWhereTheCaretOrSelectionSays)
{
    const StartCase& c = GetParam();
    Document document(bytesOf(c.text));
    HexEditModel& model = document.model();
    if (c.caret >= 0)
        model.clickAt(c.caret);
    else
        model.selectRange(c.selectFrom, c.selectTo);
    // Cancel declines the wrap, so a case with nothing in its direction stops after the question
    // instead of searching the other part of the document.
    ScriptedMessages messages({MsgResultCancel});  // decline the wrap
    SearchEngine engine(model);
    const bool found = engine.findNext(patternOf(c.pattern), c.direction);
    EXPECT_EQ(found, c.foundStart >= 0);
    if (c.foundStart >= 0) {
        // Last byte of the match: "AB" found at 4 ends at 5, so the expected selection is {4, 5,
        // 6}.
        const int64_t end = c.foundStart + static_cast<int64_t>(std::string(c.pattern).size()) - 1;
        EXPECT_EQ(selectionOf(model), (Selection{c.foundStart, end, end + 1}));
        EXPECT_EQ(messages.shown().size(), 0u);
    } else {
        EXPECT_EQ(messages.shown().size(), 1u);  // the wrap question only
    }
}

// Up from caret 0 finds only a match ending at 0: "A" at 0 qualifies, but "AB" at 0 ends at 1 and
// does not. Down from a selection starts behind it (0..1 gives the match at 4), and up starts
// before it (8..9 gives 4). A caret at the size (4 in "...A") still searches the last byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindNextStartTest,
    ::testing::Values(StartCase{"DownFromCaretZeroFindsMatchAtZero", "AB..AB", "AB", 0, 0, 0, 1, 0},
                      StartCase{"UpFromCaretZeroNeedsMatchEndingAtZero", "AB..AB", "AB", 0, 0, 0, 0, -1},
                      StartCase{"UpFromCaretZeroOneByte", "A...", "A", 0, 0, 0, 0, 0},
                      StartCase{"DownStartsBehindSelection", "AB..AB", "AB", -1, 0, 1, 1, 4},
                      StartCase{"UpStartsBeforeSelection", "AB..AB..AB", "AB", -1, 8, 9, 0, 4},
                      StartCase{"CaretAtEndSearchesLastByte", "...A", "A", 4, 0, 0, 1, 3},
                      StartCase{"SelectionAtEndLeavesNothingBelow", "A..A", "A", -1, 3, 3, 1, -1},
                      StartCase{"SelectionAtStartLeavesNothingAbove", "A..A", "A", -1, 0, 0, 0, -1}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// Three find-next calls step down through the starts 1, 5 and 8. Find again upward then steps back
// to 5 and then 1, and no step needs a wrap message.
TEST(FindNext, RepeatingStepsFromMatchToMatchBothWays)
{
    Document document(bytesOf("xABxxABxABx"));
    SearchEngine engine(document.model());
    ScriptedMessages messages;
    const SearchPattern pattern = patternOf("AB");
    std::vector<int64_t> down;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(engine.findNext(pattern, SearchEngine::Down));
        down.push_back(document.model().selectionStart());
    }
    EXPECT_EQ(down, (std::vector<int64_t>{1, 5, 8}));
    ASSERT_TRUE(engine.findAgain(SearchEngine::Up));
    EXPECT_EQ(document.model().selectionStart(), 5);
    ASSERT_TRUE(engine.findAgain(SearchEngine::Up));
    EXPECT_EQ(document.model().selectionStart(), 1);
    EXPECT_EQ(messages.shown().size(), 0u);
}

// With nothing to find, the accepted wrap leads to a second miss, which is reported once. The
// caret stays at 5 and the one scripted answer is used up.
TEST(FindNext, FailedWrapAsksOnceAndTellsOnce)
{
    Document document(bytesOf("............"));
    SearchEngine engine(document.model());
    ScriptedMessages messages({MsgResultOk});
    document.model().clickAt(5);
    EXPECT_FALSE(engine.findNext(patternOf("AB"), SearchEngine::Down));
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{loadString(msg::WrapToStartQuestion), loadString(msg::NothingFound)}));
    EXPECT_EQ(messages.unansweredQuestions(), 0);
    EXPECT_EQ(document.model().caret(), 5);
    // The flag was cleared: the next search asks again.
    messages.clear();
    // Going up asks the other wrap question, the one toward the end.
    EXPECT_FALSE(engine.findAgain(SearchEngine::Up));
    EXPECT_EQ(messages.texts().front(), loadString(msg::WrapToEndQuestion));
}

// From caret 5 nothing lies below. The accepted wrap searches from the start and selects the match
// at 0, and the question is the only message.
TEST(FindNext, AcceptedWrapFindsTheMatchBehindTheStart)
{
    Document document(bytesOf("AB........"));
    SearchEngine engine(document.model());
    ScriptedMessages messages({MsgResultOk});
    document.model().clickAt(5);
    EXPECT_TRUE(engine.findNext(patternOf("AB"), SearchEngine::Down));
    EXPECT_EQ(selectionOf(document.model()), (Selection{0, 1, 2}));
    EXPECT_EQ(messages.shown().size(), 1u);
}

// The program's wrap dialog with its check box ticked.
class TickingWrapQuestion : public WrapQuestion {
public:
    using WrapQuestion::WrapQuestion;
    // Counts the calls to show, that is, the times the dialog would have appeared.
    int shown = 0;

protected:
    // Ticks the check box and answers yes on every call, so the test can see which later asks skip
    // the dialog.
    bool show(int, bool& dontShowAgain) override
    {
        ++shown;
        dontShowAgain = true;
        return true;
    }
};

// The profile in a temporary folder stores the remembered answers under
// SEC_DlgFindWarn_CFG/UnShow: 2 after down was ticked, and 3 once up was ticked too. A repeated
// down ask returns true without showing the dialog.
TEST(WrapQuestion, RemembersTheAnswerPerDirection)
{
    TempDir dir;
    CProfileFile profile(dir.file("global.ini"));
    TickingWrapQuestion question(&profile);
    EXPECT_TRUE(question.ask(SearchEngine::Down));
    EXPECT_EQ(profile.GetInt("SEC_DlgFindWarn_CFG", "UnShow", 0), 2);
    EXPECT_TRUE(question.ask(SearchEngine::Down));
    EXPECT_EQ(question.shown, 1);  // answered silently the second time
    EXPECT_TRUE(question.ask(SearchEngine::Up));
    EXPECT_EQ(question.shown, 2);  // going up still asks
    EXPECT_EQ(profile.GetInt("SEC_DlgFindWarn_CFG", "UnShow", 0), 3);
}

// Before any find next there is no pattern to repeat: canFindAgain is false, and findAgain fails
// without showing anything.
TEST(FindAgain, DoesNothingWithoutAStoredPattern)
{
    Document document(bytesOf("AB"));
    SearchEngine engine(document.model());
    ScriptedMessages messages;
    EXPECT_FALSE(engine.canFindAgain());
    EXPECT_FALSE(engine.findAgain(SearchEngine::Down));
    EXPECT_EQ(messages.shown().size(), 0u);
}

// --- find next as a delayed job ------------------------------------------------

// A runner that carries out each delayed job at once on the calling thread
// and records it; the job numbered cancelJob is cancelled by the user before
// its scan reads anything.
class RecordingRunner : public JobRunner {
public:
    // Holds the status that the recorded title, text and percent are read from.
    explicit RecordingRunner(JobStatus& status) : JobRunner(status) {}
    // Plain jobs run at once on the calling thread and are not recorded.
    void run(const std::function<void()>& worker) override { worker(); }
    // Records the delay and the title and status text the engine set before the job, runs the
    // worker, then records the percent it reached and leaves the cancel flag set. The job numbered
    // cancelJob has its flag set before the worker runs, so its scan sees a cancel from the start.
    void runDelayed(const std::function<void()>& worker, std::chrono::milliseconds delay) override
    {
        ++jobs;
        delays.push_back(delay.count());
        titles.push_back(status().title());
        texts.push_back(status().statusText());
        if (jobs == cancelJob)
            status().setCancel(true);
        worker();
        percents.push_back(status().percent());
        status().setCancel(true);
    }
    // There is no job window: it reports itself closed and ignores close requests.
    bool isOpen() const override { return false; }
    void requestClose() override {}
    // Interface calls run directly, since everything here runs on one thread.
    void callOnInterface(const std::function<void()>& call) override { call(); }

    // Counts delayed jobs from 1, so with cancelJob at 0 no job is cancelled.
    int jobs = 0;
    int cancelJob = 0;
    std::vector<long long> delays;
    std::vector<std::string> titles;
    std::vector<std::string> texts;
    std::vector<int> percents;
};

// 30002 bytes with the only match at 0 and the caret at 5. The first job scans down from the caret
// and finds nothing. The accepted question then leads to a second job from the start, which
// selects the match. Both jobs are delayed by 300 ms, titled as a find, and start with a count of
// zero.
TEST(FindNextJob, EachScanIsADelayedFindJobWithTheWrapQuestionBetween)
{
    Document document(bytesOf("AB" + std::string(30000, '.')));
    SearchEngine engine(document.model());
    JobStatus status;
    RecordingRunner runner(status);
    ScriptedMessages messages({MsgResultOk});
    document.model().clickAt(5);
    ASSERT_TRUE(engine.findNext(patternOf("AB"), SearchEngine::Down, &runner));
    EXPECT_EQ(selectionOf(document.model()), (Selection{0, 1, 2}));
    // The scan behind the caret, the question, the scan from the start.
    EXPECT_EQ(runner.jobs, 2);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{loadString(msg::WrapToStartQuestion)}));
    EXPECT_EQ(runner.delays, (std::vector<long long>{300, 300}));
    EXPECT_EQ(runner.titles, (std::vector<std::string>(2, loadString(msg::FindTitle))));
    EXPECT_EQ(runner.texts, (std::vector<std::string>(2, formatStringId(msg::OccurrencesFound, 0LL))));
    // The first scan read the whole range behind the caret.
    EXPECT_EQ(runner.percents.front(), 100);
}

// The selection 2..3 stays untouched when the first scan is cancelled, and no wrap question or
// not-found message follows the cancel.
TEST(FindNextJob, ACancelEndsTheCommandWithNothingSelectedAndNothingAsked)
{
    Document document(bytesOf("..........AB"));
    SearchEngine engine(document.model());
    JobStatus status;
    RecordingRunner runner(status);
    runner.cancelJob = 1;
    ScriptedMessages messages({MsgResultOk});
    document.model().selectRange(2, 3);
    EXPECT_FALSE(engine.findNext(patternOf("AB"), SearchEngine::Down, &runner));
    EXPECT_EQ(selectionOf(document.model()), (Selection{2, 3, 4}));
    EXPECT_EQ(runner.jobs, 1);
    EXPECT_TRUE(messages.shown().empty());
    // The pattern was stored: F3 searches it again, uncancelled this time.
    ASSERT_TRUE(engine.findAgain(SearchEngine::Down, &runner));
    EXPECT_EQ(document.model().selectionStart(), 10);

    // A cancel after an accepted wrap question ends without the final message.
    document.model().clickAt(11);
    // Two jobs have run so far (the cancelled one and find again), so this cancels job 4. From
    // caret 11 the first scan finds nothing below, because the match starts at 10. The scan after
    // the accepted question is the one cancelled.
    runner.cancelJob = runner.jobs + 2;
    EXPECT_FALSE(engine.replaceNext(patternOf("AB"), bytesOf("xy"), SearchEngine::Down, &runner));
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{loadString(msg::WrapToStartQuestion)}));
    // The cancel came before any replacement, so the bytes are unchanged.
    EXPECT_EQ(document.bytes(), bytesOf("..........AB"));
    // The wrap flag went with the cancel: the next search asks again.
    messages.clear();
    // Declines the question this time, so the find again ends after asking.
    messages.answer(MsgResultCancel);
    EXPECT_FALSE(engine.findAgain(SearchEngine::Down, &runner));
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{loadString(msg::WrapToStartQuestion)}));
}

// The scans of a job read the document a megabyte at a time, forward and
// backward: every step of find next over a document of several megabytes,
// with matches on the borders of blocks and of the megabyte windows, lands
// where the plain scan lands.
TEST(FindNextJob, StepsAsThePlainScanDoesOverSeveralMegabytes)
{
    // 3 MiB + 777 bytes of dots with "WXYZ" planted across the 10240 block border, the megabyte
    // borders and near the end. Where two plantings overlap (mib - 3 and mib - 1), the later copy
    // overwrites part of the earlier one. The test therefore never lists expected offsets and
    // compares against the plain engine instead.
    const int64_t mib = 1 << 20;
    std::vector<uint8_t> bytes(static_cast<size_t>(3 * mib + 777), '.');
    const std::vector<int64_t> planted = {0, 10238, mib - 3, mib - 1, mib + 10, 2 * mib - 2, 2 * mib + 10240,
                                          3 * mib + 770};
    for (int64_t at : planted)
        std::copy_n("WXYZ", 4, bytes.begin() + at);
    Document document(bytes);
    // Two engines share one model: plain scans without a runner, job scans through the recording
    // runner.
    SearchEngine plain(document.model());
    SearchEngine job(document.model());
    JobStatus status;
    RecordingRunner runner(status);
    ScriptedMessages messages;
    // Every wrap question is declined, so both engines stop at the document's end and a miss is
    // compared as a miss.
    messages.setDefaultAnswer(MsgResultCancel);
    const SearchPattern pattern = patternOf("WXYZ");
    for (int direction : {SearchEngine::Down, SearchEngine::Up}) {
        // Carets at the start, behind the first match, around the megabyte borders, and on the
        // last byte (3 MiB + 776).
        for (int64_t caret : {int64_t(0), int64_t(5), mib - 2, mib, 2 * mib, 3 * mib + 776}) {
            document.model().clickAt(caret);
            const bool foundPlain = plain.findNext(pattern, direction);
            const Selection expected = selectionOf(document.model());
            // Resets the caret, because the plain search moved it to its match.
            document.model().clickAt(caret);
            const bool foundJob = job.findNext(pattern, direction, &runner);
            EXPECT_EQ(foundJob, foundPlain) << direction << " from " << caret;
            EXPECT_EQ(selectionOf(document.model()), expected) << direction << " from " << caret;
        }
    }
}

// --- find all -----------------------------------------------------------------

class RecordingList : public FindResultsList {
public:
    // Appends every batch, so the test sees all rows in the order they were added.
    void addRows(const std::vector<FindResultRow>& batch) override { rows.insert(rows.end(), batch.begin(), batch.end()); }
    std::vector<FindResultRow> rows;
};

// 100000 zero bytes are searched for one zero byte, so every byte is a match, giving one row per
// byte plus a summary row. The text column is the offset in 8 hex digits, with 99999 written as
// 0001869F. The summary has no number and carries no result, and its count also becomes the status
// text.
TEST(FindAll, ListsEveryByteOfARunThenTheSummary)
{
    Document document(std::vector<uint8_t>(100000, 0));
    SearchEngine engine(document.model());
    JobStatus status;
    HeadlessJobRunner runner(status);
    RecordingList list;
    EXPECT_EQ(engine.findAll(patternOf(std::string(1, '\0')), runner, &list), 100000);
    ASSERT_EQ(list.rows.size(), 100001u);
    EXPECT_EQ(list.rows[0].number, "0");
    EXPECT_EQ(list.rows[0].text, "00000000");
    EXPECT_EQ(list.rows[99999].number, "99999");
    EXPECT_EQ(list.rows[99999].text, "0001869F");
    EXPECT_EQ(list.rows[99999].result.hit, (SearchHit{99999, 99999, 0}));
    EXPECT_EQ(list.rows.back().number, "");
    EXPECT_EQ(list.rows.back().text, formatStringId(msg::OccurrencesFound, 100000LL));
    EXPECT_FALSE(list.rows.back().carriesResult());
    EXPECT_EQ(status.statusText(), formatStringId(msg::OccurrencesFound, 100000LL));
}

// The count and the progress a find all leaves are those of its last run,
// the progress taken from the end of the run's first match.
TEST(FindAll, LeavesTheCountAndProgressOfTheLastRun)
{
    // 3,000,000 bytes with "AB" at 10, 1500000, 2399996 and 2399998; the last two touch and form
    // the last run. That run's first match ends at 2399997, so the progress left is 2399997 * 100
    // / 3000000, which is 79 in integer arithmetic.
    std::vector<uint8_t> bytes(3000000, '.');
    for (size_t at : {10u, 1500000u, 2399996u, 2399998u})
        std::copy_n("AB", 2, bytes.begin() + static_cast<std::ptrdiff_t>(at));
    Document document(bytes);
    SearchEngine engine(document.model());
    JobStatus status;
    HeadlessJobRunner runner(status);
    EXPECT_EQ(engine.findAll(patternOf("AB"), runner, nullptr), 4);
    EXPECT_EQ(status.statusText(), formatStringId(msg::OccurrencesFound, 4LL));
    EXPECT_EQ(status.percent(), 2399997 * 100 / 3000000);
}

// With hex offsets off, the second hit's row text is 00000008. The released handler receives the
// engine itself and fires once, when the second find all replaces the first one's records; the
// first find all has no records to release.
TEST(FindAll, DecimalOffsetsAndANewFindReleasesTheOldRecords)
{
    Document document(bytesOf("..AB....AB"));
    SearchEngine engine(document.model());
    engine.setOffsetInHex(false);
    int released = 0;
    engine.setResultsReleasedHandler([&](SearchEngine* window) {
        EXPECT_EQ(window, &engine);
        ++released;
    });
    JobStatus status;
    HeadlessJobRunner runner(status);
    RecordingList list;
    engine.findAll(patternOf("AB"), runner, &list);
    EXPECT_EQ(list.rows[1].text, "00000008");
    EXPECT_EQ(released, 0);
    engine.findAll(patternOf("AB"), runner, nullptr);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(engine.results().size(), 2u);
}

// 200000 bytes with an A every 100 bytes make 2000 matches. The list cancels on its first batch,
// so the total lies between 1 and 1999, equals the number of records kept, and is the count in the
// final summary row.
TEST(FindAll, CancelKeepsTheRowsFoundAndEndsWithThePartialTotal)
{
    std::vector<uint8_t> data(200000, '.');
    for (size_t i = 0; i < data.size(); i += 100)
        data[i] = 'A';
    Document document(data);
    SearchEngine engine(document.model());
    JobStatus status;
    HeadlessJobRunner runner(status);
    // The pane's first batch cancels the job, as a click on Cancel would.
    class CancellingList : public RecordingList {
    public:
        // Keeps the runner, so the first batch can cancel through it.
        explicit CancellingList(HeadlessJobRunner& runner) : m_runner(runner) {}
        void addRows(const std::vector<FindResultRow>& batch) override
        {
            RecordingList::addRows(batch);
            m_runner.cancel();
        }

    private:
        HeadlessJobRunner& m_runner;
    } list(runner);
    const int64_t total = engine.findAll(patternOf("A"), runner, &list);
    EXPECT_GT(total, 0);
    EXPECT_LT(total, 2000);
    EXPECT_EQ(static_cast<int64_t>(engine.results().size()), total);
    EXPECT_EQ(list.rows.back().text, formatStringId(msg::OccurrencesFound, static_cast<long long>(total)));
}

// Forwards the model's edit notices to the engine, as a document window does.
class EngineListener : public HexEditListener {
public:
    // Holds the engine by reference, so the engine must outlive this listener.
    explicit EngineListener(SearchEngine& engine) : m_engine(engine) {}
    void edited(const EditNotice& notice) override { m_engine.documentEdited(notice); }

private:
    SearchEngine& m_engine;
};

// Start offsets of the records, in their stored order.
std::vector<int64_t> startsOf(const FindResults& results)
{
    std::vector<int64_t> starts;
    for (const FindResult& result : results)
        starts.push_back(result.hit.start);
    return starts;
}

// An edit drops the records whose bytes it changed and, when it changed the
// length, those after it (their offsets no longer hold); a save keeps them.
TEST(FindAll, EditsDropTheRecordsTheyChangedOrMovedAndASaveKeepsThem)
{
    // Matches at 0, 4, 8, 12 and 16. The overwrite at 6 touches none of them, and the one at 9
    // changes the match at 8. Inserting two bytes at 13 changes the match at 12 and moves the one
    // at 16. Each edit that drops records fires the handler once.
    Document document(bytesOf("AB..AB..AB..AB..AB"));
    HexEditModel& model = document.model();
    SearchEngine engine(model);
    EngineListener listener(engine);
    model.setListener(&listener);
    int dropped = 0;
    engine.setResultsDroppedHandler([&](SearchEngine* window) {
        EXPECT_EQ(window, &engine);
        ++dropped;
    });
    JobStatus status;
    HeadlessJobRunner runner(status);
    ASSERT_EQ(engine.findAll(patternOf("AB"), runner, nullptr), 5);

    model.addAction(EditKind::Overwrite, 6, bytesOf("x"), 1);  // between two matches
    EXPECT_EQ(startsOf(engine.results()), (std::vector<int64_t>{0, 4, 8, 12, 16}));
    EXPECT_EQ(dropped, 0);
    model.addAction(EditKind::Overwrite, 9, bytesOf("x"), 1);  // the B of the third
    EXPECT_EQ(startsOf(engine.results()), (std::vector<int64_t>{0, 4, 12, 16}));
    EXPECT_EQ(dropped, 1);
    ASSERT_TRUE(model.saveTo(document.path()));
    EXPECT_EQ(startsOf(engine.results()), (std::vector<int64_t>{0, 4, 12, 16}));
    model.addAction(EditKind::Insert, 13, bytesOf("zz"), 0);  // inside the fourth
    EXPECT_EQ(startsOf(engine.results()), (std::vector<int64_t>{0, 4}));
    EXPECT_EQ(dropped, 2);

    // Replace all changes every match it finds: none of the records is left.
    ScriptedMessages messages;
    // After the edits the text reads AB..ABx.Ax..AzzB..AB, with matches at 0, 4 and 18. Three are
    // replaced, and the records at 0 and 4 go with one more drop.
    EXPECT_EQ(engine.replaceAll(patternOf("AB"), bytesOf("Q"), runner), 3);
    EXPECT_TRUE(engine.results().empty());
    EXPECT_EQ(dropped, 3);
    // The listener is declared after the document, so it is destroyed first; detaching it leaves
    // the model holding no pointer to it.
    model.setListener(nullptr);
}

// Activating the record at 8 selects 8..9. After three bytes are deleted at 5 the document has 7
// bytes. With no listener attached the record stays, and activating it shows the out-of-range
// message instead of selecting.
TEST(ActivateResult, SelectsTheMatchOrWarnsWhenItLiesPastTheEnd)
{
    Document document(bytesOf("..AB....AB"));
    SearchEngine engine(document.model());
    JobStatus status;
    HeadlessJobRunner runner(status);
    engine.findAll(patternOf("AB"), runner, nullptr);
    ASSERT_EQ(engine.results().size(), 2u);
    ScriptedMessages messages;
    engine.activateResult(engine.results()[1]);
    EXPECT_EQ(selectionOf(document.model()), (Selection{8, 9, 10}));
    document.model().addDelete(5, 3);  // the second match now ends past the end
    engine.activateResult(engine.results()[1]);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{loadString(msg::OutOfRange)}));
}

// --- replace ------------------------------------------------------------------

TEST(ReplaceNext, ReplacesAndSelectsTheNewBytesThenContinuesBehindThem)
{
    // Each replacement selects the inserted bytes (1..3 for QRS at 1, caret at 4), so the next
    // search starts behind them and finds the AB at 5. Each replace next is its own undo step.
    Document document(bytesOf("xABxAB"));
    SearchEngine engine(document.model());
    ScriptedMessages messages;
    ASSERT_TRUE(engine.replaceNext(patternOf("AB"), bytesOf("QRS"), SearchEngine::Down));
    EXPECT_EQ(document.bytes(), bytesOf("xQRSxAB"));
    EXPECT_EQ(selectionOf(document.model()), (Selection{1, 3, 4}));
    ASSERT_TRUE(engine.replaceNext(patternOf("AB"), bytesOf("QRS"), SearchEngine::Down));
    EXPECT_EQ(document.bytes(), bytesOf("xQRSxQRS"));
    EXPECT_EQ(document.model().undoList().size(), 2u);
}

TEST(ReplaceNext, EmptyReplacementDeletesAndLeavesTheCaretThere)
{
    Document document(bytesOf("xABABy"));
    SearchEngine engine(document.model());
    ScriptedMessages messages;
    // With no new bytes, nothing is selected and the caret stays at the match start. The next
    // search therefore finds the AB that the deletion moved to 1.
    ASSERT_TRUE(engine.replaceNext(patternOf("AB"), {}, SearchEngine::Down));
    EXPECT_EQ(document.bytes(), bytesOf("xABy"));
    EXPECT_FALSE(document.model().hasSelection());
    EXPECT_EQ(document.model().caret(), 1);
    ASSERT_TRUE(engine.replaceNext(patternOf("AB"), {}, SearchEngine::Down));
    EXPECT_EQ(document.bytes(), bytesOf("xy"));
}

TEST(ReplaceAll, BlockBorderRunsInOneUndoStep)
{
    // 20000 bytes with AB at 5, across the block border at 10239..10240, and at 15000 and 15002,
    // which touch. Each replacement grows the document by one byte, so four give 20004. The whole
    // pass is one undo step, and undoing it restores the original bytes.
    std::vector<uint8_t> data(20000, '.');
    const std::string spots[] = {"AB"};
    for (int64_t at : {int64_t{5}, int64_t{10239}, int64_t{15000}, int64_t{15002}})
        std::copy(spots[0].begin(), spots[0].end(), data.begin() + at);
    Document document(data);
    SearchEngine engine(document.model());
    JobStatus status;
    HeadlessJobRunner runner(status);
    ScriptedMessages messages;
    EXPECT_EQ(engine.replaceAll(patternOf("AB"), bytesOf("XYZ"), runner), 4);
    EXPECT_EQ(document.model().size(), 20004);
    EXPECT_EQ(document.model().undoList().size(), 1u);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{formatStringId(msg::OccurrencesReplaced, 4LL)}));
    EXPECT_FALSE(document.model().hasSelection());
    std::vector<uint8_t> around(3);
    document.model().readRange(around.data(), 3, 10240);  // 10239 moved by one earlier hit
    EXPECT_EQ(around, bytesOf("XYZ"));
    ASSERT_TRUE(document.model().undoLast());
    EXPECT_EQ(document.bytes(), data);
}

// A digit typed just before replace all leaves half a byte: afterwards the
// next two digits must make one whole byte at the caret, not finish the old one.
TEST(ReplaceAll, EndsTypingSoTheNextDigitsMakeAWholeByte)
{
    // Bytes 11 22 A B 33 with the caret at 0. Typing 4 leaves a pending nibble (lowNibble is
    // true), which replace all must end.
    Document document(bytesOf("\x11\x22" "AB" "\x33"));
    SearchEngine engine(document.model());
    JobStatus status;
    HeadlessJobRunner runner(status);
    ScriptedMessages messages;
    HexEditModel& model = document.model();
    model.clickAt(0);
    model.typeHexDigit('4');
    ASSERT_TRUE(model.lowNibble());
    ASSERT_EQ(engine.replaceAll(patternOf("AB"), bytesOf("X"), runner), 1);
    EXPECT_FALSE(model.lowNibble());
    const int64_t caret = model.caret();
    const int64_t size = model.size();
    model.typeHexDigit('5');
    model.typeHexDigit('6');
    model.commitPending();
    // The caret must lie inside the document for the byte read below to exist.
    ASSERT_LT(caret, size);
    std::vector<uint8_t> byte(1);
    model.readRange(byte.data(), 1, caret);
    EXPECT_EQ(byte[0], 0x56);
    EXPECT_EQ(model.size(), size);
}

TEST(ReplaceAll, AZeroRunIsOneRun)
{
    // 100000 zero bytes form one run of one-byte matches; all are replaced and counted one by one.
    Document document(std::vector<uint8_t>(100000, 0));
    SearchEngine engine(document.model());
    JobStatus status;
    HeadlessJobRunner runner(status);
    ScriptedMessages messages;
    EXPECT_EQ(engine.replaceAll(patternOf(std::string(1, '\0')), bytesOf("\x01"), runner), 100000);
    EXPECT_EQ(document.bytes(), std::vector<uint8_t>(100000, 1));
}

// A pass that finds nothing reports it, returns 0 and leaves the undo list empty.
TEST(ReplaceAll, NothingFoundWarnsAndAddsNoStep)
{
    Document document(bytesOf("......"));
    SearchEngine engine(document.model());
    JobStatus status;
    HeadlessJobRunner runner(status);
    ScriptedMessages messages;
    EXPECT_EQ(engine.replaceAll(patternOf("AB"), bytesOf("X"), runner), 0);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{loadString(msg::NothingFound)}));
    EXPECT_TRUE(document.model().undoList().empty());
}

// The job's cancel flag stays set after every job. Replaying the record
// later (an undo rebuilds the document from all applied records) must still
// replace every run.
TEST(ReplaceAll, ReplayAfterTheJobKeepsEveryRun)
{
    // Four replacements of AB by x; the status's cancel flag is set afterwards.
    Document document(bytesOf("AB.AB.AB.AB"));
    SearchEngine engine(document.model());
    JobStatus status;
    HeadlessJobRunner runner(status);
    ScriptedMessages messages;
    ASSERT_EQ(engine.replaceAll(patternOf("AB"), bytesOf("x"), runner), 4);
    ASSERT_TRUE(status.cancelled());
    // This later edit gives undo something to remove, so the undo rebuilds the document from the
    // remaining records.
    document.model().addAction(EditKind::Overwrite, 0, bytesOf("y"), 1);
    ASSERT_TRUE(document.model().undoLast());  // rebuild: replays the replace-all record
    EXPECT_EQ(document.bytes(), bytesOf("x.x.x.x"));
    // Undoing and redoing the replace all itself must also give x.x.x.x.
    ASSERT_TRUE(document.model().undoLast());
    ASSERT_TRUE(document.model().redoNext());
    EXPECT_EQ(document.bytes(), bytesOf("x.x.x.x"));
}

// A cancel reaches the linked flag only when the status goes from clear to set while linked.
// Setting it again while already set leaves the linked flag false, clearing and then setting
// reaches it, and after unlinking the flag is not touched.
TEST(JobStatus, ALinkedFlagSeesOnlyACancelThatHappensWhileLinked)
{
    JobStatus status;
    std::atomic<bool> flag{false};
    status.setCancel(true);
    status.linkCancelFlag(&flag);
    status.setCancel(true);  // already cancelled: no new cancel
    EXPECT_FALSE(flag.load());
    status.setCancel(false);
    status.setCancel(true);
    EXPECT_TRUE(flag.load());
    status.linkCancelFlag(nullptr);
    flag = false;
    status.setCancel(false);
    status.setCancel(true);
    EXPECT_FALSE(flag.load());
}

// --- fixed-length documents ---------------------------------------------------

class DiskDocument : public ::testing::Test {
protected:
    // A 1024-byte image with ABCD at 10 and 100, opened as a disk so the model has a fixed length.
    void SetUp() override
    {
        std::vector<uint8_t> image(1024, '.');
        std::copy_n("ABCD", 4, image.begin() + 10);
        std::copy_n("ABCD", 4, image.begin() + 100);
        m_path = m_dir.write("disk.img", image);
        m_target.name = m_path;
        m_geometry = {1024, 2, 512};
        ASSERT_TRUE(m_model.openSource(m_path, &m_target, &m_geometry));
        ASSERT_TRUE(m_model.isDisk());
    }
    TempDir m_dir;
    std::string m_path;
    DiskTarget m_target;
    DiskGeometry m_geometry;
    HexEditModel m_model;
};

// A two-byte replacement for the four-byte ABCD is refused by replace next and replace all alike.
// A pattern with a 2-byte ASCII form and a 4-byte Unicode form is refused too, since one of its
// lengths always differs from the replacement. Each refusal shows the same message, stores no
// pattern and adds no undo step.
TEST_F(DiskDocument, ReplacementOfAnotherLengthIsRefused)
{
    SearchEngine engine(m_model);
    JobStatus status;
    HeadlessJobRunner runner(status);
    ScriptedMessages messages;
    const int64_t size = m_model.size();
    EXPECT_FALSE(engine.replaceNext(patternOf("ABCD"), bytesOf("XY"), SearchEngine::Down));
    EXPECT_EQ(engine.replaceAll(patternOf("ABCD"), bytesOf("XY"), runner), 0);
    // Text that may be ASCII or Unicode has two lengths: any replacement is refused.
    EXPECT_FALSE(engine.replaceNext(patternOf("AB", std::string("A\0B\0", 4)), bytesOf("XY"), SearchEngine::Down));
    EXPECT_EQ(messages.texts(), std::vector<std::string>(3, loadString(msg::ReplacementLengthMustMatch)));
    EXPECT_FALSE(engine.canFindAgain());  // refused before the pattern was stored
    EXPECT_EQ(m_model.size(), size);
    EXPECT_TRUE(m_model.undoList().empty());
}

// Both ABCD matches take the four-byte WXYZ, so the image keeps its size.
TEST_F(DiskDocument, EqualLengthReplaceAllKeepsTheLength)
{
    SearchEngine engine(m_model);
    JobStatus status;
    HeadlessJobRunner runner(status);
    ScriptedMessages messages;
    const int64_t size = m_model.size();
    EXPECT_EQ(engine.replaceAll(patternOf("ABCD"), bytesOf("WXYZ"), runner), 2);
    EXPECT_EQ(m_model.size(), size);
}

}  // namespace
