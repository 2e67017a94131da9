// A job whose worker runs out of memory ended dravik-cli through
// std::terminate (an abort, no message). Now the job fails: exit status 1,
// the reason on stderr, and nothing is saved.

// own
#include "tests/cli/clirunner.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Enough for dravik-cli to start and search (it needs well under 60 MB),
// too little for find all to keep eight million separate matches (it keeps
// a few bytes per run of matches, so fewer would fit).
constexpr long kLimitKilobytes = 70000;

// The address space the shared libraries of dravik-cli take by themselves
// (the C front end's libraries alone map more than the limit above): the
// limit is for what the program allocates, on top of its code.
long libraryKilobytes()
{
    long total = 0;
    FILE* pipe = ::popen((std::string("ldd '") + DRAVIK_CLI_PATH + "'").c_str(), "r");
    if (pipe == nullptr)
        return 0;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        const char* arrow = std::strstr(line, "=> /");
        if (arrow == nullptr)
            continue;
        std::string path(arrow + 3);
        path = path.substr(0, path.find(' '));
        std::error_code error;
        const auto size = std::filesystem::file_size(path, error);
        if (!error)
            total += static_cast<long>(size / 1024);
    }
    ::pclose(pipe);
    return total;
}

long limitKilobytes()
{
    static const long limit = kLimitKilobytes + libraryKilobytes();
    return limit;
}

class CliJobFailure : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!kAddressSpaceLimitsWork)
            GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
        std::string contents;
        for (int i = 0; i < 8 * 1024 * 1024; ++i)
            contents += "A.";
        m_file = m_dir.write("many.bin", contents);
        m_contents = contents;
    }

    TempDir m_dir;
    std::string m_file;
    std::string m_contents;
};

TEST_F(CliJobFailure, RunningOutOfMemoryInAJobExitsOneWithTheReason)
{
    // The same run without matches to keep works under the limit.
    const CliResult none = runCliWithMemoryLimit({"find", "--hex", "2E 2E", "--all", m_file}, limitKilobytes());
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "");

    const CliResult all = runCliWithMemoryLimit({"find", "--hex", "41", "--all", m_file}, limitKilobytes());
    EXPECT_EQ(all.status, 1);
    EXPECT_EQ(all.out, "");
    EXPECT_NE(all.err.find("内存不足，操作没有完成."), std::string::npos) << all.err;
}

TEST_F(CliJobFailure, AFailedReplaceAllSavesNothing)
{
    const CliResult result = runCliWithMemoryLimit(
        {"replace", "--hex", "41", "--with-hex", "42", "--all", "--in-place", m_file}, limitKilobytes());
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("内存不足，操作没有完成."), std::string::npos) << result.err;
    const std::vector<uint8_t> after = TempDir::read(m_file);
    EXPECT_TRUE(std::string(after.begin(), after.end()) == m_contents);
}

}  // namespace
