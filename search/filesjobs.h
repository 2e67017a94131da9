#pragma once
// The find-in-files and replace-in-files jobs: walk the folder of a
// FindRequest (FolderWalk), search or replace every file (filesearch.h),
// then fill the pane through the interface thread. Both run as long jobs
// through the given JobRunner and return when the worker has ended.
//
// The pane's items are computed here (filesPaneItems), so the pane only
// shows them: a hit item carries the FileHits it belongs to and its index.
// Replace in files changes files on disk directly and cannot be undone; the
// caller asks first (61489). It never writes through a symbolic link: a link
// to a file gets a result of its own (SkippedLink, listed with 61620); nor
// into a file open with unsaved edits (EditedFiles). Every entry the walk
// passes over (a loop, a link to a folder, a pipe, a socket, a device) gets
// a line of its own in both panes, with the reason.

// own
#include "search/filehits.h"
#include "search/filereplaceresult.h"
#include "search/findrequest.h"
#include "search/searchpattern.h"

// standard
#include <cstdint>
#include <string>
#include <vector>

class EditedFiles;
class JobRunner;

// One item of the find-in-files pane.
struct FilesPaneItem {
    bool topLevel = true;
    std::string text;               // first column
    std::string index;              // second column: a hit's index, else empty
    const FileHits* file = nullptr; // a hit item: the file and the hit's index in it
    int32_t hitIndex = -1;
};

// The pane as the jobs see it; fill() is called once, on the interface thread.
class FilesResultsTree {
public:
    virtual ~FilesResultsTree() = default;
    virtual void fill(const std::vector<FilesPaneItem>& items) = 0;
};

// Searches the files; files receives one FileHits per file searched, in walk
// order (it must not change while the pane shows its items). Returns the
// number of hits. tree may be null.
int64_t runFindInFiles(JobRunner& runner, const FindRequest& request, const SearchPattern& pattern,
                       std::vector<FileHits>& files, FilesResultsTree* tree);
// Replaces in the files; results receives one FileReplaceResult per file.
// Returns the number of replacements. tree may be null; edited (may be
// null) names the files to pass over.
int64_t runReplaceInFiles(JobRunner& runner, const FindRequest& request, const SearchPattern& pattern,
                          const std::vector<uint8_t>& replacement, std::vector<FileReplaceResult>& results,
                          FilesResultsTree* tree, const EditedFiles* edited = nullptr);

// The pane's items after a find in files with total hits.
std::vector<FilesPaneItem> findInFilesItems(const std::vector<FileHits>& files, int64_t total);
// The pane's items after a replace in files with total replacements.
std::vector<FilesPaneItem> replaceInFilesItems(const std::vector<FileReplaceResult>& results, int64_t total);
