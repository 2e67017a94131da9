// own
#include "platform/extendedattributes.h"
#include "platform/filesystem.h"

// system
#include <cerrno>
#include <sys/xattr.h>

// standard
#include <vector>

namespace platform {

namespace {

// Stores the error in the calling thread's last-error slot through setLastError(), so that
// platform::lastError() reports it, and returns false; the helpers can then end with "return
// fail(errno);".
bool fail(int error)
{
    setLastError(error);
    return false;
}

// Names are listed as one block of NUL-terminated strings. The list may grow
// between asking its size and reading it: then it is asked again.
bool listNames(const std::string& path, std::vector<char>& names)
{
    // The size is asked first and the block read after it. ERANGE from the read means the list
    // grew in between, so the loop asks the size again. ENOTSUP from the size query means the file
    // system keeps no attributes: an empty list and success.
    for (;;) {
        const ssize_t size = ::llistxattr(path.c_str(), nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? (names.clear(), true) : fail(errno);
        names.resize(static_cast<std::size_t>(size));
        // With a size of zero there is nothing to read, and a second call with a zero size would
        // only ask the size again.
        if (size == 0)
            return true;
        const ssize_t got = ::llistxattr(path.c_str(), names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE)
            return fail(errno);
    }
}

bool readValue(const std::string& path, const char* name, std::vector<char>& value)
{
    // This is the same loop as listNames, but every failure, ENODATA included, is passed on to the
    // caller through lastError().
    for (;;) {
        const ssize_t size = ::lgetxattr(path.c_str(), name, nullptr, 0);
        if (size < 0)
            return fail(errno);
        value.resize(static_cast<std::size_t>(size));
        if (size == 0)
            return true;
        const ssize_t got = ::lgetxattr(path.c_str(), name, value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE)
            return fail(errno);
    }
}

bool keptBySystem(const std::string& name)
{
    // rfind(prefix, 0) == 0 is a prefix test: "trusted.x" matches, while "user.trusted.x" does
    // not.
    return name.rfind("security.", 0) == 0 || name.rfind("trusted.", 0) == 0;
}

}  // namespace

bool copyExtendedAttributes(const std::string& from, FileHandle& to)
{
    std::vector<char> names;
    if (!listNames(from, names))
        return false;
    std::vector<char> value;
    // Each name ends in a NUL, where the std::string constructor stops; at then skips past that
    // NUL. For "user.a\0user.b\0", at goes 0, 7, then 14, which is the size.
    for (std::size_t at = 0; at < names.size();) {
        const std::string name(names.data() + at);
        at += name.size() + 1;
        // Two NULs in a row would give an empty name, and no attribute is asked for under it.
        if (name.empty())
            continue;
        if (!readValue(from, name.c_str(), value)) {
            if (lastError() == ENODATA)
                continue;  // removed since the list was read
            if (keptBySystem(name))
                continue;
            return false;
        }
        // The value buffer is reused for every name. A refused write of a security.* or trusted.*
        // attribute is passed over, and any other refused write ends the copy with its errno.
        if (::fsetxattr(to.descriptor(), name.c_str(), value.data(), value.size(), 0) != 0 && !keptBySystem(name))
            return fail(errno);
    }
    return true;
}

}  // namespace platform
