// The scanning primitive on documents: block borders, runs, kinds, the
// backward rules, and a seeded differential test of find all, replace all
// and the backward scan against the reference scans.

// own
#include "jobs/headlessjobrunner.h"
#include "jobs/jobstatus.h"
#include "search/searchengine.h"
#include "tests/search/searchfixture.h"
#include "tests/support/scriptedmessages.h"

// third party
#include <gtest/gtest.h>

// standard
#include <random>

namespace {

std::vector<uint8_t> withAt(std::vector<uint8_t> data, int64_t at, const std::string& text)
{
    std::copy(text.begin(), text.end(), data.begin() + at);
    return data;
}

struct FindRunCase {
    const char* name;
    std::vector<uint8_t> data;
    SearchPattern pattern;
    int64_t start;
    int64_t end;
    bool all;
    int64_t count;     // expected
    int64_t hitStart;  // expected when count > 0
};

class FindRunTest : public ::testing::TestWithParam<FindRunCase> {};

TEST_P(FindRunTest, FindsWhatTheRulesSay)
{
    const FindRunCase& c = GetParam();
    Document document(c.data);
    SearchEngine engine(document.model());
    const RunResult result = engine.findRun(c.start, c.end, c.pattern, c.all);
    EXPECT_EQ(result.count, c.count);
    if (c.count > 0 && result.count > 0) {
        EXPECT_EQ(result.hit.start, c.hitStart);
    }
}

SearchPattern ignoringCase(const std::string& lower, const std::string& upper)
{
    SearchPattern pattern = patternOf(lower);
    pattern.primaryAlt = bytesOf(upper);
    return pattern;
}

const std::vector<uint8_t> kZeros20000(20000, 0);
const std::string kUnicodeAb("a\0b\0", 4);

INSTANTIATE_TEST_SUITE_P(
    Cases, FindRunTest,
    ::testing::Values(
        FindRunCase{"BorderForward", withAt(kZeros20000, 10238, "WXYZ"), patternOf("WXYZ"), 0, -1, false, 1, 10238},
        FindRunCase{"BorderBackward", withAt(kZeros20000, 10238, "WXYZ"), patternOf("WXYZ"), 19999, 0, false, 1, 10238},
        FindRunCase{"BorderRun", withAt(kZeros20000, 10236, "ABABAB"), patternOf("AB"), 0, -1, true, 3, 10236},
        FindRunCase{"SecondBlockBorder", withAt(std::vector<uint8_t>(40000, 1), 20478, "WXYZ"), patternOf("WXYZ"), 5,
                    -1, false, 1, 20478},
        FindRunCase{"NoOverlap", bytesOf("AAAA"), patternOf("AA"), 0, -1, true, 2, 0},
        FindRunCase{"OddRunLeavesTail", bytesOf("AAAAA"), patternOf("AA"), 0, -1, true, 2, 0},
        FindRunCase{"ZeroRun", std::vector<uint8_t>(100000, 0), patternOf(std::string(1, '\0')), 0, -1, true, 100000,
                    0},
        FindRunCase{"MatchMustEndInRange", bytesOf("xxxxxxxxxWXYZ"), patternOf("WXYZ"), 0, 11, false, 0, 0},
        FindRunCase{"ForwardFromInsideMatch", bytesOf("WXYZ..WXYZ"), patternOf("WXYZ"), 1, -1, false, 1, 6},
        FindRunCase{"BackwardHighestStart", bytesOf("xABxABx"), patternOf("AB"), 6, 0, false, 1, 4},
        FindRunCase{"BackwardMatchEndsAtStart", bytesOf("xABxABx"), patternOf("AB"), 4, 0, false, 1, 1},
        FindRunCase{"BackwardStopsAtEnd", bytesOf("ABxxAB"), patternOf("AB"), 3, 1, false, 0, 0},
        FindRunCase{"BackwardFromMiddleToFirstBlock", withAt(std::vector<uint8_t>(50000, 7), 3, "WXYZ"),
                    patternOf("WXYZ"), 30000, 0, false, 1, 3},
        FindRunCase{"CaseAlternatives", bytesOf("..aB..Ab"), ignoringCase("ab", "AB"), 0, -1, false, 1, 2},
        FindRunCase{"UnicodeFormFound", withAt(std::vector<uint8_t>(8, '.'), 3, kUnicodeAb), patternOf("ab", kUnicodeAb),
                    0, -1, false, 1, 3},
        // A run holds one kind only: the Unicode match behind the ASCII
        // ones starts a run of its own (also inside the last block).
        FindRunCase{"RunOfOneKind", bytesOf("abab" + kUnicodeAb), patternOf("ab", kUnicodeAb), 0, -1, true, 2, 0},
        FindRunCase{"UnicodeRunAfterAscii", bytesOf("abab" + kUnicodeAb), patternOf("ab", kUnicodeAb), 4, -1, true, 1,
                    4},
        // The longer (Unicode) form across a block border, found going up.
        FindRunCase{"BackwardLongerSecondaryAcrossBorder", withAt(kZeros20000, 10238, kUnicodeAb),
                    patternOf("ab", kUnicodeAb), 19999, 0, false, 1, 10238},
        FindRunCase{"ShortTailAfterCarry", withAt(std::vector<uint8_t>(10241, 0), 10239, "ab"),
                    patternOf("ab", kUnicodeAb), 0, -1, false, 1, 10239}),
    [](const ::testing::TestParamInfo<FindRunCase>& info) { return std::string(info.param.name); });

TEST(FindRun, PatternsLongerThanABlockAreRefusedWithAMessage)
{
    Document document(std::vector<uint8_t>(30000, 'A'));
    SearchEngine engine(document.model());
    ScriptedMessages messages;
    const SearchPattern tooLong = patternOf(std::string(kSearchBlockSize + 1, 'A'));
    EXPECT_EQ(engine.findRun(0, -1, tooLong, false).count, 0);
    EXPECT_FALSE(engine.findNext(tooLong, SearchEngine::Down));
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0], patternTooLongText());
    EXPECT_FALSE(engine.canFindAgain());
    // The longest allowed pattern is searched.
    EXPECT_EQ(engine.findRun(0, -1, patternOf(std::string(kSearchBlockSize, 'A')), true).count, 2);
}

TEST(FindRun, SearchesTheEditsNotYetSaved)
{
    Document document(bytesOf("0123456789"));
    HexEditModel& model = document.model();
    model.clickAt(4);
    model.setCaretInHex(false);
    model.typeText("XY");  // still pending: not committed into the chain
    SearchEngine engine(model);
    const RunResult result = engine.findRun(0, -1, patternOf("XY"), false);
    EXPECT_EQ(result.count, 1);
    EXPECT_EQ(result.hit.start, 4);
}

// --- differential -----------------------------------------------------------

SearchPattern randomPattern(std::mt19937& random, const std::vector<uint8_t>& data)
{
    std::uniform_int_distribution<int> length(1, 6);
    std::uniform_int_distribution<int> coin(0, 3);
    auto piece = [&](int n) {
        // Mostly taken from the data, so there is something to find.
        std::uniform_int_distribution<size_t> at(0, data.size() - static_cast<size_t>(n));
        const size_t from = at(random);
        return std::vector<uint8_t>(data.begin() + static_cast<std::ptrdiff_t>(from),
                                    data.begin() + static_cast<std::ptrdiff_t>(from) + n);
    };
    SearchPattern pattern;
    pattern.primary = piece(length(random));
    if (coin(random) == 0) {
        pattern.primaryAlt = pattern.primary;
        for (uint8_t& b : pattern.primaryAlt)
            b = static_cast<uint8_t>(b ^ (coin(random) == 0 ? 1 : 0));
    }
    if (coin(random) == 0) {
        pattern.secondary = piece(length(random));
        if (coin(random) == 0)
            pattern.secondaryAlt = std::vector<uint8_t>(pattern.secondary.size(), 'c');
    }
    return pattern;
}

TEST(FindRunDifferential, FindAllReplaceAllAndBackwardMatchTheReference)
{
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    ScriptedMessages messages;
    for (int round = 0; round < 12; ++round) {
        // A small alphabet gives many matches, runs and near misses; sizes
        // reach over several blocks.
        std::uniform_int_distribution<int> size(1, 35000);
        std::uniform_int_distribution<int> letter(0, round % 3 == 0 ? 1 : 3);
        std::vector<uint8_t> data(static_cast<size_t>(size(random)));
        for (uint8_t& b : data)
            b = static_cast<uint8_t>('a' + letter(random));
        const SearchPattern pattern = randomPattern(random, data.size() >= 6 ? data : std::vector<uint8_t>(6, 'a'));
        SCOPED_TRACE("round " + std::to_string(round) + ", size " + std::to_string(data.size()));

        Document document(data);
        SearchEngine engine(document.model());
        JobStatus status;
        HeadlessJobRunner runner(status);

        const auto expected = reference::allMatches(data, pattern);
        engine.findAll(pattern, runner, nullptr);
        std::vector<std::pair<int64_t, int64_t>> found;
        for (const FindResult& result : engine.results())
            found.emplace_back(result.hit.start, result.hit.end);
        ASSERT_EQ(found, expected);

        // Backward from random points.
        const auto last = static_cast<int64_t>(data.size()) - 1;
        std::uniform_int_distribution<int64_t> point(0, last);
        for (int probe = 0; probe < 20; ++probe) {
            int64_t high = point(random);
            int64_t low = point(random);
            if (low > high)
                std::swap(low, high);
            if (low == high)
                continue;
            const RunResult result = engine.findRun(high, low, pattern, false);
            const int64_t want = reference::lastMatch(data, high, low, pattern);
            ASSERT_EQ(result.count > 0 ? result.hit.start : -1, want) << "backward " << high << " to " << low;
        }

        // Replace all with a replacement of random length, then undo.
        std::uniform_int_distribution<int> replacementLength(0, 4);
        const std::vector<uint8_t> replacement(static_cast<size_t>(replacementLength(random)), 'R');
        std::vector<uint8_t> replaced;
        size_t copied = 0;
        for (const auto& [start, end] : expected) {
            replaced.insert(replaced.end(), data.begin() + static_cast<std::ptrdiff_t>(copied),
                            data.begin() + start);
            replaced.insert(replaced.end(), replacement.begin(), replacement.end());
            copied = static_cast<size_t>(end + 1);
        }
        replaced.insert(replaced.end(), data.begin() + static_cast<std::ptrdiff_t>(copied), data.end());
        EXPECT_EQ(engine.replaceAll(pattern, replacement, runner), static_cast<int64_t>(expected.size()));
        ASSERT_EQ(document.bytes(), replaced);
        if (!expected.empty()) {
            EXPECT_EQ(document.model().undoList().size(), 1u);
            ASSERT_TRUE(document.model().undoLast());
        }
        ASSERT_EQ(document.bytes(), data);
    }
}

}  // namespace

namespace {

struct ScannedRun {
    int64_t start;
    int64_t end;
    int64_t count;
    MatchKind kind;
    bool operator==(const ScannedRun&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ScannedRun& run)
{
    return out << run.start << ".." << run.end << " x" << run.count << " kind " << static_cast<int>(run.kind);
}

// A random scan: data of a small alphabet that reaches over several blocks
// (two letters in even rounds, for many matches and long runs), a pattern
// mostly taken from it, and a range of it (all of it every third round).
struct RandomScan {
    std::vector<uint8_t> data;
    SearchPattern pattern;
    int64_t start = 0;
    int64_t end = 0;

    std::string describe(int round) const
    {
        return "round " + std::to_string(round) + ", size " + std::to_string(data.size()) + ", range "
            + std::to_string(start) + ".." + std::to_string(end);
    }
};

RandomScan randomScan(std::mt19937& random, int round)
{
    RandomScan scan;
    std::uniform_int_distribution<int> size(1, 45000);
    std::uniform_int_distribution<int> letter(0, round % 2 == 0 ? 1 : 3);
    scan.data.resize(static_cast<size_t>(size(random)));
    for (uint8_t& b : scan.data)
        b = static_cast<uint8_t>('a' + letter(random));
    scan.pattern = randomPattern(random, scan.data.size() >= 6 ? scan.data : std::vector<uint8_t>(6, 'a'));
    const auto last = static_cast<int64_t>(scan.data.size()) - 1;
    std::uniform_int_distribution<int64_t> point(0, last);
    scan.start = round % 3 == 0 ? 0 : point(random);
    scan.end = round % 3 == 0 ? last : point(random);
    if (scan.start > scan.end)
        std::swap(scan.start, scan.end);
    return scan;
}

}  // namespace

// The one-pass scan of find all and replace all gives the runs that findRun
// called again behind each run gives, over any range and wherever the runs
// meet the block borders; a handler that says stop ends it at once.
TEST(FindRunDifferential, EveryRunGivesTheRunsOfRepeatedFindRun)
{
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 20; ++round) {
        const RandomScan scan = randomScan(random, round);
        SCOPED_TRACE(scan.describe(round));

        Document document(scan.data);
        SearchEngine engine(document.model());
        std::vector<ScannedRun> expected;
        for (int64_t position = scan.start; position <= scan.end;) {
            const RunResult run = engine.findRun(position, scan.end, scan.pattern, true);
            if (run.count == 0)
                break;
            expected.push_back({run.hit.start, run.hit.end, run.count, run.kind});
            position = run.hit.start + run.count * run.hit.length();
        }

        BlockScanner scanner(scan.pattern, [&](uint8_t* dest, int64_t count, int64_t offset) {
            return document.model().readRange(dest, count, offset);
        });
        std::vector<ScannedRun> found;
        EXPECT_TRUE(scanner.everyRun(scan.start, scan.end, [&](const RunResult& run) {
            found.push_back({run.hit.start, run.hit.end, run.count, run.kind});
            return true;
        }));
        ASSERT_EQ(found, expected);

        if (expected.size() >= 2) {
            const size_t wanted = 1 + random() % (expected.size() - 1);
            std::vector<ScannedRun> stopped;
            scanner.everyRun(scan.start, scan.end, [&](const RunResult& run) {
                stopped.push_back({run.hit.start, run.hit.end, run.count, run.kind});
                return stopped.size() < wanted;
            });
            ASSERT_EQ(stopped, std::vector<ScannedRun>(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(wanted)));
        }
    }
}

namespace {

// Every match as find in files sees it: at each position the primary before
// the secondary, and the scan goes on right behind a match.
std::vector<std::pair<int64_t, int64_t>> everyMatchReference(const std::vector<uint8_t>& data, int64_t start,
                                                             int64_t end, const SearchPattern& pattern)
{
    std::vector<std::pair<int64_t, int64_t>> out;
    for (int64_t at = start; at <= end;) {
        const int kind = reference::kindAt(data, at, end, pattern);
        if (kind == 0) {
            ++at;
            continue;
        }
        const int64_t length = reference::lengthOf(pattern, kind);
        out.emplace_back(at, at + length - 1);
        at += length;
    }
    return out;
}

// Records the matches and checks the settled ends as they come: they never
// go back, and no match starts before one.
class RecordingSink : public MatchSink {
public:
    explicit RecordingSink(size_t stopAfter) : m_stopAfter(stopAfter) {}

    bool onMatch(const uint8_t* /*buffer*/, int64_t /*bufferOffset*/, int64_t offset, int32_t length,
                 MatchKind /*kind*/) override
    {
        EXPECT_GE(offset, settledEnd) << "a match inside what was settled";
        matches.emplace_back(offset, offset + length - 1);
        return matches.size() < m_stopAfter;
    }
    bool onSettled(const uint8_t* /*buffer*/, int64_t /*bufferOffset*/, int64_t end) override
    {
        EXPECT_GE(end, settledEnd) << "the settled end went back";
        settledEnd = end;
        return true;
    }

    std::vector<std::pair<int64_t, int64_t>> matches;
    int64_t settledEnd = 0;

private:
    size_t m_stopAfter;
};

}  // namespace

// The match-by-match scan of find and replace in files, over ranges and data
// that reach over several blocks, against the position-by-position reference;
// a sink that says stop ends it at once.
TEST(FindRunDifferential, EveryMatchGivesTheMatchesOfTheReference)
{
    const unsigned seed = 20261213;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 30; ++round) {
        const RandomScan scan = randomScan(random, round);
        SCOPED_TRACE(scan.describe(round));

        BlockScanner scanner(scan.pattern, [&](uint8_t* dest, int64_t count, int64_t offset) {
            std::copy_n(scan.data.begin() + offset, count, dest);
            return true;
        });
        const auto expected = everyMatchReference(scan.data, scan.start, scan.end, scan.pattern);
        RecordingSink sink(expected.size() + 1);
        bool readFailed = true;
        EXPECT_EQ(scanner.everyMatch(scan.start, scan.end, sink, readFailed), static_cast<int64_t>(expected.size()));
        EXPECT_FALSE(readFailed);
        ASSERT_EQ(sink.matches, expected);
        EXPECT_EQ(sink.settledEnd, scan.end + 1);

        if (expected.size() >= 2) {
            const size_t wanted = 1 + random() % (expected.size() - 1);
            RecordingSink stopping(wanted);
            EXPECT_EQ(scanner.everyMatch(scan.start, scan.end, stopping, readFailed), static_cast<int64_t>(wanted));
            ASSERT_EQ(stopping.matches, decltype(expected)(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(wanted)));
        }
    }
}

// A read that fails in the second block ends the scan there and says so;
// what the first block held has been reported.
TEST(FindRun, EveryMatchStopsAtAFailedRead)
{
    const std::vector<uint8_t> data = withAt(withAt(kZeros20000, 100, "AB"), 15000, "AB");
    const SearchPattern pattern = patternOf("AB");
    BlockScanner scanner(pattern, [&](uint8_t* dest, int64_t count, int64_t offset) {
        if (offset >= kSearchBlockSize)
            return false;
        std::copy_n(data.begin() + offset, count, dest);
        return true;
    });
    RecordingSink sink(10);
    bool readFailed = false;
    EXPECT_EQ(scanner.everyMatch(0, static_cast<int64_t>(data.size()) - 1, sink, readFailed), 1);
    EXPECT_TRUE(readFailed);
    EXPECT_EQ(sink.matches, (std::vector<std::pair<int64_t, int64_t>>{{100, 101}}));
}
