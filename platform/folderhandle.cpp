// own
#include "platform/folderhandle.h"

// system
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

// standard
#include <utility>

namespace platform {

FolderHandle::~FolderHandle()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_error(other.m_error)
{
}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept
{
    // A self-move must do nothing; otherwise the descriptor would be closed and then kept, since
    // other is this.
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_error = other.m_error;
    }
    return *this;
}

FolderHandle FolderHandle::open(const std::string& path)
{
    FolderHandle folder;
    // Retries only while a signal interrupts the open (EINTR); any other failure leaves m_fd at -1
    // with errno kept in m_error for lastError().
    do {
        folder.m_fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (folder.m_fd < 0 && errno == EINTR);
    if (folder.m_fd < 0)
        folder.m_error = errno;
    return folder;
}

FolderHandle FolderHandle::openSubfolder(const std::string& name) const
{
    FolderHandle folder;
    // A handle that never opened gives a result carrying EBADF instead of calling openat with -1.
    if (m_fd < 0) {
        folder.m_error = EBADF;
        return folder;
    }
    do {
        // O_NOFOLLOW makes a name that is a symbolic link fail rather than lead the walk
        // elsewhere; O_DIRECTORY makes a plain file fail too.
        folder.m_fd = ::openat(m_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    } while (folder.m_fd < 0 && errno == EINTR);
    if (folder.m_fd < 0)
        folder.m_error = errno;
    return folder;
}

bool FolderHandle::list(const std::string& pattern, std::vector<DirEntry>& out) const
{
    // A closed handle lists nothing: out is emptied and false returned.
    if (m_fd < 0) {
        out.clear();
        return false;
    }
    return listDirectoryAt(m_fd, pattern, out);
}

std::string FolderHandle::reachablePath(const std::string& name) const
{
    // The kernel resolves /proc/self/fd/N to the open folder itself, so for descriptor 7 and name
    // "a.txt" the path is "/proc/self/fd/7/a.txt", however deep the folder lies.
    return "/proc/self/fd/" + std::to_string(m_fd) + "/" + name;
}

}  // namespace platform
