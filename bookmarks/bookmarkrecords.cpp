// own
#include "bookmarks/bookmarkrecords.h"
#include "platform/codepage.h"

// standard
#include <algorithm>
#include <cstring>
#include <limits>

namespace bookmarkfile {

namespace {

void appendLittleEndian(std::string& out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint64_t readLittleEndian(const uint8_t* data, int bytes)
{
    uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | data[i];
    return value;
}

// A zero-terminated string at data[at] within size; false when no zero byte
// comes before the end or within maxBytes. Moves at past the zero byte.
bool readString(const uint8_t* data, size_t size, size_t& at, std::string& text,
                size_t maxBytes = std::numeric_limits<size_t>::max())
{
    // The zero byte may follow maxBytes of text, no further.
    const size_t window = maxBytes < size - at ? maxBytes + 1 : size - at;
    const void* zero = std::memchr(data + at, 0, window);
    if (zero == nullptr)
        return false;
    size_t end = static_cast<size_t>(static_cast<const uint8_t*>(zero) - data);
    text = platform::ansiToUtf8(std::string(reinterpret_cast<const char*>(data + at), end - at));
    at = end + 1;
    return true;
}

void appendString(std::string& out, const std::string& utf8, size_t maxBytes = std::string::npos)
{
    std::string stored = platform::utf8ToAnsi(utf8);
    // A zero inside would end the text early when read back.
    stored = stored.substr(0, stored.find('\0'));
    if (stored.size() > maxBytes)
        stored.resize(maxBytes);
    out += stored;
    out.push_back('\0');
}

}  // namespace

void appendRecord(std::string& out, const Bookmark& bookmark)
{
    appendString(out, bookmark.description, kMaxDescriptionBytes);
    appendLittleEndian(out, static_cast<uint64_t>(bookmark.offset), 8);
    appendLittleEndian(out, static_cast<uint64_t>(bookmark.length), 8);
    out.append(kReservedBytes, '\0');
}

bool readRecords(const uint8_t* data, size_t size, std::vector<Bookmark>& out)
{
    size_t at = 0;
    while (at < size) {
        Bookmark bookmark;
        if (!readString(data, size, at, bookmark.description, kMaxDescriptionBytes) || size - at < 16)
            return false;
        bookmark.offset = static_cast<int64_t>(readLittleEndian(data + at, 8));
        bookmark.length = static_cast<int64_t>(readLittleEndian(data + at + 8, 8));
        out.push_back(std::move(bookmark));
        // The reserved bytes may be cut off by the end; the area ends then.
        if (size - at - 16 < kReservedBytes)
            return false;
        at += 16 + kReservedBytes;
    }
    return true;
}

std::string recentListImage(const std::vector<std::unique_ptr<BookmarkSet>>& sets)
{
    std::string image;
    for (const auto& set : sets) {
        appendString(image, set->name());
        std::string records;
        for (const auto& bookmark : set->bookmarks()) {
            size_t before = records.size();
            appendRecord(records, *bookmark);
            // The count is 32 bits: a set can never carry more, so stop there.
            if (records.size() > std::numeric_limits<uint32_t>::max()) {
                records.resize(before);
                break;
            }
        }
        appendLittleEndian(image, records.size(), 4);
        image += records;
    }
    return image;
}

void readRecentList(const uint8_t* data, size_t size, std::vector<std::unique_ptr<BookmarkSet>>& out)
{
    size_t at = 0;
    while (at < size) {
        std::string name;
        if (!readString(data, size, at, name) || size - at < 4)
            return;
        uint64_t count = readLittleEndian(data + at, 4);
        at += 4;
        bool cut = count > size - at;
        size_t area = cut ? size - at : static_cast<size_t>(count);
        std::vector<Bookmark> bookmarks;
        readRecords(data + at, area, bookmarks);
        auto set = std::make_unique<BookmarkSet>(name);
        for (Bookmark& bookmark : bookmarks)
            set->add(std::move(bookmark));
        out.push_back(std::move(set));
        if (cut)
            return;
        at += area;
    }
}

}  // namespace bookmarkfile
