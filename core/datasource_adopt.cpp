// DataSource: taking over a file the saving code has opened.

// own
#include "core/datasource.h"
#include "platform/filesystem.h"

void DataSource::adopt(platform::FileHandle handle, const std::string& path)
{
    m_handle = std::move(handle);
    m_path = m_handle.valid() ? path : std::string();
    m_position = 0;
    m_status = platform::FileStatus();
    if (m_disk == nullptr && m_handle.valid())
        m_handle.status(m_status);
}
