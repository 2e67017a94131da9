#pragma once
// SectorEndpoint: a SectorReader and SectorWriter over one open file or block
// device (platform::FileHandle). Owns the handle.

// own
#include "disk/sectortransfer.h"
#include "platform/file.h"

class SectorEndpoint : public SectorReader, public SectorWriter {
public:
    explicit SectorEndpoint(platform::FileHandle handle) : m_handle(std::move(handle)) {}

    bool valid() const { return m_handle.valid(); }
    platform::FileHandle& handle() { return m_handle; }

    int64_t readAt(int64_t offset, void* buffer, int64_t length) override
    {
        return m_handle.read(offset, buffer, length);
    }
    bool writeAt(int64_t offset, const void* buffer, int64_t length) override
    {
        return m_handle.write(offset, buffer, length) == length;
    }
    // Forces what was written to the device or file.
    bool flush() { return m_handle.flush(); }

private:
    platform::FileHandle m_handle;
};
