// own
#include "platform/links.h"
#include "platform/filesystem.h"

// system
#include <cerrno>
#include <sys/stat.h>

namespace platform {

bool isSymbolicLink(const std::string& path)
{
    struct stat st {};
    // lstat examines the name itself without following it; a missing path, or any failure, gives
    // false.
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

uint64_t linkCount(FileHandle& file)
{
    struct stat st {};
    if (!file.valid() || ::fstat(file.descriptor(), &st) != 0) {
        // An invalid handle reports EBADF, as no fstat was made; otherwise fstat's own errno is
        // kept.
        setLastError(file.valid() ? errno : EBADF);
        return 0;
    }
    return static_cast<uint64_t>(st.st_nlink);
}

}  // namespace platform
