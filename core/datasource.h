#pragma once
// DataSource: the one handle through which a document touches its file or
// disk. It opens the name in the right form (a device path for a disk), reads
// and writes blocks at 64-bit offsets, reports the size and notices when the
// file was changed by another program. The document's own edits never go
// through it: the piece chain reads the unchanged bytes through handle().
//
// Ownership: owns its FileHandle; the DiskTarget is not owned and must outlive
// open(). handle() stays the same object for the life of the DataSource, so
// pieces may keep a pointer to it across close()/open().
// Threads: a worker may read through handle() while the UI thread is idle.

// own
#include "core/disktarget.h"
#include "platform/file.h"

// standard
#include <cstdint>
#include <string>

// Share modes of open(). Linux shares reading and writing by default; the
// value is kept so callers state what they need.
enum ShareMode : unsigned { ShareNone = 0, ShareRead = 1, ShareWrite = 2, ShareReadWrite = 3 };

class DataSource {
public:
    DataSource() = default;
    virtual ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    // Must come before open(); null for a file.
    void setDisk(const DiskTarget* disk) { m_disk = disk; }
    const DiskTarget* disk() const { return m_disk; }
    DiskGeometry& geometry() { return m_geometry; }
    const DiskGeometry& geometry() const { return m_geometry; }

    // Opens name (its device form when a disk is set). True when the handle is valid.
    bool open(const std::string& name, bool readOnly, bool create, unsigned share = ShareReadWrite);
    // Bytes read at offset (0 when the read fails).
    int64_t readAt(void* buffer, int64_t offset, int64_t length);
    // False for a length of 0 or a failed write.
    bool writeAt(const void* buffer, int64_t offset, int64_t length);
    // At the current position, which then moves on.
    int64_t read(void* buffer, int64_t length);
    bool write(const void* buffer, int64_t length);
    // The size the handle reports (a block device's full size); 0 while closed.
    uint64_t size();

    platform::FileHandle* handle() { return &m_handle; }
    bool isOpen() const { return m_handle.valid(); }
    std::string path() const { return m_path; }
    const platform::FileStatus& status() const { return m_status; }

    // Closes the handle and empties the path. Always true.
    bool close();
    // False when closed or a disk, or when the file's status cannot be read
    // (removed: reloading would find nothing); true when its modification
    // time (or size) differs from the one stored at open.
    bool hasChangedOnDisk() const;
    void refreshStatus();

    // --- saving (datasource_adopt.cpp) ---
    // Takes handle, already open on the file known as path, as this source
    // (read-only, like open()): the saving code opens a saved file before it
    // replaces the old one, so that nothing can fail once it has. The handle
    // object stays the same, so pieces must be rebuilt afterwards.
    void adopt(platform::FileHandle handle, const std::string& path);

private:
    const DiskTarget* m_disk = nullptr;
    DiskGeometry m_geometry;
    platform::FileStatus m_status;
    std::string m_path;
    platform::FileHandle m_handle;
    int64_t m_position = 0;
};

// The path the operating system opens for a disk name: "/dev/<name>" for a bare
// kernel name, the name itself for a path; a trailing '/' is removed.
std::string devicePath(const std::string& name);

// Opens an existing file or device for reading (and writing unless readOnly).
platform::FileHandle openRaw(const std::string& name, bool readOnly, bool isDevice);

// Bytes read from handle at offset into buffer; 0 when the handle is null or the read fails.
int64_t readAtHandle(platform::FileHandle* handle, void* buffer, int64_t offset, int64_t length);

// A new empty file "hexXXXXXX" in the folder of path, carrying path's times and
// permissions. Returns its name, or an empty string on failure.
std::string makeSiblingTempFile(const std::string& path);
