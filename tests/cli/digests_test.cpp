// dravik-cli checksum's modern digests against the system's own tools
// (coreutils' sha*sum and b2sum, openssl dgst) over the same file, the whole
// of it and a range of it; and the algorithm list as the usage names it.

// own
#include "tests/cli/clirunner.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

struct ToolCase {
    const char* name;     // as -a takes it
    const char* command;  // prints the digest as the first hexadecimal word of its output
};

std::ostream& operator<<(std::ostream& out, const ToolCase& c) { return out << c.name; }

// The first word a shell command prints, upper-cased; empty when it fails.
std::string firstWordOf(const std::string& command)
{
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return std::string();
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        output += buffer;
    if (::pclose(pipe) != 0)
        return std::string();
    // openssl dgst prints "NAME(file)= digest"; the sums print "digest  file".
    const size_t equals = output.find("= ");
    std::string word = output.substr(equals == std::string::npos ? 0 : equals + 2);
    word = word.substr(0, word.find_first_of(" \n"));
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::toupper(c); });
    return word;
}

// A file of more than three 100 KiB chunks with an odd tail, of seeded bytes.
std::string writeSample(const TempDir& dir)
{
    std::mt19937 random(4242);
    std::vector<uint8_t> bytes(3 * 102400 + 777);
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(random());
    return dir.write("sample.bin", bytes);
}

class DigestsAgainstTools : public ::testing::TestWithParam<ToolCase> {};

TEST_P(DigestsAgainstTools, WholeFileAndRangeGiveTheToolsDigest)
{
    const ToolCase& c = GetParam();
    TempDir dir;
    const std::string sample = writeSample(dir);

    const std::string expected = firstWordOf(std::string(c.command) + " '" + sample + "'");
    ASSERT_FALSE(expected.empty()) << c.command << " is not available";
    CliResult whole = runCli({"checksum", "-a", c.name, sample});
    ASSERT_EQ(whole.status, 0) << whole.err;
    EXPECT_EQ(whole.out, std::string(c.name) + "  " + expected + "\n");

    // A range that starts and ends inside chunks: the tool reads the same bytes from a pipe.
    const std::string range = firstWordOf("tail -c +12346 '" + sample + "' | head -c 200001 | " + c.command);
    CliResult part = runCli({"checksum", "-a", c.name, "--offset", "12345", "--length", "200001", sample});
    ASSERT_EQ(part.status, 0) << part.err;
    EXPECT_EQ(part.out, std::string(c.name) + "  " + range + "\n");
}

INSTANTIATE_TEST_SUITE_P(Tools, DigestsAgainstTools, ::testing::Values(
    ToolCase{"SHA-224", "sha224sum"},
    ToolCase{"SHA-256", "sha256sum"},
    ToolCase{"SHA-384", "sha384sum"},
    ToolCase{"SHA-512", "sha512sum"},
    ToolCase{"SHA3-256", "openssl dgst -sha3-256"},
    ToolCase{"SHA3-512", "openssl dgst -sha3-512"},
    ToolCase{"BLAKE2b-512", "b2sum"},
    ToolCase{"SHA-256", "openssl dgst -sha256"},
    ToolCase{"BLAKE2b-512", "openssl dgst -blake2b512"}));

TEST(ChecksumAlgorithms, EveryNameTheUsageListsIsAcceptedAndPrintedInListOrder)
{
    TempDir dir;
    const std::string sample = dir.write("digits.bin", std::string("123456789"));
    CliResult usage = runCli({"checksum", "--help"});
    ASSERT_EQ(usage.status, 0);
    // The names follow "Classic:", "Digests:" and "CRCs:", continued on indented lines.
    std::vector<std::string> names;
    bool inList = false;
    size_t start = 0;
    while (start < usage.out.size()) {
        size_t end = usage.out.find('\n', start);
        std::string line = usage.out.substr(start, end - start);
        start = end == std::string::npos ? usage.out.size() : end + 1;
        const size_t colon = line.find(": ");
        if (line.rfind("  Classic: ", 0) == 0 || line.rfind("  Digests: ", 0) == 0 || line.rfind("  CRCs: ", 0) == 0)
            line = line.substr(colon + 2), inList = true;
        else if (!(inList && line.rfind("    ", 0) == 0)) {
            inList = false;
            continue;
        }
        for (size_t at = 0; at < line.size();) {
            size_t comma = line.find(',', at);
            std::string name = line.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
            name.erase(0, name.find_first_not_of(' '));
            if (!name.empty())
                names.push_back(name);
            at = comma == std::string::npos ? line.size() : comma + 1;
        }
    }
    ASSERT_EQ(names.size(), 32u);
    // Given in reverse order and in lower case, they come back in list order.
    std::string list;
    std::string reversedLowered;
    for (size_t i = 0; i < names.size(); ++i) {
        list += (list.empty() ? "" : ",") + names[i];
        std::string name = names[names.size() - 1 - i];
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        reversedLowered += (reversedLowered.empty() ? "" : ",") + name;
    }
    CliResult all = runCli({"checksum", "-a", reversedLowered, sample});
    ASSERT_EQ(all.status, 0) << all.err;
    std::string printed;
    for (size_t at = 0; at < all.out.size();) {
        size_t end = all.out.find('\n', at);
        printed += (printed.empty() ? "" : ",") + all.out.substr(at, all.out.find("  ", at) - at);
        at = end + 1;
    }
    EXPECT_EQ(printed, list);
    EXPECT_NE(all.out.find("CRC-16/XMODEM  31C3\n"), std::string::npos);
    EXPECT_NE(all.out.find("CRC-32C  E3069283\n"), std::string::npos);

    // Without -a, the classic eleven, as scripts written for them expect.
    CliResult classic = runCli({"checksum", sample});
    ASSERT_EQ(classic.status, 0);
    EXPECT_EQ(std::count(classic.out.begin(), classic.out.end(), '\n'), 11);
    EXPECT_EQ(classic.out.find("SHA-256"), std::string::npos);
}

}  // namespace
