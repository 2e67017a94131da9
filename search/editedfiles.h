#pragma once
// EditedFiles: the files that are open in the program with edits not saved
// yet, taken by the interface before replace in files starts. Replace in
// files passes over them: a document's edits lie over the bytes of its file,
// so a file changed under them would no longer be what the edits were made
// on. Files are told apart by device and inode, so another name of such a
// file (a hard link) is passed over too.
// Costs: one status call per file added or asked about. Threads: filled on
// one thread, then only read (the job's worker).

// standard
#include <cstdint>
#include <set>
#include <string>
#include <utility>

class EditedFiles {
public:
    // A path that cannot be examined (a new file not saved yet) is ignored.
    void add(const std::string& path);
    bool contains(const std::string& path) const;
    bool empty() const { return m_ids.empty(); }

private:
    std::set<std::pair<uint64_t, uint64_t>> m_ids;  // device, inode
};
