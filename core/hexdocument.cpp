// own
#include "core/hexdocument.h"
#include "platform/file.h"
#include "platform/filesystem.h"

std::optional<FileIdentity> identityOf(const std::string& path)
{
    platform::FileStatus status;
    if (path.empty() || !platform::fileStatus(path, status))
        return std::nullopt;
    return FileIdentity{status.device, status.inode};
}

ModelResult HexDocument::open(const std::string& path, const DiskTarget* disk, const DiskGeometry* geometry)
{
    return m_model.openSource(path, disk, geometry);
}

std::optional<FileIdentity> HexDocument::identity()
{
    // Asked of the open handle, not of the path: the path may meanwhile name
    // another file, while the document still shows the one it opened.
    platform::FileHandle* handle = m_model.source().handle();
    platform::FileStatus status;
    if (!m_model.source().isOpen() || !handle->status(status))
        return std::nullopt;
    return FileIdentity{status.device, status.inode};
}

bool HexDocument::shows(const std::string& path)
{
    const std::optional<FileIdentity> mine = identity();
    return mine && identityOf(path) == mine;
}
