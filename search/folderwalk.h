#pragma once
// FolderWalk: the walk of find and replace in files over a folder and a list
// of wildcard patterns separated by ";".
//
// Each folder is listed once, and each name is matched once against the
// pattern list (its first matching pattern). The files of a folder are
// visited in the order of the first pattern they match, and by name within
// one pattern; with subfolders on, every subfolder is walked once with the
// whole list. The work is one listing per folder and one match of each name
// against the list, whatever the patterns repeat or overlap.
//
// The walk keeps to the tree under its folder, as grep -r does: a symbolic
// link to a folder is never entered (a link "up -> .." cannot lead out, and
// links that fan out cannot multiply the work), and a folder that is being
// walked already (a mount inside itself) is not walked again; folders are
// told apart by device and inode. A symbolic link to a file is
// visited like the file, unless skipFileLinks was called: then it is handed
// to the skip call instead (replace in files does not write through links).
// Each file is visited at most once per walk: files are told apart by device
// and inode, so a file matching two patterns, or a hard-linked pair, is
// visited once (tellFilesByPath: by path only, for a visit that gives each
// path a file of its own). Entries that are neither regular files nor
// folders (pipes, sockets, devices) are passed over without being opened (a
// pipe would wait for a writer); an entry that cannot be examined is
// visited, so that it is reported as unreadable, unless it is a chain of
// links that ends in itself. A subfolder that cannot be listed is named
// too (the top folder is not: one that does not exist has no files). Every
// entry passed over in a folder that is walked (the folder links only with
// subfolders on) goes to the skip call set by reportSkips, once per path.
//
// Depth: each subfolder is opened from its parent's open folder and listed
// through its own (platform/folderhandle.h), so a tree whose paths grow
// past the system's path limit is walked all the same; a file there is
// visited under its full path, and openPath() gives the short path it can
// be opened by.
//
// Progress: at the top level, after each entry, the status text shows the
// running total (statusId formatted with it) and percent the share of the
// folder's entries handled.
// Costs: one listing per folder, names x patterns wildcard matches at
// most, one status call per link.
// Threads: the job's worker; stops between entries once cancel is set.

// own
#include "search/skipreason.h"

// standard
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class JobStatus;

namespace platform {
struct DirEntry;
class FolderHandle;
}

class FolderWalk {
public:
    // Visits one file; returns what it adds to the total (hits, replacements).
    using Visit = std::function<int64_t(const std::string& path)>;
    // Told about one symbolic link to a file that was not visited.
    using SkipLink = std::function<void(const std::string& path)>;
    // Told about one entry passed over, and why.
    using Skip = std::function<void(const std::string& path, SkipReason reason)>;

    FolderWalk(JobStatus& status, int statusId, bool subfolders, Visit visit);
    // Links to files go to skip instead of being visited; they do not count
    // as a visit of the file they name.
    void skipFileLinks(SkipLink skip) { m_skipLink = std::move(skip); }
    // Each path is visited once, whatever file it names.
    void tellFilesByPath() { m_byPath = true; }
    void reportSkips(Skip skip) { m_skip = std::move(skip); }

    // Walks folder with patternList; returns the sum of the visits.
    int64_t run(const std::string& folder, const std::string& patternList);
    // During a visit: the path the visited file is opened by (its path, or
    // one through its open folder where its path is too long to use).
    const std::string& openPath() const { return m_openPath; }

    // patternList split at ";" (blanks around a part and empty parts
    // dropped); a list with no pattern at all is "*", every file.
    static std::vector<std::string> splitPatterns(const std::string& patternList);

private:
    using FileId = std::pair<uint64_t, uint64_t>;  // device, inode

    void walk(const std::string& folder, const platform::FolderHandle& handle, const std::vector<std::string>& patterns,
              bool top);
    // The index of the first pattern name matches; patterns.size() for none.
    static std::size_t firstMatchingPattern(const std::vector<std::string>& patterns, const std::string& name);
    void descend(const std::string& folder, const platform::DirEntry* entry, const platform::FolderHandle& handle,
                 const std::vector<std::string>& patterns);
    void takeFile(const std::string& path, const std::string& openPath, const platform::DirEntry& entry);
    bool firstVisit(const std::string& path, const platform::DirEntry& entry);
    void entryHandled(bool top);
    void skipFolderLink(const std::string& path, const platform::DirEntry& entry);
    // True when the file is something other than a regular file or a
    // folder, or a chain of links that ends in itself; reported then.
    bool skipOtherKind(const std::string& path, const std::string& openPath, const platform::DirEntry& entry);
    void skip(const std::string& path, SkipReason reason);

    JobStatus& m_status;
    int m_statusId;
    bool m_subfolders;
    bool m_byPath = false;
    Visit m_visit;
    SkipLink m_skipLink;
    Skip m_skip;
    std::set<std::string> m_skippedPaths;
    std::vector<std::string> m_patterns;
    std::set<FileId> m_visitedFiles;
    std::set<std::string> m_visitedPaths;  // files that could not be examined, and every file by path
    std::vector<FileId> m_openFolders;     // the folders being walked, the top one first
    int m_depth = 0;
    int64_t m_total = 0;
    int64_t m_handled = 0;
    int64_t m_progressTotal = 0;
    std::string m_openPath;
};
