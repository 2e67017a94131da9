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

// A block is grown for a creator that asks for more, but never shrunk: a
// reader of the larger size may still be using it.
TEST(SharedMemory, CreateGrowsASmallerBlockAndNeverShrinksOne)
{
    std::string name = uniqueName();
    SharedMemory small;
    ASSERT_TRUE(small.create(name, 100));
    SharedMemory large;
    ASSERT_TRUE(large.create(name, 8192));
    std::memcpy(static_cast<char*>(large.data()) + 8000, "end", 4);
    SharedMemory smallAgain;
    ASSERT_TRUE(smallAgain.create(name, 100));

    SharedMemory reader;
    ASSERT_TRUE(reader.open(name, 8192));
    EXPECT_STREQ(static_cast<const char*>(reader.data()) + 8000, "end");
    EXPECT_TRUE(SharedMemory::remove(name));
}

// Refusals say why: an empty block, and a block shorter than asked for.
TEST(SharedMemory, RefusalsSetTheError)
{
    std::string name = uniqueName();
    SharedMemory block;
    EXPECT_FALSE(block.create(name, 0));
    EXPECT_EQ(platform::lastError(), EINVAL);
    ASSERT_TRUE(block.create(name, 100));
    SharedMemory reader;
    EXPECT_FALSE(reader.open(name, 0));
    EXPECT_EQ(platform::lastError(), EINVAL);
    platform::setLastError(0);
    EXPECT_FALSE(reader.open(name, 101));
    EXPECT_EQ(platform::lastError(), EINVAL);
    EXPECT_EQ(reader.data(), nullptr);
    EXPECT_TRUE(SharedMemory::remove(name));
}
