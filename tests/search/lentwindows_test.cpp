// Find all scans the unedited stretches of a file in the page cache's own
// bytes (a mapping, looked at in blocks larger than those it reads) and
// reads the edited ones:
// matches on and across the windows' borders, and where a window meets an
// edited stretch, come out as a plain scan of the bytes finds them; a file
// cut short while it is mapped fails the scan instead of passing zeros off
// as its bytes.

// own
#include "core/documentreader.h"
#include "core/documentview.h"
#include "core/editaction.h"
#include "jobs/headlessjobrunner.h"
#include "jobs/jobstatus.h"
#include "search/blockscanner.h"
#include "search/searchengine.h"
#include "tests/search/searchfixture.h"
#include "tests/support/scriptedmessages.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

constexpr int64_t kMiB = int64_t{1} << 20;

unsigned testSeed()
{
    const char* given = std::getenv("DRAVIK_TEST_SEED");
    return given != nullptr ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : 20261214u;
}

std::vector<std::pair<int64_t, int64_t>> foundBy(SearchEngine& engine)
{
    std::vector<std::pair<int64_t, int64_t>> found;
    for (const FindResult& result : engine.results())
        found.emplace_back(result.hit.start, result.hit.end);
    return found;
}

}  // namespace

TEST(FindAllLentWindows, MatchesTheReferenceAcrossWindowBordersAndEdits)
{
    const unsigned seed = testSeed();
    SCOPED_TRACE("seed " + std::to_string(seed) + " (DRAVIK_TEST_SEED replays it)");
    std::mt19937 random(seed);
    ScriptedMessages messages;
    for (int round = 0; round < 6; ++round) {
        // A few megabytes of a small alphabet: runs and near misses on every
        // window border; a pattern of up to six bytes taken from the data.
        std::uniform_int_distribution<int64_t> size(kMiB - 50, 3 * kMiB + 50);
        std::uniform_int_distribution<int> letter(0, round % 2 == 0 ? 1 : 3);
        std::vector<uint8_t> data(static_cast<size_t>(size(random)));
        for (uint8_t& b : data)
            b = static_cast<uint8_t>('a' + letter(random));
        std::uniform_int_distribution<int> patternLength(1, 6);
        std::uniform_int_distribution<size_t> from(0, data.size() - 6);
        const size_t at = from(random);
        const std::string primary(data.begin() + static_cast<std::ptrdiff_t>(at),
                                  data.begin() + static_cast<std::ptrdiff_t>(at) + patternLength(random));
        const SearchPattern pattern = patternOf(primary, round % 3 == 0 ? std::string("ab") : std::string());
        SCOPED_TRACE("round " + std::to_string(round) + ", size " + std::to_string(data.size()));

        Document document(data);
        // Odd rounds: typed bytes inserted near a megabyte's border, so the
        // scan passes from a lent window to read blocks and back.
        std::vector<uint8_t> expectedBytes = data;
        if (round % 2 == 1) {
            std::uniform_int_distribution<int64_t> near(-20, 20);
            const int64_t place = kMiB + near(random);
            const std::vector<uint8_t> typed(static_cast<size_t>(3 + round), 'a');
            document.model().addAction(EditKind::Insert, place, typed, 0);
            expectedBytes.insert(expectedBytes.begin() + place, typed.begin(), typed.end());
        }
        ASSERT_EQ(document.bytes(), expectedBytes);

        SearchEngine engine(document.model());
        JobStatus status;
        HeadlessJobRunner runner(status);
        engine.findAll(pattern, runner, nullptr);
        EXPECT_FALSE(engine.lastScanReadFailed());
        ASSERT_EQ(foundBy(engine), reference::allMatches(expectedBytes, pattern));
    }
}

TEST(FindAllLentWindows, AFileCutShortWhileMappedFailsTheScan)
{
    std::vector<uint8_t> data(static_cast<size_t>(4 * kMiB), 'x');
    for (int64_t at = 1000; at + 2 < static_cast<int64_t>(data.size()); at += 4096)
        data[static_cast<size_t>(at)] = 'A';
    Document document(data);
    const DocumentReader reader(document.model());
    DocumentView view(reader);
    const SearchPattern pattern = patternOf("A");
    BlockScanner scanner(pattern, [&reader](uint8_t* dest, int64_t count, int64_t offset) {
        return reader.read(dest, count, offset);
    });
    scanner.setView(&view);

    // Another program cuts the file to a megabyte at the first match, while
    // the scan holds the whole file mapped.
    int64_t runs = 0;
    int64_t lastStart = -1;
    const bool read = scanner.everyRun(0, static_cast<int64_t>(data.size()) - 1, [&](const RunResult& run) {
        if (runs++ == 0)
            std::filesystem::resize_file(document.path(), kMiB);
        lastStart = run.hit.start;
        return true;
    });
    EXPECT_FALSE(read);
    EXPECT_TRUE(view.lost());
    // Nothing past the second megabyte's window was reported as found.
    EXPECT_LT(lastStart, 2 * kMiB);
}
