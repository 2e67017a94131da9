// own
#include "platform/generatedfile.h"
#include "platform/file.h"

// system
#include <cerrno>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

// standard
#include <algorithm>

namespace platform {

namespace {

// The file systems whose files the kernel makes as they are read.
bool onPseudoFileSystem(int fd)
{
    struct statfs system {};
    // A failed fstatfs counts as no pseudo file system, so the file is then read as an ordinary
    // one.
    if (::fstatfs(fd, &system) != 0)
        return false;
    switch (static_cast<unsigned long>(system.f_type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool mayBeGenerated(FileHandle& file)
{
    FileStatus status;
    if (!file.valid() || !file.status(status) || !status.isRegular)
        return false;
    // Size 0 qualifies on any file system; a nonzero size only on a pseudo file system and up to
    // the limit: a sysfs attribute showing 4096 is true, a 4096-byte file on ext4 false.
    return status.size == 0 || (status.size <= kGeneratedFileLimit && onPseudoFileSystem(file.descriptor()));
}

bool readGeneratedFile(FileHandle& file, std::vector<uint8_t>& out, int64_t limit)
{
    out.clear();
    if (!file.valid())
        return false;
    // Non-blocking for the reading only: a pseudo-file that streams (kernel
    // messages) has then nothing more rather than waiting for it.
    const int fd = file.descriptor();
    // The old flags are kept to be restored after the loop; when F_GETFL fails the mode is left as
    // it is.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    constexpr size_t kStep = 65536;
    bool ok = true;
    for (;;) {
        const size_t used = out.size();
        // The check comes before each step: with limit 100, a 150-byte file is read whole and then
        // refused, while a file of exactly 100 bytes reaches the zero-byte read and succeeds.
        if (static_cast<int64_t>(used) > limit) {
            ok = false;
            break;
        }
        out.resize(used + kStep);
        // pread at offset used neither uses nor moves the file position; the buffer grows by 65536
        // and is trimmed back to the bytes actually got.
        const ssize_t got = ::pread(fd, out.data() + used, kStep, static_cast<off_t>(used));
        if (got < 0 && errno == EINTR) {
            out.resize(used);
            continue;
        }
        // Nothing at hand now ends the read successfully with what is already held.
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            out.resize(used);
            break;
        }
        if (got < 0) {
            out.resize(used);
            ok = false;
            break;
        }
        out.resize(used + static_cast<size_t>(got));
        if (got == 0)
            break;
    }
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags);
    if (!ok)
        out.clear();
    return ok;
}

}  // namespace platform
