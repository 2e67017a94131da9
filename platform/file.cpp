// own
#include "platform/file.h"
#include "platform/faultinjection.h"
#include "platform/statusrecord.h"

// system
#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

// standard
#include <algorithm>
#include <utility>

namespace platform {

FileHandle::~FileHandle() { close(); }

// The atomic error is copied by load(), since std::atomic cannot be copied. other keeps -1, so its
// destructor closes nothing.
FileHandle::FileHandle(FileHandle&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_error(other.m_error.load()) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept
{
    // Without this guard a self-move would close its own descriptor and then take -1 from itself.
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
        m_error = other.m_error.load();
    }
    return *this;
}

namespace detail {

void fillStatus(const struct stat& st, FileStatus& out)
{
    out.size = static_cast<int64_t>(st.st_size);
    out.modifiedSeconds = st.st_mtim.tv_sec;
    out.modifiedNanoseconds = st.st_mtim.tv_nsec;
    out.accessedSeconds = st.st_atim.tv_sec;
    out.accessedNanoseconds = st.st_atim.tv_nsec;
    out.changedSeconds = st.st_ctim.tv_sec;
    out.changedNanoseconds = st.st_ctim.tv_nsec;
    // 07777 keeps the permission, set-id and sticky bits. The type bits are reported through the
    // booleans below.
    out.mode = st.st_mode & 07777;
    out.uid = st.st_uid;
    out.gid = st.st_gid;
    out.isBlockDevice = S_ISBLK(st.st_mode);
    out.isDirectory = S_ISDIR(st.st_mode);
    out.isRegular = S_ISREG(st.st_mode);
    out.isFifo = S_ISFIFO(st.st_mode);
    out.isCharacterDevice = S_ISCHR(st.st_mode);
    out.isSocket = S_ISSOCK(st.st_mode);
    out.device = static_cast<uint64_t>(st.st_dev);
    out.inode = static_cast<uint64_t>(st.st_ino);
}

}  // namespace detail

namespace {

int kindErrorOf(const struct stat& st)
{
    FileStatus status;
    detail::fillStatus(st, status);
    // blockDevices is true here, so open() with Kinds::FileOrDisk accepts disks as well as regular
    // files.
    return kindError(status, true);
}

}  // namespace

int kindError(const FileStatus& status, bool blockDevices)
{
    // Accepted kinds are tested first, so ErrorIsBlockDevice is reached only when blockDevices is
    // false.
    if (status.isRegular || (blockDevices && status.isBlockDevice))
        return 0;
    if (status.isDirectory)
        return EISDIR;
    if (status.isFifo)
        return ErrorIsFifo;
    if (status.isCharacterDevice)
        return ErrorIsCharacterDevice;
    if (status.isSocket)
        return ErrorIsSocket;
    if (status.isBlockDevice)
        return ErrorIsBlockDevice;
    return ErrorIsOtherKind;
}

FileHandle FileHandle::open(const std::string& path, Access access, Disposition disposition, Kinds kinds)
{
    // O_NONBLOCK: opening a FIFO for reading would wait for a writer, for
    // writing for a reader. It is taken off again once the kind is known.
    int flags = O_CLOEXEC | O_NONBLOCK | (access == Access::Read ? O_RDONLY : O_RDWR);
    switch (disposition) {
    // No creation flag is added, so a missing file fails the open with ENOENT.
    case Disposition::OpenExisting: break;
    case Disposition::CreateAlways: flags |= O_CREAT | O_TRUNC; break;
    case Disposition::OpenAlways: flags |= O_CREAT; break;
    case Disposition::CreateNew: flags |= O_CREAT | O_EXCL; break;
    }
    // An injected failure returns an invalid handle that carries the error, before any system
    // call.
    if (int error = faults::injected(faults::Call::Open)) {
        FileHandle refused;
        refused.m_error = error;
        return refused;
    }
    FileHandle handle;
    if (kinds == Kinds::FileOrDisk) {
        // Refused before it is opened, where that is known: opening some
        // devices already does something (a tape rewinds when closed).
        struct stat before {};
        // A failed stat refuses nothing here: the open below reports its own error, or creates the
        // file under a creating disposition.
        if (::stat(path.c_str(), &before) == 0) {
            if (int error = kindErrorOf(before))
                return handle.m_error = error, std::move(handle);
        }
    }
    int fd;
    do {
        // The open is retried when a signal interrupts it. The 0666 mode applies only when a file
        // is created, less the umask.
        fd = ::open(path.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return handle.m_error = errno, std::move(handle);
    handle.m_fd = fd;
    // What was opened may differ from what the path named a moment ago.
    struct stat opened {};
    // The kind is checked again on the descriptor itself, so a path that was swapped between the
    // stat and the open is still judged by what was opened.
    if (::fstat(fd, &opened) != 0) {
        handle.m_error = errno;
        handle.close();
        return handle;
    }
    if (kinds == Kinds::FileOrDisk) {
        if (int error = kindErrorOf(opened)) {
            handle.close();
            handle.m_error = error;
            return handle;
        }
    }
    // Once O_NONBLOCK is cleared, reads and writes on the handle block as usual. If it cannot be
    // cleared, the handle is closed and keeps the errno.
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        handle.m_error = errno;
        handle.close();
    }
    return handle;
}

int64_t FileHandle::read(int64_t offset, void* buffer, int64_t length)
{
    // Bad arguments are reported with EBADF, the same number a closed handle gives.
    if (m_fd < 0 || offset < 0 || length < 0) {
        m_error = EBADF;
        return -1;
    }
    if (int error = faults::injected(faults::Call::Read))
        return m_error = error, -1;
    auto* out = static_cast<char*>(buffer);
    int64_t done = 0;
    while (done < length) {
        // pread takes its offset each time, so the descriptor's position never moves, and the loop
        // resumes a short read at offset + done.
        ssize_t n = ::pread(m_fd, out + done, static_cast<size_t>(length - done), offset + done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            m_error = errno;
            return -1;
        }
        // End of file ends the loop early. Reading 100 bytes at offset 950 of a 1000-byte file
        // returns 50.
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

int64_t FileHandle::write(int64_t offset, const void* buffer, int64_t length)
{
    if (m_fd < 0 || offset < 0 || length < 0) {
        m_error = EBADF;
        return -1;
    }
    if (int error = faults::injected(faults::Call::Write))
        return m_error = error, -1;
    const auto* in = static_cast<const char*>(buffer);
    int64_t done = 0;
    while (done < length) {
        ssize_t n = ::pwrite(m_fd, in + done, static_cast<size_t>(length - done), offset + done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            m_error = errno;
            return -1;
        }
        // A pwrite that writes nothing would otherwise loop forever, so it is reported as a full
        // device.
        if (n == 0) {
            m_error = ENOSPC;
            return -1;
        }
        done += n;
    }
    return done;
}

void FileHandle::adviseSequential()
{
    if (m_fd >= 0)
        ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
}

int64_t FileHandle::nextData(int64_t offset)
{
    if (m_fd < 0 || offset < 0)
        return -1;
    // lseek moves the descriptor's position, which nothing here uses
    // (reads and writes give their offsets), so workers may ask at once.
    const off_t found = ::lseek(m_fd, static_cast<off_t>(offset), SEEK_DATA);
    if (found >= 0)
        return static_cast<int64_t>(found);
    // ENXIO means offset is at or past the end, or only a hole follows it. std::max returns offset
    // itself when it lies past the size: size 4096, offset 8192 gives 8192. Any other error gives
    // -1.
    if (errno == ENXIO) {
        // Past the last data: a hole up to the end (or offset is past it).
        struct stat info {};
        if (::fstat(m_fd, &info) == 0 && S_ISREG(info.st_mode))
            return std::max<int64_t>(offset, static_cast<int64_t>(info.st_size));
    }
    return -1;
}

void FileHandle::startWriteBack(int64_t offset, int64_t length)
{
    // A length of zero is skipped, since sync_file_range reads it as "to the end of the file". The
    // result is ignored.
    if (m_fd >= 0 && offset >= 0 && length > 0)
        ::sync_file_range(m_fd, offset, length, SYNC_FILE_RANGE_WRITE);
}

int64_t copyRange(FileHandle& from, int64_t fromOffset, FileHandle& to, int64_t toOffset, int64_t length)
{
    if (from.m_fd < 0 || to.m_fd < 0 || fromOffset < 0 || toOffset < 0 || length < 0) {
        to.m_error = EBADF;
        return -1;
    }
    // Both faults are checked before any byte moves, and either one is reported on the target's
    // error.
    if (int error = faults::injected(faults::Call::Read))
        return to.m_error = error, -1;
    if (int error = faults::injected(faults::Call::Write))
        return to.m_error = error, -1;
    // One call copies at most about 2 GiB; smaller steps also keep a slow
    // copy from holding the kernel in one call for long.
    constexpr int64_t kStep = int64_t(1) << 30;
    // The error is cleared so that a copy cut short by the end of the source leaves 0, which tells
    // the caller why it stopped.
    to.m_error = 0;
    int64_t done = 0;
    while (done < length) {
        // copy_file_range gets offsets of its own, recomputed from done on each pass, so neither
        // descriptor's position moves.
        loff_t in = fromOffset + done;
        loff_t out = toOffset + done;
        const ssize_t n = ::copy_file_range(from.m_fd, &in, to.m_fd, &out,
                                            static_cast<size_t>(std::min(length - done, kStep)), 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            // Each of these means the kernel cannot copy between these files. The bytes done so
            // far are returned with the error kept: EXDEV on the first pass returns 0 with
            // lastError() EXDEV.
            if (error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP) {
                to.m_error = error;
                return done;
            }
            to.m_error = error;
            return -1;
        }
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

int64_t FileHandle::size()
{
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) {
        m_error = errno;
        return -1;
    }
    // For a block device fstat reports size 0, so the size is asked of the device with
    // BLKGETSIZE64.
    if (S_ISBLK(st.st_mode)) {
        uint64_t bytes = 0;
        if (::ioctl(m_fd, BLKGETSIZE64, &bytes) != 0) {
            m_error = errno;
            return -1;
        }
        return static_cast<int64_t>(bytes);
    }
    return static_cast<int64_t>(st.st_size);
}

bool FileHandle::truncate(int64_t length)
{
    // m_fd is not checked: on a closed handle ftruncate itself fails with EBADF.
    if (::ftruncate(m_fd, length) != 0) {
        m_error = errno;
        return false;
    }
    return true;
}

bool FileHandle::flush()
{
    if (int error = faults::injected(faults::Call::Flush))
        return m_error = error, false;
    if (::fsync(m_fd) != 0) {
        m_error = errno;
        return false;
    }
    return true;
}

bool FileHandle::status(FileStatus& out)
{
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) {
        m_error = errno;
        return false;
    }
    detail::fillStatus(st, out);
    // fillStatus reports the block device's st_size, so size() replaces it; the result is -1 when
    // the ioctl fails.
    if (out.isBlockDevice)
        out.size = size();
    return true;
}

int FileHandle::sectorSize()
{
    int bytes = 0;
    if (::ioctl(m_fd, BLKSSZGET, &bytes) != 0) {
        m_error = errno;
        return -1;
    }
    return bytes;
}

FileHandle FileHandle::duplicate()
{
    // The new descriptor has close-on-exec set. On failure the copy holds -1, and both handles
    // take the errno.
    int fd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    FileHandle copy(fd);
    if (fd < 0)
        m_error = copy.m_error = errno;
    return copy;
}

void FileHandle::close()
{
    // close() ignores its result. m_fd becomes -1, so a second close() and the destructor do
    // nothing. m_error is kept.
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

}  // namespace platform
