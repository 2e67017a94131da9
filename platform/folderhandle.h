#pragma once
// FolderHandle: one open folder, and the way into a tree deeper than any
// path may be long. A walk opens each subfolder from its parent's handle
// (openat), lists it through its own handle (fdopendir), and reaches the
// files in it by a short path that the system resolves through the open
// folder (reachablePath), so the length of the folder's own path is no
// limit. Symbolic links are never followed into a subfolder.
//
// Move-only; closes on destruction. A walk holds one handle per level it is
// in, so a tree deeper than the process may open descriptors (about a
// thousand levels) is refused at that depth with EMFILE.

// own
#include "platform/filesystem.h"

// standard
#include <string>
#include <vector>

namespace platform {

// listDirectory of the folder open as folderDescriptor, which is left open
// and unmoved: a folder is listed however long its path is.
bool listDirectoryAt(int folderDescriptor, const std::string& pattern, std::vector<DirEntry>& out);

class FolderHandle {
public:
    FolderHandle() = default;
    ~FolderHandle();
    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) noexcept;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    // The folder at path (a link to a folder is followed here, as for the
    // folder a user names).
    static FolderHandle open(const std::string& path);
    // The subfolder name of this folder; not through a symbolic link.
    FolderHandle openSubfolder(const std::string& name) const;

    bool valid() const { return m_fd >= 0; }
    // errno of the open that failed.
    int lastError() const { return m_error; }
    // listDirectory of this folder.
    bool list(const std::string& pattern, std::vector<DirEntry>& out) const;
    // A path naming the entry name of this folder for every path call
    // ("/proc/self/fd/N/name"): valid while the handle is open.
    std::string reachablePath(const std::string& name) const;

private:
    int m_fd = -1;
    int m_error = 0;
};

}  // namespace platform
