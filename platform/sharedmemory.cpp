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

}  // namespace

SharedMemory::~SharedMemory() { close(); }

bool SharedMemory::create(const std::string& name, std::size_t size)
{
    close();
    if (size == 0) {
        setLastError(EINVAL);
        return false;
    }
    int fd = ::shm_open(posixName(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        setLastError(errno);
        return false;
    }
    // Grow a new (or smaller) block to the size asked for; never shrink one
    // another process may still be reading.
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0
        && (static_cast<std::size_t>(st.st_size) >= size || ::ftruncate(fd, static_cast<off_t>(size)) == 0);
    void* data = ok ? ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) : MAP_FAILED;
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

bool SharedMemory::open(const std::string& name, std::size_t size)
{
    close();
    if (size == 0) {
        setLastError(EINVAL);
        return false;
    }
    int fd = ::shm_open(posixName(name).c_str(), O_RDWR | O_CLOEXEC, 0);
    if (fd < 0) {
        setLastError(errno);
        return false;
    }
    struct stat st {};
    void* data = MAP_FAILED;
    if (::fstat(fd, &st) == 0) {
        // Mapping past the end of a shorter block would fault on access.
        if (static_cast<std::size_t>(st.st_size) < size)
            errno = EINVAL;
        else
            data = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    }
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
