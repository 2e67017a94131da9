// own
#include "platform/deferredclose.h"
#include "platform/file.h"

// standard
#include <system_error>
#include <thread>
#include <utility>

namespace platform {

void closeInBackground(FileHandle&& handle)
{
    if (!handle.valid())
        return;
    FileHandle closing = std::move(handle);
    // Without a thread (none left to start) the handle is closed here, by
    // the destruction of the task that would have owned it.
    try {
        std::thread([owned = std::move(closing)]() mutable { owned.close(); }).detach();
    } catch (const std::system_error&) {
    }
}

}  // namespace platform
