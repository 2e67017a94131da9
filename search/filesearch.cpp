// own
#include "search/filesearch.h"
#include "core/datasource.h"
#include "platform/file.h"
#include "platform/filesystem.h"
#include "platform/replacefile.h"
#include "search/blockscanner.h"
#include "jobs/jobstatus.h"

namespace {

BlockReader fileReader(platform::FileHandle& file)
{
    return [&file](uint8_t* dest, int64_t count, int64_t offset) { return file.read(offset, dest, count) == count; };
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
// as it was. The temporary file carries the file's permission bits (and
// owner, where the program may set it) from the start.
int64_t replaceThroughCopy(platform::FileHandle& file, int64_t size, const std::string& path,
                           const SearchPattern& pattern, const std::vector<uint8_t>& replacement,
                           const JobStatus* status, FileReplaceResult& result)
{
    platform::FileReplacer out;
    if (!out.begin(path)) {
        result.status = FileReplaceResult::CannotOpenTemporary;
        return 0;
    }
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
    if (broken || !out.commit()) {
        out.discard();
        result.status = FileReplaceResult::Failed;
        return 0;
    }
    result.count = count;
    return count;
}

}  // namespace

int64_t searchFile(const std::string& path, const SearchPattern& pattern, const JobStatus* status, FileHits& hits)
{
    hits.path = path;
    platform::FileHandle file = platform::FileHandle::open(path, platform::Access::Read);
    const int64_t size = file.valid() ? file.size() : -1;
    if (size < 0) {
        hits.failed = 1;
        return 0;
    }
    if (size == 0)
        return 0;
    HitCollector collector(hits.hits);
    BlockScanner scanner(pattern, fileReader(file), status);
    bool readFailed = false;
    scanner.everyMatch(0, size - 1, collector, readFailed);
    if (readFailed)
        hits.failed = 1;
    return static_cast<int64_t>(hits.hits.size());
}

int64_t replaceInFile(const std::string& path, const SearchPattern& pattern, const std::vector<uint8_t>& replacement,
                      const JobStatus* status, FileReplaceResult& result)
{
    result.path = path;
    platform::FileHandle file = platform::FileHandle::open(path, platform::Access::ReadWrite);
    const int64_t size = file.valid() ? file.size() : -1;
    if (size < 0) {
        result.status = FileReplaceResult::CannotOpen;
        return 0;
    }
    if (size == 0)
        return 0;
    return replaceThroughCopy(file, size, path, pattern, replacement, status, result);
}
