#pragma once
// FileHandle: one open file or block device, read and written at 64-bit
// offsets. Move-only; closes on destruction. Nothing here throws: every call
// reports failure through its result and keeps the error number (errno) in
// lastError(). Any thread may use a handle it owns; pread/pwrite do not move a
// shared file position, so duplicates may be read from two threads.

// standard
#include <atomic>
#include <cstdint>
#include <string>

namespace platform {

enum class Access { Read, ReadWrite };
enum class Disposition {
    OpenExisting,  // fail when missing
    CreateAlways,  // create or truncate
    OpenAlways,    // create when missing, keep contents otherwise
    CreateNew      // fail when it exists
};

// What the saving code copies from an old file onto its replacement, and what
// external-change detection compares.
struct FileStatus {
    int64_t size = -1;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;
    int64_t accessedSeconds = 0;
    int64_t accessedNanoseconds = 0;
    int64_t changedSeconds = 0;  // the status (inode) change; never copied onto a file
    int64_t changedNanoseconds = 0;
    uint32_t mode = 0;   // permission bits
    uint32_t uid = 0;
    uint32_t gid = 0;
    bool isBlockDevice = false;
    bool isDirectory = false;
    bool isRegular = false;
    bool isFifo = false;
    bool isCharacterDevice = false;
    bool isSocket = false;
    // Which file this is: the same pair means the same file, whatever its
    // path (a link, a second name, a file renamed over the old one differs).
    uint64_t device = 0;
    uint64_t inode = 0;

    bool sameFile(const FileStatus& other) const { return device == other.device && inode == other.inode; }

    bool sameModification(const FileStatus& other) const
    {
        return size == other.size && modifiedSeconds == other.modifiedSeconds
            && modifiedNanoseconds == other.modifiedNanoseconds;
    }
};

// Error numbers of the program's own, for refusals the system has no number
// for. errorText() words them as it words the system's; they lie far above
// every errno value. A folder is refused with the system's EISDIR.
enum FileError : int {
    ErrorIsFifo = 100001,     // a FIFO (named pipe): reading it would wait for a writer
    ErrorIsCharacterDevice,   // a terminal, /dev/zero, ...: no size, endless or one-way data
    ErrorIsSocket,
    ErrorIsBlockDevice,       // where only a regular file will do (a file to replace)
    ErrorIsOtherKind,
    ErrorRemovedOrReplaced    // the path no longer names the file that was written
};

// Which kinds of file open() accepts. Documents, libraries, scripts and every
// other input are files or disks; anything else (a FIFO would block the
// reader forever, /dev/zero has no size) is refused before a byte is read.
enum class Kinds { FileOrDisk, Any };

// 0 when status is of a regular file or, with blockDevices, a block device;
// otherwise the error that refuses it (EISDIR for a folder, else a FileError).
int kindError(const FileStatus& status, bool blockDevices);

class FileHandle {
public:
    FileHandle() = default;
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    // Opens a file or device. Check valid(); on failure lastError() holds errno
    // or a FileError. The open itself never waits (a FIFO without a writer);
    // with Kinds::FileOrDisk whatever is not a regular file or a block device
    // is refused (a folder with EISDIR), checked on what was opened.
    static FileHandle open(const std::string& path, Access access,
                           Disposition disposition = Disposition::OpenExisting, Kinds kinds = Kinds::FileOrDisk);

    bool valid() const { return m_fd >= 0; }
    int lastError() const { return m_error; }
    int descriptor() const { return m_fd; }

    // Reads up to length bytes at offset; retries short reads until end of
    // data. Returns the count read (0 at end), or -1 on error.
    int64_t read(int64_t offset, void* buffer, int64_t length);
    // Writes all length bytes at offset, retrying short writes. Returns the
    // count written (== length on success), or -1 on error.
    int64_t write(int64_t offset, const void* buffer, int64_t length);
    // Size in bytes (BLKGETSIZE64 for block devices), or -1.
    int64_t size();
    bool truncate(int64_t length);
    // Forces written data to the device (fsync).
    bool flush();
    // Starts writing length bytes from offset to the device without waiting
    // for them (sync_file_range), so that a later flush() has less left to
    // wait for. Promises nothing about durability: flush() still does that.
    // A hint only: failure is ignored.
    void startWriteBack(int64_t offset, int64_t length);
    // Tells the kernel the file will be read from start to end, so that it
    // reads further ahead (posix_fadvise). A hint only: failure is ignored.
    void adviseSequential();
    // Where data starts again at or after offset in a file with holes
    // (SEEK_DATA): offset itself when it lies in data, the size when only a
    // hole follows. The bytes of a hole read as zeros, so a reader may count
    // them without reading. -1 when the file system or device cannot tell
    // (everything is then data). Never moves what read() and write() use.
    int64_t nextData(int64_t offset);
    bool status(FileStatus& out);
    // Bytes per logical sector for a block device (BLKSSZGET), or -1.
    int sectorSize();
    // A second, independent handle on the same open file (dup).
    FileHandle duplicate();
    void close();

private:
    friend int64_t copyRange(FileHandle& from, int64_t fromOffset, FileHandle& to, int64_t toOffset, int64_t length);

    explicit FileHandle(int fd) : m_fd(fd) {}
    int m_fd = -1;
    // A worker and the interface may read one handle at once (pread); a
    // failure of either sets the error.
    std::atomic<int> m_error{0};
};

// Copies up to length bytes from offset fromOffset of from to offset toOffset
// of to inside the kernel (copy_file_range: no trip through user memory, and
// a shared extent on file systems that can share them). Returns the count
// copied. Less than length when from ends early (lastError() of to is then
// 0) or when the kernel cannot copy between these two files (lastError() of
// to is EXDEV, EINVAL, ENOSYS or EOPNOTSUPP): the caller copies the rest by
// reading and writing, which also tells a short source apart. -1 on any other
// error, with its number in lastError() of to. Counts as one read and one
// write for fault injection, so a failing source or target can be simulated.
int64_t copyRange(FileHandle& from, int64_t fromOffset, FileHandle& to, int64_t toOffset, int64_t length);

}  // namespace platform
