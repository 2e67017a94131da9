#pragma once
// Helpers of the search tests: a document opened on bytes written to a
// temporary file, and the naive reference scans the engine is checked
// against.

// own
#include "core/hexeditmodel.h"
#include "search/searchpattern.h"
#include "tests/support/tempdir.h"

// standard
#include <cstdint>
#include <string>
#include <vector>

// A document over the given bytes.
class Document {
public:
    explicit Document(const std::vector<uint8_t>& bytes, const std::string& name = "doc.bin")
    {
        m_path = m_dir.write(name, bytes);
        // A file just written opens; a failure shows in every read after.
        static_cast<void>(m_model.openSource(m_path));
    }
    HexEditModel& model() { return m_model; }
    const std::string& path() const { return m_path; }
    const TempDir& dir() const { return m_dir; }
    std::vector<uint8_t> bytes()
    {
        std::vector<uint8_t> out(static_cast<size_t>(m_model.size()));
        if (!out.empty())
            m_model.readRange(out.data(), m_model.size(), 0);
        return out;
    }

private:
    TempDir m_dir;
    std::string m_path;
    HexEditModel m_model;
};

inline std::vector<uint8_t> bytesOf(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

inline SearchPattern patternOf(const std::string& primary, const std::string& secondary = std::string())
{
    SearchPattern pattern;
    pattern.primary = bytesOf(primary);
    pattern.secondary = bytesOf(secondary);
    return pattern;
}

// The reference: what a match is, position by position, with no blocks.
namespace reference {

inline bool matches(const std::vector<uint8_t>& data, int64_t at, int64_t last, const std::vector<uint8_t>& bytes,
                    const std::vector<uint8_t>& alternatives)
{
    if (bytes.empty() || at + static_cast<int64_t>(bytes.size()) - 1 > last)
        return false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const uint8_t b = data[static_cast<size_t>(at) + i];
        if (b != bytes[i] && (alternatives.empty() || b != alternatives[i]))
            return false;
    }
    return true;
}

// 1 primary, 2 secondary, 0 none; lock restricts to one kind.
inline int kindAt(const std::vector<uint8_t>& data, int64_t at, int64_t last, const SearchPattern& p, int lock = 0)
{
    if (lock != 2 && matches(data, at, last, p.primary, p.primaryAlt))
        return 1;
    if (lock != 1 && matches(data, at, last, p.secondary, p.secondaryAlt))
        return 2;
    return 0;
}

inline int64_t lengthOf(const SearchPattern& p, int kind) { return kind == 1 ? p.primaryLength() : p.secondaryLength(); }

struct Run {
    int64_t start = 0;
    int64_t length = 0;  // of one match
    int64_t count = 0;
};

// The first match in [start, last] and the run of the same kind behind it.
inline Run firstRun(const std::vector<uint8_t>& data, int64_t start, int64_t last, const SearchPattern& p)
{
    Run run;
    for (int64_t at = start; at <= last; ++at) {
        const int kind = kindAt(data, at, last, p);
        if (kind == 0)
            continue;
        run.start = at;
        run.length = lengthOf(p, kind);
        int64_t next = at;
        while (kindAt(data, next, last, p, kind) == kind) {
            ++run.count;
            next += run.length;
        }
        return run;
    }
    return run;
}

// Every match find all lists, in order.
inline std::vector<std::pair<int64_t, int64_t>> allMatches(const std::vector<uint8_t>& data, const SearchPattern& p)
{
    std::vector<std::pair<int64_t, int64_t>> out;
    const auto last = static_cast<int64_t>(data.size()) - 1;
    int64_t position = 0;
    while (position <= last) {
        const Run run = firstRun(data, position, last, p);
        if (run.count == 0)
            break;
        for (int64_t k = 0; k < run.count; ++k)
            out.emplace_back(run.start + k * run.length, run.start + (k + 1) * run.length - 1);
        position = run.start + run.count * run.length;
    }
    return out;
}

// The highest start of a match lying wholly in [low, high], or -1.
inline int64_t lastMatch(const std::vector<uint8_t>& data, int64_t high, int64_t low, const SearchPattern& p)
{
    for (int64_t at = high; at >= low; --at) {
        if (kindAt(data, at, high, p) != 0)
            return at;
    }
    return -1;
}

}  // namespace reference
