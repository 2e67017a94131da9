// own
#include "core/replacementfile.h"
#include "platform/filesystem.h"

// standard
#include <algorithm>
#include <cerrno>
#include <random>

namespace {

// Bytes gathered before the disk is asked to start on them, and the most the
// kernel copies between two such requests.
constexpr int64_t kWriteBackStep = int64_t(32) << 20;

}  // namespace

platform::FileHandle createUniqueFile(const std::string& folder, const std::string& prefix, std::string& path)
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
        path = platform::joinPath(folder.empty() ? std::string(".") : folder, name);
        platform::FileHandle file
            = platform::FileHandle::open(path, platform::Access::ReadWrite, platform::Disposition::CreateNew);
        if (file.valid() || file.lastError() != EEXIST) {
            if (!file.valid()) {
                platform::setLastError(file.lastError());
                path.clear();
            }
            return file;
        }
    }
    platform::setLastError(EEXIST);
    path.clear();
    return platform::FileHandle();
}

ReplacementFile::~ReplacementFile() { discard(); }

bool ReplacementFile::failed(int error)
{
    m_error = error != 0 ? error : EIO;
    return false;
}

bool ReplacementFile::create(const std::string& folder, const platform::FileStatus* status)
{
    discard();
    m_folder = folder;
    m_size = 0;
    m_writeBackFrom = 0;
    m_file = createUniqueFile(folder, "hex", m_path);
    if (!m_file.valid())
        return failed(platform::lastError());
    if (status != nullptr && !platform::setPermissions(m_path, status->mode)) {
        const int error = platform::lastError();
        discard();
        return failed(error);
    }
    return true;
}

bool ReplacementFile::write(const void* data, int64_t length)
{
    if (length <= 0)
        return true;
    if (m_file.write(m_size, data, length) != length)
        return failed(m_file.lastError());
    m_size += length;
    startWriteBack();
    return true;
}

void ReplacementFile::startWriteBack()
{
    if (m_size - m_writeBackFrom < kWriteBackStep)
        return;
    m_file.startWriteBack(m_writeBackFrom, m_size - m_writeBackFrom);
    m_writeBackFrom = m_size;
}

int64_t ReplacementFile::copyFrom(platform::FileHandle& source, int64_t offset, int64_t length)
{
    int64_t done = 0;
    while (done < length) {
        const int64_t step = std::min(length - done, kWriteBackStep);
        const int64_t copied = platform::copyRange(source, offset + done, m_file, m_size, step);
        if (copied < 0)
            return failed(m_file.lastError()), -1;
        m_size += copied;
        done += copied;
        startWriteBack();
        if (copied < step)
            break;
    }
    return done;
}

bool ReplacementFile::finish(const platform::FileStatus* status, bool keepTimes)
{
    if (!m_file.flush())
        return failed(m_file.lastError());
    if (status == nullptr)
        return true;
    platform::FileStatus applied = *status;
    if (!keepTimes) {
        // The contents are new: so is their modification time. Tools that
        // trust size and time to find changed files (backups, build tools)
        // would otherwise pass over this one.
        platform::FileStatus written;
        if (!m_file.status(written))
            return failed(m_file.lastError());
        applied.modifiedSeconds = written.modifiedSeconds;
        applied.modifiedNanoseconds = written.modifiedNanoseconds;
    }
    // Writing clears set-id bits; applyStatus sets owner and mode again.
    if (!platform::applyStatus(m_path, applied))
        return failed(platform::lastError());
    return true;
}

bool ReplacementFile::replace(const std::string& target)
{
    if (m_path.empty())
        return failed(EBADF);
    if (!platform::renameFile(m_path, target))
        return failed(platform::lastError());
    m_path.clear();
    m_file.close();
    // The rename is done and cannot be taken back; a folder that cannot be
    // flushed only loses the guarantee against a power cut in the next
    // seconds, which the kernel's own write-back covers soon after.
    platform::flushDirectory(m_folder);
    return true;
}

void ReplacementFile::discard()
{
    m_file.close();
    if (!m_path.empty()) {
        platform::removeFile(m_path);
        m_path.clear();
    }
}
