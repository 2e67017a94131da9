#pragma once
// The hand-over of file names from the file manager's helper (dravik-open) to
// the editor: a block of shared memory named "/savedravik" and a local-socket
// notification named by the program's GUID.
//
// Block layout: an optional first byte 1 (compare mode), then NUL-terminated
// UTF-8 file names; an empty name (a NUL where a name would begin) ends the
// list. The reader sets the first byte to 0 after reading, so the same list
// is never acted on twice. Toolkit-free: dravik-open builds this file too.

// standard
#include <cstddef>
#include <string>
#include <vector>

namespace handover {

// The block's name and its fixed size (shared memory pages that are never
// touched cost nothing).
inline constexpr const char* kBlockName = "/savedravik";
inline constexpr std::size_t kBlockSize = 1 << 20;
// The notification's name; the socket lives in $XDG_RUNTIME_DIR when that is
// set, so each user's session has its own.
inline constexpr const char* kNotifyGuid = "{5C1F7A20-93B4-4E6D-A8C2-17D04B9E3F61}";
std::string notifyServerName();

struct HandOverList {
    bool compare = false;
    std::vector<std::string> names;
};

// Reads a list from a block. The list also ends at the end of the block, so
// a block without its final empty name never reads past its size.
HandOverList parse(const unsigned char* data, std::size_t size);
// The bytes of a list (empty names are left out: they would end it).
std::string encode(const HandOverList& list);

// Reads the named block and clears its first byte. False when the block does
// not exist (nothing to hand over).
bool take(const std::string& blockName, HandOverList& out);
// Creates or opens the named block and writes the list into it. False when
// the block cannot be made or the list does not fit.
bool put(const std::string& blockName, const HandOverList& list);

}  // namespace handover
