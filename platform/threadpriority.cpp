// own
#include "platform/threadpriority.h"

// system
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

// standard
#include <cerrno>

namespace platform {

namespace {

// Four steps of niceness: below normal, still well above idle.
constexpr int kBelowNormal = 4;
constexpr int kLowest = 19;

}  // namespace

bool lowerCurrentThreadPriority()
{
    // On Linux niceness belongs to each thread, named by its thread id.
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    errno = 0;
    const int current = ::getpriority(PRIO_PROCESS, tid);
    if (current == -1 && errno != 0)
        return false;
    const int lowered = current + kBelowNormal > kLowest ? kLowest : current + kBelowNormal;
    return ::setpriority(PRIO_PROCESS, tid, lowered) == 0;
}

}  // namespace platform
