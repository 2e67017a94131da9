// own
#include "core/datasource.h"
#include "platform/filesystem.h"

DataSource::~DataSource() { close(); }

std::string devicePath(const std::string& name)
{
    std::string path = name.empty() || name[0] == '/' ? name : "/dev/" + name;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool DataSource::open(const std::string& name, bool readOnly, bool create, unsigned /*share*/)
{
    close();
    const std::string path = m_disk != nullptr ? devicePath(name) : name;
    m_handle = platform::FileHandle::open(path, readOnly ? platform::Access::Read : platform::Access::ReadWrite,
                                          create ? platform::Disposition::CreateAlways
                                                 : platform::Disposition::OpenExisting);
    if (m_handle.valid())
        m_path = path;
    if (m_disk == nullptr) {
        m_status = platform::FileStatus();
        if (!platform::fileStatus(name, m_status))
            m_status = platform::FileStatus();
    }
    m_position = 0;
    return m_handle.valid();
}

int64_t DataSource::readAt(void* buffer, int64_t offset, int64_t length)
{
    m_position = offset;
    return read(buffer, length);
}

bool DataSource::writeAt(const void* buffer, int64_t offset, int64_t length)
{
    if (length <= 0)
        return false;
    m_position = offset;
    return write(buffer, length);
}

int64_t DataSource::read(void* buffer, int64_t length)
{
    int64_t got = m_handle.read(m_position, buffer, length);
    if (got <= 0)
        return 0;
    m_position += got;
    return got;
}

bool DataSource::write(const void* buffer, int64_t length)
{
    if (length <= 0)
        return false;
    if (m_handle.write(m_position, buffer, length) != length)
        return false;
    m_position += length;
    return true;
}

uint64_t DataSource::size()
{
    int64_t size = m_handle.size();
    return size < 0 ? 0 : static_cast<uint64_t>(size);
}

bool DataSource::close()
{
    if (m_handle.valid()) {
        m_handle.close();
        m_path.clear();
    }
    return true;
}

bool DataSource::hasChangedOnDisk() const
{
    if (!m_handle.valid() || m_disk != nullptr)
        return false;
    // A file that is gone (or can no longer be looked at) is not "changed":
    // reloading would have nothing to open and would leave an empty document
    // in place of the edits. Its bytes stay readable through the open
    // handle, and a save tells the user the file is gone.
    platform::FileStatus now;
    if (!platform::fileStatus(m_path, now))
        return false;
    // The size is compared as well: a write within the clock's granularity
    // that changed the length must not go unnoticed.
    return !now.sameModification(m_status);
}

void DataSource::refreshStatus()
{
    if (m_disk != nullptr || m_path.empty())
        return;
    platform::FileStatus now;
    if (platform::fileStatus(m_path, now))
        m_status = now;
}

platform::FileHandle openRaw(const std::string& name, bool readOnly, bool isDevice)
{
    return platform::FileHandle::open(isDevice ? devicePath(name) : name,
                                      readOnly ? platform::Access::Read : platform::Access::ReadWrite,
                                      platform::Disposition::OpenExisting);
}

int64_t readAtHandle(platform::FileHandle* handle, void* buffer, int64_t offset, int64_t length)
{
    if (handle == nullptr || length <= 0)
        return 0;
    int64_t got = handle->read(offset, buffer, length);
    return got < 0 ? 0 : got;
}

std::string makeSiblingTempFile(const std::string& path)
{
    std::string made;
    platform::FileHandle file = platform::createTempFile(platform::folderOf(path), "hex", made);
    if (!file.valid())
        return std::string();
    file.close();
    platform::FileStatus status;
    if (platform::fileStatus(path, status))
        platform::applyStatus(made, status);
    return made;
}
