#pragma once
// FolderWalk: the walk of find and replace in files over a folder and a list
// of wildcard patterns separated by ";".
//
// For each pattern in order the folder's entries matching it are taken: a
// file is visited, a folder (with subfolders on) is walked with the whole
// pattern list. Then, with subfolders on, every other folder is walked with
// that one pattern. So a folder whose name matches a pattern is searched
// with all patterns, the others once per pattern. Each file is visited at
// most once per walk (a file matching two patterns, or met again through a
// matching folder, is not searched twice), a folder is never entered from
// inside itself (links that loop), and entries that are neither regular
// files nor folders (pipes, sockets, devices) are passed over.
//
// Progress: at the top level, after each entry, the status text shows the
// running total (statusId formatted with it) and percent the share of the
// folder's entries handled (it may pass 100 with several patterns).
// Threads: the job's worker; stops between entries once cancel is set.

// standard
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

class JobStatus;

class FolderWalk {
public:
    // Visits one file; returns what it adds to the total (hits, replacements).
    using Visit = std::function<int64_t(const std::string& path)>;

    FolderWalk(JobStatus& status, int statusId, bool subfolders, Visit visit);
    // Walks folder with patternList; returns the sum of the visits.
    int64_t run(const std::string& folder, const std::string& patternList);

    // patternList split at ";" (empty parts dropped).
    static std::vector<std::string> splitPatterns(const std::string& patternList);

private:
    void walk(const std::string& folder, const std::vector<std::string>& patterns, bool top);
    void descend(const std::string& folder, const std::vector<std::string>& patterns);
    void visitFile(const std::string& path);
    void entryHandled(bool top);

    JobStatus& m_status;
    int m_statusId;
    bool m_subfolders;
    Visit m_visit;
    std::vector<std::string> m_patterns;
    std::set<std::string> m_visitedFiles;
    std::vector<std::string> m_openFolders;  // resolved paths of the folders being walked
    int64_t m_total = 0;
    int64_t m_handled = 0;
    int64_t m_progressTotal = 0;
};
