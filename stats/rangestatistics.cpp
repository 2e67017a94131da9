// own
#include "stats/rangestatistics.h"

// standard
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>

int64_t RangeStatistics::stepStart(size_t i) const
{
    const int64_t count = static_cast<int64_t>(steps.size());
    if (count == 0)
        return from;
    // The same cut as the counting: lengths differ by at most one byte.
    const int64_t index = static_cast<int64_t>(i);
    // Step i starts at from + length / count * i + min(i, length % count). Ten bytes in 3 steps
    // start at from + 0, 4, 7, and i = 3 gives from + 10, the end.
    return from + length() / count * index + std::min(index, length() % count);
}

namespace {

// Counts at..end-1 into step, in parts of at most 1 MiB, skipping known runs.
bool countStep(const ReadBytes& read, const FindRun& findRun, int64_t at, int64_t end, std::vector<uint8_t>& buffer,
               ByteHistogram& step, std::atomic<int64_t>* done, const std::atomic<bool>* cancel)
{
    const int64_t partSize = static_cast<int64_t>(buffer.size());
    // run.end starts at 0, so findRun is asked at the first offset.
    ByteRun run{0, 0};
    while (at < end) {
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed))
            return false;
        if (findRun && at >= run.end)
            run = findRun(at);
        int64_t part = 0;
        // A run counts from at up to its own end or the step's end, whichever comes first. It need
        // not cover a whole part.
        if (run.end > at) {
            part = std::min(run.end, end) - at;
            step.addValue(run.value, static_cast<uint64_t>(part));
        } else {
            // A read may run into a run starting later in the part; those bytes are read and
            // counted too.
            part = std::min(partSize, end - at);
            if (!read(buffer.data(), part, at))
                return false;
            countBlock(buffer.data(), part, step);
        }
        at += part;
        if (done != nullptr)
            done->fetch_add(part, std::memory_order_relaxed);
    }
    return true;
}

}  // namespace

bool countRangeStatistics(const ReadBytes& read, const FindRun& findRun, int64_t from, int64_t to, int steps,
                          RangeStatistics& out, std::atomic<int64_t>* done, const std::atomic<bool>* cancel)
{
    out = RangeStatistics{};
    out.from = from;
    // A to before from gives an empty range, and true with nothing counted.
    out.to = std::max(from, to);
    const int64_t length = out.length();
    if (length == 0)
        return true;
    const int64_t count =
        std::clamp<int64_t>(std::min<int64_t>(steps, RangeStatistics::kMaxSteps), 1, length);
    out.steps.resize(static_cast<size_t>(count));
    std::vector<uint8_t> buffer(static_cast<size_t>(std::min<int64_t>(length, int64_t{1} << 20)));
    for (size_t i = 0; i < out.steps.size(); ++i) {
        ByteHistogram step;
        if (!countStep(read, findRun, out.stepStart(i), out.stepStart(i + 1), buffer, step, done, cancel))
            return false;
        out.steps[i] = step.figures();
        // The range's histogram is the sum of its steps. On a failure, out keeps the steps counted
        // so far.
        out.histogram.add(step);
    }
    return true;
}

double barHeight(uint64_t count, uint64_t max, BarScale scale)
{
    // A zero count or max gives 0, which also keeps the logarithmic case from dividing by
    // log1p(0).
    if (count == 0 || max == 0)
        return 0.0;
    if (scale == BarScale::Linear)
        return static_cast<double>(count) / static_cast<double>(max);
    // Count 1 against max 1000 gives log(2) / log(1001), about 0.10, where linear would give
    // 0.001.
    return std::log1p(static_cast<double>(count)) / std::log1p(static_cast<double>(max));
}

std::string histogramTableText(const ByteHistogram& histogram)
{
    const uint64_t total = histogram.total();
    std::string text;
    text.reserve(256 * 32);
    char line[64];
    for (int v = 0; v < 256; ++v) {
        const uint64_t c = histogram.count(v);
        const double percent = total == 0 ? 0.0 : 100.0 * static_cast<double>(c) / static_cast<double>(total);
        // The longest line is 34 characters ("FF", a 20-digit count, "100.0000%" and the tabs),
        // well within 64.
        std::snprintf(line, sizeof line, "%02X\t%" PRIu64 "\t%.4f%%\n", v, c, percent);
        text += line;
    }
    return text;
}
