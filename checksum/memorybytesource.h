#pragma once
// MemoryByteSource: a ByteSource over bytes held in memory, optionally cut
// into pieces at given offsets (so tests can stand in for an edited document).
// It keeps its own copy of the bytes. Reads are memcpy: O(length).

// own
#include "checksum/bytesource.h"

// standard
#include <cstdint>
#include <string>
#include <vector>

class MemoryByteSource : public ByteSource {
public:
    explicit MemoryByteSource(std::vector<uint8_t> bytes, std::vector<int64_t> pieceStarts = {});
    explicit MemoryByteSource(const std::string& bytes, std::vector<int64_t> pieceStarts = {});

    int64_t size() override { return static_cast<int64_t>(m_bytes.size()); }
    int64_t read(int64_t offset, uint8_t* buffer, int64_t length) override;
    // The next piece start after offset, or size().
    int64_t pieceEnd(int64_t offset) override;

private:
    std::vector<uint8_t> m_bytes;
    std::vector<int64_t> m_pieceStarts;  // sorted, inside (0, size)
};
