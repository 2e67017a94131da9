// own
#include "tests/support/killpoints.h"

// system (test harness only)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// standard
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace killtest {

namespace faults = platform::faults;

namespace {

// The order must match the numeric values of Call, because describe indexes this array with them.
const char* const kKindNames[] = {"open", "read", "write", "flush", "rename", "folder flush"};

}  // namespace

int CallCounts::total() const
{
    int sum = 0;
    for (int count : of)
        sum += count;
    return sum;
}

CallCounts countCalls(const std::function<void()>& write)
{
    CallCounts counts;
    faults::Scope counting;
    write();
    // The counts are read while counting is still alive, before it ends at the return.
    for (size_t kind = 0; kind < counts.of.size(); ++kind)
        counts.of[kind] = faults::callCount(static_cast<Call>(kind));
    return counts;
}

std::string describe(const KillPoint& point)
{
    return std::string("before ") + kKindNames[static_cast<size_t>(point.kind)] + " call " + std::to_string(point.n);
}

bool killAt(const KillPoint& point, const std::function<void()>& write)
{
    // Flushing every stdio buffer before fork keeps buffered output from being printed once by the
    // child and again by the parent.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // The child sends itself SIGKILL just before the chosen call, and _exit keeps it from
        // running the parent's exit handlers and test framework teardown.
        faults::runAtCall(point.kind, point.n, [] { ::kill(::getpid(), SIGKILL); });
        write();
        // A write that finishes before the chosen call resets the hooks and exits normally, so
        // killAt returns false.
        faults::reset();
        ::_exit(0);
    }
    int status = 0;
    // waitpid is retried until it succeeds, for example after a signal interrupts it.
    while (::waitpid(child, &status, 0) < 0) {
    }
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

uint32_t killSeed(const std::string& testName)
{
    uint32_t seed = 0;
    if (const char* text = std::getenv("DRAVIK_KILL_SEED"))
        seed = static_cast<uint32_t>(std::strtoul(text, nullptr, 0));
    else
        seed = std::random_device{}();
    std::printf("%s: seed %u (replay with DRAVIK_KILL_SEED=%u)\n", testName.c_str(), seed, seed);
    std::fflush(stdout);
    return seed;
}

KillPoint drawPoint(std::mt19937& random, const CallCounts& counts)
{
    std::vector<Call> kinds;
    for (size_t kind = 0; kind < counts.of.size(); ++kind)
        if (counts.of[kind] > 0)
            kinds.push_back(static_cast<Call>(kind));
    // A write that made no calls gives the default point, Open call 1.
    if (kinds.empty())
        return KillPoint{};
    KillPoint point;
    point.kind = kinds[std::uniform_int_distribution<size_t>(0, kinds.size() - 1)(random)];
    const int calls = counts[point.kind];
    // With 3 calls, one draw in ten gives 4, which is past the last call and lets the write
    // finish; the other draws give 1, 2 or 3 uniformly.
    point.n = std::uniform_int_distribution<int>(0, 9)(random) == 0
                  ? calls + 1
                  : std::uniform_int_distribution<int>(1, calls)(random);
    return point;
}

std::vector<KillPoint> everyCall(const CallCounts& counts)
{
    std::vector<KillPoint> points;
    // Counts of one open and two writes give {Open,1}, {Write,1}, {Write,2}.
    for (size_t kind = 0; kind < counts.of.size(); ++kind)
        for (int n = 1; n <= counts.of[kind]; ++n)
            points.push_back(KillPoint{static_cast<Call>(kind), n});
    return points;
}

std::set<std::string> otherFiles(const std::string& folder, const std::set<std::string>& keep)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (keep.count(name) == 0)
            names.insert(name);
    }
    return names;
}

}  // namespace killtest

// third party
#include <gtest/gtest.h>

// standard
#include <fstream>

namespace killtest {

ScratchDir::ScratchDir()
{
    std::error_code error;
    // The error_code form keeps a missing /dev/shm from throwing, and /tmp is used instead.
    std::string pattern = std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : "/tmp";
    pattern += "/dravik-kill-XXXXXX";
    // mkdtemp fills in the Xs in place; when it fails, m_path stays empty.
    if (char* made = ::mkdtemp(pattern.data()))
        m_path = made;
}

ScratchDir::~ScratchDir()
{
    std::error_code ignored;
    // Errors are ignored so the destructor never throws.
    std::filesystem::remove_all(m_path, ignored);
}

std::string ScratchDir::write(const std::string& name, const std::string& bytes) const
{
    const std::string path = file(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // An unreadable file gives the marker, so comparisons against old or new contents fail instead
    // of matching empty text.
    if (!in)
        return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {

void resetTarget(const WriteUnderTest& write)
{
    // A test's own reset takes the place of the plain overwrite.
    if (write.reset) {
        write.reset();
        return;
    }
    std::ofstream out(write.targetPath(), std::ios::binary | std::ios::trunc);
    out.write(write.oldBytes.data(), static_cast<std::streamsize>(write.oldBytes.size()));
}

std::set<std::string> ownFiles(const WriteUnderTest& write)
{
    std::set<std::string> keep = write.keep;
    // The target is added so that only files other than the target and its sources count as
    // leftovers.
    keep.insert(write.target);
    return keep;
}

}  // namespace

void expectKillsLeaveOldOrNew(const WriteUnderTest& write, int runs, const std::string& testName)
{
    // Equal old and new contents would let every run pass without telling outcomes apart.
    ASSERT_NE(write.oldBytes, write.newBytes);
    resetTarget(write);
    // The baseline run must itself produce the new contents, make some file calls and leave no
    // extra files, or the kill runs would prove nothing.
    const CallCounts counts = countCalls([&] { (void)write.write(); });
    ASSERT_EQ(fileText(write.targetPath()), write.newBytes) << "the write itself does not give the new contents";
    ASSERT_GT(counts.total(), 0);
    ASSERT_TRUE(otherFiles(write.folder, ownFiles(write)).empty());

    std::mt19937 random(killSeed(testName));
    int killed = 0;
    int oldAfter = 0;
    for (int run = 0; run < runs; ++run) {
        resetTarget(write);
        const KillPoint point = drawPoint(random, counts);
        SCOPED_TRACE("run " + std::to_string(run) + ", killed " + describe(point));
        // A point past the last call lets the write finish, so it does not count as a kill.
        if (killAt(point, [&] { (void)write.write(); }))
            ++killed;
        const std::string after = fileText(write.targetPath());
        EXPECT_TRUE(after == write.oldBytes || after == write.newBytes)
            << "the target is neither complete old nor complete new (" << after.size() << " bytes)";
        oldAfter += after == write.oldBytes;
        for (const std::string& name : otherFiles(write.folder, ownFiles(write)))
            EXPECT_EQ(name.rfind(write.leftoverPrefix, 0), 0u) << "left behind: " << name;
    }
    const size_t leftovers = otherFiles(write.folder, ownFiles(write)).size();
    std::printf("%s: %d kills in %d runs, %d left the old contents, %zu temporary files left behind\n",
                testName.c_str(), killed, runs, oldAfter, leftovers);
    // Only about one draw in ten is past the end, so most runs should have been killed.
    EXPECT_GT(killed, runs / 2);

    // Beside whatever the kills left, the write still works.
    resetTarget(write);
    EXPECT_TRUE(write.write());
    EXPECT_EQ(fileText(write.targetPath()), write.newBytes);
}

void expectFaultsLeaveOld(const WriteUnderTest& write, int error)
{
    resetTarget(write);
    // Files already present are the baseline; the check below compares against it, so leftovers
    // from earlier tests are not blamed on these faults.
    const std::set<std::string> before = otherFiles(write.folder, ownFiles(write));
    const CallCounts counts = countCalls([&] { (void)write.write(); });
    ASSERT_GT(counts.total(), 0);
    for (const KillPoint& point : everyCall(counts)) {
        SCOPED_TRACE("failing " + describe(point));
        resetTarget(write);
        bool succeeded = false;
        {
            // The fault applies only inside this scope, so fired is checked before the scope ends.
            faults::Scope fault(point.kind, point.n, error);
            succeeded = write.write();
            EXPECT_TRUE(faults::fired());
        }
        const std::string after = fileText(write.targetPath());
        // A write that still reports success despite the fault must have produced the full new
        // contents.
        if (succeeded) {
            EXPECT_EQ(after, write.newBytes);
        } else {
            EXPECT_EQ(after, write.oldBytes);
            if (write.failureReported)
                EXPECT_TRUE(write.failureReported()) << "the failure was not reported";
        }
        // Any failed or succeeded faulted write must leave the folder's other files exactly as
        // they were.
        EXPECT_EQ(otherFiles(write.folder, ownFiles(write)), before) << "a failed write left a file behind";
    }
}

}  // namespace killtest
