#pragma once
// Searching and replacing in one file on disk, for find and replace in
// files. The file is scanned as the engine scans a document (blocks of
// 10240 bytes, the untried tail carried), except that every match is taken:
// no runs, a byte that does not match never ends the scan, and at each
// position the primary is tried before the secondary.
//
// Replacing first looks for one match: a file without any is not opened
// for writing and keeps its identity and times. A file with matches is
// left alone when it has several names (hard links): a new file would part
// it from them (SkipReason::HardLinks). Otherwise the new contents go to a
// temporary file beside the file, equal lengths too, which replaces the
// file by one rename only when the whole file has been copied and forced to
// the disk: at every moment the file is whole, old or new. A cancel, or a
// failure on the way, removes the temporary file and leaves the file as it
// was; so does a file whose size or modification time changed while it was
// copied (SkipReason::Changed: another program is writing it). The new file
// keeps the permission bits, extended attributes, access control lists
// and, run as root, the owner.
// Costs: one pass over the file with one block in memory (two for a file
// with matches: the first stops at the first match).
// Threads: any; status (may be null) is read for cancel between blocks.

// own
#include "search/filehits.h"
#include "search/filereplaceresult.h"
#include "search/searchpattern.h"

// standard
#include <cstdint>
#include <string>
#include <vector>

class JobStatus;

// Fills hits (path, failed, hits); returns the number of matches. openPath,
// when given, is what the file is opened by (FolderWalk::openPath: a path
// too long to use is reached through its open folder); path is its name.
int64_t searchFile(const std::string& path, const SearchPattern& pattern, const JobStatus* status, FileHits& hits,
                   const std::string& openPath = std::string());
// Fills result (path, status, count); returns the number of replacements
// that are in the file now. An empty file is left alone (0). openPath as
// for searchFile.
int64_t replaceInFile(const std::string& path, const SearchPattern& pattern, const std::vector<uint8_t>& replacement,
                      const JobStatus* status, FileReplaceResult& result, const std::string& openPath = std::string());
