// own
#include "search/folderwalk.h"
#include "platform/filesystem.h"
#include "platform/folderhandle.h"
#include "jobs/jobstatus.h"

// standard
#include <algorithm>

namespace {

// Paths up to this length are used as they are; a longer one (the system
// refuses those past 4095 bytes) is reached through its open folder.
constexpr size_t kUsablePathLength = 4000;

}  // namespace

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
        // Blanks around a pattern are the separator's ("*.c; *.h").
        const size_t first = part.find_first_not_of(" \t");
        if (first != std::string::npos)
            patterns.push_back(part.substr(first, part.find_last_not_of(" \t") - first + 1));
        if (semicolon == std::string::npos)
            break;
        from = semicolon + 1;
    }
    // A filter left empty asks for no restriction: every file.
    if (patterns.empty())
        patterns.emplace_back("*");
    return patterns;
}

int64_t FolderWalk::run(const std::string& folder, const std::string& patternList)
{
    m_patterns = splitPatterns(patternList);
    m_total = 0;
    m_handled = 0;
    m_visitedFiles.clear();
    m_visitedPaths.clear();
    m_openFolders.clear();
    m_skippedPaths.clear();
    m_depth = 0;
    platform::FileStatus top;
    if (platform::fileStatus(folder, top))
        m_openFolders.push_back(FileId{top.device, top.inode});
    const platform::FolderHandle topFolder = platform::FolderHandle::open(folder);
    std::vector<platform::DirEntry> entries;
    topFolder.list("*.*", entries);
    // The listing the total is taken from counts "." and "..".
    m_progressTotal = static_cast<int64_t>(entries.size()) + 2;
    descend(folder, nullptr, topFolder, m_patterns);
    return m_total;
}

// entry is the folder's own entry in its parent (null for the top folder).
// Links are never followed, so only a folder mounted inside itself could
// lead back to a folder being walked; that one is not walked again.
void FolderWalk::descend(const std::string& folder, const platform::DirEntry* entry, const platform::FolderHandle& handle,
                         const std::vector<std::string>& patterns)
{
    const bool known = entry != nullptr && (entry->device != 0 || entry->inode != 0);
    const FileId id{known ? entry->device : 0, known ? entry->inode : 0};
    if (known && std::find(m_openFolders.begin(), m_openFolders.end(), id) != m_openFolders.end()) {
        skip(folder, SkipReason::Loop);
        return;
    }
    if (known)
        m_openFolders.push_back(id);
    ++m_depth;
    walk(folder, handle, patterns, m_depth == 1);
    --m_depth;
    if (known)
        m_openFolders.pop_back();
}

// Each folder is listed once and each name matched once against the
// pattern list, so the work grows with the size of the tree, never with the
// number of patterns times the depth. Files are taken in the order of the
// first pattern they match (the order of a walk pattern by pattern), names
// in order within one pattern; each subfolder is walked once, with the whole
// list, where its name first matches, the others after the matched entries.
void FolderWalk::walk(const std::string& folder, const platform::FolderHandle& handle,
                      const std::vector<std::string>& patterns, bool top)
{
    if (m_status.cancelled())
        return;
    std::vector<platform::DirEntry> entries;
    // The top folder is taken as typed: one that does not exist simply has
    // no files. A subfolder that cannot be listed is named.
    if (!handle.list("*", entries) && !top)
        skip(folder, SkipReason::UnreadableFolder);
    std::vector<std::pair<std::size_t, const platform::DirEntry*>> order;
    order.reserve(entries.size());
    for (const platform::DirEntry& entry : entries) {
        const std::size_t first = firstMatchingPattern(patterns, entry.name);
        if (first < patterns.size() || (entry.isDirectory && m_subfolders))
            order.emplace_back(first, &entry);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [first, entry] : order) {
        if (m_status.cancelled())
            return;
        const std::string path = platform::joinPath(folder, entry->name);
        if (!entry->isDirectory)
            takeFile(path, path.size() <= kUsablePathLength ? path : handle.reachablePath(entry->name), *entry);
        else if (m_subfolders && entry->isLink)
            skipFolderLink(path, *entry);
        else if (m_subfolders)
            descend(path, entry, handle.openSubfolder(entry->name), m_patterns);
        entryHandled(top);
    }
}

std::size_t FolderWalk::firstMatchingPattern(const std::vector<std::string>& patterns, const std::string& name)
{
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        if (platform::wildcardMatch(patterns[i], name))
            return i;
    }
    return patterns.size();
}

void FolderWalk::takeFile(const std::string& path, const std::string& openPath, const platform::DirEntry& entry)
{
    if (skipOtherKind(path, openPath, entry))
        return;
    if (entry.isLink && m_skipLink) {
        if (m_visitedPaths.insert(path).second)
            m_skipLink(path);
        return;
    }
    if (firstVisit(path, entry)) {
        m_openPath = openPath;
        m_total += m_visit(path);
        m_openPath.clear();
    }
}

bool FolderWalk::firstVisit(const std::string& path, const platform::DirEntry& entry)
{
    const bool examined = entry.device != 0 || entry.inode != 0;
    if (m_byPath || !examined)
        return m_visitedPaths.insert(path).second;
    return m_visitedFiles.insert(FileId{entry.device, entry.inode}).second;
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

void FolderWalk::skipFolderLink(const std::string& path, const platform::DirEntry& entry)
{
    const FileId id{entry.device, entry.inode};
    const bool loop = std::find(m_openFolders.begin(), m_openFolders.end(), id) != m_openFolders.end();
    skip(path, loop ? SkipReason::Loop : SkipReason::FolderLink);
}

bool FolderWalk::skipOtherKind(const std::string& path, const std::string& openPath, const platform::DirEntry& entry)
{
    const bool examined = entry.device != 0 || entry.inode != 0;
    if (examined && entry.isRegular)
        return false;
    // Examined again by path: the listing tells no pipe from a device, and
    // a looping chain of links from a dangling one. Neither is opened.
    platform::FileStatus status;
    if (!platform::fileStatus(openPath, status)) {
        if (!entry.isLink || !platform::isLinkLoopError(platform::lastError()))
            return false;  // visited, and listed as unreadable
        skip(path, SkipReason::Loop);
        return true;
    }
    if (status.isRegular)
        return false;
    if (status.isFifo)
        skip(path, SkipReason::Fifo);
    else if (status.isSocket)
        skip(path, SkipReason::Socket);
    else if (status.isCharacterDevice || status.isBlockDevice)
        skip(path, SkipReason::Device);
    // A folder here appeared after the listing: it is left for the next walk.
    return true;
}

void FolderWalk::skip(const std::string& path, SkipReason reason)
{
    if (m_skip && m_skippedPaths.insert(path).second)
        m_skip(path, reason);
}
