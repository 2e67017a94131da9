#pragma once
// ReplacementFile: a new file written beside a target and then put in the
// target's place in one step, so that a crash, a full disk or a refused call
// at any moment leaves the target either complete as it was or complete as
// written, never half of each.
//
// The steps: create() makes an empty file "hex<random>" in the target's folder
// (exclusive creation, so a file left behind by a crash is never reused or
// overwritten), already carrying the permissions it will end with; write()
// appends; finish() forces the data to the disk and puts the final status on
// it; replace() renames it over the target and flushes the folder, so that the
// rename itself survives a power cut, and checks that the target then names
// the file written (platform/replacefile.h). Until replace() succeeds the target is
// untouched; a ReplacementFile that is destroyed before then removes its file.
//
// Owns its file handle and the file (until replaced). UI thread (or one job
// thread); not shared.

// own
#include "platform/file.h"

// standard
#include <cstdint>
#include <string>

class ReplacementFile {
public:
    ReplacementFile() = default;
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Creates the file in folder. With a status (of the file it will replace,
    // or the document's own), the file gets its permission bits at once, so
    // the data never sits under looser permissions than it will end with;
    // without, the file has the mode new files get (umask applied).
    bool create(const std::string& folder, const platform::FileStatus* status = nullptr);
    // Appends length bytes. False (and lastError()) when the write failed.
    bool write(const void* data, int64_t length);
    // Appends up to length bytes of source from offset on, copied inside the
    // kernel. Returns the count appended: all of them, or fewer when source
    // ended early or the kernel cannot copy between the two files, and the
    // caller then appends the rest with write(). -1 (and lastError()) when
    // the copy failed.
    int64_t copyFrom(platform::FileHandle& source, int64_t offset, int64_t length);
    // fsync, then the status: owner, permission bits and access time of
    // status, with the modification time of the new contents; or the whole of
    // status, times included, when keepTimes is set (a backup copy).
    bool finish(const platform::FileStatus* status, bool keepTimes = false);
    // Renames the file over target (the resolved path of the file to
    // replace, platform::findReplaceTarget) and flushes the folder. After
    // success the file is the target's. lastError() ErrorRemovedOrReplaced:
    // renamed, but another program removed or replaced it at once.
    bool replace(const std::string& target);
    // Closes and removes the file (nothing when it was replaced).
    void discard();

    const std::string& path() const { return m_path; }
    int64_t size() const { return m_size; }
    platform::FileHandle& handle() { return m_file; }
    // errno of the last failed step.
    int lastError() const { return m_error; }

private:
    bool failed(int error);
    // Starts the disk writing what was appended since the last call once a
    // few dozen megabytes have gathered, so that the disk works while the
    // copy goes on and finish() waits only for the tail.
    void startWriteBack();

    platform::FileHandle m_file;
    std::string m_path;
    std::string m_folder;
    int64_t m_size = 0;
    int64_t m_writeBackFrom = 0;  // first byte not yet handed to startWriteBack
    int m_error = 0;
};
