#pragma once
// Replacing a file by a new one: the new contents go to a file beside the
// target that is then renamed over it in one step, so that a failure at any
// moment leaves the target whole, old or new. FileReplacer does it all for the
// outputs the program writes (exports, structure libraries, bookmark files);
// the document save uses the same steps (findReplaceTarget, createUniqueFile,
// moveOver) with its own writing in between.
//
// What stands at the path decides what happens:
// - a symbolic link is followed, and the file it names is replaced (the link
//   stays a link; a dangling link gets the file it names);
// - nothing: a new file, with the permissions new files get (umask applied);
// - a regular file: replaced; the new one keeps its permission bits, its
//   extended attributes and access control lists, and, when run as root,
//   its owner;
// - anything else (a folder, a FIFO, a device, a socket): refused before
//   anything is written, with EISDIR or a FileError.
// Once renamed, the path must name the file written; when another program
// removed or replaced it in between, that is reported (ErrorRemovedOrReplaced)
// instead of success.
//
// Every call reports failure as a flag and keeps the error number (an errno
// or a FileError): platform::lastError() for the free functions,
// FileReplacer::lastError() for the class. One thread per object.

// own
#include "platform/file.h"

// standard
#include <cstdint>
#include <string>

namespace platform {

// What a path names before it is replaced.
struct ReplaceTarget {
    std::string path;   // symbolic links followed: the file that is replaced
    bool exists = false;
    FileStatus status;  // of that file, when it exists
};

// Follows the symbolic links of path and looks at what stands there. False
// when it may not be replaced (not a regular file) or cannot be looked at.
bool findReplaceTarget(const std::string& path, ReplaceTarget& out);

// Creates a new file "<prefix><six random letters or digits>" in folder,
// exclusively (a name in use is never opened), for reading and writing, with
// the permissions new files get; path receives its name. An invalid handle
// when no file could be made.
FileHandle createUniqueFile(const std::string& folder, const std::string& prefix, std::string& path);

enum class MoveResult {
    Moved,     // target now names the written file
    NotMoved,  // nothing happened: written is still at from, target as it was
    Lost       // renamed, but target no longer names the written file
};

// Puts the file written (open as written, at path from) in the place of
// target (a path from findReplaceTarget): checks again that target may still
// be replaced, renames, flushes the folder so that the rename survives a
// power cut, and checks that target names written afterwards.
MoveResult moveOver(FileHandle& written, const std::string& from, const std::string& target);

class FileReplacer {
public:
    FileReplacer() = default;
    // An unfinished replacement is discarded: the target stays as it was.
    ~FileReplacer();
    FileReplacer(const FileReplacer&) = delete;
    FileReplacer& operator=(const FileReplacer&) = delete;

    // Checks what path names and creates the new file beside it, already
    // with its final permissions. False when the target may not be replaced
    // or the file cannot be made; nothing is written then.
    bool begin(const std::string& path);
    // Appends length bytes.
    bool write(const void* data, int64_t length);
    // Forces the contents to the disk and puts the file in the target's place.
    bool commit();
    // Removes the new file; the target stays as it was.
    void discard();

    int lastError() const { return m_error; }
    // The file that is replaced (links followed).
    const std::string& targetPath() const { return m_target.path; }

private:
    bool failed(int error);

    ReplaceTarget m_target;
    FileHandle m_file;
    std::string m_tempPath;
    int64_t m_size = 0;
    int m_error = 0;
};

// Replaces the file path names with data through a FileReplacer. False, with
// the error in lastError(), when nothing was replaced.
bool replaceFileContents(const std::string& path, const std::string& data);

}  // namespace platform
