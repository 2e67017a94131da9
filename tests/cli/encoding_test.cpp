// dravik-cli export and find with --encoding: every encoding's sample, as
// iconv(1) writes it, reads back in the text dump's character column and is
// found as text; names the program does not know are refused.

// own
#include "tests/cli/clirunner.h"
#include "tests/core/encodingsamples.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <sstream>
#include <string>

namespace {

// The command line's names, spelt as a user would type them.
std::string cliNameOf(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8: return "utf-8";
    case TextEncoding::Utf16Le: return "utf-16le";
    case TextEncoding::Utf16Be: return "UTF-16BE";
    case TextEncoding::Latin1: return "iso-8859-1";
    case TextEncoding::Windows1252: return "windows-1252";
    case TextEncoding::Gbk: return "gbk";
    case TextEncoding::Gb18030: return "gb18030";
    case TextEncoding::Big5: return "big5";
    case TextEncoding::ShiftJis: return "shift-jis";
    case TextEncoding::EucKr: return "euc-kr";
    case TextEncoding::Koi8R: return "koi8-r";
    case TextEncoding::Ebcdic037: return "ebcdic-037";
    default: return "ascii";
    }
}

// The character columns of a text dump's lines, joined; the last line's
// padding dropped.
std::string characterColumns(const std::string& dump)
{
    std::istringstream lines(dump);
    std::string line;
    std::string text;
    while (std::getline(lines, line)) {
        const auto first = line.find('\t');
        const auto last = line.rfind('\t');
        if (first == std::string::npos || first == last)
            continue;
        text += line.substr(last + 1);
    }
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

class CliEncodingTest : public ::testing::TestWithParam<EncodingSample> {
protected:
    TempDir m_dir;
};

TEST_P(CliEncodingTest, ExportShowsTheSampleAndFindFindsIt)
{
    const EncodingSample& sample = GetParam();
    const std::string bytes = iconvOutput(sample.text, sample.iconvName, m_dir.path());
    ASSERT_FALSE(bytes.empty());
    // Behind six bytes of other data, so that characters cross lines (an
    // even count: UTF-16's units start at even offsets).
    const std::string file = m_dir.write("sample.bin", std::string(6, '\0') + bytes);
    for (const char* perLine : {"16", "7"}) {
        const CliResult dump = runCli({"export", "--format", "text", "--bytes-per-line", perLine, "--encoding",
                                       cliNameOf(sample.encoding), file});
        ASSERT_EQ(dump.status, 0) << dump.err;
        const std::string columns = characterColumns(dump.out);
        // The control bytes show as dots (three, of whole units, in UTF-16).
        const std::string dots = sample.encoding == TextEncoding::Utf16Le || sample.encoding == TextEncoding::Utf16Be
            ? "..."
            : "......";
        EXPECT_EQ(columns, dots + sample.text) << perLine;
    }
    const CliResult found = runCli({"find", "--text", sample.text, "--encoding", cliNameOf(sample.encoding), file});
    ASSERT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(found.out, "6 " + std::to_string(6 + bytes.size() - 1) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Encodings, CliEncodingTest, ::testing::ValuesIn(encodingSamples()), [](const auto& info) {
    std::string name = cliNameOf(info.param.encoding);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

// Case is ignored letter by letter in the encoding's own bytes.
TEST(CliEncodingFindTest, IgnoreCaseFollowsTheEncoding)
{
    TempDir dir;
    struct Case {
        std::string name;
        std::string iconvName;
        std::string before;  // text in front of the match
    };
    const Case cases[] = {{"ebcdic-037", "IBM037", "1x"},
                          {"utf-16be", "UTF-16BE", "\xE3\x82\xA2x"},
                          {"shift-jis", "SHIFT_JIS", "\xE3\x82\xA2x"}};
    for (const Case& c : cases) {
        const std::string bytes = iconvOutput(c.before + "HeLLo", c.iconvName, dir.path());
        ASSERT_FALSE(bytes.empty()) << c.name;
        const std::string file = dir.write(c.name + ".bin", bytes);
        const CliResult found = runCli({"find", "--text", "hello", "--encoding", c.name, "--ignore-case", file});
        ASSERT_EQ(found.status, 0) << c.name << ": " << found.err;
        const std::string prefix = iconvOutput(c.before, c.iconvName, dir.path());
        EXPECT_EQ(found.out, std::to_string(prefix.size()) + " " + std::to_string(bytes.size() - 1) + "\n") << c.name;
    }
}

TEST(CliEncodingRefusalTest, UnknownNamesAndConflictsAreRefused)
{
    TempDir dir;
    const std::string file = dir.write("data.bin", std::string("abc"));
    const std::vector<std::vector<std::string>> refused = {
        {"export", "--format", "text", "--encoding", "utf-7", file},
        {"export", "--format", "text", "--encoding", "utf-8", "--text-set", "1", file},
        {"find", "--text", "abc", "--encoding", "klingon", file},
        {"find", "--text", "\xE4\xB8\xAD", "--encoding", "koi8-r", file},
        {"find", "--hex", "61", "--encoding", "utf-8", file},
    };
    for (const auto& args : refused) {
        const CliResult result = runCli(args);
        EXPECT_EQ(result.status, 2) << args[0] << " " << args[args.size() - 2];
        EXPECT_FALSE(result.err.empty());
    }
    // The two original sets are encodings too: ascii is text set 0.
    const CliResult plain = runCli({"export", "--format", "text", "--encoding", "windows-ascii", file});
    const CliResult set1 = runCli({"export", "--format", "text", "--text-set", "1", file});
    EXPECT_EQ(plain.status, 0);
    // The same dump line (the banners differ in their time).
    EXPECT_EQ(plain.out.substr(plain.out.rfind("\n00000000")), set1.out.substr(set1.out.rfind("\n00000000")));
    EXPECT_NE(plain.out.find("\tabc"), std::string::npos);
}

}  // namespace
