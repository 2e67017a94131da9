#pragma once
// A reading position inside a byte range that never moves past its end:
// every read reports whether the value fitted. Used by the library readers,
// whose files may be damaged in any way. Internal.

// standard
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace detail {

class ByteCursor {
public:
    ByteCursor(std::string_view data, size_t begin, size_t end)
        : m_data(data), m_pos(begin), m_end(end < data.size() ? end : data.size())
    {
    }

    size_t position() const { return m_pos; }
    size_t end() const { return m_end; }
    size_t remaining() const { return m_pos < m_end ? m_end - m_pos : 0; }
    bool atEnd() const { return m_pos >= m_end; }

    bool skip(size_t count)
    {
        if (remaining() < count)
            return false;
        m_pos += count;
        return true;
    }

    bool readByte(uint8_t& value)
    {
        if (remaining() < 1)
            return false;
        value = static_cast<uint8_t>(m_data[m_pos++]);
        return true;
    }

    // Little-endian signed 32-bit.
    bool readInt32(int32_t& value)
    {
        if (remaining() < 4)
            return false;
        uint32_t bits = 0;
        for (int i = 3; i >= 0; --i)
            bits = (bits << 8) | static_cast<uint8_t>(m_data[m_pos + static_cast<size_t>(i)]);
        value = static_cast<int32_t>(bits);
        m_pos += 4;
        return true;
    }

    // A string ended by a zero byte, which must lie inside the range.
    bool readString(std::string& value)
    {
        if (atEnd())
            return false;
        const void* zero = std::memchr(m_data.data() + m_pos, 0, m_end - m_pos);
        if (zero == nullptr)
            return false;
        size_t length = static_cast<size_t>(static_cast<const char*>(zero) - (m_data.data() + m_pos));
        value.assign(m_data.data() + m_pos, length);
        m_pos += length + 1;
        return true;
    }

    // Whether the string at the current position is empty (its first byte is
    // zero); false at the end of the range.
    bool emptyStringAhead() const { return !atEnd() && m_data[m_pos] == 0; }

private:
    std::string_view m_data;
    size_t m_pos;
    size_t m_end;
};

}  // namespace detail
