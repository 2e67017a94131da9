// own
#include "search/folderwalk.h"
#include "platform/filesystem.h"
#include "search/jobstatus.h"

// standard
#include <algorithm>

FolderWalk::FolderWalk(JobStatus& status, int statusId, bool subfolders, Visit visit)
    : m_status(status), m_statusId(statusId), m_subfolders(subfolders), m_visit(std::move(visit))
{
}

std::vector<std::string> FolderWalk::splitPatterns(const std::string& patternList)
{
    std::vector<std::string> patterns;
    size_t from = 0;
    for (;;) {
        const size_t semicolon = patternList.find(';', from);
        std::string part = patternList.substr(from, semicolon == std::string::npos ? std::string::npos : semicolon - from);
        if (!part.empty())
            patterns.push_back(std::move(part));
        if (semicolon == std::string::npos)
            return patterns;
        from = semicolon + 1;
    }
}

int64_t FolderWalk::run(const std::string& folder, const std::string& patternList)
{
    m_patterns = splitPatterns(patternList);
    m_total = 0;
    m_handled = 0;
    m_visitedFiles.clear();
    std::vector<platform::DirEntry> entries;
    platform::listDirectory(folder, "*.*", entries);
    // The listing the total is taken from counts "." and "..".
    m_progressTotal = static_cast<int64_t>(entries.size()) + 2;
    descend(folder, m_patterns);
    return m_total;
}

void FolderWalk::descend(const std::string& folder, const std::vector<std::string>& patterns)
{
    const std::string resolved = platform::resolvedPath(folder);
    if (std::find(m_openFolders.begin(), m_openFolders.end(), resolved) != m_openFolders.end())
        return;
    m_openFolders.push_back(resolved);
    walk(folder, patterns, m_openFolders.size() == 1);
    m_openFolders.pop_back();
}

void FolderWalk::walk(const std::string& folder, const std::vector<std::string>& patterns, bool top)
{
    std::vector<platform::DirEntry> entries;
    for (const std::string& pattern : patterns) {
        if (m_status.cancelled())
            return;
        std::set<std::string> matchedFolders;
        platform::listDirectory(folder, pattern, entries);
        for (const platform::DirEntry& entry : entries) {
            if (m_status.cancelled())
                return;
            const std::string path = platform::joinPath(folder, entry.name);
            if (entry.isDirectory) {
                matchedFolders.insert(entry.name);
                if (m_subfolders)
                    descend(path, m_patterns);
            } else {
                visitFile(path);
            }
            entryHandled(top);
        }
        if (!m_subfolders)
            continue;
        // The folders that did not match the pattern are searched with it alone.
        platform::listDirectory(folder, "*.*", entries);
        for (const platform::DirEntry& entry : entries) {
            if (m_status.cancelled())
                return;
            if (!entry.isDirectory || matchedFolders.count(entry.name) != 0)
                continue;
            descend(platform::joinPath(folder, entry.name), {pattern});
            entryHandled(top);
        }
    }
}

void FolderWalk::visitFile(const std::string& path)
{
    platform::FileStatus status;
    // A path that cannot be examined is still visited, so it is reported as unreadable.
    if (platform::fileStatus(path, status) && !status.isRegular)
        return;
    if (!m_visitedFiles.insert(platform::resolvedPath(path)).second)
        return;
    m_total += m_visit(path);
}

void FolderWalk::entryHandled(bool top)
{
    if (!top)
        return;
    m_status.setStatusCount(m_statusId, m_total);
    ++m_handled;
    // Not JobStatus::setProgress, which stops at 100: several patterns may pass it.
    m_status.setPercent(static_cast<int>(std::min<int64_t>(m_handled * 100 / m_progressTotal, INT32_MAX)));
}
