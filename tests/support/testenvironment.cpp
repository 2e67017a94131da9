// own
#include "tests/support/testenvironment.h"

// standard
#include <cstdlib>
#include <filesystem>

namespace {
// Shared by SetUp, TearDown and homeFolder; it stays empty until mkdtemp succeeds.
std::string g_home;
}

void TestEnvironment::SetUp()
{
    char pattern[] = "/tmp/dravik-test-XXXXXX";
    // The third argument 1 overwrites any DRAVIK_HOME already set in the environment.
    if (char* made = ::mkdtemp(pattern))
        g_home = made;
    ::setenv("DRAVIK_HOME", g_home.c_str(), 1);
}

void TestEnvironment::TearDown()
{
    std::error_code ignored;
    // Skips removal when SetUp made no folder.
    if (!g_home.empty())
        std::filesystem::remove_all(g_home, ignored);
}

const std::string& TestEnvironment::homeFolder() { return g_home; }
