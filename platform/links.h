#pragma once
// Links seen from the file's side: whether a name is a symbolic link, and
// how many names (hard links) a file has. Writers that replace a file by a
// new one ask both: a symbolic link must not be written through where a
// file of its own belongs, and a file with several names would be parted
// from its other names by a new file under one of them.

// own
#include "platform/file.h"

// standard
#include <cstdint>
#include <string>

namespace platform {

// True when path itself is a symbolic link (dangling or not).
bool isSymbolicLink(const std::string& path);

// The number of names of the open file; 0, with the error in
// platform::lastError(), when it cannot be asked.
uint64_t linkCount(FileHandle& file);

}  // namespace platform
