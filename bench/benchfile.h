#pragma once
// BenchFile: the file a benchmark reads, made once per run in
// $DRAVIK_BENCH_DIR (default /tmp), opened in a document model, read once so
// that the timed runs find it in the page cache, and removed at the end. Its
// words are a fixed xorshift sequence, which a benchmark may replace in
// parts (zeros, text) through the word function, so that every run and every
// tool timed beside it reads the same bytes.

// own
#include "core/documentreader.h"
#include "core/hexeditmodel.h"
#include "platform/file.h"
#include "platform/filesystem.h"

// standard
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// Where a benchmark's file called name goes.
inline std::string benchPath(const char* name)
{
    const std::string folder = platform::environment("DRAVIK_BENCH_DIR");
    return platform::joinPath(folder.empty() ? "/tmp" : folder, name);
}

class BenchFile {
public:
    // The word written at offset (a multiple of 8), given the random word
    // the sequence has there.
    using WordAt = uint64_t (*)(int64_t offset, uint64_t random);
    static uint64_t randomWord(int64_t /*offset*/, uint64_t random) { return random; }

    BenchFile(const char* name, int64_t size, WordAt wordAt = randomWord) : m_path(benchPath(name)), m_size(size)
    {
        write(wordAt);
        m_model.openSource(m_path);
        warm();
    }
    ~BenchFile() { platform::removeFile(m_path); }
    BenchFile(const BenchFile&) = delete;
    BenchFile& operator=(const BenchFile&) = delete;

    const std::string& path() const { return m_path; }
    int64_t size() const { return m_size; }
    HexEditModel& model() { return m_model; }

private:
    void write(WordAt wordAt)
    {
        platform::FileHandle file =
            platform::FileHandle::open(m_path, platform::Access::ReadWrite, platform::Disposition::CreateAlways);
        std::vector<uint64_t> block(1 << 17);
        uint64_t state = 0x9E3779B97F4A7C15ull;
        const int64_t blockBytes = static_cast<int64_t>(block.size() * 8);
        for (int64_t at = 0; at < m_size; at += blockBytes) {
            for (size_t i = 0; i < block.size(); ++i) {
                state ^= state << 13;
                state ^= state >> 7;
                state ^= state << 17;
                block[i] = wordAt(at + static_cast<int64_t>(i * 8), state);
            }
            file.write(at, block.data(), std::min(blockBytes, m_size - at));
        }
        file.close();
    }

    // One pass through the document, to put the file into the page cache.
    void warm()
    {
        const DocumentReader reader(m_model);
        std::vector<uint8_t> buffer(1 << 20);
        for (int64_t at = 0; at < m_size; at += static_cast<int64_t>(buffer.size())) {
            const int64_t part = std::min<int64_t>(static_cast<int64_t>(buffer.size()), m_size - at);
            if (!reader.read(buffer.data(), part, at))
                break;
        }
    }

    std::string m_path;
    int64_t m_size;
    HexEditModel m_model;
};
