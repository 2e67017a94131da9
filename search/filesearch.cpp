// own
#include "search/filesearch.h"
#include "core/datasource.h"
#include "platform/file.h"
#include "platform/filesystem.h"
#include "platform/generatedfile.h"
#include "platform/links.h"
#include "platform/replacefile.h"
#include "search/blockscanner.h"
#include "jobs/jobstatus.h"

// standard
#include <algorithm>

namespace {

BlockReader fileReader(platform::FileHandle& file)
{
    return [&file](uint8_t* dest, int64_t count, int64_t offset) { return file.read(offset, dest, count) == count; };
}

BlockReader memoryReader(const std::vector<uint8_t>& bytes)
{
    return [&bytes](uint8_t* dest, int64_t count, int64_t offset) {
        if (offset < 0 || count < 0 || offset + count > static_cast<int64_t>(bytes.size()))
            return false;
        std::copy_n(bytes.data() + offset, count, dest);
        return true;
    };
}

class HitCollector : public MatchSink {
public:
    explicit HitCollector(std::vector<SearchHit>& hits) : m_hits(hits) {}
    bool onMatch(const uint8_t*, int64_t, int64_t offset, int32_t length, MatchKind) override
    {
        m_hits.push_back(SearchHit{offset, offset + length - 1, 0});
        return true;
    }

private:
    std::vector<SearchHit>& m_hits;
};

// Stops the scan at the first match: whether a file needs replacing at all.
class FirstMatch : public MatchSink {
public:
    bool onMatch(const uint8_t*, int64_t, int64_t, int32_t, MatchKind) override
    {
        m_found = true;
        return false;
    }
    bool found() const { return m_found; }

private:
    bool m_found = false;
};

// Copies the file into the temporary file, each match replaced: the bytes
// in front of a match, then the replacement; after each block the bytes
// that will not be looked at again.
class CopyWriter : public MatchSink {
public:
    CopyWriter(platform::FileReplacer& out, const std::vector<uint8_t>& replacement)
        : m_out(out), m_replacement(replacement)
    {
    }
    bool onMatch(const uint8_t* buffer, int64_t bufferOffset, int64_t offset, int32_t length, MatchKind) override
    {
        if (!copyUpTo(buffer, bufferOffset, offset) || !put(m_replacement.data(), static_cast<int64_t>(m_replacement.size())))
            return false;
        m_copied = offset + length;
        return true;
    }
    bool onSettled(const uint8_t* buffer, int64_t bufferOffset, int64_t settledEnd) override
    {
        return copyUpTo(buffer, bufferOffset, settledEnd);
    }
    bool failed() const { return m_failed; }
    // Bytes of the source dealt with so far (copied or replaced).
    int64_t copied() const { return m_copied; }

private:
    bool copyUpTo(const uint8_t* buffer, int64_t bufferOffset, int64_t end)
    {
        if (end <= m_copied)
            return true;
        if (!put(buffer + (m_copied - bufferOffset), end - m_copied))
            return false;
        m_copied = end;
        return true;
    }
    bool put(const uint8_t* bytes, int64_t count)
    {
        if (!m_out.write(bytes, count)) {
            m_failed = true;
            return false;
        }
        return true;
    }

    platform::FileReplacer& m_out;
    const std::vector<uint8_t>& m_replacement;
    int64_t m_copied = 0;
    bool m_failed = false;
};

// The new contents go to a temporary file beside the file, which takes the
// file's place by one rename once it is whole and on the disk; until then
// the file is untouched, so a cancel or a failure at any moment leaves it
// as it was. The temporary file carries the file's permission bits,
// extended attributes (access control lists among them) and owner, where
// the program may set it, from the start. Just before the rename the file
// must still be the one that was read, with the size and modification time
// it had: bytes another program wrote meanwhile would be lost by the rename.
int64_t replaceThroughCopy(platform::FileHandle& file, const platform::FileStatus& before, const std::string& path,
                           const SearchPattern& pattern, const std::vector<uint8_t>& replacement,
                           const JobStatus* status, FileReplaceResult& result)
{
    platform::FileReplacer out;
    if (!out.begin(path)) {
        result.status = FileReplaceResult::CannotOpenTemporary;
        return 0;
    }
    const int64_t size = before.size;
    CopyWriter writer(out, replacement);
    BlockScanner scanner(pattern, fileReader(file), status);
    bool readFailed = false;
    const int64_t count = scanner.everyMatch(0, size - 1, writer, readFailed);
    const bool broken = readFailed || writer.failed();
    file.close();
    if (!broken && writer.copied() != size) {
        out.discard();  // cancelled: not an error
        return 0;
    }
    platform::FileStatus now;
    if (!broken && (!platform::fileStatus(path, now) || !now.sameFile(before) || !now.sameModification(before))) {
        out.discard();
        result.status = FileReplaceResult::Skipped;
        result.skipped = SkipReason::Changed;
        return 0;
    }
    if (broken || !out.commit()) {
        out.discard();
        result.status = FileReplaceResult::Failed;
        return 0;
    }
    result.count = count;
    return count;
}

bool holdsMatch(platform::FileHandle& file, int64_t size, const SearchPattern& pattern, const JobStatus* status,
                bool& readFailed)
{
    FirstMatch first;
    BlockScanner scanner(pattern, fileReader(file), status);
    readFailed = false;
    scanner.everyMatch(0, size - 1, first, readFailed);
    return first.found();
}

}  // namespace

int64_t searchFile(const std::string& path, const SearchPattern& pattern, const JobStatus* status, FileHits& hits,
                   const std::string& openPath)
{
    hits.path = path;
    platform::FileHandle file = platform::FileHandle::open(openPath.empty() ? path : openPath, platform::Access::Read);
    const int64_t size = file.valid() ? file.size() : -1;
    if (size < 0) {
        hits.failed = 1;
        return 0;
    }
    const bool generated = platform::mayBeGenerated(file);
    std::vector<uint8_t> content;
    if (generated && !platform::readGeneratedFile(file, content, platform::kGeneratedFileLimit)) {
        hits.failed = 1;
        return 0;
    }
    const int64_t scanned = generated ? static_cast<int64_t>(content.size()) : size;
    if (scanned == 0)
        return 0;
    HitCollector collector(hits.hits);
    BlockScanner scanner(pattern, generated ? memoryReader(content) : fileReader(file), status);
    bool readFailed = false;
    scanner.everyMatch(0, scanned - 1, collector, readFailed);
    if (readFailed)
        hits.failed = 1;
    return static_cast<int64_t>(hits.hits.size());
}

int64_t replaceInFile(const std::string& path, const SearchPattern& pattern, const std::vector<uint8_t>& replacement,
                      const JobStatus* status, FileReplaceResult& result, const std::string& openPath)
{
    result.path = path;
    const std::string& where = openPath.empty() ? path : openPath;
    // Read first: a file without a match is never opened for writing, so
    // its identity, times and contents stay exactly as they were.
    platform::FileHandle file = platform::FileHandle::open(where, platform::Access::Read);
    platform::FileStatus before;
    if (!file.valid() || !file.status(before) || before.size < 0) {
        result.status = FileReplaceResult::CannotOpen;
        return 0;
    }
    if (platform::mayBeGenerated(file)) {
        // A pseudo-file is read as find in files reads it; one that holds a
        // match is not a file that a new one could replace.
        std::vector<uint8_t> generated;
        if (!platform::readGeneratedFile(file, generated, platform::kGeneratedFileLimit)) {
            result.status = FileReplaceResult::Failed;
            return 0;
        }
        FirstMatch first;
        bool readFailed = false;
        if (!generated.empty()) {
            BlockScanner scanner(pattern, memoryReader(generated), status);
            scanner.everyMatch(0, static_cast<int64_t>(generated.size()) - 1, first, readFailed);
        }
        if (first.found())
            result.status = FileReplaceResult::CannotOpen;
        return 0;
    }
    bool readFailed = false;
    if (!holdsMatch(file, before.size, pattern, status, readFailed)) {
        if (readFailed)
            result.status = FileReplaceResult::Failed;
        return 0;
    }
    // A file the user may not write is left alone, although the folder
    // would let a new file take its name.
    if (!platform::FileHandle::open(where, platform::Access::ReadWrite).valid()) {
        result.status = FileReplaceResult::CannotOpen;
        return 0;
    }
    // A new file under one name would part it from its other names, which
    // would go on showing the old contents.
    if (platform::linkCount(file) > 1) {
        result.status = FileReplaceResult::Skipped;
        result.skipped = SkipReason::HardLinks;
        return 0;
    }
    return replaceThroughCopy(file, before, where, pattern, replacement, status, result);
}
