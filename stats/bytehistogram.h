#pragma once
// ByteHistogram: how often each of the 256 byte values occurs in some bytes,
// and the figures drawn from it: Shannon entropy in bits per byte and the
// shares of zero bytes and of printable ASCII (0x20-0x7E). A plain value
// (2 KiB); any thread.
//
// Costs: add() counts about a gigabyte a second and runs of one repeated
// byte (holes, fills) at memory speed; the figures are O(256).

// standard
#include <array>
#include <cstdint>
#include <functional>

// Reads count bytes at offset into dest; false when they cannot be read.
using ReadBytes = std::function<bool(uint8_t* dest, int64_t count, int64_t offset)>;

class ByteHistogram {
public:
    void add(const uint8_t* data, int64_t count);
    void add(const ByteHistogram& other);
    void addValue(uint8_t value, uint64_t count) { m_counts[value] += count; }
    void clear() { m_counts.fill(0); }

    uint64_t count(int value) const { return m_counts[static_cast<size_t>(value) & 0xFF]; }
    const std::array<uint64_t, 256>& counts() const { return m_counts; }
    uint64_t total() const;
    // Bits per byte, 0 (one value only, or nothing) to 8 (every value equally often).
    double entropy() const;
    double zeroShare() const;
    double printableShare() const;

    bool operator==(const ByteHistogram& other) const = default;

private:
    std::array<uint64_t, 256> m_counts{};
};

// Counts the bytes offset..offset+count-1 through read, in blocks of at most
// 1 MiB. False when a read fails (histogram then partly filled).
bool countRange(const ReadBytes& read, int64_t offset, int64_t count, ByteHistogram& histogram);

inline bool isPrintableAscii(int value) { return value >= 0x20 && value <= 0x7E; }
