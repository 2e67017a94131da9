// own
#include "app/handover.h"
#include "platform/filesystem.h"
#include "platform/sharedmemory.h"

// standard
#include <cstring>

namespace handover {

// The runtime directory is used only when the variable is set and names an existing directory;
// otherwise the bare GUID is the name.
std::string notifyServerName()
{
    std::string runtime = platform::environment("XDG_RUNTIME_DIR");
    if (!runtime.empty() && platform::isDirectory(runtime))
        return platform::joinPath(runtime, kNotifyGuid);
    return kNotifyGuid;
}

// A leading byte 1 sets compare; each name then runs to the next NUL or to the block's end, so 01
// 'a' 00 'b' 00 00 gives compare with the names "a" and "b".
HandOverList parse(const unsigned char* data, std::size_t size)
{
    HandOverList list;
    std::size_t pos = 0;
    if (size > 0 && data[0] == 1) {
        list.compare = true;
        pos = 1;
    }
    while (pos < size && data[pos] != 0) {
        std::size_t end = pos;
        while (end < size && data[end] != 0)
            ++end;
        list.names.emplace_back(reinterpret_cast<const char*>(data + pos), end - pos);
        pos = end + 1;
    }
    return list;
}

std::string encode(const HandOverList& list)
{
    std::string bytes;
    if (list.compare)
        bytes.push_back('\1');
    for (const std::string& name : list.names) {
        if (name.empty())
            continue;
        // A name cannot hold a NUL; cut it there rather than split it in two.
        bytes.append(name.c_str());
        bytes.push_back('\0');
    }
    // This is the closing empty name; a list with no names encodes as a single NUL, after the
    // compare byte when that is set.
    bytes.push_back('\0');
    return bytes;
}

bool take(const std::string& blockName, HandOverList& out)
{
    platform::SharedMemory block;
    if (!block.open(blockName, kBlockSize))
        return false;
    auto* data = static_cast<unsigned char*>(block.data());
    out = parse(data, block.size());
    // A later parse of this block finds a NUL at its start and returns an empty, non-compare list.
    data[0] = 0;
    return true;
}

bool put(const std::string& blockName, const HandOverList& list)
{
    std::string bytes = encode(list);
    if (bytes.size() > kBlockSize)
        return false;
    platform::SharedMemory block;
    if (!block.create(blockName, kBlockSize))
        return false;
    std::memcpy(block.data(), bytes.data(), bytes.size());
    return true;
}

}  // namespace handover
