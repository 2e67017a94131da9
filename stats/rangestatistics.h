#pragma once
// RangeStatistics: the exact byte counts of one range of a document and its
// figures in equal steps along it, for the statistics pane (the histogram,
// the entropy, the entropy plot). A plain value; any thread.
//
// countRangeStatistics reads the range once, in parts of at most 1 MiB,
// skipping the runs of one value the document knows (holes, fills); it may
// run on a worker, which the caller stops through cancel.
// Costs: about a gigabyte a second of data read; O(steps) memory.

// own
#include "stats/bytehistogram.h"

// standard
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

struct RangeStatistics {
    static constexpr int kMaxSteps = 512;

    int64_t from = 0;
    int64_t to = 0;  // exclusive
    ByteHistogram histogram;
    // The figures of the range cut into steps.size() equal parts, in order.
    std::vector<ByteFigures> steps;

    int64_t length() const { return to - from; }
    // Where step i starts (step count() ends at to).
    int64_t stepStart(size_t i) const;
};

// Counts from..to-1 into out in steps parts (fewer for a shorter range; at
// most RangeStatistics::kMaxSteps). done (when given) grows by the bytes
// counted. False when a read failed or cancel was set.
bool countRangeStatistics(const ReadBytes& read, const FindRun& findRun, int64_t from, int64_t to, int steps,
                          RangeStatistics& out, std::atomic<int64_t>* done = nullptr,
                          const std::atomic<bool>* cancel = nullptr);

// How tall the bar of count is, from 0 to 1, when the tallest bar is max:
// linear, or logarithmic (log(1 + count) / log(1 + max)), under which a
// value that occurs once still shows.
enum class BarScale { Linear, Logarithmic };
double barHeight(uint64_t count, uint64_t max, BarScale scale);

// The table as text for the clipboard: one line per byte value, "XX<TAB>count
// <TAB>share" (two hex digits, the count, the share in percent with four
// decimals), all 256 values, LF line ends.
std::string histogramTableText(const ByteHistogram& histogram);
