#pragma once
// OutputWriter: dravik-cli's output of many lines (a find's millions of
// matches) gathered into one large buffer and handed to the stream a block
// at a time, numbers formatted in place: no stream call, flush or string per
// line. Other output to the same stream must wait for flush().
//
// One thread; owns its 1 MiB buffer, not the stream.

// standard
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace cli {

class OutputWriter {
public:
    explicit OutputWriter(std::FILE* stream);
    ~OutputWriter();
    OutputWriter(const OutputWriter&) = delete;
    OutputWriter& operator=(const OutputWriter&) = delete;

    void text(std::string_view text);
    void character(char c);
    // The decimal digits of value.
    void number(int64_t value);
    // Hands everything gathered to the stream and flushes it. False when
    // the stream refused some of it (a full disk, a closed pipe).
    bool flush();
    // False once any write to the stream failed.
    bool ok() const { return m_ok; }

private:
    // Makes room for count more bytes.
    char* reserve(size_t count);
    void drain();

    std::FILE* m_stream;
    std::vector<char> m_buffer;
    size_t m_used = 0;
    bool m_ok = true;
};

}  // namespace cli
