// find --all prints its records a stretch of the file at a time: records
// on and across the stretches' borders, and runs of back-to-back matches
// reaching over them, come out once each, in order, as a plain scan of the
// bytes finds them.

// own
#include "tests/cli/clirunner.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cstdint>
#include <string>

namespace {

// Every "AB" in bytes, "START END" a line (they cannot overlap).
std::string scannedPlainly(const std::string& bytes)
{
    std::string lines;
    for (size_t at = bytes.find("AB"); at != std::string::npos; at = bytes.find("AB", at + 2))
        lines += std::to_string(at) + " " + std::to_string(at + 1) + "\n";
    return lines;
}

}  // namespace

TEST(CliFindAll, RecordsAtAndAcrossLargeStretchBordersArePrintedOnceInOrder)
{
    // Borders at every 16 MiB are where the output reads records; two of them.
    constexpr int64_t kMiB = 1 << 20;
    std::string bytes(static_cast<size_t>(32 * kMiB + 64), '.');
    auto plant = [&](int64_t at, const std::string& what) { bytes.replace(static_cast<size_t>(at), what.size(), what); };
    plant(0, "AB");
    plant(16 * kMiB - 40, "AB");                // before the first border
    plant(16 * kMiB - 1, "AB");                 // across it
    plant(16 * kMiB + 20, "ABABABABABABAB");    // a run behind it
    plant(32 * kMiB - 40, "AB");
    plant(32 * kMiB - 5, "ABABABABAB");         // a run across the second border
    plant(static_cast<int64_t>(bytes.size()) - 2, "AB");

    TempDir dir;
    const std::string file = dir.write("big.bin", bytes);
    const CliResult result = runCli({"find", "--hex", "41 42", "--all", file});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, scannedPlainly(bytes));
}
