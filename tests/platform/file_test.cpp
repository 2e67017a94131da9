// own
#include "platform/file.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cerrno>

using platform::Access;
using platform::Disposition;
using platform::FileHandle;

TEST(FileHandle, ReadsAtOffsetsAndReportsEnd)
{
    TempDir dir;
    std::string path = dir.write("a.bin", std::string("0123456789"));
    FileHandle file = FileHandle::open(path, Access::Read);
    ASSERT_TRUE(file.valid());
    EXPECT_EQ(file.size(), 10);
    char buffer[8] = {};
    // Reading 8 bytes at offset 6 of the 10-byte file returns the 4 that exist; at offset 10, the
    // end, it returns 0 rather than an error.
    EXPECT_EQ(file.read(6, buffer, 8), 4);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_EQ(file.read(10, buffer, 8), 0);
}

TEST(FileHandle, MissingFileKeepsErrorNumber)
{
    TempDir dir;
    FileHandle file = FileHandle::open(dir.file("missing"), Access::Read);
    EXPECT_FALSE(file.valid());
    EXPECT_EQ(file.lastError(), ENOENT);
}

TEST(FileHandle, WritesPastEndAndDuplicateSeesIt)
{
    TempDir dir;
    // CreateAlways makes an empty file here, so the write at offset 4 grows it to 6 bytes, with a
    // gap of zeros before ab.
    FileHandle file = FileHandle::open(dir.file("w.bin"), Access::ReadWrite, Disposition::CreateAlways);
    ASSERT_TRUE(file.valid());
    EXPECT_EQ(file.write(4, "ab", 2), 2);
    // The duplicate sees the new size and bytes before flush is ever called on the original.
    FileHandle copy = file.duplicate();
    ASSERT_TRUE(copy.valid());
    EXPECT_EQ(copy.size(), 6);
    char buffer[6];
    ASSERT_EQ(copy.read(0, buffer, 6), 6);
    EXPECT_EQ(std::string(buffer, 6), std::string("\0\0\0\0ab", 6));
    EXPECT_TRUE(file.flush());
}

TEST(FileHandle, CreateNewRefusesExistingFile)
{
    TempDir dir;
    std::string path = dir.write("x", std::string("x"));
    FileHandle file = FileHandle::open(path, Access::ReadWrite, Disposition::CreateNew);
    EXPECT_FALSE(file.valid());
    // CreateNew fails on a path that already exists, and lastError keeps EEXIST.
    EXPECT_EQ(file.lastError(), EEXIST);
}
