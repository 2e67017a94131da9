// A mapped window of a file that another program cuts short: the pages past
// the new end read as zeros and the window says its bytes were lost, where
// an unguarded mapping would end the process (SIGBUS).

// own
#include "platform/file.h"
#include "platform/mappedwindow.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <filesystem>
#include <vector>

namespace {

std::vector<uint8_t> pattern(size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + 1);
    return bytes;
}

}  // namespace

TEST(MappedWindow, ShowsTheFilesBytesFromAnUnalignedOffset)
{
    TempDir dir;
    const std::vector<uint8_t> bytes = pattern(100000);
    const std::string path = dir.write("f.bin", bytes);
    platform::FileHandle file = platform::FileHandle::open(path, platform::Access::Read);
    platform::MappedWindow window;
    ASSERT_TRUE(window.map(file, 12345, 50000));
    EXPECT_EQ(std::vector<uint8_t>(window.bytes(), window.bytes() + 50000),
              std::vector<uint8_t>(bytes.begin() + 12345, bytes.begin() + 62345));
    EXPECT_FALSE(window.lost());
}

TEST(MappedWindow, PagesCutOffByAnotherProgramReadAsZerosAndTheWindowIsLost)
{
    TempDir dir;
    const std::vector<uint8_t> bytes = pattern(1 << 20);
    const std::string path = dir.write("f.bin", bytes);
    const std::string other = dir.write("g.bin", bytes);
    platform::FileHandle file = platform::FileHandle::open(path, platform::Access::Read);
    platform::FileHandle otherFile = platform::FileHandle::open(other, platform::Access::Read);
    platform::MappedWindow window;
    platform::MappedWindow untouched;
    ASSERT_TRUE(window.map(file, 0, 1 << 20));
    ASSERT_TRUE(untouched.map(otherFile, 0, 1 << 20));

    std::filesystem::resize_file(path, 8192);
    EXPECT_EQ(window.bytes()[100], bytes[100]);  // still in the file
    EXPECT_FALSE(window.lost());
    uint64_t sum = 0;
    for (size_t i = 8192; i < bytes.size(); i += 4096)
        sum += window.bytes()[i];
    EXPECT_EQ(sum, 0u);
    EXPECT_TRUE(window.lost());
    EXPECT_FALSE(untouched.lost());
    EXPECT_EQ(untouched.bytes()[(1 << 20) - 1], bytes.back());

    // A new mapping starts whole again.
    ASSERT_TRUE(window.map(file, 0, 8192));
    EXPECT_FALSE(window.lost());
}
