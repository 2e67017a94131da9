// Opening what a path names: a FIFO never makes the open wait, and whatever
// is not a regular file or a block device is refused before it is read.

// own
#include "platform/file.h"
#include "platform/filesystem.h"
#include "tests/support/fifoguard.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// system
#include <sys/socket.h>
#include <sys/un.h>

// standard
#include <cerrno>
#include <cstring>

using platform::Access;
using platform::Disposition;
using platform::FileHandle;

namespace {

// A Unix socket bound at path (a socket file); -1 when none could be made.
int bindSocket(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return -1;
    std::strcpy(address.sun_path, path.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

TEST(FileOpen, AFifoIsRefusedAtOnceForReadingAndWriting)
{
    TempDir dir;
    FifoGuard fifo(dir.file("pipe"));
    ASSERT_TRUE(fifo.made());
    const struct {
        Access access;
        Disposition disposition;
    } ways[] = {{Access::Read, Disposition::OpenExisting},
                {Access::ReadWrite, Disposition::OpenExisting},
                {Access::ReadWrite, Disposition::CreateAlways},
                {Access::ReadWrite, Disposition::OpenAlways}};
    for (const auto& way : ways) {
        FileHandle file = FileHandle::open(fifo.path(), way.access, way.disposition);
        EXPECT_FALSE(file.valid());
        EXPECT_EQ(file.lastError(), platform::ErrorIsFifo);
    }
    EXPECT_FALSE(fifo.fired()) << "an open waited for the FIFO's other end";
    EXPECT_EQ(platform::errorText(platform::ErrorIsFifo), "Is a FIFO (named pipe)");
}

TEST(FileOpen, FoldersAndSocketsAreRefusedFilesAreNot)
{
    TempDir dir;
    FileHandle folder = FileHandle::open(dir.path(), Access::Read);
    EXPECT_FALSE(folder.valid());
    EXPECT_EQ(folder.lastError(), EISDIR);

    const std::string socketPath = dir.file("sock");
    const int socket = bindSocket(socketPath);
    ASSERT_GE(socket, 0);
    FileHandle sock = FileHandle::open(socketPath, Access::Read);
    EXPECT_FALSE(sock.valid());
    EXPECT_EQ(sock.lastError(), platform::ErrorIsSocket);
    ::close(socket);

    // A regular file opens as before, and reads without O_NONBLOCK left on.
    FileHandle file = FileHandle::open(dir.write("plain.bin", std::string("abc")), Access::Read);
    ASSERT_TRUE(file.valid());
    EXPECT_EQ(::fcntl(file.descriptor(), F_GETFL) & O_NONBLOCK, 0);
    char bytes[3] = {};
    EXPECT_EQ(file.read(0, bytes, 3), 3);
}

TEST(FileOpen, AnyKindOpensAFifoWithoutWaiting)
{
    // For the rare caller that wants something else than a file (a sink).
    TempDir dir;
    FifoGuard fifo(dir.file("pipe"));
    FileHandle file = FileHandle::open(fifo.path(), Access::ReadWrite, Disposition::OpenExisting, platform::Kinds::Any);
    EXPECT_TRUE(file.valid());
    EXPECT_FALSE(fifo.fired());
}

struct KindCase {
    const char* name;
    platform::FileStatus status;
    bool blockDevices;
    int error;
};

platform::FileStatus statusOf(bool platform::FileStatus::*kind)
{
    platform::FileStatus status;
    status.*kind = true;
    return status;
}

class KindErrors : public ::testing::TestWithParam<KindCase> {};

TEST_P(KindErrors, NameWhatIsRefused)
{
    EXPECT_EQ(platform::kindError(GetParam().status, GetParam().blockDevices), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KindErrors,
    ::testing::Values(
        KindCase{"Regular", statusOf(&platform::FileStatus::isRegular), false, 0},
        KindCase{"DiskWhereDisksAreRead", statusOf(&platform::FileStatus::isBlockDevice), true, 0},
        KindCase{"DiskWhereAFileIsReplaced", statusOf(&platform::FileStatus::isBlockDevice), false,
                 platform::ErrorIsBlockDevice},
        KindCase{"Folder", statusOf(&platform::FileStatus::isDirectory), true, EISDIR},
        KindCase{"Fifo", statusOf(&platform::FileStatus::isFifo), true, platform::ErrorIsFifo},
        // /dev/zero, a terminal: no size, and reading never ends or waits.
        KindCase{"CharacterDevice", statusOf(&platform::FileStatus::isCharacterDevice), true,
                 platform::ErrorIsCharacterDevice},
        KindCase{"Socket", statusOf(&platform::FileStatus::isSocket), true, platform::ErrorIsSocket},
        KindCase{"Unknown", platform::FileStatus(), true, platform::ErrorIsOtherKind}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });
