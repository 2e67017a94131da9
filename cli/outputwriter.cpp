// own
#include "cli/outputwriter.h"

// standard
#include <charconv>
#include <cstring>

namespace cli {

namespace {

constexpr size_t kBufferSize = 1 << 20;
// Longest number: a sign and 19 digits.
constexpr size_t kNumberRoom = 24;

}  // namespace

OutputWriter::OutputWriter(std::FILE* stream) : m_stream(stream), m_buffer(kBufferSize) {}

// The result of flush() is dropped here, so a caller that must know whether the output reached the
// stream calls flush() itself first.
OutputWriter::~OutputWriter() { flush(); }

char* OutputWriter::reserve(size_t count)
{
    // When the request does not fit behind the bytes gathered, they go to the stream first and
    // m_used drops to 0. For example, with 1,048,000 bytes used, a request for 1,000 drains the
    // buffer and then writes at its start.
    if (m_used + count > m_buffer.size())
        drain();
    // The buffer grows only for a single request larger than the whole buffer; m_used is 0 by
    // then, so the returned pointer is the start.
    if (count > m_buffer.size())
        m_buffer.resize(count);
    return m_buffer.data() + m_used;
}

void OutputWriter::drain()
{
    if (m_used == 0)
        return;
    // A short write clears m_ok for good, but m_used is still reset, so the bytes are not tried
    // again.
    if (std::fwrite(m_buffer.data(), 1, m_used, m_stream) != m_used)
        m_ok = false;
    m_used = 0;
}

void OutputWriter::text(std::string_view text)
{
    char* out = reserve(text.size());
    std::memcpy(out, text.data(), text.size());
    m_used += text.size();
}

void OutputWriter::character(char c)
{
    *reserve(1) = c;
    ++m_used;
}

void OutputWriter::number(int64_t value)
{
    char* out = reserve(kNumberRoom);
    // kNumberRoom holds the 20 characters of the longest int64_t, so to_chars always fits. Its end
    // pointer gives the count: -42 adds 3 bytes.
    const std::to_chars_result result = std::to_chars(out, out + kNumberRoom, value);
    m_used += static_cast<size_t>(result.ptr - out);
}

bool OutputWriter::flush()
{
    drain();
    if (std::fflush(m_stream) != 0)
        m_ok = false;
    return m_ok;
}

}  // namespace cli
