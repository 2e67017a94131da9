// own
#include "platform/filesystem.h"
#include "platform/sharedmemory.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cerrno>
#include <cstring>
#include <random>
#include <string>

using platform::SharedMemory;

namespace {

// A name no other test run uses at the same time.
std::string uniqueName() { return "dravik-test-" + std::to_string(std::random_device()()); }

}  // namespace

TEST(SharedMemory, SecondMappingSeesTheFirstOnesBytes)
{
    std::string name = uniqueName();
    SharedMemory writer;
    ASSERT_TRUE(writer.create(name, 4096));
    std::memcpy(writer.data(), "hand-over", 10);

    SharedMemory reader;
    ASSERT_TRUE(reader.open(name, 4096));
    EXPECT_STREQ(static_cast<const char*>(reader.data()), "hand-over");
    // Asking for more than the block holds fails instead of faulting later.
    SharedMemory tooLarge;
    EXPECT_FALSE(tooLarge.open(name, 8192));

    EXPECT_TRUE(SharedMemory::remove(name));
    // Mappings stay valid after the name is gone.
    EXPECT_STREQ(static_cast<const char*>(reader.data()), "hand-over");
    SharedMemory again;
    EXPECT_FALSE(again.open(name, 4096));
    EXPECT_EQ(platform::lastError(), ENOENT);
    EXPECT_FALSE(SharedMemory::remove(name));
}

TEST(SharedMemory, CloseReleasesTheMapping)
{
    std::string name = uniqueName();
    SharedMemory block;
    ASSERT_TRUE(block.create("/" + name, 100));
    EXPECT_EQ(block.size(), 100u);
    block.close();
    EXPECT_EQ(block.data(), nullptr);
    EXPECT_EQ(block.size(), 0u);
    EXPECT_TRUE(SharedMemory::remove(name));
}
