#pragma once
// MappedWindow: a read-only view of a stretch of an open file, mapped into
// memory, so that a long reader (a checksum, a search) works on the page
// cache's own bytes instead of first copying each block out of it.
//
// A file another program cuts short while it is mapped would end the process
// at the next touch of a page past the new end (SIGBUS). The window guards
// against that: such pages read as zeros instead, and lost() turns true. A
// reader therefore checks lost() after it has used the bytes and treats the
// pass as a failed read.
//
// Move-only; unmaps on destruction. One thread uses a window; windows of
// several threads may be mapped at once (up to a fixed number: map() refuses
// more, and the caller reads instead). Costs: map() asks the kernel to fill
// the page tables at once (MAP_POPULATE), O(pages); nothing is copied.

// standard
#include <cstdint>

namespace platform {

class FileHandle;

class MappedWindow {
public:
    MappedWindow() = default;
    ~MappedWindow();
    MappedWindow(MappedWindow&& other) noexcept;
    MappedWindow& operator=(MappedWindow&& other) noexcept;
    MappedWindow(const MappedWindow&) = delete;
    MappedWindow& operator=(const MappedWindow&) = delete;

    // Maps length bytes of file from offset on, replacing what was mapped.
    // False when the kernel refuses (the caller then reads the bytes), with
    // nothing mapped.
    bool map(const FileHandle& file, int64_t offset, int64_t length);
    void unmap();

    bool mapped() const { return m_bytes != nullptr; }
    // The byte at offset of the file is bytes()[offset - offset()].
    const uint8_t* bytes() const { return m_bytes; }
    int64_t offset() const { return m_offset; }
    int64_t length() const { return m_length; }
    // True once a page of this mapping was found missing (the file was cut
    // short): from that page on the window reads zeros.
    bool lost() const;

private:
    void release();

    const uint8_t* m_bytes = nullptr;
    int64_t m_offset = 0;
    int64_t m_length = 0;
    void* m_base = nullptr;  // page-aligned start of the mapping
    int64_t m_mappedLength = 0;
    int m_slot = -1;         // the guard's record of this mapping
};

}  // namespace platform
