// own
#include "platform/filesystem.h"
#include "platform/folderhandle.h"
#include "platform/faultinjection.h"
#include "platform/statusrecord.h"

// system
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

// standard
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// thread_local: each thread sees only the errors of its own calls.
thread_local int t_lastError = 0;

// Records errno of the failed call and returns false, so failures read as
// "return fail();".
bool fail()
{
    // This must run straight after the failed call, before anything else can change errno.
    t_lastError = errno;
    return false;
}

bool fail(int error)
{
    t_lastError = error;
    return false;
}

unsigned char lowerAscii(unsigned char c)
{
    // Only ASCII letters are folded. Other bytes, UTF-8 ones included, compare exactly.
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

bool isWritableFolder(const std::string& folder)
{
    // Making files in a folder needs both write and search permission. An empty name, which is
    // what a failed executableFolder() gives, never counts as writable.
    return !folder.empty() && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string programFolder(const char* xdgName, const char* xdgFallback)
{
    std::string exe = executableFolder();
    // The environment and the writability test are read here and handed to chooseProgramFolder,
    // which decides from its arguments alone.
    return detail::chooseProgramFolder(environment("DRAVIK_HOME"), exe, isWritableFolder(exe),
                                       environment(xdgName), environment("HOME"), xdgFallback);
}

}  // namespace

int lastError() { return t_lastError; }

void setLastError(int error) { t_lastError = error; }

std::string errorText(int error)
{
    // The program's own numbers get fixed English texts. Every other number goes to strerror in
    // the current locale.
    switch (error) {
    case ErrorIsFifo: return "Is a FIFO (named pipe)";
    case ErrorIsCharacterDevice: return "Is a character device";
    case ErrorIsSocket: return "Is a socket";
    case ErrorIsBlockDevice: return "Is a block device";
    case ErrorIsOtherKind: return "Is not a regular file";
    case ErrorRemovedOrReplaced: return "Was removed or replaced by another program meanwhile";
    default: return std::strerror(error);
    }
}

std::string errorTextInEnglish(int error)
{
    // The "C" locale's messages are the untranslated English ones.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    // Negative numbers, and the program's own numbers, whose texts are already English, fall
    // through to errorText(). The "C" locale is made once and kept for the life of the process.
    if (error >= 0 && cLocale != locale_t(nullptr)
        && (error < ErrorIsFifo || error > ErrorRemovedOrReplaced))
        return strerror_l(error, cLocale);
    return errorText(error);
}

bool isLinkLoopError(int error) { return error == ELOOP; }

bool fileStatus(const std::string& path, FileStatus& out)
{
    struct stat st {};
    // stat follows links, so this describes what a link names.
    if (::stat(path.c_str(), &st) != 0)
        return fail();
    detail::fillStatus(st, out);
    return true;
}

bool fileExists(const std::string& path)
{
    struct stat st {};
    // Any stat failure, a refused permission included, reads as "does not exist".
    return ::stat(path.c_str(), &st) == 0;
}

bool isDirectory(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool removeFile(const std::string& path)
{
    if (::unlink(path.c_str()) != 0)
        return fail();
    return true;
}

bool renameFile(const std::string& from, const std::string& to)
{
    if (int error = faults::injected(faults::Call::Rename))
        return fail(error);
    if (::rename(from.c_str(), to.c_str()) != 0)
        return fail();
    return true;
}

bool copyFile(const std::string& from, const std::string& to, bool failIfExists)
{
    // open() is called with its default Kinds::FileOrDisk, so a FIFO, socket or character device
    // is refused, while a block device is accepted and copied byte by byte.
    FileHandle source = FileHandle::open(from, Access::Read);
    if (!source.valid())
        return fail(source.lastError());
    FileStatus status;
    if (!source.status(status))
        return fail(source.lastError());
    if (status.isDirectory)
        return fail(EISDIR);
    FileHandle target = FileHandle::open(to, Access::ReadWrite,
                                         failIfExists ? Disposition::CreateNew : Disposition::CreateAlways);
    if (!target.valid())
        return fail(target.lastError());

    // The buffer holds 1 MiB, and the same offset is used on both sides.
    std::vector<char> buffer(1 << 20);
    int64_t offset = 0;
    for (;;) {
        int64_t n = source.read(offset, buffer.data(), static_cast<int64_t>(buffer.size()));
        if (n < 0)
            return fail(source.lastError());
        if (n == 0)
            break;
        // write() returns either the full count or -1, so any other result is a failure.
        if (target.write(offset, buffer.data(), n) != n)
            return fail(target.lastError());
        offset += n;
    }
    // Only the permission bits are copied, at the end; owner and times stay as the target got
    // them.
    if (::fchmod(target.descriptor(), status.mode & 07777) != 0)
        return fail();
    return true;
}

bool applyStatus(const std::string& path, const FileStatus& status)
{
    // Owner first: chown may clear the set-id bits that chmod then restores.
    if (::geteuid() == 0 && ::chown(path.c_str(), status.uid, status.gid) != 0)
        return fail();
    if (::chmod(path.c_str(), status.mode & 07777) != 0)
        return fail();
    // utimensat takes the access time first and the modification time second. The change time is
    // not set here.
    struct timespec times[2];
    times[0].tv_sec = static_cast<time_t>(status.accessedSeconds);
    times[0].tv_nsec = static_cast<long>(status.accessedNanoseconds);
    times[1].tv_sec = static_cast<time_t>(status.modifiedSeconds);
    times[1].tv_nsec = static_cast<long>(status.modifiedNanoseconds);
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
        return fail();
    return true;
}

bool flushDirectory(const std::string& folder)
{
    if (int error = faults::injected(faults::Call::FlushDirectory))
        return fail(error);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return fail();
    // errno is saved before close(), which could change it.
    bool ok = ::fsync(fd) == 0;
    int error = errno;
    ::close(fd);
    return ok ? true : fail(error);
}

bool makeDirectories(const std::string& folder)
{
    if (folder.empty())
        return fail(ENOENT);
    if (isDirectory(folder))
        return true;
    std::string parent = folderOf(folder);
    // The recursion climbs to the first existing ancestor. For "a/b/c" where only "a" exists, it
    // makes "a/b" and then "a/b/c".
    if (parent != folder && parent != "." && parent != "/" && !isDirectory(parent)) {
        if (!makeDirectories(parent))
            return false;
    }
    // EEXIST is allowed, so a folder another process made at the same moment counts as made. The
    // final test reports ENOTDIR when a file sits under that name.
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
        return fail();
    return isDirectory(folder) ? true : fail(ENOTDIR);
}

bool makePrivateFolder(const std::string& folder)
{
    if (folder.empty())
        return fail(ENOENT);
    // The folder is created with mode 0700; the umask can only take bits away from that.
    if (::mkdir(folder.c_str(), 0700) == 0)
        return true;
    if (errno != EEXIST)
        return fail();
    // Someone else's folder, or one others may write to, could hold their
    // files under names this program then trusts.
    struct stat st {};
    // lstat does not follow links, so a link under the folder's name fails the S_ISDIR test.
    if (::lstat(folder.c_str(), &st) != 0)
        return fail();
    // An existing folder must belong to the effective user and have no group or other bits: mode
    // 0755 gives 0755 & 077 = 055, so EACCES.
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
        return fail(EACCES);
    return true;
}

bool setPermissions(const std::string& path, uint32_t mode)
{
    if (::chmod(path.c_str(), static_cast<mode_t>(mode & 07777)) != 0)
        return fail();
    return true;
}

std::string resolvedPath(const std::string& path)
{
    // With a null buffer realpath allocates the result, which is freed below. On failure, for
    // example a missing path, the path comes back unchanged.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return path;
    std::string result = resolved;
    std::free(resolved);
    return result;
}

FileHandle createTempFile(const std::string& folder, const std::string& prefix, std::string& outPath)
{
    // mkostemp replaces the six trailing X's with a unique suffix. An empty folder means the
    // current one.
    std::string pattern = joinPath(folder.empty() ? std::string(".") : folder, prefix + "XXXXXX");
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkostemp creates the file exclusively, with owner-only permissions, so the name belongs to
    // this call.
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        fail();
        outPath.clear();
        return FileHandle();
    }
    ::close(fd);
    outPath = name.data();
    // Reopen through FileHandle so the caller gets the usual handle type.
    FileHandle handle = FileHandle::open(outPath, Access::ReadWrite, Disposition::OpenExisting);
    // If the reopen fails, the file that was just created is removed, and the empty outPath
    // signals the failure.
    if (!handle.valid()) {
        fail(handle.lastError());
        ::unlink(outPath.c_str());
        outPath.clear();
    }
    return handle;
}

int64_t freeSpace(const std::string& path)
{
    struct statvfs vfs {};
    if (::statvfs(path.c_str(), &vfs) != 0) {
        fail();
        return -1;
    }
    // f_bavail counts the blocks free to unprivileged users. Multiplying by the fragment size
    // turns blocks into bytes.
    return static_cast<int64_t>(vfs.f_bavail) * static_cast<int64_t>(vfs.f_frsize);
}

std::string folderOf(const std::string& path)
{
    // "file" gives ".", "/file" gives "/", and "a/b/c" and "a/b/c/" give "a/b" and "a/b/c".
    std::string::size_type slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string fileNameOf(const std::string& path)
{
    std::string::size_type slash = path.find_last_of('/');
    // A path ending in '/' gives an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string joinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    // This avoids a doubled slash: joining "/" and "x" gives "/x".
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

std::string absolutePath(const std::string& path)
{
    // The join is textual: "." and ".." parts stay in the result. An empty path gives the working
    // folder itself.
    if (!path.empty() && path.front() == '/')
        return path;
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof buffer) == nullptr) {
        fail();
        return path;
    }
    return path.empty() ? std::string(buffer) : joinPath(buffer, path);
}

bool wildcardMatch(const std::string& pattern, const std::string& name)
{
    // "*.*" is the find-first idiom for "every name", dots or not.
    if (pattern == "*.*" || pattern == "*")
        return true;
    // Iterative match with one backtrack point for the last '*'.
    std::size_t p = 0, n = 0, starP = std::string::npos, starN = 0;
    // For pattern "*.txt" and name "a.txt": the star is recorded at p 0, n 0. '.' against 'a'
    // fails, so the star takes one character (p 1, n 1). Then ".txt" matches to the end.
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size()
                   && (pattern[p] == '?'
                       || lowerAscii(static_cast<unsigned char>(pattern[p]))
                           == lowerAscii(static_cast<unsigned char>(name[n])))) {
            ++p;
            ++n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over at the end of the pattern match an empty rest.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

namespace {

// The entries of an open folder stream, which it closes.
bool listOpenedDirectory(DIR* dir, const std::string& pattern, std::vector<DirEntry>& out)
{
    for (;;) {
        // errno is cleared so that readdir's null at the end of the folder, which leaves errno at
        // 0, can be told apart from a failure.
        errno = 0;
        struct dirent* entry = ::readdir(dir);
        if (entry == nullptr)
            break;
        std::string name = entry->d_name;
        // "." and ".." are never listed, and the pattern is matched against the bare name.
        if (name == "." || name == ".." || !wildcardMatch(pattern, name))
            continue;
        DirEntry item;
        item.name = name;
        struct stat st {};
        // The first fstatat does not follow links, so it shows whether the entry is a link. When
        // it fails, d_type answers that instead.
        bool known = ::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0;
        item.isLink = known ? S_ISLNK(st.st_mode) : entry->d_type == DT_LNK;
        // A link is described by what it names; a dangling one stays a link to nothing.
        if (item.isLink)
            known = ::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0;
        if (known) {
            item.isDirectory = S_ISDIR(st.st_mode);
            item.isRegular = S_ISREG(st.st_mode);
            // Folders are given size 0.
            item.size = item.isDirectory ? 0 : static_cast<int64_t>(st.st_size);
            item.device = static_cast<uint64_t>(st.st_dev);
            item.inode = static_cast<uint64_t>(st.st_ino);
        } else if (!item.isLink) {
            item.isDirectory = entry->d_type == DT_DIR;
            item.isRegular = entry->d_type == DT_REG;
        }
        out.push_back(std::move(item));
    }
    // errno is taken before closedir can change it. The list is sorted even after a failure, and
    // what was read is kept.
    int error = errno;
    ::closedir(dir);
    // Names sort by byte value, so "B" comes before "a".
    std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return error == 0 ? true : fail(error);
}

}  // namespace

bool listDirectory(const std::string& folder, const std::string& pattern, std::vector<DirEntry>& out)
{
    out.clear();
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return fail();
    return listOpenedDirectory(dir, pattern, out);
}

bool listDirectoryAt(int folderDescriptor, const std::string& pattern, std::vector<DirEntry>& out)
{
    out.clear();
    // fdopendir takes the descriptor over and reads from its position: a
    // duplicate of its own, read from the start, leaves the caller's as it was.
    const int own = ::fcntl(folderDescriptor, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return fail();
    DIR* dir = ::fdopendir(own);
    // When fdopendir fails, the duplicate still belongs to this call and is closed here.
    if (dir == nullptr) {
        const int error = errno;
        ::close(own);
        return fail(error);
    }
    ::rewinddir(dir);
    return listOpenedDirectory(dir, pattern, out);
}

std::string executableFolder()
{
    char buffer[PATH_MAX];
    // readlink writes no terminating NUL, so the string is built from the returned length n.
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) {
        fail();
        return std::string();
    }
    return folderOf(std::string(buffer, static_cast<std::size_t>(n)));
}

// Without XDG_CONFIG_HOME the folder is "$HOME/.config/dravik", unless DRAVIK_HOME or a writable
// program folder takes precedence.
std::string configFolder() { return programFolder("XDG_CONFIG_HOME", ".config"); }

std::string dataFolder() { return programFolder("XDG_DATA_HOME", ".local/share"); }

namespace detail {

// The folders a package installs programs into. Root may write to them, but
// settings written beside the program there would be shared by every user
// and left behind when the package is removed.
static bool isSystemProgramFolder(const std::string& folder)
{
    // "/usr" matches "/usr" and "/usr/bin", but not "/usrlocal".
    for (const char* system : {"/usr", "/bin", "/sbin"}) {
        const std::string prefix(system);
        if (folder == prefix || folder.rfind(prefix + "/", 0) == 0)
            return true;
    }
    return false;
}

std::string chooseProgramFolder(const std::string& dravikHome, const std::string& exeFolder, bool exeWritable,
                                const std::string& xdgBase, const std::string& userHome,
                                const std::string& xdgFallback)
{
    // The order is: DRAVIK_HOME; then the program's own folder, if writable and not a system
    // folder; then the XDG base plus "dravik"; then HOME with the fallback. A program in /usr/bin,
    // with no XDG value and HOME "/home/u", gets "/home/u/.config/dravik".
    if (!dravikHome.empty())
        return dravikHome;
    if (exeWritable && !exeFolder.empty() && !isSystemProgramFolder(exeFolder))
        return exeFolder;
    if (!xdgBase.empty())
        return joinPath(xdgBase, "dravik");
    // Without a home folder no folder is chosen, and the empty string is returned.
    if (userHome.empty())
        return std::string();
    return joinPath(joinPath(userHome, xdgFallback), "dravik");
}

}  // namespace detail

std::string environment(const char* name)
{
    // A variable that is unset and one set to an empty value both give an empty string.
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

}  // namespace platform
