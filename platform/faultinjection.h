#pragma once
// Fault injection for tests: makes the nth call of one kind of file call fail
// with a chosen error number, so that the failure path after every single
// call of, say, a save can be walked one by one; or runs an action at that
// call, for what another program might do at that moment. Built into every build and
// off until a test arms it; when off, the check each call makes is one relaxed
// atomic load.
//
// Threads: arm, read and reset from the test's thread while no other thread
// does file I/O (the counters are not meant for concurrent calls).

// standard
#include <functional>

namespace platform::faults {

enum class Call { Open, Read, Write, Flush, Rename, FlushDirectory, Kinds };

// From now on every call is counted; the nth call (1-based) of kind fails
// with error. Resets the counters.
void failCall(Call kind, int n, int error);
// From now on every call is counted and none fails; just before the nth call
// (1-based) of kind goes on, action runs on the calling thread (to remove or
// replace a file in the middle of a save, say). Resets the counters.
void runAtCall(Call kind, int n, std::function<void()> action);
// From now on every call is counted and none fails. Resets the counters.
void startCounting();
// Calls of kind since the last failCall() or startCounting().
int callCount(Call kind);
// Whether the armed failure has happened.
bool fired();
// Stops counting and failing.
void reset();

// For the platform's own calls: 0 normally; when this call is the one to
// fail, sets errno and returns the error number.
int injected(Call kind);

// Arms on construction, resets on destruction, so that a failed assertion
// cannot leave faults armed for the next test.
class Scope {
public:
    Scope() { startCounting(); }
    Scope(Call kind, int n, int error) { failCall(kind, n, error); }
    Scope(Call kind, int n, std::function<void()> action) { runAtCall(kind, n, std::move(action)); }
    ~Scope() { reset(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

}  // namespace platform::faults
