#pragma once
// Pseudo-files: the entries of /proc, /sys and similar file systems are
// regular files whose status shows a size of 0, yet reading them gives
// content the kernel makes at that moment. Every command reads such a file
// the same way, to its end, through these calls, instead of trusting the
// size (which would show it empty) or reading it piecemeal (which could
// mix two different moments).

// standard
#include <cstdint>
#include <vector>

namespace platform {

class FileHandle;

// True when file may be such a pseudo-file: a regular file whose status
// shows no bytes, or one of a pseudo-file system (proc, sysfs, debugfs and
// their kind, where a size is at most a bound: sysfs shows 4096 for every
// attribute) up to kGeneratedFileLimit. Its content then comes from
// readGeneratedFile. A larger one (/proc/kcore) is read as a file is.
bool mayBeGenerated(FileHandle& file);

// The bytes of file read from the start until the end, at most limit of
// them, without ever waiting for more (a file that would, like
// /proc/kmsg, ends where it has nothing at hand). False, with out empty, on
// a read error or when it holds more than limit bytes.
bool readGeneratedFile(FileHandle& file, std::vector<uint8_t>& out, int64_t limit);

// The most any command takes from a pseudo-file: far above what the kernel
// makes for one, far below what would strain the memory.
constexpr int64_t kGeneratedFileLimit = int64_t{64} << 20;

}  // namespace platform
