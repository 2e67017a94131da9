// own
#include "core/replacementfile.h"
#include "platform/filesystem.h"
#include "platform/replacefile.h"

// standard
#include <algorithm>
#include <cerrno>

namespace {

// Bytes gathered before the disk is asked to start on them, and the most the
// kernel copies between two such requests.
constexpr int64_t kWriteBackStep = int64_t(32) << 20;

}  // namespace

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
    m_file = platform::createUniqueFile(folder, "hex", m_path);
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
    const platform::MoveResult moved = platform::moveOver(m_file, m_path, target);
    if (moved == platform::MoveResult::NotMoved)
        return failed(platform::lastError());
    // Renamed: the file is the target's now (or another program's), never
    // to be removed as a leftover.
    m_path.clear();
    m_file.close();
    return moved == platform::MoveResult::Moved ? true : failed(platform::ErrorRemovedOrReplaced);
}

void ReplacementFile::discard()
{
    m_file.close();
    if (!m_path.empty()) {
        platform::removeFile(m_path);
        m_path.clear();
    }
}
