// own
#include "platform/faultinjection.h"

// system
#include <cerrno>

// standard
#include <array>
#include <atomic>
#include <utility>

namespace platform::faults {

namespace {

// Call::Kinds counts the real kinds and sizes the counters. As a kind it matches no call.
constexpr int kKinds = static_cast<int>(Call::Kinds);

// Only the on/off switch is atomic. The other state is plain and is set and read from the test's
// thread.
std::atomic<bool> g_armed{false};
std::array<int, kKinds> g_counts{};
// With Call::Kinds as the kind to fail, no call matches, which is how startCounting() counts
// without ever firing.
Call g_failKind = Call::Kinds;
int g_failAt = 0;
int g_error = 0;
bool g_fired = false;
std::function<void()> g_action;
// This is set while the action runs, so that the action's own file calls pass through injected()
// uncounted and unfailed.
bool g_inAction = false;

void arm(Call kind, int n, int error, std::function<void()> action = nullptr)
{
    g_counts.fill(0);
    g_failKind = kind;
    g_failAt = n;
    g_error = error;
    g_action = std::move(action);
    g_fired = false;
    g_armed.store(true, std::memory_order_relaxed);
}

}  // namespace

void failCall(Call kind, int n, int error) { arm(kind, n, error); }

void runAtCall(Call kind, int n, std::function<void()> action) { arm(kind, n, 0, std::move(action)); }

void startCounting() { arm(Call::Kinds, 0, 0); }

// Call::Kinds has no counter of its own, so it reads as 0.
int callCount(Call kind) { return kind == Call::Kinds ? 0 : g_counts[static_cast<int>(kind)]; }

bool fired() { return g_fired; }

void reset()
{
    g_armed.store(false, std::memory_order_relaxed);
    g_counts.fill(0);
    g_failKind = Call::Kinds;
    g_action = nullptr;
    g_fired = false;
}

int injected(Call kind)
{
    // The action's own file calls are neither counted nor failed.
    if (!g_armed.load(std::memory_order_relaxed) || kind == Call::Kinds || g_inAction)
        return 0;
    // Counts are 1-based. failCall(Call::Write, 3, ENOSPC) fails the third write only, and the
    // first, second and fourth go on.
    const int count = ++g_counts[static_cast<int>(kind)];
    if (kind != g_failKind || count != g_failAt)
        return 0;
    g_fired = true;
    // After the action the call goes on normally: 0 means no error.
    if (g_action) {
        g_inAction = true;
        g_action();
        g_inAction = false;
        return 0;
    }
    // errno is set too, for callers that read errno instead of the result.
    errno = g_error;
    return g_error;
}

}  // namespace platform::faults
