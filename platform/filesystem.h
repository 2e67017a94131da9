#pragma once
// File-system operations other than reading and writing an open file: status,
// delete, rename, copy, temporary files, free space, directory listing and the
// program's folders. Every call reports success as a flag and leaves the error
// number in platform::lastError() of the calling thread.

// own
#include "platform/file.h"

// standard
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// errno of the last failed call on this thread.
int lastError();
// Sets this thread's error number; for platform code whose calls are not in
// this file (shared memory, code pages).
void setLastError(int error);
// Human-readable text for an error number (strerror), or for a FileError.
std::string errorText(int error);
// The same in the C library's own English, whatever the locale's language:
// an English interface on a Chinese desktop must not mix in Chinese reasons.
std::string errorTextInEnglish(int error);
// True for the error of a path whose chain of symbolic links ends in itself (ELOOP).
bool isLinkLoopError(int error);

bool fileStatus(const std::string& path, FileStatus& out);
bool fileExists(const std::string& path);
bool isDirectory(const std::string& path);
bool removeFile(const std::string& path);
// rename(2): replaces an existing target in one step on the same volume.
bool renameFile(const std::string& from, const std::string& to);
// Copies contents; keeps the source's permission bits. failIfExists refuses an existing target.
bool copyFile(const std::string& from, const std::string& to, bool failIfExists);
// Copies times and permission bits of a status onto a path (utimensat, chmod, chown when root).
bool applyStatus(const std::string& path, const FileStatus& status);
// fsync of a folder, so that a rename inside it survives a power cut.
bool flushDirectory(const std::string& folder);
bool makeDirectories(const std::string& folder);
// A folder only this user may enter: made with mode 0700 when missing (its
// parent must exist); an existing one is accepted only when it is a real
// folder (not a link) owned by this user that nobody else may use.
// EACCES otherwise.
bool makePrivateFolder(const std::string& folder);
// chmod: the permission bits of mode (07777).
bool setPermissions(const std::string& path, uint32_t mode);
// The path with symbolic links followed (realpath), so that replacing a file
// by rename replaces the link's target and keeps the link. A path that does
// not exist yet is returned unchanged.
std::string resolvedPath(const std::string& path);

// Creates a new, empty, uniquely named file "<prefix>XXXXXX" in folder, opened
// for reading and writing. Returns its path in outPath.
FileHandle createTempFile(const std::string& folder, const std::string& prefix, std::string& outPath);

// Free bytes available to this user on the volume holding path (statvfs), or -1.
int64_t freeSpace(const std::string& path);

// Folder part of a path, without the trailing separator ("." when none).
std::string folderOf(const std::string& path);
// Last component of a path.
std::string fileNameOf(const std::string& path);
std::string joinPath(const std::string& folder, const std::string& name);
std::string absolutePath(const std::string& path);

struct DirEntry {
    std::string name;   // without folder
    bool isDirectory = false;  // the entry, or the folder its link names
    bool isRegular = false;    // the entry, or the file its link names
    bool isLink = false;       // a symbolic link (the other fields describe its target)
    int64_t size = 0;
    uint64_t device = 0;       // with inode: what the entry (or its link's target) is
    uint64_t inode = 0;
};
// Entries of one folder matching a wildcard pattern ("*", "?", as the shell's
// find-first does; "*.*" matches every name). Sorted by name. "." and ".." left out.
bool listDirectory(const std::string& folder, const std::string& pattern, std::vector<DirEntry>& out);
// Wildcard match of one name, case-insensitive for ASCII letters.
bool wildcardMatch(const std::string& pattern, const std::string& name);

// Folder holding the running executable.
std::string executableFolder();
// Folder of global.ini: $DRAVIK_HOME when set; else the executable's folder when
// writable and not a system folder (a portable install; /usr, /bin and /sbin
// are never one); else $XDG_CONFIG_HOME/dravik (~/.config/dravik).
std::string configFolder();
// Folder holding struct/ and bookmark/: $DRAVIK_HOME when set; else the
// executable's folder when portable (as above); else $XDG_DATA_HOME/dravik
// (~/.local/share/dravik).
std::string dataFolder();

std::string environment(const char* name);

namespace detail {
// The choice behind configFolder()/dataFolder(), apart from the environment:
// dravikHome when not empty; else exeFolder when writable and not under /usr,
// /bin or /sbin; else
// xdgBase/dravik, or userHome/xdgFallback/dravik when xdgBase is empty
// ("" when both are empty).
std::string chooseProgramFolder(const std::string& dravikHome, const std::string& exeFolder, bool exeWritable,
                                const std::string& xdgBase, const std::string& userHome,
                                const std::string& xdgFallback);
}  // namespace detail

}  // namespace platform
