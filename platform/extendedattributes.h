#pragma once
// Carrying a file's extended attributes over to the file that replaces it.
// Access control lists live in extended attributes (system.posix_acl_*), so
// they travel with the rest. Attributes that only the system or a security
// module keeps (security.*, trusted.*) are carried where the program may set
// them and left to the system otherwise; every other attribute that cannot
// be carried fails the call, since the replacement would lose it silently.

// own
#include "platform/file.h"

// standard
#include <string>

namespace platform {

// Copies every extended attribute of the file at from (a regular file, no
// link followed) onto the open file to. False, with the error in
// platform::lastError(), when one that matters could not be copied.
bool copyExtendedAttributes(const std::string& from, FileHandle& to);

}  // namespace platform
