// own
#include "search/filesjobs.h"
#include "resources/stringtable.h"
#include "search/filesearch.h"
#include "search/editedfiles.h"
#include "search/folderwalk.h"
#include "jobs/jobrunner.h"
#include "jobs/jobstatus.h"

// standard
#include <cinttypes>
#include <cstdio>

namespace {

// Drawn after each file's lines in the replace results.
const char kSeparator[] = "--------------------------";

// Upper-case hexadecimal, zero-padded to at least eight digits: start 255 gives "Address:
// 000000FF".
std::string hitAddress(int64_t start)
{
    char text[48];
    std::snprintf(text, sizeof text, "Address:  %08" PRIX64, start);
    return text;
}

}  // namespace

// Maps a skip reason to the message that names the path. None, and any value not listed, gets the
// cannot-open message.
int skipMessage(SkipReason reason)
{
    switch (reason) {
    case SkipReason::Loop:
        return msg::SkippedLoop;
    case SkipReason::FolderLink:
        return msg::SkippedFolderLink;
    case SkipReason::Fifo:
        return msg::SkippedFifo;
    case SkipReason::Socket:
        return msg::SkippedSocket;
    case SkipReason::Device:
        return msg::SkippedDevice;
    case SkipReason::UnsavedEdits:
        return msg::SkippedUnsavedEdits;
    case SkipReason::UnreadableFolder:
        return msg::UnreadableFolder;
    case SkipReason::HardLinks:
        return msg::SkippedHardLinks;
    case SkipReason::Changed:
        return msg::ChangedWhileReplacing;
    case SkipReason::None:
        break;
    }
    return msg::CannotOpenFile;
}

// Clears files, then runs the walk as a job. The worker waits until the job is open, searches each
// file, and records each skipped path as an entry with its reason and no hits. It then sets the
// final count and full percent. Pane items are built on the worker and handed to the tree through
// the interface thread before the job asks to close.
int64_t runFindInFiles(JobRunner& runner, const FindRequest& request, const SearchPattern& pattern,
                       std::vector<FileHits>& files, FilesResultsTree* tree)
{
    files.clear();
    JobStatus& status = runner.status();
    status.prepare(msg::FindTitle, msg::OccurrencesFound);
    int64_t total = 0;
    runner.run([&] {
        runner.waitUntilOpen();
        FolderWalk walk(status, msg::OccurrencesFound, request.subfolders != 0, [&](const std::string& path) {
            // The entry is appended before the search so that files.back() is this file's entry.
            // openPath() gives the path the file is opened by, which may differ from its name.
            files.emplace_back();
            return searchFile(path, pattern, &status, files.back(), walk.openPath());
        });
        walk.reportSkips([&](const std::string& path, SkipReason reason) {
            files.push_back(FileHits{path, 0, {}, reason});
        });
        total = walk.run(request.folder, request.fileFilter);
        status.setStatusCount(msg::OccurrencesFound, total);
        status.setPercent(100);
        if (tree != nullptr) {
            const std::vector<FilesPaneItem> items = findInFilesItems(files, total);
            runner.callOnInterface([&] { tree->fill(items); });
        }
        runner.requestClose();
    });
    return total;
}

// Follows the same course as find in files, with replace results. A file with unsaved edits gets a
// Skipped entry without being opened. Symbolic links are recorded instead of being written
// through, and the other skips keep their reason.
int64_t runReplaceInFiles(JobRunner& runner, const FindRequest& request, const SearchPattern& pattern,
                          const std::vector<uint8_t>& replacement, std::vector<FileReplaceResult>& results,
                          FilesResultsTree* tree, const EditedFiles* edited)
{
    results.clear();
    JobStatus& status = runner.status();
    status.prepare(msg::ReplaceTitle, msg::OccurrencesReplaced);
    int64_t total = 0;
    runner.run([&] {
        runner.waitUntilOpen();
        FolderWalk walk(status, msg::OccurrencesReplaced, request.subfolders != 0, [&](const std::string& path) {
            // Checked before replaceInFile, so a file whose open document holds unsaved edits is
            // never opened.
            if (edited != nullptr && edited->contains(path)) {
                results.push_back({path, FileReplaceResult::Skipped, 0, SkipReason::UnsavedEdits});
                return int64_t{0};
            }
            results.emplace_back();
            return replaceInFile(path, pattern, replacement, &status, results.back(), walk.openPath());
        });
        walk.skipFileLinks([&](const std::string& path) {
            results.push_back({path, FileReplaceResult::SkippedLink, 0});
        });
        walk.reportSkips([&](const std::string& path, SkipReason reason) {
            results.push_back({path, FileReplaceResult::Skipped, 0, reason});
        });
        // Every name of a hard-linked file gets a line of its own saying
        // why it was left alone.
        walk.tellFilesByPath();
        total = walk.run(request.folder, request.fileFilter);
        status.setStatusCount(msg::OccurrencesReplaced, total);
        status.setPercent(100);
        if (tree != nullptr) {
            const std::vector<FilesPaneItem> items = replaceInFilesItems(results, total);
            runner.callOnInterface([&] { tree->fill(items); });
        }
        runner.requestClose();
    });
    return total;
}

// A failed read wins over a skip reason, and files with neither and no hits add nothing. A file
// with hits gets a heading with the count and path, then one line per hit. Each hit line holds its
// address, its index as text, a pointer to the FileHits and that index, so files must stay
// unchanged while the items show. A total line ends the list.
std::vector<FilesPaneItem> findInFilesItems(const std::vector<FileHits>& files, int64_t total)
{
    std::vector<FilesPaneItem> items;
    for (const FileHits& file : files) {
        if (file.failed != 0) {
            items.push_back({true, formatStringId(msg::CannotOpenFile, file.path.c_str()), std::string(), nullptr, -1});
            continue;
        }
        if (file.skipped != SkipReason::None) {
            items.push_back({true, formatStringId(skipMessage(file.skipped), file.path.c_str()), std::string(), nullptr, -1});
            continue;
        }
        if (file.hits.empty())
            continue;
        items.push_back({true, formatStringId(msg::OccurrencesFoundInFile, file.hits.size(), file.path.c_str()),
                         std::string(), nullptr, -1});
        for (size_t i = 0; i < file.hits.size(); ++i)
            items.push_back({false, hitAddress(file.hits[i].start), std::to_string(i), &file, static_cast<int32_t>(i)});
    }
    items.push_back({true, formatStringId(msg::OccurrencesFound, total), std::string(), nullptr, -1});
    return items;
}

// CannotOpen and Failed results share the cannot-open line, symbolic links and skips get their own
// lines, and a file with replacements gets its count. Each of these lines is followed by a
// separator. Results matching none of these add nothing, and a total line closes the list.
std::vector<FilesPaneItem> replaceInFilesItems(const std::vector<FileReplaceResult>& results, int64_t total)
{
    std::vector<FilesPaneItem> items;
    for (const FileReplaceResult& result : results) {
        if (result.status == FileReplaceResult::CannotOpen || result.status == FileReplaceResult::Failed) {
            items.push_back(
                {true, formatStringId(msg::CannotOpenFile, result.path.c_str()), std::string(), nullptr, -1});
            items.push_back({true, kSeparator, std::string(), nullptr, -1});
        } else if (result.status == FileReplaceResult::SkippedLink) {
            items.push_back(
                {true, formatStringId(msg::SkippedSymlink, result.path.c_str()), std::string(), nullptr, -1});
            items.push_back({true, kSeparator, std::string(), nullptr, -1});
        } else if (result.status == FileReplaceResult::Skipped) {
            items.push_back({true, formatStringId(skipMessage(result.skipped), result.path.c_str()), std::string(),
                             nullptr, -1});
            items.push_back({true, kSeparator, std::string(), nullptr, -1});
        } else if (result.count > 0) {
            items.push_back({true, formatStringId(msg::OccurrencesReplacedInFile, result.count, result.path.c_str()),
                             std::string(), nullptr, -1});
            items.push_back({true, kSeparator, std::string(), nullptr, -1});
        }
    }
    items.push_back({true, formatStringId(msg::OccurrencesReplaced, total), std::string(), nullptr, -1});
    return items;
}
