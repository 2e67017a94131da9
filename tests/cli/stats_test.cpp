// dravik-cli stats against a reference computed here from the definitions:
// counts by value, H = -sum p log2 p, shares of 0x00 and of 0x20-0x7E.

// own
#include "tests/cli/clirunner.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// Formats a long double with %.6Lf, matching the six decimals the program prints; 64 characters is
// ample for these values.
std::string sixDecimals(long double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.6Lf", value);
    return text;
}

// Shannon entropy in bits per byte over [from, to). Each occurring value's share p adds -p·log2 p.
// 256 distinct bytes once each give p = 1/256 and 8 bits; all-equal bytes give 0. An empty range
// divides nothing, since no count is positive, and returns 0.
long double entropyOf(const std::vector<uint8_t>& bytes, size_t from, size_t to)
{
    std::vector<long double> counts(256, 0);
    for (size_t i = from; i < to; ++i)
        counts[bytes[i]] += 1;
    long double bits = 0;
    const long double n = static_cast<long double>(to - from);
    for (long double c : counts) {
        if (c > 0)
            bits -= (c / n) * std::log2(c / n);
    }
    // Any negative total is reported as 0.
    return bits < 0 ? 0 : bits;
}

// The whole-range output, line by line, as the contract states it.
std::string expectedHistogram(const std::vector<uint8_t>& bytes, size_t from, size_t to)
{
    // The expected layout is an entropy line, then the byte count, then one "HH\tcount" line per
    // occurring value. Values appear in ascending order with two-digit uppercase hex; values that
    // never occur get no line.
    std::string out = "entropy\t" + sixDecimals(entropyOf(bytes, from, to)) + "\n";
    out += "bytes\t" + std::to_string(to - from) + "\n";
    std::vector<uint64_t> counts(256, 0);
    for (size_t i = from; i < to; ++i)
        ++counts[bytes[i]];
    for (int v = 0; v < 256; ++v) {
        if (counts[static_cast<size_t>(v)] != 0) {
            char line[64];
            std::snprintf(line, sizeof line, "%02X\t%" PRIu64 "\n", v, counts[static_cast<size_t>(v)]);
            out += line;
        }
    }
    return out;
}

// One line per block: the block's file offset in decimal, its entropy, its share of 0x00 bytes and
// its share of 0x20–0x7E bytes. The last block is cut at to, so n is never zero because start <
// to.
std::string expectedBlocks(const std::vector<uint8_t>& bytes, size_t from, size_t to, size_t block)
{
    std::string out;
    for (size_t start = from; start < to; start += block) {
        const size_t end = std::min(to, start + block);
        long double zero = 0;
        long double printable = 0;
        for (size_t i = start; i < end; ++i) {
            zero += bytes[i] == 0;
            printable += bytes[i] >= 0x20 && bytes[i] <= 0x7E;
        }
        const long double n = static_cast<long double>(end - start);
        out += std::to_string(start) + "\t" + sixDecimals(entropyOf(bytes, start, end)) + "\t" + sixDecimals(zero / n)
            + "\t" + sixDecimals(printable / n) + "\n";
    }
    return out;
}

// Starts with 4096 zero bytes, then 101 copies of the 29-byte C line, reaching 7025 bytes. It ends
// with 3000 low bytes from a fixed-seed mt19937, giving 10025 bytes that are identical on every
// run.
std::vector<uint8_t> mixed()
{
    std::vector<uint8_t> bytes(4096, 0);
    const std::string text = "int main(void) { return 0; }\n";
    while (bytes.size() < 7000)
        bytes.insert(bytes.end(), text.begin(), text.end());
    std::mt19937 random(1234);
    for (int i = 0; i < 3000; ++i)
        bytes.push_back(static_cast<uint8_t>(random()));
    return bytes;
}

struct FileCase {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* entropy;  // the known value, or null
};

class CliStatsFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(CliStatsFiles, PrintsTheEntropyAndEveryValueThatOccurs)
{
    TempDir folder;
    const FileCase& c = GetParam();
    const std::string path = folder.write("data.bin", c.bytes);
    CliResult result = runCli({"stats", path});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, expectedHistogram(c.bytes, 0, c.bytes.size()));
    // For cases with a known entropy, the first line is also compared literally, so the check does
    // not rely only on the reference computation.
    if (c.entropy != nullptr) {
        EXPECT_EQ(result.out.substr(0, result.out.find('\n')), std::string("entropy\t") + c.entropy);
    }
}

std::vector<uint8_t> everyValue()
{
    std::vector<uint8_t> bytes;
    for (int v = 0; v < 256; ++v)
        bytes.push_back(static_cast<uint8_t>(v));
    return bytes;
}

// The empty file gives entropy 0 and no value lines. 5000 zeros give entropy 0 and the single line
// "00\t5000". Each byte value once gives exactly 8 bits.
INSTANTIATE_TEST_SUITE_P(Table, CliStatsFiles,
                         ::testing::Values(FileCase{"empty", {}, "0.000000"},
                                           FileCase{"zeros", std::vector<uint8_t>(5000, 0), "0.000000"},
                                           FileCase{"every_value_once", everyValue(), "8.000000"},
                                           FileCase{"mixed", mixed(), nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// 10025 bytes in blocks of 4096 give lines at offsets 0, 4096 and 8192, the last covering 1833
// bytes. The first block is all zeros: entropy 0, zero share 1, printable share 0.
TEST(CliStats, BlocksGiveOneLinePerBlockTheLastShorter)
{
    TempDir folder;
    const std::vector<uint8_t> bytes = mixed();
    const std::string path = folder.write("data.bin", bytes);
    CliResult result = runCli({"stats", "--blocks", "4096", path});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, expectedBlocks(bytes, 0, bytes.size(), 4096));
    // The first block is all zeros, the last is shorter than the others.
    EXPECT_EQ(result.out.rfind("0\t0.000000\t1.000000\t0.000000\n", 0), 0u);
}

// 0x1000 is 4096, so only bytes 4096 to 7095 are counted. The second range's block lines start at
// 4000 and step by 1000 up to 8000, printing file offsets rather than offsets within the range.
TEST(CliStats, ARangeCountsOnlyItsBytesAndBlocksKeepFileOffsets)
{
    TempDir folder;
    const std::vector<uint8_t> bytes = mixed();
    const std::string path = folder.write("data.bin", bytes);
    CliResult whole = runCli({"stats", "--offset", "0x1000", "--length", "3000", path});
    EXPECT_EQ(whole.status, 0) << whole.err;
    EXPECT_EQ(whole.out, expectedHistogram(bytes, 4096, 7096));
    CliResult blocks = runCli({"stats", "--offset", "4000", "--length", "5000", "--blocks", "1000", path});
    EXPECT_EQ(blocks.status, 0) << blocks.err;
    EXPECT_EQ(blocks.out, expectedBlocks(bytes, 4000, 9000, 1000));
}

// Each case must exit 2 with empty stdout and some stderr text. The cases are a zero or
// non-numeric block size, an offset past the 100-byte end, and 50 + 51 overrunning it. The rest
// are two files, a missing file and a folder.
TEST(CliStats, BadInputIsRefusedWithStatusTwo)
{
    TempDir folder;
    const std::string path = folder.write("data.bin", std::vector<uint8_t>(100, 7));
    const std::vector<std::vector<std::string>> cases = {
        {"stats", "--blocks", "0", path},
        {"stats", "--blocks", "many", path},
        {"stats", "--offset", "101", path},
        {"stats", "--offset", "50", "--length", "51", path},
        {"stats", path, path},
        {"stats", folder.path() + "/missing.bin"},
        {"stats", folder.path()},
    };
    for (const auto& args : cases) {
        CliResult result = runCli(args);
        // The last and second arguments identify which case failed.
        EXPECT_EQ(result.status, 2) << args[args.size() - 1] << " " << args[1];
        EXPECT_EQ(result.out, "");
        EXPECT_FALSE(result.err.empty());
    }
}

}  // namespace
