#pragma once
// Inside the platform layer only: the FileStatus of a stat record, shared by
// the file handle and the path-based calls so both fill every field alike.

// own
#include "platform/file.h"

struct stat;

namespace platform::detail {

void fillStatus(const struct stat& st, FileStatus& out);

}  // namespace platform::detail
