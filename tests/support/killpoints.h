#pragma once
// Kill and fault tests of a write path, at the file calls it makes. A write
// is run once under counting to learn its calls; then
// - killAt runs it in a child process killed with SIGKILL just before its
//   nth call of one kind (the moment the kernel would leave behind if the
//   machine lost power or the user ended the program there), and
// - the fault walk makes each of those calls fail in turn in this process.
// The points of a kill test are drawn from a seeded generator: the seed is
// printed and DRAVIK_KILL_SEED replays it.
//
// Process control is test-only; the program itself never forks.

// own
#include "platform/faultinjection.h"

// standard
#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace killtest {

using platform::faults::Call;

// The calls of each kind one run of a write made.
struct CallCounts {
    std::array<int, static_cast<size_t>(Call::Kinds)> of{};
    int operator[](Call kind) const { return of[static_cast<size_t>(kind)]; }
    int total() const;
};

// Runs write under counting, in this process.
CallCounts countCalls(const std::function<void()>& write);

// One moment of a write: just before its nth call of kind (1-based). A
// moment past the last call is the write left to finish.
struct KillPoint {
    Call kind = Call::Open;
    int n = 1;
};
std::string describe(const KillPoint& point);

// Runs write in a child, killed at point. True when the kill happened (the
// child did not get to the end), false when the write ended first.
bool killAt(const KillPoint& point, const std::function<void()>& write);

// The seed of a kill test: DRAVIK_KILL_SEED when set, else a fresh one;
// printed with the test's name so that a failure can be replayed.
uint32_t killSeed(const std::string& testName);

// Draws moments of a write with counts: each kind with calls equally likely,
// then one of its calls, or (one time in ten) the moment after the last call.
KillPoint drawPoint(std::mt19937& random, const CallCounts& counts);

// Every single call of counts, in order of kind and number.
std::vector<KillPoint> everyCall(const CallCounts& counts);

// A temporary folder for one kill test, removed with everything in it: on
// a memory file system when there is one (/dev/shm), so that the flushes of
// hundreds of writes wait on no disk (a kill of the writing process is the
// same there).
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    // Writes bytes to a file in the folder; returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;

private:
    std::string m_path;
};

// A file's bytes ("<missing>" when it cannot be read).
std::string fileText(const std::string& path);

// The names in folder other than keep.
std::set<std::string> otherFiles(const std::string& folder, const std::set<std::string>& keep);

}  // namespace killtest

namespace killtest {

// A write path under test: one target file in folder that the write turns
// from oldBytes into newBytes.
struct WriteUnderTest {
    std::string folder;
    std::string target;     // its name in folder
    std::string oldBytes;
    std::string newBytes;
    // Other files of the folder that belong there (the write's source).
    std::set<std::string> keep;
    // The start of the name of the temporary file a killed write may leave.
    std::string leftoverPrefix;
    // The write; true when it reports success.
    std::function<bool()> write;
    // After a failed write: whether the reason reached the user (empty: not checked).
    std::function<bool()> failureReported;
    // Brings the target back to oldBytes (default: writes them with plain I/O).
    std::function<void()> reset;

    std::string targetPath() const { return folder + "/" + target; }
};

// runs kills at drawn moments: after each the target must hold oldBytes or
// newBytes exactly, and whatever else is in the folder must be one
// temporary file of the write's own (its name starting with leftoverPrefix).
// Those are left in place, and at the end a write beside them must succeed.
// Prints how many kills landed and how many files they left.
void expectKillsLeaveOldOrNew(const WriteUnderTest& write, int runs, const std::string& testName);

// Makes every call of the write fail in turn (error): a failed write must
// leave oldBytes, report the failure and leave no file behind; one that
// still succeeds must have written newBytes.
void expectFaultsLeaveOld(const WriteUnderTest& write, int error);

}  // namespace killtest
