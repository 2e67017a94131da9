// own
#include "export/exportformatter.h"

// third party
#include <gtest/gtest.h>

// standard
#include <regex>
#include <string>
#include <vector>

namespace {

// Values wrap modulo 256 through the uint8_t cast.
std::vector<uint8_t> sequence(int from, int count)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < count; ++i)
        bytes.push_back(static_cast<uint8_t>(from + i));
    return bytes;
}

// The text dumps of the tables below end their lines in CR LF, the text
// page's other choice; LF, the default, has its own tests.
ExportOptions optionsOf(int32_t kind, int32_t bytesPerLine, int32_t unit, int32_t byteOrder = 0)
{
    // Every table case uses CR LF; only the line-end tests below use the LF default.
    ExportOptions options;
    options.kind = kind;
    options.crlf = true;
    options.bytesPerLine = bytesPerLine;
    options.unit = unit;
    options.byteOrder = byteOrder;
    return options;
}

struct LineCase {
    const char* label;
    ExportOptions options;
    ExportSettings settings;
    std::vector<uint8_t> bytes;
    int64_t offset;
    std::string expected;
};

// Lets gtest print the case's label instead of its bytes when a parameterised case fails.
std::ostream& operator<<(std::ostream& out, const LineCase& c) { return out << c.label; }

class ExportLines : public ::testing::TestWithParam<LineCase> {};

// Starting with "kept|" checks that formatLine appends to the line rather than replacing it. The
// last argument is the number of bytes missing from a full line. It is taken from the formatter's
// own options because the formatter may change the bytes per line it was given.
TEST_P(ExportLines, RendersExactly)
{
    const LineCase& c = GetParam();
    ExportFormatter formatter(c.options, c.settings);
    const int32_t perLine = formatter.options().bytesPerLine;
    const auto count = static_cast<int32_t>(c.bytes.size());
    std::string line = "kept|";
    formatter.formatLine(line, c.bytes.data(), count, c.offset, perLine - count);
    EXPECT_EQ(line, "kept|" + c.expected);
}

// As used below, the first field is the offset width (8, 16 or 0 for none), the second chooses
// hexadecimal, the third is the text set, and the optional fourth is a last offset that can widen
// the offset column.
const ExportSettings kHex8{8, true, 0};
const ExportSettings kDec8{8, false, 0};
const ExportSettings kHex16{16, true, 0};
const ExportSettings kDec16{16, false, 0};
const ExportSettings kNoOffset{0, true, 0};
const ExportSettings kAllButZero{8, true, 1};

std::string spaces(size_t n) { return std::string(n, ' '); }

// Worked padding: with 4 of 16 bytes, the 12 missing bytes take 3 characters each (36 spaces) in
// the hex column and 1 each (12 spaces) in the text column. With unit 4 and 3 of 8 bytes, the
// first group ends with 3 spaces (one missing byte plus the separator), and the empty second group
// takes 9 (eight digits plus the separator). The offset width grows to fit the last offset:
// 0x1234567893 needs 10 hex digits, 0x4FFFFFFFF needs 9, 123456789 needs 9 decimal digits, and
// 0x4FFFFFFFF in decimal, 21474836479, needs 11. Text set 0 shows only 0x20 to 0x7E; text set 1
// also shows bytes above 0x7F but not control bytes or 0x7F.
INSTANTIATE_TEST_SUITE_P(TextDump, ExportLines, ::testing::Values(
    LineCase{"full line of 00..0F", optionsOf(0, 16, 1), kHex8, sequence(0, 16), 0,
             "00000000\t00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F \t................\r\n"},
    LineCase{"short line padded in both columns", optionsOf(0, 16, 1), kHex8, sequence(0x10, 4), 16,
             "00000010\t10 11 12 13 " + spaces(36) + "\t...." + spaces(12) + "\r\n"},
    LineCase{"groups of four", optionsOf(0, 16, 4), kHex8, sequence(0, 16), 0,
             "00000000\t00010203 04050607 08090A0B 0C0D0E0F \t................\r\n"},
    LineCase{"short line keeps counting groups over the padding", optionsOf(0, 8, 4), kHex8, sequence(0x41, 3), 8,
             "00000008\t414243   " + spaces(9) + "\tABC     \r\n"},
    LineCase{"ten digits for 16-digit offsets, decimal", optionsOf(0, 4, 1), kDec16, sequence(0x30, 4), 16,
             "0000000016\t30 31 32 33 \t0123\r\n"},
    LineCase{"ten digits for 16-digit offsets, hexadecimal", optionsOf(0, 4, 1), kHex16, sequence(0x30, 4),
             0x123456789A, "123456789A\t30 31 32 33 \t0123\r\n"},
    LineCase{"8-digit offsets past 4 GiB show the whole offset", optionsOf(0, 4, 1),
             ExportSettings{8, true, 0, 0x1234567893}, sequence(0x30, 4), 0x1234567890,
             "1234567890\t30 31 32 33 \t0123\r\n"},
    LineCase{"every offset of a 20 GiB document takes nine digits", optionsOf(0, 4, 1),
             ExportSettings{8, true, 0, 0x4FFFFFFFF}, sequence(0x30, 4), 0x10, "000000010\t30 31 32 33 \t0123\r\n"},
    LineCase{"decimal offsets take the digits of the last one", optionsOf(0, 4, 1),
             ExportSettings{8, false, 0, 123456789}, sequence(0x30, 4), 255, "000000255\t30 31 32 33 \t0123\r\n"},
    LineCase{"ten digits grow to eleven for a 20 GiB document in decimal", optionsOf(0, 4, 1),
             ExportSettings{16, false, 0, 0x4FFFFFFFF}, sequence(0x30, 4), 16,
             "00000000016\t30 31 32 33 \t0123\r\n"},
    LineCase{"8-digit decimal offsets", optionsOf(0, 4, 1), kDec8, sequence(0x30, 4), 255,
             "00000255\t30 31 32 33 \t0123\r\n"},
    LineCase{"other offset widths show no offset", optionsOf(0, 4, 1), kNoOffset, sequence(0x30, 4), 255,
             "\t30 31 32 33 \t0123\r\n"},
    LineCase{"text set 0 hides control and high bytes", optionsOf(0, 4, 1), kHex8, {0x00, 0x1F, 0x7F, 0x80}, 0,
             "00000000\t00 1F 7F 80 \t....\r\n"},
    LineCase{"text set 1 shows high bytes, never control bytes", optionsOf(0, 4, 1), kAllButZero,
             {0x00, 0x0A, 0xB0, 0xA1}, 0, "00000000\t00 0A B0 A1 \t..\xB0\xA1\r\n"},
    LineCase{"text set 1 hides tab, escape and delete", optionsOf(0, 4, 1), kAllButZero,
             {0x09, 0x1B, 0x7F, 0x7E}, 0, "00000000\t09 1B 7F 7E \t...~\r\n"},
    LineCase{"printable ASCII edges shown", optionsOf(0, 2, 1), kHex8, {0x20, 0x7E}, 0,
             "00000000\t20 7E \t ~\r\n"}));

// Kind 1 is C and kind 2 is Java. An element cut short at the end of the data differs by byte
// order. Little-endian keeps the full width, with zero digits for the missing high bytes (0x0003,
// 0x00000005). Big-endian shows only the bytes present (0x03).
INSTANTIATE_TEST_SUITE_P(CAndJava, ExportLines, ::testing::Values(
    LineCase{"unit 2 little-endian, last element cut", optionsOf(1, 16, 2, 0), kHex8, {1, 2, 3}, 0,
             "\t0x0201,0x0003,\r\n"},
    LineCase{"unit 2 big-endian, last element cut", optionsOf(1, 16, 2, 1), kHex8, {1, 2, 3}, 0,
             "\t0x0102,0x03,\r\n"},
    LineCase{"unit 1 ignores the byte order", optionsOf(2, 4, 1, 0), kHex8, {0xAB, 0x01}, 0,
             "\t(byte)0xAB,0x01,\r\n"},
    LineCase{"unit 8 little-endian", optionsOf(1, 8, 8, 0), kHex8, sequence(1, 8), 0,
             "\t0x0807060504030201,\r\n"},
    LineCase{"unit 4 little-endian short element padded with zero pairs", optionsOf(2, 8, 4, 0), kHex8,
             {1, 2, 3, 4, 5}, 0, "\t0x04030201,0x00000005,\r\n"},
    LineCase{"unit 4 big-endian full line", optionsOf(1, 8, 4, 1), kHex8, sequence(0xF0, 8), 0,
             "\t0xF0F1F2F3,0xF4F5F6F7,\r\n"},
    LineCase{"C bytes above 0x7F as they are", optionsOf(1, 4, 1), kHex8, {0xDE, 0xAD, 0x7F, 0x80}, 0,
             "\t0xDE,0xAD,0x7F,0x80,\r\n"}));

// Java's integer types are signed and a literal without a suffix is an int:
// the elements javac would refuse (or, for long, read as a negative int) get
// a cast or the suffix L; the others stay as in C.
INSTANTIATE_TEST_SUITE_P(JavaLiterals, ExportLines, ::testing::Values(
    LineCase{"byte: a cast above 0x7F only", optionsOf(2, 4, 1), kHex8, {0xDE, 0x7F, 0x80, 0x00}, 0,
             "\t(byte)0xDE,0x7F,(byte)0x80,0x00,\r\n"},
    LineCase{"short little-endian: a cast above 0x7FFF", optionsOf(2, 6, 2, 0), kHex8,
             {0xAD, 0xDE, 0xFF, 0x7F, 0x00, 0x80}, 0, "\t(short)0xDEAD,0x7FFF,(short)0x8000,\r\n"},
    LineCase{"short big-endian, a cut element holds one byte", optionsOf(2, 4, 2, 1), kHex8, {0x80, 0x00, 0xFF}, 0,
             "\t(short)0x8000,0xFF,\r\n"},
    LineCase{"int: every 32-bit literal is an int already", optionsOf(2, 8, 4, 1), kHex8,
             {0xDE, 0xAD, 0xBE, 0xEF, 0x7F, 0xFF, 0xFF, 0xFF}, 0, "\t0xDEADBEEF,0x7FFFFFFF,\r\n"},
    LineCase{"long: the suffix L past 0x7FFFFFFF", optionsOf(2, 24, 8, 1), kHex8,
             {0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xDE, 0xAD, 0xBE, 0xEF, 0, 0, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF}, 0,
             "\t0x8000000000000000L,0x00000000DEADBEEFL,0x000000007FFFFFFF,\r\n"}));

// The banner gives the offset and length in decimal and as 16 hex digits. C declares the byte
// count 16 even though the elements are 4 bytes wide, and Java declares no count. The text dump's
// header is the banner alone, and it has no footer.
TEST(ExportHeader, BannerLinesAndDeclarations)
{
    ExportOptions c = optionsOf(1, 16, 4);
    c.path = "/tmp/out.c";
    c.sourceName = "/home/user/data.bin";
    ExportFormatter cFormatter(c, kHex8);
    const std::string banner =
        "// Generated by Dravik\r\n"
        "// Source File: /home/user/data.bin\r\n"
        "// time: 2024/02/29 23:59:58\r\n"
        "// Offset: 4096/0x0000000000001000\r\n"
        "// Length: 16/0x0000000000000010\r\n"
        "\r\n";
    // The count in brackets is the byte count, whatever the element size.
    EXPECT_EQ(cFormatter.formatHeader({4096, 16}, "2024/02/29 23:59:58"),
              banner + "unsigned int DataArray[16] =\r\n{\r\n");
    EXPECT_EQ(cFormatter.formatFooter(), "};\r\n");

    ExportOptions java = optionsOf(2, 16, 1);
    java.path = "/tmp/out.c";
    java.sourceName = "/home/user/data.bin";
    EXPECT_EQ(ExportFormatter(java, kHex8).formatHeader({4096, 16}, "2024/02/29 23:59:58"),
              banner + "byte DataArray[] =\r\n{\r\n");

    ExportOptions text = optionsOf(0, 16, 1);
    text.path = "/tmp/out.c";
    text.sourceName = "/home/user/data.bin";
    ExportFormatter textFormatter(text, kHex8);
    EXPECT_EQ(textFormatter.formatHeader({4096, 16}, "2024/02/29 23:59:58"), banner);
    EXPECT_EQ(textFormatter.formatFooter(), "");
}

// A text dump ends every line, banner included, in LF unless CR LF is
// chosen; C and Java sources keep CR LF either way. No output carries a web
// address.
TEST(ExportLineEnds, TextDumpEndsInLFByDefault)
{
    // Default options give a text dump with LF line ends.
    ExportOptions text;
    text.sourceName = "untitled 1";
    ExportFormatter formatter(text, kHex8);
    const std::vector<uint8_t> bytes = sequence(0x41, 16);
    std::string all = formatter.formatHeader({0, 16}, "t");
    formatter.formatLine(all, bytes.data(), 16, 0, 0);
    all += formatter.formatFooter();
    EXPECT_EQ(all.find('\r'), std::string::npos) << all;
    EXPECT_EQ(all, "// Generated by Dravik\n// Source File: untitled 1\n// time: t\n"
                   "// Offset: 0/0x0000000000000000\n// Length: 16/0x0000000000000010\n\n"
                   "00000000\t41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 \tABCDEFGHIJKLMNOP\n");

    // For each kind and line-end choice, every LF must be preceded by CR exactly when CR LF is
    // expected. More than five line ends shows that the banner lines were counted too.
    for (int32_t kind : {ExportTextDump, ExportCSource, ExportJavaSource}) {
        for (bool crlf : {false, true}) {
            ExportOptions options;
            options.kind = kind;
            options.crlf = crlf;
            ExportFormatter f(options, kHex8);
            std::string out = f.formatHeader({0, 16}, "t");
            f.formatLine(out, bytes.data(), 16, 0, 0);
            out += f.formatFooter();
            const bool expectCrLf = crlf || kind != ExportTextDump;
            size_t lineEnds = 0;
            for (size_t at = out.find('\n'); at != std::string::npos; at = out.find('\n', at + 1)) {
                ++lineEnds;
                EXPECT_EQ(at > 0 && out[at - 1] == '\r', expectCrLf) << kind << crlf << out;
            }
            EXPECT_GT(lineEnds, 5u);
            EXPECT_EQ(out.find("http"), std::string::npos) << out;
        }
    }
}

// The search includes the blank line before the declaration, so the declaration must come straight
// after the banner.
TEST(ExportHeader, ElementTypesByUnit)
{
    const std::vector<std::pair<int32_t, std::string>> c = {
        {1, "unsigned char X[3] ="}, {2, "unsigned short X[3] ="}, {4, "unsigned int X[3] ="},
        {8, "unsigned __int64 X[3] ="}};
    const std::vector<std::pair<int32_t, std::string>> java = {
        {1, "byte X[] ="}, {2, "short X[] ="}, {4, "int X[] ="}, {8, "long X[] ="}};
    for (const auto& [unit, declaration] : c) {
        ExportOptions options = optionsOf(1, 8, unit);
        options.name = "X";
        EXPECT_NE(ExportFormatter(options, kHex8).formatHeader({0, 3}, "t").find("\r\n\r\n" + declaration + "\r\n{\r\n"),
                  std::string::npos) << unit;
    }
    for (const auto& [unit, declaration] : java) {
        ExportOptions options = optionsOf(2, 8, unit);
        options.name = "X";
        EXPECT_NE(ExportFormatter(options, kHex8).formatHeader({0, 3}, "t").find("\r\n\r\n" + declaration + "\r\n{\r\n"),
                  std::string::npos) << unit;
    }
}

// Only the form is checked, because the local time depends on the machine's time zone.
TEST(ExportHeader, BannerTimeIsLocalTimeInTheBannerForm)
{
    std::string text = ExportFormatter::bannerTime(1700000000);
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(20\d\d/\d\d/\d\d \d\d:\d\d:\d\d)"))) << text;
}

struct NormalizeCase {
    int32_t kind;
    int32_t bytesPerLine;
    int32_t unit;
    int32_t expectedPerLine;
    int32_t expectedUnit;
};

class ExportNormalize : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(ExportNormalize, FollowsThePageRules)
{
    const NormalizeCase& c = GetParam();
    ExportOptions options = optionsOf(c.kind, c.bytesPerLine, c.unit).normalized();
    EXPECT_EQ(options.bytesPerLine, c.expectedPerLine);
    EXPECT_EQ(options.unit, c.expectedUnit);
}

// Kind 1 with unit 16 falls back to unit 1, since 16-byte elements are kept only for the dump. The
// invalid unit 3 also becomes 1, leaving 7 unchanged. 255 with unit 2 rounds down to 254.
INSTANTIATE_TEST_SUITE_P(Rules, ExportNormalize, ::testing::Values(
    NormalizeCase{0, 300, 4, 252, 4},
    NormalizeCase{0, 0, 1, 16, 1},
    NormalizeCase{0, -5, 1, 16, 1},
    NormalizeCase{1, 10, 4, 8, 4},
    NormalizeCase{0, 8, 16, 16, 16},
    NormalizeCase{1, 16, 16, 16, 1},   // 16-byte elements exist only for the dump
    NormalizeCase{2, 7, 3, 7, 1},
    NormalizeCase{0, 255, 2, 254, 2}));

TEST(ExportNormalize, ClipboardOptionsFromStoredPageSettings)
{
    // Group 2 gives unit 4, and 300 is capped and rounded down to 252. An empty name becomes
    // "DataArray". Below, group 9 lies outside the list and gives unit 1, and a 200-byte name is
    // cut to 127 bytes.
    ExportOptions options = clipboardExportOptions(ExportCSource, 2, 300, 1, "");
    EXPECT_EQ(options.unit, 4);
    EXPECT_EQ(options.bytesPerLine, 252);
    EXPECT_EQ(options.byteOrder, 1);
    EXPECT_EQ(options.name, "DataArray");
    EXPECT_EQ(options.selectionOnly, 1);
    EXPECT_TRUE(options.path.empty());
    EXPECT_EQ(clipboardExportOptions(ExportJavaSource, 9, 16, 7, std::string(200, 'n')).unit, 1);
    EXPECT_EQ(clipboardExportOptions(ExportJavaSource, 9, 16, 7, std::string(200, 'n')).name.size(), 127u);
}

TEST(ExportRangeOf, SelectionInEitherOrderOrTheWholeDocument)
{
    ExportOptions options;
    options.selectionOnly = 1;
    // The selection ends 40 and 10 come in reverse order, so the start is the smaller, 10, and the
    // length 31 counts both ends (40 − 10 + 1). Without selection-only, the whole document of 100
    // bytes is exported.
    EXPECT_EQ(exportRangeOf(options, 100, 40, 10).start, 10);
    EXPECT_EQ(exportRangeOf(options, 100, 40, 10).length, 31);
    options.selectionOnly = 0;
    EXPECT_EQ(exportRangeOf(options, 100, 40, 10).start, 0);
    EXPECT_EQ(exportRangeOf(options, 100, 40, 10).length, 100);
}

}  // namespace
