// own
#include "resources/textformat.h"
#include "tests/support/testenvironment.h"

// third party
#include <gtest/gtest.h>

namespace {

// A text formatted with arguments that do not fit its conversions fails the
// test that formatted it, whichever thread it ran on.
void failRunningTest(const std::string& format, const std::string& problem)
{
    ADD_FAILURE() << "format mismatch: " << problem << " in \"" << format << '"';
}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new TestEnvironment);
    setFormatMismatchHandler(&failRunningTest);
    return RUN_ALL_TESTS();
}
