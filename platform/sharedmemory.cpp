// own
#include "platform/sharedmemory.h"
#include "platform/filesystem.h"

// system
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// POSIX names start with exactly one slash; callers may pass "savedravik".
std::string posixName(const std::string& name)
{
    return (!name.empty() && name.front() == '/') ? name : "/" + name;
}

// Whether the open block holds size bytes, grown to them when grow is set.
// A block is never shrunk: another process may still be reading it. A
// shorter block that may not grow is refused, since mapping past its end
// would fault on access. False with errno set.
bool fitBlock(int fd, std::size_t size, bool grow)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    if (static_cast<std::size_t>(st.st_size) >= size)
        return true;
    if (grow)
        return ::ftruncate(fd, static_cast<off_t>(size)) == 0;
    errno = EINVAL;
    return false;
}

}  // namespace

SharedMemory::~SharedMemory() { close(); }

bool SharedMemory::create(const std::string& name, std::size_t size)
{
    return attach(name, size, Opening::CreateOrGrow);
}

bool SharedMemory::open(const std::string& name, std::size_t size)
{
    return attach(name, size, Opening::ExistingOnly);
}

bool SharedMemory::attach(const std::string& name, std::size_t size, Opening opening)
{
    close();
    if (size == 0) {
        setLastError(EINVAL);
        return false;
    }
    const bool creating = opening == Opening::CreateOrGrow;
    int fd = ::shm_open(posixName(name).c_str(), creating ? O_RDWR | O_CREAT | O_CLOEXEC : O_RDWR | O_CLOEXEC,
                        creating ? 0600 : 0);
    if (fd < 0) {
        setLastError(errno);
        return false;
    }
    void* data = fitBlock(fd, size, creating) ? ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                                              : MAP_FAILED;
    int error = errno;
    ::close(fd);
    if (data == MAP_FAILED) {
        setLastError(error);
        return false;
    }
    m_data = data;
    m_size = size;
    return true;
}

void SharedMemory::close()
{
    if (m_data != nullptr)
        ::munmap(m_data, m_size);
    m_data = nullptr;
    m_size = 0;
}

bool SharedMemory::remove(const std::string& name)
{
    if (::shm_unlink(posixName(name).c_str()) != 0) {
        setLastError(errno);
        return false;
    }
    return true;
}

}  // namespace platform
