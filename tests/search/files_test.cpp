// Find and replace in files: the folder walk, searching and replacing one
// file (in place and through a temporary file), what a cancel or a failure
// leaves behind, and the pane's items.

// own
#include "platform/faultinjection.h"
#include "platform/filesystem.h"
#include "resources/stringtable.h"
#include "search/filesearch.h"
#include "search/filesjobs.h"
#include "search/folderwalk.h"
#include "jobs/headlessjobrunner.h"
#include "jobs/jobstatus.h"
#include "search/editedfiles.h"
#include "tests/search/searchfixture.h"
#include "tests/support/fifoguard.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cerrno>
#include <filesystem>

namespace {

// Lists the entry names directly inside folder, sorted so they can be compared with a fixed list;
// the tests use it to show that no temporary file is left next to the file they worked on.
std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Builds a tree in which each file holds the same bytes and x.txt is a folder, so a folder whose
// name matches a file pattern is still walked as a folder and never handed over as a file.
class WalkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* folder : {"sub", "sub/deeper", "x.txt"})
            std::filesystem::create_directories(m_dir.file(folder));
        for (const char* file : {"a.txt", "b.log", "c.bin", "sub/d.txt", "sub/e.log", "sub/f.bin", "sub/deeper/g.txt",
                                 "x.txt/h.bin", "x.txt/i.txt"})
            m_dir.write(file, std::string("..needle.."));
    }

    // Runs one walk and returns the visited paths relative to the fixture's folder. The callback
    // counts each file as one occurrence, so the walk's returned total must equal the number of
    // visits.
    std::vector<std::string> visits(const std::string& patterns, bool subfolders)
    {
        JobStatus status;
        std::vector<std::string> visited;
        FolderWalk walk(status, msg::OccurrencesFound, subfolders, [&](const std::string& path) {
            // The extra character dropped after the folder's path is the separator before the
            // relative part.
            visited.push_back(path.substr(m_dir.path().size() + 1));
            return int64_t{1};
        });
        // The total is the sum of what the callback returned for each visited file.
        const int64_t total = walk.run(m_dir.path(), patterns);
        EXPECT_EQ(total, static_cast<int64_t>(visited.size()));
        return visited;
    }

    TempDir m_dir;
};

// Of the nine files, only the three .bin files match neither pattern.
TEST_F(WalkTest, EachMatchingFileOfEveryLevelOnceInWalkOrder)
{
    // In each folder the entries in the order of the first pattern they
    // match, by name within one; a folder matching none after them. Every
    // folder is walked once, with every pattern.
    EXPECT_EQ(visits("*.txt;*.log", true),
              (std::vector<std::string>{"a.txt", "x.txt/i.txt", "b.log", "sub/d.txt", "sub/e.log", "sub/deeper/g.txt"}));
}

TEST_F(WalkTest, WithoutSubfoldersOnlyTheTopLevel)
{
    // Neither sub nor the x.txt folder is entered, even though x.txt matches a pattern by name.
    EXPECT_EQ(visits("*.txt;*.log", false), (std::vector<std::string>{"a.txt", "b.log"}));
}

TEST_F(WalkTest, AFileMatchingTwoPatternsIsVisitedOnce)
{
    // a.txt matches both patterns, and the walk still hands it over only once.
    EXPECT_EQ(visits("*.txt;a.*", false), (std::vector<std::string>{"a.txt"}));
}

TEST_F(WalkTest, ALinkBackToAnOuterFolderIsNotWalkedAgain)
{
    // The link leads from two levels down back to the walk's own starting folder; followed, it
    // would repeat the whole tree.
    std::filesystem::create_directory_symlink(m_dir.path(), m_dir.file("sub/deeper/loop"));
    EXPECT_EQ(visits("g.txt", true), (std::vector<std::string>{"sub/deeper/g.txt"}));
}

TEST_F(WalkTest, LinksToFoldersAreNotEnteredLinksToFilesAreVisitedOnce)
{
    // up -> .. would lead out of the tree; other -> sub would walk sub twice;
    // link.txt names a.txt, which is the same file and visited once.
    std::filesystem::create_directory_symlink("..", m_dir.file("sub/up"));
    // other leads to sub, which the walk also reaches under its own name.
    std::filesystem::create_directory_symlink("sub", m_dir.file("other"));
    // link.txt leads to sub/d.txt and is met in the top folder first, so the expected list holds
    // link.txt and not sub/d.txt.
    std::filesystem::create_symlink("sub/d.txt", m_dir.file("link.txt"));
    // z.txt leads to a.txt, which is already visited, so z.txt does not appear.
    std::filesystem::create_symlink("a.txt", m_dir.file("z.txt"));
    EXPECT_EQ(visits("*.txt", true),
              (std::vector<std::string>{"a.txt", "link.txt", "x.txt/i.txt", "sub/deeper/g.txt"}));
}

TEST_F(WalkTest, AHardLinkedPairIsOneFile)
{
    // same.txt shares a.txt's file, and a.txt is met first in the top folder, so the second name
    // is the one left out.
    std::filesystem::create_hard_link(m_dir.file("a.txt"), m_dir.file("sub/same.txt"));
    const std::vector<std::string> walked = visits("*.txt", true);
    EXPECT_EQ(std::count(walked.begin(), walked.end(), "sub/same.txt"), 0);
    EXPECT_EQ(std::count(walked.begin(), walked.end(), "a.txt"), 1);
}

TEST(FolderWalk, LinksFanningOutAreNotFollowed)
{
    // Two links per level to the next: followed, the walk would visit the
    // deepest file 2^24 times.
    TempDir dir;
    // Each level lN holds links a and b to l(N+1), and all levels also sit side by side in the top
    // folder.
    const int levels = 24;
    for (int level = 0; level < levels; ++level) {
        const std::string folder = dir.file("l" + std::to_string(level));
        std::filesystem::create_directory(folder);
        std::filesystem::create_directory_symlink("../l" + std::to_string(level + 1), folder + "/a");
        std::filesystem::create_directory_symlink("../l" + std::to_string(level + 1), folder + "/b");
    }
    // The last level is a real folder with one file, reachable directly from the top folder.
    std::filesystem::create_directory(dir.file("l" + std::to_string(levels)));
    dir.write("l" + std::to_string(levels) + "/deep.txt", std::string("x"));
    JobStatus status;
    int64_t visited = 0;
    FolderWalk walk(status, msg::OccurrencesFound, true, [&](const std::string&) { return ++visited, int64_t{1}; });
    // The one visit comes through the real l24 folder; neither link of any level is followed.
    EXPECT_EQ(walk.run(dir.path(), "*.*"), 1);
}

// Nothing in the tree can hold the walk up or lead it round in circles, and
// every entry it passes over is named with its reason: links back to a
// folder being walked, a chain of links that ends in itself, a link to a
// folder elsewhere, a pipe (never opened: that would wait for a writer) and
// a device.
TEST(FolderWalk, PassesOverLoopsFolderLinksPipesAndDevicesNamingEach)
{
    TempDir dir;
    // A second temporary folder, so that sub/out leads to a folder outside the walked tree.
    TempDir outside;
    std::filesystem::create_directories(dir.file("sub/deeper"));
    dir.write("sub/deeper/g.txt", std::string("x"));
    std::filesystem::create_directory_symlink(dir.path(), dir.file("sub/deeper/loop"));
    std::filesystem::create_directory_symlink("..", dir.file("sub/deeper/up"));
    std::filesystem::create_directory_symlink(outside.path(), dir.file("sub/out"));
    // self1 and self2 lead to each other, so resolving either never reaches a file.
    std::filesystem::create_symlink("self2", dir.file("self1"));
    std::filesystem::create_symlink("self1", dir.file("self2"));
    // null leads to a device, which the walk must recognise without reading from it.
    std::filesystem::create_symlink("/dev/null", dir.file("null"));
    // Makes a named pipe in the tree; the test then expects fired() to stay false.
    FifoGuard pipe(dir.file("pipe"));
    ASSERT_TRUE(pipe.made());

    JobStatus status;
    std::vector<std::string> visited;
    std::vector<std::pair<std::string, SkipReason>> skipped;
    // Turns a full path into one relative to dir, dropping the separator after dir's path.
    const auto relative = [&](const std::string& path) { return path.substr(dir.path().size() + 1); };
    FolderWalk walk(status, msg::OccurrencesFound, true, [&](const std::string& path) {
        visited.push_back(relative(path));
        return int64_t{1};
    });
    // Each passed-over entry arrives here with its reason.
    walk.reportSkips([&](const std::string& path, SkipReason reason) { skipped.emplace_back(relative(path), reason); });
    // Two patterns: the folders not matching the first are walked once more.
    EXPECT_EQ(walk.run(dir.path(), "*.*;*.txt"), 1);
    EXPECT_FALSE(pipe.fired());
    EXPECT_EQ(visited, (std::vector<std::string>{"sub/deeper/g.txt"}));
    // Each passed-over entry is named once, even though two patterns make the walk go over the
    // folders twice.
    EXPECT_EQ(skipped, (std::vector<std::pair<std::string, SkipReason>>{{"null", SkipReason::Device},
                                                                         {"pipe", SkipReason::Fifo},
                                                                         {"self1", SkipReason::Loop},
                                                                         {"self2", SkipReason::Loop},
                                                                         {"sub/deeper/loop", SkipReason::Loop},
                                                                         {"sub/deeper/up", SkipReason::Loop},
                                                                         {"sub/out", SkipReason::FolderLink}}));
}

// A folder whose permissions are all removed cannot be listed, and the walk must say so instead of
// stopping or passing it over silently.
TEST(FolderWalk, NamesASubfolderItCannotList)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("sub"));
    dir.write("sub/a.txt", std::string("x"));
    std::filesystem::permissions(dir.file("sub"), std::filesystem::perms::none);
    // Tries the listing itself first: if it works anyway the process ignores folder modes and the
    // test cannot show anything.
    std::error_code error;
    std::filesystem::directory_iterator listing(dir.file("sub"), error);
    if (!error) {
        // Gives the folder its permissions back before skipping so that it and its file can be
        // removed.
        std::filesystem::permissions(dir.file("sub"), std::filesystem::perms::owner_all);
        GTEST_SKIP() << "running as root: a folder's mode does not keep its listing from root";
    }
    JobStatus status;
    std::vector<std::pair<std::string, SkipReason>> skipped;
    FolderWalk walk(status, msg::OccurrencesFound, true, [&](const std::string&) { return int64_t{1}; });
    walk.reportSkips([&](const std::string& path, SkipReason reason) { skipped.emplace_back(path, reason); });
    // The only .txt file is in the folder that cannot be listed, so nothing is counted.
    EXPECT_EQ(walk.run(dir.path(), "*.txt"), 0);
    // Restored before the checks so that a failing expectation still leaves a folder that can be
    // removed.
    std::filesystem::permissions(dir.file("sub"), std::filesystem::perms::owner_all);
    // Unlike the other skip tests, this one compares full paths, as the callback receives them.
    EXPECT_EQ(skipped, (std::vector<std::pair<std::string, SkipReason>>{{dir.file("sub"), SkipReason::UnreadableFolder}}));
}

TEST(SplitPatterns, DropsEmptyParts)
{
    // The doubled and trailing separators yield no empty patterns.
    EXPECT_EQ(FolderWalk::splitPatterns("*.txt;;*.log;"), (std::vector<std::string>{"*.txt", "*.log"}));
}

// A filter with no pattern in it asks for no restriction; the blanks users
// type after a separator are not part of the next pattern.
TEST(SplitPatterns, NoPatternMeansEveryFile)
{
    // Each of these lists holds only separators and blanks, and each yields the single pattern
    // that matches every file.
    for (const char* list : {"", " ", ";", " ; ;"})
        EXPECT_EQ(FolderWalk::splitPatterns(list), std::vector<std::string>{"*"}) << '"' << list << '"';
    EXPECT_EQ(FolderWalk::splitPatterns("*.c; *.h "), (std::vector<std::string>{"*.c", "*.h"}));
}

// --- one file -------------------------------------------------------------------

std::vector<uint8_t> withAB(size_t size, std::initializer_list<size_t> spots)
{
    // Every byte starts as '.', which is in neither "AB" nor any replacement, so only the placed
    // pairs can match. Each spot must be at most size minus two.
    std::vector<uint8_t> data(size, '.');
    for (size_t at : spots) {
        data[at] = 'A';
        data[at + 1] = 'B';
    }
    return data;
}

// Replaces left to right without overlap, independently of the code under test. For example "ABAB"
// with "AB" to "Q" gives "QQ", and "ABA" gives "QA".
std::vector<uint8_t> replacedReference(const std::vector<uint8_t>& data, const std::string& from, const std::string& to)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i < data.size();) {
        if (i + from.size() <= data.size() && std::equal(from.begin(), from.end(), data.begin() + static_cast<std::ptrdiff_t>(i))) {
            out.insert(out.end(), to.begin(), to.end());
            i += from.size();
        } else {
            out.push_back(data[i++]);
        }
    }
    return out;
}

TEST(SearchFile, EveryMatchAcrossTheBlockBorderPrimaryBeforeSecondary)
{
    TempDir dir;
    // Pairs at 0 and 2 make "ABAB" at the start; the pair at 10239 covers bytes 10239 and 10240.
    std::vector<uint8_t> data = withAB(20000, {0, 2, 10239, 15000});
    // The second pattern is four bytes, A and B each followed by a zero byte, copied in at 17000.
    const std::string unicode("A\0B\0", 4);
    std::copy(unicode.begin(), unicode.end(), data.begin() + 17000);
    const std::string path = dir.write("f.bin", data);
    FileHits hits;
    EXPECT_EQ(searchFile(path, patternOf("AB", unicode), nullptr, hits), 5);
    // Hit ends are inclusive: a two-byte match at 0 ends at 1 and the four-byte one at 17000 ends
    // at 17003. Hits of both patterns come out in file order.
    EXPECT_EQ(hits.hits, (std::vector<SearchHit>{{0, 1, 0}, {2, 3, 0}, {10239, 10240, 0}, {15000, 15001, 0},
                                                 {17000, 17003, 0}}));
    EXPECT_EQ(hits.failed, 0);
}

TEST(ReplaceInFile, LongerReplacementGrowsTheFileByOneBytePerHit)
{
    TempDir dir;
    // Pairs at 10239 and 10241 are adjacent ("ABAB" from 10239), and the one at 19998 fills the
    // last two bytes.
    const std::vector<uint8_t> data = withAB(20000, {5, 10239, 10241, 19998});
    const std::string path = dir.write("f.bin", data);
    FileReplaceResult result;
    EXPECT_EQ(replaceInFile(path, patternOf("AB"), bytesOf("XYZ"), nullptr, result), 4);
    EXPECT_EQ(result.status, FileReplaceResult::Processed);
    const std::vector<uint8_t> after = TempDir::read(path);
    // Four hits, each one byte longer, turn 20000 bytes into 20004.
    EXPECT_EQ(after.size(), 20004u);
    EXPECT_EQ(after, replacedReference(data, "AB", "XYZ"));
    // The temporary file used for the copy is gone once the job is done.
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"f.bin"}));
}

TEST(ReplaceInFile, ShorterAndEmptyReplacements)
{
    TempDir dir;
    // Matches at the first and last two bytes and one across 10239, to cover both ends of the
    // file.
    const std::vector<uint8_t> data = withAB(25000, {0, 10238, 24998});
    for (const std::string& to : {std::string("Q"), std::string()}) {
        // Each round writes the original bytes again, so the empty replacement starts from the
        // same data as "Q".
        const std::string path = dir.write("f.bin", data);
        FileReplaceResult result;
        EXPECT_EQ(replaceInFile(path, patternOf("AB"), bytesOf(to), nullptr, result), 3);
        EXPECT_EQ(TempDir::read(path), replacedReference(data, "AB", to));
    }
}

// Every replacement goes through a temporary file and a rename, equal
// lengths too, so that no moment leaves the file half written: the name
// leads to a new file (another inode), which keeps the old one's permission
// bits.
TEST(ReplaceInFile, EveryLengthThroughATemporaryFileKeepingThePermissionBits)
{
    // Equal, longer and shorter replacements, each in a fresh folder.
    for (const std::string& to : {std::string("CD"), std::string("XYZ"), std::string("Q")}) {
        TempDir dir;
        const std::vector<uint8_t> data = withAB(12000, {10239});
        const std::string path = dir.write("f.bin", data);
        // An unusual combination of bits, so that a copy given default permissions would differ.
        const auto mode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write
            | std::filesystem::perms::group_read | std::filesystem::perms::others_exec;
        std::filesystem::permissions(path, mode);
        platform::FileStatus before;
        ASSERT_TRUE(platform::fileStatus(path, before));
        FileReplaceResult result;
        EXPECT_EQ(replaceInFile(path, patternOf("AB"), bytesOf(to), nullptr, result), 1) << to;
        EXPECT_EQ(TempDir::read(path), replacedReference(data, "AB", to)) << to;
        platform::FileStatus after;
        ASSERT_TRUE(platform::fileStatus(path, after));
        // A different file behind the same name shows that even the equal-length case was copied
        // and renamed.
        EXPECT_FALSE(after.sameFile(before)) << to;
        EXPECT_EQ(std::filesystem::status(path).permissions(), mode) << to;
        EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"f.bin"})) << to;
    }
}

TEST(ReplaceInFile, EmptyFileIsLeftAlone)
{
    TempDir dir;
    // An empty file holds no match.
    const std::string path = dir.write("empty.bin", std::vector<uint8_t>());
    FileReplaceResult result;
    EXPECT_EQ(replaceInFile(path, patternOf("AB"), bytesOf("XYZ"), nullptr, result), 0);
    EXPECT_EQ(result.status, FileReplaceResult::Processed);
    // With no file to name, only the total line remains in the pane.
    EXPECT_TRUE(replaceInFilesItems({result}, 0).size() == 1);  // the total only
}

// A replacement through a temporary file that does not complete keeps the
// file exactly as it was and leaves no temporary file behind.
struct BrokenCopyCase {
    const char* name;
    // The file operation whose nth occurrence is made to fail.
    platform::faults::Call call;  // Kinds: no fault, cancelled instead
    // Which occurrence of call fails, counted from one.
    int nth;
    // The status the result must report afterwards.
    int32_t status;
};

class BrokenCopyTest : public ::testing::TestWithParam<BrokenCopyCase> {};

TEST_P(BrokenCopyTest, OriginalUnchangedAndNoTemporaryFile)
{
    const BrokenCopyCase& c = GetParam();
    TempDir dir;
    // Forty thousand bytes with three matches spread far apart, so that the nth read or write can
    // fall before, between or after them.
    const std::vector<uint8_t> data = withAB(40000, {1, 10239, 30000});
    const std::string path = dir.write("f.bin", data);
    JobStatus status;
    FileReplaceResult result;
    int64_t count = 0;
    if (c.call == platform::faults::Call::Kinds) {
        // Cancelled before the call starts: the file is left as it was, and the result still
        // reports Processed.
        status.setCancel(true);
        count = replaceInFile(path, patternOf("AB"), bytesOf("XYZ"), &status, result);
    } else {
        // A write fails for a full disk, any other call for a missing permission.
        platform::faults::Scope fault(c.call, c.nth, c.call == platform::faults::Call::Write ? ENOSPC : EACCES);
        count = replaceInFile(path, patternOf("AB"), bytesOf("XYZ"), &status, result);
        // Makes sure the injected failure was reached, so each case really tests the moment it
        // names.
        EXPECT_TRUE(platform::faults::fired());
    }
    // However the copy breaks, no replacement is counted.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(TempDir::read(path), data);
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"f.bin"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCopyTest,
    ::testing::Values(BrokenCopyCase{"Cancelled", platform::faults::Call::Kinds, 0, FileReplaceResult::Processed},
                      BrokenCopyCase{"SourceNotWritable", platform::faults::Call::Open, 1, FileReplaceResult::CannotOpen},
                      // The file is opened to read, then tried for writing, then the temporary file made.
                      BrokenCopyCase{"SourceNotWritableOnceAMatchIsFound", platform::faults::Call::Open, 2,
                                     FileReplaceResult::CannotOpen},
                      BrokenCopyCase{"TemporaryNotOpened", platform::faults::Call::Open, 3,
                                     FileReplaceResult::CannotOpenTemporary},
                      BrokenCopyCase{"FirstReadFails", platform::faults::Call::Read, 1, FileReplaceResult::Failed},
                      BrokenCopyCase{"ReadFails", platform::faults::Call::Read, 2, FileReplaceResult::Failed},
                      BrokenCopyCase{"WriteFails", platform::faults::Call::Write, 3, FileReplaceResult::Failed},
                      BrokenCopyCase{"FlushFails", platform::faults::Call::Flush, 1, FileReplaceResult::Failed},
                      BrokenCopyCase{"RenameFails", platform::faults::Call::Rename, 1, FileReplaceResult::Failed}),
    [](const ::testing::TestParamInfo<BrokenCopyCase>& info) { return std::string(info.param.name); });

// --- the jobs and the pane --------------------------------------------------------

TEST(FindInFiles, JobListsFilesWithHitsFailuresAndTheTotal)
{
    TempDir dir;
    dir.write("a.txt", std::string("AB..AB"));
    dir.write("b.txt", std::string("nothing"));
    dir.write("c.txt", std::string("AB"));
    FindRequest request;
    request.folder = dir.path();
    request.fileFilter = "*.txt";
    JobStatus status;
    HeadlessJobRunner runner(status);
    std::vector<FileHits> files;
    int64_t total = 0;
    {
        // The third file's open fails.
        platform::faults::Scope fault(platform::faults::Call::Open, 3, EACCES);
        // Opens are counted from one, so the third one is c.txt's; a.txt and b.txt are opened
        // before it.
        total = runFindInFiles(runner, request, patternOf("AB"), files, nullptr);
    }
    EXPECT_EQ(total, 2);
    // b.txt is listed too, with no hits, which is why the failed c.txt is the third entry.
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[2].failed, 1);
    EXPECT_EQ(status.statusText(), formatStringId(msg::OccurrencesFound, 2LL));
    EXPECT_EQ(status.percent(), 100);

    const std::vector<FilesPaneItem> items = findInFilesItems(files, total);
    // A header and two address lines for a.txt, one line for c.txt's failure and the total; b.txt,
    // with nothing found, gets no line.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].text, formatStringId(msg::OccurrencesFoundInFile, 2LL, files[0].path.c_str()));
    EXPECT_EQ(items[1].text, "Address:  00000000");
    // Offsets are shown as eight hex digits; the second "AB" in "AB..AB" starts at 4.
    EXPECT_EQ(items[2].text, "Address:  00000004");
    EXPECT_EQ(items[2].index, "1");
    EXPECT_EQ(items[2].file, &files[0]);
    // hitIndex counts from zero, so the second hit of a.txt is 1.
    EXPECT_EQ(items[2].hitIndex, 1);
    EXPECT_FALSE(items[2].topLevel);
    EXPECT_EQ(items[3].text, formatStringId(msg::CannotOpenFile, files[2].path.c_str()));
    EXPECT_EQ(items[4].text, formatStringId(msg::OccurrencesFound, 2LL));
}

TEST(ReplaceInFiles, JobReplacesEveryFileAndListsTheChangedOnes)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("sub"));
    dir.write("a.txt", std::string("AB..AB"));
    dir.write("sub/b.txt", std::string("xAB"));
    dir.write("sub/c.txt", std::string("none"));
    FindRequest request;
    request.folder = dir.path();
    request.fileFilter = "*.txt";
    request.subfolders = 1;
    JobStatus status;
    HeadlessJobRunner runner(status);
    std::vector<FileReplaceResult> results;
    // Keeps whatever the job gives the tree, so the pane's lines can be checked.
    class Tree : public FilesResultsTree {
    public:
        void fill(const std::vector<FilesPaneItem>& given) override { items = given; }
        std::vector<FilesPaneItem> items;
    } tree;
    // Two replacements in a.txt and one in sub/b.txt.
    EXPECT_EQ(runReplaceInFiles(runner, request, patternOf("AB"), bytesOf("XYZ"), results, &tree), 3);
    EXPECT_EQ(TempDir::read(dir.file("a.txt")), bytesOf("XYZ..XYZ"));
    EXPECT_EQ(TempDir::read(dir.file("sub/b.txt")), bytesOf("xXYZ"));
    // a.txt's line, a separator, sub/b.txt's line, a separator and the total; sub/c.txt, without a
    // match, has no line.
    ASSERT_EQ(tree.items.size(), 5u);
    EXPECT_EQ(tree.items[0].text, formatStringId(msg::OccurrencesReplacedInFile, 2LL, dir.file("a.txt").c_str()));
    EXPECT_EQ(tree.items[1].text, "--------------------------");
    EXPECT_EQ(tree.items[4].text, formatStringId(msg::OccurrencesReplaced, 3LL));
}

// --- links and hard links ---------------------------------------------------------

FindRequest folderRequest(const std::string& folder, const std::string& filter = "*.*")
{
    // Walks subfolders, with a filter that defaults to every name containing a dot.
    FindRequest request;
    request.folder = folder;
    request.fileFilter = filter;
    request.subfolders = 1;
    return request;
}

TEST(ReplaceInFiles, StaysInItsFolderAndDoesNotWriteThroughLinks)
{
    TempDir dir;
    std::filesystem::create_directories(dir.file("tree/sub"));
    // Lies next to the walked tree, reachable only through link.txt.
    const std::string outside = dir.write("outside.txt", std::string("AB"));
    dir.write("tree/in.txt", std::string("AB"));
    std::filesystem::create_directory_symlink("..", dir.file("tree/sub/up"));
    std::filesystem::create_symlink(outside, dir.file("tree/link.txt"));
    JobStatus status;
    HeadlessJobRunner runner(status);
    std::vector<FileReplaceResult> results;
    // Same length and longer, since the two may take different paths through the code.
    for (const std::string& with : {std::string("XY"), std::string("XYZ")}) {
        EXPECT_EQ(runReplaceInFiles(runner, folderRequest(dir.file("tree")), patternOf("AB"), bytesOf(with), results,
                                    nullptr), 1);
        EXPECT_EQ(TempDir::read(outside), bytesOf("AB")) << with;
        EXPECT_TRUE(std::filesystem::is_symlink(dir.file("tree/link.txt"))) << with;
        // The link back up is passed over and named as a loop.
        ASSERT_EQ(results.size(), 3u);
        EXPECT_EQ(results[1].path, dir.file("tree/link.txt"));
        EXPECT_EQ(results[1].status, FileReplaceResult::SkippedLink);
        EXPECT_EQ(results[2].path, dir.file("tree/sub/up"));
        EXPECT_EQ(results[2].skipped, SkipReason::Loop);
        // Pane item 0 is in.txt's line and item 1 its separator, so the link's line is item 2.
        EXPECT_EQ(replaceInFilesItems(results, 1)[2].text,
                  formatStringId(msg::SkippedSymlink, dir.file("tree/link.txt").c_str()));
        // Puts back the match replaced in this round, so the next round has one to replace.
        dir.write("tree/in.txt", std::string("AB"));
    }
}

// A new file under one name would part a hard-linked file from its other
// names, which would go on showing the old contents: every name is left
// alone, at every length of replacement, and each gets its line in the pane.
TEST(ReplaceInFiles, AHardLinkedFileKeepsItsNamesTogetherAndIsNamedInThePane)
{
    // An equal-length and a shorter replacement.
    for (const char* replacement : {"ba", "x"}) {
        SCOPED_TRACE(replacement);
        TempDir dir;
        const std::string first = dir.write("a.txt", std::string("abab"));
        const std::string second = dir.file("b.txt");
        std::filesystem::create_hard_link(first, second);
        const std::string single = dir.write("c.txt", std::string("ab"));
        JobStatus status;
        HeadlessJobRunner runner(status);
        std::vector<FileReplaceResult> results;
        EXPECT_EQ(runReplaceInFiles(runner, folderRequest(dir.path()), patternOf("ab"), bytesOf(replacement), results,
                                    nullptr),
                  1);
        EXPECT_EQ(TempDir::read(first), bytesOf("abab"));
        // Both names still share one file, with the old contents.
        EXPECT_EQ(std::filesystem::hard_link_count(first), 2u);
        EXPECT_TRUE(std::filesystem::equivalent(first, second));
        EXPECT_EQ(TempDir::read(single), bytesOf(replacement));
        const std::vector<FilesPaneItem> items = replaceInFilesItems(results, 1);
        // A line and a separator for each of the three files, then the total.
        ASSERT_EQ(items.size(), 7u);
        EXPECT_EQ(items[0].text, formatStringId(msg::SkippedHardLinks, first.c_str()));
        EXPECT_EQ(items[2].text, formatStringId(msg::SkippedHardLinks, second.c_str()));
        EXPECT_EQ(items[4].text, formatStringId(msg::OccurrencesReplacedInFile, int64_t{1}, single.c_str()));
    }
}

// A file without a match keeps its identity and times: it is not rewritten,
// and not even opened for writing (a read-only file is no error).
TEST(ReplaceInFile, AFileWithoutAMatchIsNotTouched)
{
    TempDir dir;
    // 30000 bytes without a single "AB", made read-only.
    const std::string path = dir.write("f.bin", withAB(30000, {}));
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    platform::FileStatus before;
    ASSERT_TRUE(platform::fileStatus(path, before));
    JobStatus status;
    FileReplaceResult result;
    {
        // A scope without a fault only counts the calls made inside it.
        platform::faults::Scope counting;
        EXPECT_EQ(replaceInFile(path, patternOf("AB"), bytesOf("XYZ"), &status, result), 0);
        // One open, to read; none for writing and no temporary file.
        EXPECT_EQ(platform::faults::callCount(platform::faults::Call::Open), 1);
        EXPECT_EQ(platform::faults::callCount(platform::faults::Call::Write), 0);
    }
    EXPECT_EQ(result.status, FileReplaceResult::Processed);
    platform::FileStatus after;
    ASSERT_TRUE(platform::fileStatus(path, after));
    EXPECT_TRUE(after.sameFile(before));
    // The modification time is unchanged, because nothing was written.
    EXPECT_TRUE(after.sameModification(before));
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"f.bin"}));
}

// Another program appending to the file while it is copied: the rename would
// drop what it wrote, so the file is left as that program left it.
TEST(ReplaceInFile, AFileChangedWhileItIsCopiedIsNotReplaced)
{
    TempDir dir;
    const std::vector<uint8_t> data = withAB(40000, {1, 30000});
    const std::string path = dir.write("f.bin", data);
    JobStatus status;
    FileReplaceResult result;
    int64_t count = -1;
    {
        // On the first write to the temporary file, another writer appends to the original.
        platform::faults::Scope appending(platform::faults::Call::Write, 1, [&] {
            FILE* f = std::fopen(path.c_str(), "ab");
            ASSERT_NE(f, nullptr);
            std::fputs("appended line\n", f);
            std::fclose(f);
        });
        count = replaceInFile(path, patternOf("AB"), bytesOf("XYZ"), &status, result);
    }
    EXPECT_EQ(count, 0);
    // The appended bytes are noticed, and the copy is dropped instead of renamed.
    EXPECT_EQ(result.status, FileReplaceResult::Skipped);
    EXPECT_EQ(result.skipped, SkipReason::Changed);
    // The expected file is the original data followed by the appended line, untouched by the
    // replacement.
    std::vector<uint8_t> expected = data;
    for (char c : std::string("appended line\n"))
        expected.push_back(static_cast<uint8_t>(c));
    EXPECT_EQ(TempDir::read(path), expected);
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"f.bin"}));
    EXPECT_EQ(replaceInFilesItems({result}, 0)[0].text, formatStringId(msg::ChangedWhileReplacing, path.c_str()));
}

// --- what a cancel leaves, and what is passed over ---------------------------------

// A replace in files cancelled at any moment leaves every file whole - as it
// was, or with every replacement made - and no temporary file behind. The
// cancel comes before each read in turn, so it falls between files and in
// the middle of each.
TEST(ReplaceInFiles, CancelledAtAnyMomentLeavesEveryFileOldOrNew)
{
    // Four equal files, each with four matches from near the start to near the end, so each is
    // read in several steps.
    const std::vector<std::string> names{"a.bin", "b.bin", "c.bin", "d.bin"};
    const std::vector<uint8_t> data = withAB(25000, {3, 10239, 20479, 24990});
    for (const std::string& to : {std::string("XY"), std::string("XYZ")}) {
        const std::vector<uint8_t> replaced = replacedReference(data, "AB", to);
        bool sawBoth = false;
        // Cancels before the first read, then the second, and so on, each time in a fresh folder.
        for (int read = 1;; ++read) {
            TempDir dir;
            for (const std::string& name : names)
                dir.write(name, data);
            JobStatus status;
            HeadlessJobRunner runner(status);
            std::vector<FileReplaceResult> results;
            bool cancelled = false;
            {
                platform::faults::Scope cancelAt(platform::faults::Call::Read, read, [&] { status.setCancel(true); });
                runReplaceInFiles(runner, folderRequest(dir.path()), patternOf("AB"), bytesOf(to), results, nullptr);
                cancelled = platform::faults::fired();
            }
            // Once the cancel's read is never reached, every moment has been tried.
            if (!cancelled)
                break;  // every read done before the cancel came
            int changed = 0;
            for (const std::string& name : names) {
                const std::vector<uint8_t> now = TempDir::read(dir.file(name));
                // Whichever moment the cancel came at, a file is either wholly old or wholly
                // replaced.
                EXPECT_TRUE(now == data || now == replaced) << name << " cancelled before read " << read << " " << to;
                changed += now == replaced ? 1 : 0;
            }
            // At least one run must leave some files replaced and others not, which shows the
            // cancel also landed between files.
            sawBoth = sawBoth || (changed > 0 && changed < static_cast<int>(names.size()));
            // Only the four names remain, so no temporary file is left behind.
            EXPECT_EQ(namesIn(dir.path()), names) << "cancelled before read " << read;
        }
        EXPECT_TRUE(sawBoth) << to;
    }
}

// Files open with unsaved edits (through any of their names) and pipes are
// passed over, each with a line that names it and says why.
TEST(ReplaceInFiles, PassesOverFilesWithUnsavedEditsAndPipesNamingEach)
{
    TempDir dir;
    const std::string edited = dir.write("a.txt", std::string("AB"));
    // b.txt is a second name for the file open with edits, and it too is passed over.
    std::filesystem::create_hard_link(edited, dir.file("b.txt"));
    const std::string plain = dir.write("c.txt", std::string("AB"));
    // A pipe whose name matches the filter.
    FifoGuard pipe(dir.file("d.txt"));
    ASSERT_TRUE(pipe.made());
    EditedFiles open;
    open.add(edited);
    JobStatus status;
    HeadlessJobRunner runner(status);
    std::vector<FileReplaceResult> results;
    // Only c.txt is changed: a.txt and b.txt are one edited file and d.txt is a pipe.
    EXPECT_EQ(runReplaceInFiles(runner, folderRequest(dir.path()), patternOf("AB"), bytesOf("XY"), results, nullptr,
                                &open), 1);
    EXPECT_FALSE(pipe.fired());
    EXPECT_EQ(TempDir::read(edited), bytesOf("AB"));
    EXPECT_EQ(TempDir::read(plain), bytesOf("XY"));
    const std::vector<FilesPaneItem> items = replaceInFilesItems(results, 1);
    std::vector<std::string> texts;
    for (const FilesPaneItem& item : items)
        texts.push_back(item.text);
    const std::string separator = "--------------------------";
    // One line per file in walk order, each followed by a separator, and then the total.
    EXPECT_EQ(texts, (std::vector<std::string>{formatStringId(msg::SkippedUnsavedEdits, edited.c_str()), separator,
                                               formatStringId(msg::SkippedUnsavedEdits, dir.file("b.txt").c_str()),
                                               separator,
                                               formatStringId(msg::OccurrencesReplacedInFile, 1LL, plain.c_str()),
                                               separator, formatStringId(msg::SkippedFifo, dir.file("d.txt").c_str()),
                                               separator, formatStringId(msg::OccurrencesReplaced, 1LL)}));
}

TEST(FindInFiles, ListsThePipesItPassedOver)
{
    TempDir dir;
    dir.write("a.txt", std::string("AB"));
    FifoGuard pipe(dir.file("b.txt"));
    ASSERT_TRUE(pipe.made());
    JobStatus status;
    HeadlessJobRunner runner(status);
    std::vector<FileHits> files;
    EXPECT_EQ(runFindInFiles(runner, folderRequest(dir.path(), "*.txt"), patternOf("AB"), files, nullptr), 1);
    EXPECT_FALSE(pipe.fired());
    const std::vector<FilesPaneItem> items = findInFilesItems(files, 1);
    // a.txt's header and its address line, the pipe's line and the total.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[2].text, formatStringId(msg::SkippedFifo, dir.file("b.txt").c_str()));
    // The pipe's line stands on its own and points to no file's hits.
    EXPECT_TRUE(items[2].topLevel);
    EXPECT_EQ(items[2].file, nullptr);
}

TEST(FindInFiles, SearchesALinkedFileOnceAndAHardLinkedPairOnce)
{
    TempDir dir;
    const std::string target = dir.write("a.txt", std::string("AB"));
    // b.txt is a hard link and c.txt a symbolic link to a.txt; all three are one file.
    std::filesystem::create_hard_link(target, dir.file("b.txt"));
    std::filesystem::create_symlink(target, dir.file("c.txt"));
    std::filesystem::create_directory(dir.file("elsewhere"));
    // d.bin does not match the filter itself.
    const std::string other = dir.write("elsewhere/d.bin", std::string("AB"));
    // e.txt is the only way the search reaches d.bin's contents.
    std::filesystem::create_symlink(other, dir.file("e.txt"));
    JobStatus status;
    HeadlessJobRunner runner(status);
    std::vector<FileHits> files;
    // One hit through a.txt, searched once under its first name, and one through e.txt.
    EXPECT_EQ(runFindInFiles(runner, folderRequest(dir.path(), "*.txt"), patternOf("AB"), files, nullptr), 2);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].path, target);
    EXPECT_EQ(files[1].path, dir.file("e.txt"));
}

}  // namespace
