// dravik-cli export of a document past 4 GiB: the offset column shows whole
// offsets, every line with the digits of the document's last offset.

// own
#include "tests/cli/clirunner.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <filesystem>
#include <string>

namespace {

// A 20 GiB file of zeros that takes no room: made by setting its length.
std::string sparse20GiB(const TempDir& dir)
{
    const std::string path = dir.write("big.bin", std::string());
    std::filesystem::resize_file(path, std::uintmax_t(20) << 30);
    return path;
}

std::string zeroLine(const std::string& offset)
{
    std::string hex;
    for (int i = 0; i < 16; ++i)
        hex += "00 ";
    // A text dump's lines end in LF.
    return offset + "\t" + hex + "\t" + std::string(16, '.') + "\n";
}

}  // namespace

struct OffsetCase {
    const char* label;
    std::vector<std::string> options;
    std::string first;   // offset text of the first line
    std::string second;  // and of the second
};

class CliExportPast4GiB : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(CliExportPast4GiB, ShowsWholeOffsetsWithTheDocumentsDigits)
{
    TempDir dir;
    const std::string path = sparse20GiB(dir);
    std::vector<std::string> args = {"export", "--format", "text", "--offset", "0x100000010", "--length", "32"};
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    args.push_back(path);
    CliResult result = runCli(args);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("// Offset: 4294967312/0x0000000100000010\n"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find('\r'), std::string::npos);
    EXPECT_NE(result.out.find("// Source File: " + path + "\n"), std::string::npos) << result.out;
    const std::string body = zeroLine(GetParam().first) + zeroLine(GetParam().second);
    ASSERT_GE(result.out.size(), body.size());
    EXPECT_EQ(result.out.substr(result.out.size() - body.size()), body);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, CliExportPast4GiB,
    ::testing::Values(OffsetCase{"Hex8", {}, "100000010", "100000020"},
                      OffsetCase{"Decimal8", {"--decimal-offsets"}, "04294967312", "04294967328"},
                      OffsetCase{"Hex16", {"--offset-digits", "16"}, "0100000010", "0100000020"},
                      OffsetCase{"Decimal16", {"--offset-digits", "16", "--decimal-offsets"}, "04294967312",
                                 "04294967328"}),
    [](const ::testing::TestParamInfo<OffsetCase>& info) { return std::string(info.param.label); });

// A small file looks as it always did: eight digits.
TEST(CliExport, SmallFilesKeepEightDigits)
{
    TempDir dir;
    const std::string path = dir.write("small.bin", std::string(32, '\0'));
    CliResult result = runCli({"export", "--format", "text", path});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string body = zeroLine("00000000") + zeroLine("00000010");
    ASSERT_GE(result.out.size(), body.size());
    EXPECT_EQ(result.out.substr(result.out.size() - body.size()), body);
}
