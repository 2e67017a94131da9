// own
#include "platform/replacefile.h"
#include "platform/extendedattributes.h"
#include "platform/filesystem.h"
#include "platform/statusrecord.h"

// system
#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

// standard
#include <random>
#include <vector>

namespace platform {

namespace {

// The kernel gives up on a chain of links after 40; so does this.
constexpr int kMostLinks = 40;
// Room left in a name for the temporary file's "." and suffix.
constexpr std::size_t kLongestBaseName = 200;

// The text of the link at path, or false.
bool readLink(const std::string& path, std::string& text)
{
    std::vector<char> buffer(PATH_MAX);
    const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0) {
        setLastError(errno);
        return false;
    }
    if (static_cast<std::size_t>(n) >= buffer.size()) {
        setLastError(ENAMETOOLONG);
        return false;
    }
    text.assign(buffer.data(), static_cast<std::size_t>(n));
    return true;
}

bool refuse(int error)
{
    setLastError(error);
    return false;
}

// The temporary file's prefix: hidden, named after the target, so that one
// left behind by a crash says what it was for.
std::string tempPrefix(const std::string& target)
{
    std::string name = fileNameOf(target);
    if (name.size() > kLongestBaseName)
        name.resize(kLongestBaseName);
    return "." + name + "-";
}

}  // namespace

bool findReplaceTarget(const std::string& path, ReplaceTarget& out)
{
    out = ReplaceTarget();
    if (path.empty())
        return refuse(ENOENT);
    std::string current = path;
    for (int links = 0;; ++links) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno != ENOENT)
                return refuse(errno);
            out.path = current;  // nothing there yet: a new file
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            detail::fillStatus(st, out.status);
            if (int error = kindError(out.status, false))
                return refuse(error);
            out.path = current;
            out.exists = true;
            return true;
        }
        if (links == kMostLinks)
            return refuse(ELOOP);
        std::string text;
        if (!readLink(current, text))
            return false;
        current = !text.empty() && text.front() == '/' ? text : joinPath(folderOf(current), text);
    }
}

FileHandle createUniqueFile(const std::string& folder, const std::string& prefix, std::string& path)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device entropy;
    std::mt19937 random(entropy());
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof(kLetters)) - 2);
    // A clash is only likely when the folder is full of names left behind:
    // a hundred tries are plenty.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix;
        for (int i = 0; i < 6; ++i)
            name += kLetters[pick(random)];
        path = joinPath(folder.empty() ? std::string(".") : folder, name);
        FileHandle file = FileHandle::open(path, Access::ReadWrite, Disposition::CreateNew);
        if (file.valid() || file.lastError() != EEXIST) {
            if (!file.valid()) {
                setLastError(file.lastError());
                path.clear();
            }
            return file;
        }
    }
    setLastError(EEXIST);
    path.clear();
    return FileHandle();
}

MoveResult moveOver(FileHandle& written, const std::string& from, const std::string& target)
{
    // The target was looked at before the writing began, which may have
    // taken long: whatever stands there now must still be a regular file.
    struct stat now {};
    if (::lstat(target.c_str(), &now) == 0) {
        FileStatus status;
        detail::fillStatus(now, status);
        const int error = S_ISLNK(now.st_mode) ? ErrorRemovedOrReplaced : kindError(status, false);
        if (error != 0) {
            setLastError(error);
            return MoveResult::NotMoved;
        }
    }
    FileStatus ours;
    if (!written.status(ours)) {
        setLastError(written.lastError());
        return MoveResult::NotMoved;
    }
    if (!renameFile(from, target))
        return MoveResult::NotMoved;
    // The rename is done and cannot be taken back; a folder that cannot be
    // flushed only loses the guarantee against a power cut in the next
    // seconds, which the kernel's own write-back covers soon after.
    flushDirectory(folderOf(target));
    FileStatus there;
    if (!fileStatus(target, there) || !there.sameFile(ours)) {
        setLastError(ErrorRemovedOrReplaced);
        return MoveResult::Lost;
    }
    return MoveResult::Moved;
}

FileReplacer::~FileReplacer() { discard(); }

bool FileReplacer::failed(int error)
{
    m_error = error != 0 ? error : EIO;
    return false;
}

bool FileReplacer::begin(const std::string& path)
{
    discard();
    m_size = 0;
    m_error = 0;
    if (!findReplaceTarget(path, m_target))
        return failed(platform::lastError());
    m_file = createUniqueFile(folderOf(m_target.path), tempPrefix(m_target.path), m_tempPath);
    if (!m_file.valid())
        return failed(platform::lastError());
    if (m_target.exists) {
        // Owner first: chown may clear the set-id bits that chmod then sets.
        const int fd = m_file.descriptor();
        const bool owned = ::geteuid() != 0 || ::fchown(fd, m_target.status.uid, m_target.status.gid) == 0;
        if (!owned || ::fchmod(fd, static_cast<mode_t>(m_target.status.mode & 07777)) != 0) {
            const int error = errno;
            discard();
            return failed(error);
        }
        // After the mode: an access control list sets the group bits itself.
        if (!copyExtendedAttributes(m_target.path, m_file)) {
            const int error = platform::lastError();
            discard();
            return failed(error);
        }
    }
    return true;
}

bool FileReplacer::write(const void* data, int64_t length)
{
    if (!m_file.valid())
        return failed(EBADF);
    if (length <= 0)
        return true;
    if (m_file.write(m_size, data, length) != length)
        return failed(m_file.lastError());
    m_size += length;
    return true;
}

bool FileReplacer::commit()
{
    if (!m_file.valid())
        return failed(EBADF);
    if (!m_file.flush())
        return failed(m_file.lastError());
    // Writing clears set-id bits: they are put back before the rename.
    if (m_target.exists && (m_target.status.mode & 07000) != 0
        && ::fchmod(m_file.descriptor(), static_cast<mode_t>(m_target.status.mode & 07777)) != 0)
        return failed(errno);
    const MoveResult moved = moveOver(m_file, m_tempPath, m_target.path);
    if (moved == MoveResult::NotMoved)
        return failed(platform::lastError());
    // The new file is the target's now (or gone): nothing left to remove.
    m_tempPath.clear();
    m_file.close();
    return moved == MoveResult::Moved ? true : failed(ErrorRemovedOrReplaced);
}

void FileReplacer::discard()
{
    m_file.close();
    if (!m_tempPath.empty()) {
        removeFile(m_tempPath);
        m_tempPath.clear();
    }
}

bool replaceFileContents(const std::string& path, const std::string& data)
{
    FileReplacer replacer;
    const bool done = replacer.begin(path) && replacer.write(data.data(), static_cast<int64_t>(data.size()))
        && replacer.commit();
    if (!done)
        setLastError(replacer.lastError());
    return done;
}

}  // namespace platform
