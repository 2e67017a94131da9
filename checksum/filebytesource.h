#pragma once
// FileByteSource: a ByteSource over a file or device read as it is stored,
// for dravik-cli and the benchmarks. The size is taken once when the source
// is made, so a file that grows meanwhile is read up to that size.
// Owns its FileHandle.

// own
#include "checksum/bytesource.h"
#include "platform/file.h"

// standard
#include <string>

class FileByteSource : public ByteSource {
public:
    // Opens path for reading; check valid() and lastError() (errno).
    explicit FileByteSource(const std::string& path);

    bool valid() const { return m_file.valid() && m_size >= 0; }
    int lastError() const { return m_file.lastError(); }

    int64_t size() override { return m_size; }
    int64_t read(int64_t offset, uint8_t* buffer, int64_t length) override;

private:
    platform::FileHandle m_file;
    int64_t m_size = -1;
};
