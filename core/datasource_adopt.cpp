// DataSource: taking over a file the saving code has opened.

// own
#include "core/datasource.h"
#include "platform/deferredclose.h"
#include "platform/filesystem.h"

void DataSource::adopt(platform::FileHandle handle, const std::string& path)
{
    // The old file is usually gone by now (replaced by the saved one):
    // freeing its pages is not the save's to wait for.
    platform::closeInBackground(std::move(m_handle));
    m_handle = std::move(handle);
    m_path = m_handle.valid() ? path : std::string();
    m_position = 0;
    m_status = platform::FileStatus();
    if (m_disk == nullptr && m_handle.valid())
        m_handle.status(m_status);
}
