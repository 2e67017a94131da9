// own
#include "stats/bytehistogram.h"

// standard
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// True when every byte equals the first: holes of sparse files and fill
// blocks are counted without the table walk.
bool allSame(const uint8_t* data, int64_t count)
{
    return count > 0 && std::memcmp(data, data + 1, static_cast<size_t>(count - 1)) == 0;
}

// Four tables, so that neighbouring equal bytes do not wait on one another's
// increments; 32-bit counters, so the caller hands at most 4 GiB at once.
void countInto(const uint8_t* data, int64_t count, std::array<uint64_t, 256>& counts)
{
    std::array<std::array<uint32_t, 256>, 4> tables{};
    int64_t i = 0;
    for (; i + 4 <= count; i += 4) {
        ++tables[0][data[i]];
        ++tables[1][data[i + 1]];
        ++tables[2][data[i + 2]];
        ++tables[3][data[i + 3]];
    }
    for (; i < count; ++i)
        ++tables[0][data[i]];
    for (size_t v = 0; v < 256; ++v)
        counts[v] += uint64_t{tables[0][v]} + tables[1][v] + tables[2][v] + tables[3][v];
}

}  // namespace

void ByteHistogram::add(const uint8_t* data, int64_t count)
{
    constexpr int64_t kStep = int64_t{1} << 30;
    for (int64_t done = 0; done < count; done += kStep) {
        const int64_t part = std::min(kStep, count - done);
        if (allSame(data + done, part))
            m_counts[data[done]] += static_cast<uint64_t>(part);
        else
            countInto(data + done, part, m_counts);
    }
}

void ByteHistogram::add(const ByteHistogram& other)
{
    for (size_t v = 0; v < 256; ++v)
        m_counts[v] += other.m_counts[v];
}

uint64_t ByteHistogram::total() const
{
    uint64_t sum = 0;
    for (uint64_t c : m_counts)
        sum += c;
    return sum;
}

namespace {

// c log2 c, from a table for the counts of one block (the summary asks for a
// block's entropy a quarter of a million times per gigabyte).
double countTimesLog2(uint64_t count)
{
    constexpr size_t kTable = 16384;
    static const std::vector<double> table = [] {
        std::vector<double> values(kTable);
        for (size_t c = 1; c < kTable; ++c)
            values[c] = static_cast<double>(c) * std::log2(static_cast<double>(c));
        return values;
    }();
    if (count < kTable)
        return table[count];
    const double c = static_cast<double>(count);
    return c * std::log2(c);
}

}  // namespace

double ByteHistogram::entropy() const
{
    // H = -sum p log2 p = log2 n - (sum c log2 c) / n.
    const uint64_t n = total();
    if (n == 0)
        return 0.0;
    double sum = 0.0;
    for (uint64_t c : m_counts) {
        if (c != 0)
            sum += countTimesLog2(c);
    }
    const double bits = std::log2(static_cast<double>(n)) - sum / static_cast<double>(n);
    return bits < 1e-12 ? 0.0 : bits;  // one value only, up to rounding
}

ByteFigures ByteHistogram::figures() const
{
    ByteFigures figures;
    const uint64_t n = total();
    if (n == 0)
        return figures;
    double sum = 0.0;
    uint64_t printable = 0;
    for (size_t v = 0; v < 256; ++v) {
        const uint64_t c = m_counts[v];
        if (c != 0)
            sum += countTimesLog2(c);
        if (isPrintableAscii(static_cast<int>(v)))
            printable += c;
    }
    const double total = static_cast<double>(n);
    const double bits = std::log2(total) - sum / total;
    figures.entropy = bits < 1e-12 ? 0.0 : bits;
    figures.zero = static_cast<double>(m_counts[0]) / total;
    figures.printable = static_cast<double>(printable) / total;
    return figures;
}

ByteFigures countBlock(const uint8_t* data, int64_t count, ByteHistogram& histogram)
{
    if (count <= 0)
        return {};
    if (count > kMaxCountBlock || allSame(data, count)) {
        ByteHistogram block;
        block.add(data, count);
        histogram.add(block);
        return block.figures();
    }
    // Four tables, so that neighbouring equal bytes do not wait on one
    // another's increments; the figures come from the tables' sums in the
    // same walk that adds them to the histogram (a block is only 4 KiB: a
    // histogram of its own and separate walks for each figure cost as much
    // as the counting).
    alignas(64) std::array<std::array<uint32_t, 256>, 4> tables{};
    int64_t i = 0;
    for (; i + 4 <= count; i += 4) {
        ++tables[0][data[i]];
        ++tables[1][data[i + 1]];
        ++tables[2][data[i + 2]];
        ++tables[3][data[i + 3]];
    }
    for (; i < count; ++i)
        ++tables[0][data[i]];
    double sum = 0.0;
    uint64_t printable = 0;
    for (size_t v = 0; v < 256; ++v) {
        const uint64_t c = uint64_t{tables[0][v]} + tables[1][v] + tables[2][v] + tables[3][v];
        histogram.addValue(static_cast<uint8_t>(v), c);
        sum += countTimesLog2(c);
        if (isPrintableAscii(static_cast<int>(v)))
            printable += c;
    }
    const double total = static_cast<double>(count);
    const double bits = std::log2(total) - sum / total;
    return {bits < 1e-12 ? 0.0 : bits, static_cast<double>(tables[0][0] + tables[1][0] + tables[2][0] + tables[3][0]) / total,
            static_cast<double>(printable) / total};
}

ByteFigures countRun(uint8_t value, int64_t count, ByteHistogram& histogram)
{
    if (count <= 0)
        return {};
    histogram.addValue(value, static_cast<uint64_t>(count));
    return {0.0, value == 0 ? 1.0 : 0.0, isPrintableAscii(value) ? 1.0 : 0.0};
}

double ByteHistogram::zeroShare() const
{
    const uint64_t n = total();
    return n == 0 ? 0.0 : static_cast<double>(m_counts[0]) / static_cast<double>(n);
}

double ByteHistogram::printableShare() const
{
    const uint64_t n = total();
    uint64_t printable = 0;
    for (int v = 0x20; v <= 0x7E; ++v)
        printable += m_counts[static_cast<size_t>(v)];
    return n == 0 ? 0.0 : static_cast<double>(printable) / static_cast<double>(n);
}

bool countRange(const ReadBytes& read, int64_t offset, int64_t count, ByteHistogram& histogram)
{
    constexpr int64_t kBlock = int64_t{1} << 20;
    std::vector<uint8_t> buffer(static_cast<size_t>(std::clamp<int64_t>(count, 1, kBlock)));
    for (int64_t done = 0; done < count;) {
        const int64_t part = std::min<int64_t>(kBlock, count - done);
        if (!read(buffer.data(), part, offset + done))
            return false;
        histogram.add(buffer.data(), part);
        done += part;
    }
    return true;
}
