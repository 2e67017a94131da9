#pragma once
// Thread priority: a long job's worker runs below the interface thread so
// that the interface stays responsive during long scans.

namespace platform {

// Lowers the calling thread's scheduling priority a few steps below normal
// (its own niceness, not the process's). True when the priority was lowered.
bool lowerCurrentThreadPriority();

}  // namespace platform
