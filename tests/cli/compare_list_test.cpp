// dravik-cli compare --list and --aligned, black-box: the exact lines for
// small pairs, the count without --list, and the lines applied to FILE1 by
// this test (from the printed text alone) give FILE2, checked with cmp.

// own
#include "tests/cli/clirunner.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Applies the printed lines to a: equal bytes of a up to each line, the
// line's bytes of b in place of its bytes of a.
Bytes applyLines(const std::string& lines, const Bytes& a, const Bytes& b)
{
    // at is the end in a of the last applied region, so lines must come sorted by off1 and must
    // not overlap; for a="0123456789", b="0XY3456789AB" and the lines "changed 1 2 1 2" and
    // "inserted 10 0 10 2", the output is "0", then "XY" with at=3, then "3456789", then "AB" with
    // at=10, then an empty tail, which gives b.
    Bytes out;
    std::istringstream in(lines);
    std::string kind;
    size_t off1 = 0, len1 = 0, off2 = 0, len2 = 0, at = 0;
    // Extraction splits on both tabs and newlines, and it stops at the end or at the first line
    // that does not parse.
    while (in >> kind >> off1 >> len1 >> off2 >> len2) {
        EXPECT_TRUE(kind == "changed" || kind == "deleted" || kind == "inserted") << kind;
        // Checked before any iterator arithmetic; the partial output returned then also makes the
        // later cmp fail.
        if (off1 < at || off1 + len1 > a.size() || off2 + len2 > b.size()) {
            ADD_FAILURE() << "line out of order or past an end: " << kind << ' ' << off1;
            return out;
        }
        out.insert(out.end(), a.begin() + long(at), a.begin() + long(off1));
        out.insert(out.end(), b.begin() + long(off2), b.begin() + long(off2 + len2));
        at = off1 + len1;
    }
    // The rest of a after the last region; with no lines at all, a is copied whole.
    out.insert(out.end(), a.begin() + long(std::min(at, a.size())), a.end());
    return out;
}

// Each byte keeps the low eight bits of a 64-bit draw, so a seeded generator gives the same files
// on every run.
Bytes randomBytes(std::mt19937_64& random, size_t count)
{
    Bytes bytes(count);
    for (uint8_t& byte : bytes)
        byte = uint8_t(random());
    return bytes;
}

}  // namespace

struct ListCase {
    const char* name;
    std::vector<std::string> options;
    std::string first, second;
    // The exact stdout expected; an empty string means nothing is printed.
    std::string printed;
};

class CliCompareList : public ::testing::TestWithParam<ListCase> {};

TEST_P(CliCompareList, PrintsOneLinePerDifference)
{
    const ListCase& c = GetParam();
    TempDir dir;
    std::vector<std::string> args{"compare"};
    // The options go between "compare" and the two file paths, in the order the case gives.
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(dir.write("a.bin", c.first));
    args.push_back(dir.write("b.bin", c.second));
    const CliResult result = runCli(args);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, c.printed);
}

// ByOffsetCountAsBefore counts 14: offsets 5 to 15 all differ once XYZ shifts b (11 bytes), plus
// b's 3 extra bytes; the same files counted with --aligned give 3, the inserted XYZ alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliCompareList,
    ::testing::Values(
        ListCase{"ByOffsetRunsAndTail", {"--list"}, "0123456789", "0XY3456789AB",
                 "changed\t1\t2\t1\t2\ninserted\t10\t0\t10\t2\n"},
        ListCase{"ByOffsetShorterSecond", {"--list"}, "abcdef", "abc", "deleted\t3\t3\t3\t0\n"},
        ListCase{"AlignedInsertion", {"--list", "--aligned"}, "0123456789abcdef", "01234XYZ56789abcdef",
                 "inserted\t5\t0\t5\t3\n"},
        ListCase{"AlignedOptionsInAnyOrder", {"--aligned", "--list"}, "0123456789abcdef", "012389abcdef",
                 "deleted\t4\t4\t4\t0\n"},
        ListCase{"IdenticalListsNothing", {"--list", "--aligned"}, "same", "same", ""},
        ListCase{"AlignedCountWithoutList", {"--aligned"}, "0123456789abcdef", "01234XYZ56789abcdef", "3\n"},
        ListCase{"ByOffsetCountAsBefore", {}, "0123456789abcdef", "01234XYZ56789abcdef", "14\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CliCompareList, AppliedLinesGiveTheSecondFileInBothModes)
{
    // Fixed seed; b loses 400 bytes at 1000, gains 5000 new bytes at b's offset 150000, and has 40
    // bytes flipped at b's offset 200000.
    std::mt19937_64 random(36);
    Bytes a = randomBytes(random, 300000);
    Bytes b = a;
    b.erase(b.begin() + 1000, b.begin() + 1400);
    const Bytes block = randomBytes(random, 5000);
    b.insert(b.begin() + 150000, block.begin(), block.end());
    for (size_t at = 200000; at < 200040; ++at)
        b[at] ^= 0x55;
    TempDir dir;
    const std::string first = dir.write("a.bin", a), second = dir.write("b.bin", b);
    // Both modes must rebuild b exactly; the line count is checked only for --aligned.
    for (const bool aligned : {false, true}) {
        std::vector<std::string> args{"compare", "--list", first, second};
        if (aligned)
            args.insert(args.begin() + 1, "--aligned");
        const CliResult result = runCli(args);
        ASSERT_EQ(result.status, 0) << result.err;
        const std::string applied = dir.write(aligned ? "aligned.bin" : "offset.bin", applyLines(result.out, a, b));
        // Both paths are single-quoted for the shell; cmp -s returns 0 only when the files are
        // identical.
        EXPECT_EQ(std::system(("cmp -s '" + applied + "' '" + second + "'").c_str()), 0) << (aligned ? "aligned" : "by offset");
        if (aligned) {
            // Three regions, as planted: 400 deleted, 5000 inserted, 40 changed.
            EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 3) << result.out;
        }
    }
}

TEST(CliCompareList, RefusesAnUnknownOptionAndAMissingFile)
{
    TempDir dir;
    const std::string a = dir.write("a.bin", std::string("x"));
    // An unknown option and a missing file both give status 2, and the error names the missing
    // file.
    EXPECT_EQ(runCli({"compare", "--lists", a, a}).status, 2);
    const CliResult missing = runCli({"compare", "--list", a, dir.file("none.bin")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("none.bin"), std::string::npos) << missing.err;
}
