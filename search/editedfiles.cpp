// own
#include "search/editedfiles.h"
#include "platform/filesystem.h"

// A path whose status cannot be read adds nothing.
void EditedFiles::add(const std::string& path)
{
    platform::FileStatus status;
    if (platform::fileStatus(path, status))
        m_ids.emplace(status.device, status.inode);
}

bool EditedFiles::contains(const std::string& path) const
{
    // When no file was added, no status call is made at all.
    if (m_ids.empty())
        return false;
    platform::FileStatus status;
    return platform::fileStatus(path, status) && m_ids.count({status.device, status.inode}) != 0;
}
