#pragma once
// ByteHistogram: how often each of the 256 byte values occurs in some bytes,
// and the figures drawn from it: Shannon entropy in bits per byte and the
// shares of zero bytes and of printable ASCII (0x20-0x7E). A plain value
// (2 KiB); any thread.
//
// Costs: add() and countBlock() count about a gigabyte a second on one
// core, runs of one repeated byte (holes, fills) at memory speed; the
// figures are O(256).

// standard
#include <array>
#include <cstdint>
#include <functional>

// Reads count bytes at offset into dest; false when they cannot be read.
using ReadBytes = std::function<bool(uint8_t* dest, int64_t count, int64_t offset)>;
// The bytes from an offset on that are known to be one value without reading
// them (a hole of a sparse file, an inserted fill) end at end; end at or
// before the offset: nothing is known there.
struct ByteRun {
    int64_t end = 0;
    uint8_t value = 0;
};
using FindRun = std::function<ByteRun(int64_t offset)>;

// The figures the summary keeps of some bytes.
struct ByteFigures {
    double entropy = 0;    // bits per byte
    double zero = 0;       // share of 0x00
    double printable = 0;  // share of 0x20-0x7E
};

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
    // All three in one walk of the counts.
    ByteFigures figures() const;

    bool operator==(const ByteHistogram& other) const = default;

private:
    std::array<uint64_t, 256> m_counts{};
};

// Counts the bytes offset..offset+count-1 through read, in blocks of at most
// 1 MiB. False when a read fails (histogram then partly filled).
bool countRange(const ReadBytes& read, int64_t offset, int64_t count, ByteHistogram& histogram);

// The figures of count bytes (at most kMaxCountBlock) in one pass, their
// counts added to histogram: what the summary does for every block, without
// a histogram of the block's own.
constexpr int64_t kMaxCountBlock = int64_t{1} << 30;
ByteFigures countBlock(const uint8_t* data, int64_t count, ByteHistogram& histogram);
// The figures of count copies of value (a run), added to histogram.
ByteFigures countRun(uint8_t value, int64_t count, ByteHistogram& histogram);

inline bool isPrintableAscii(int value) { return value >= 0x20 && value <= 0x7E; }
