#pragma once
// The facts the properties of a file show, each as the text the user reads:
// gathered from one status of the file (no Qt, any thread).

// standard
#include <cstdint>
#include <string>

namespace desktop {

struct FileProperties {
    std::string path;         // absolute
    std::string size;         // "1,234 字节 (1.21 KB)", in English "1,234 bytes (1.21 KB)"
    std::string modified;     // local time, "2024-03-05 14:07:09"
    std::string accessed;
    std::string changed;      // the status change (permissions, owner, links)
    std::string permissions;  // "rw-r--r-- (0644)"
    std::string owner;        // "alice (1000)", or "1000" for a user the system does not know
    std::string group;
};

// Reads the status of path (links followed). False, after telling the user
// why through ShowMessage (an error), when the file cannot be looked at.
bool collectFileProperties(const std::string& path, FileProperties& out);

// The pieces, for the tests.
namespace detail {
// Bytes with digit grouping, then a binary-unit form of three figures when
// there is a larger unit to give.
std::string sizeText(int64_t bytes);
// The nine rwx letters (s/S and t/T for the set-id and sticky bits) and the
// four octal digits.
std::string permissionsText(uint32_t mode);
// "name (id)", or the id alone when name is empty.
std::string idText(const std::string& name, uint32_t id);
// Local time, "YYYY-MM-DD hh:mm:ss"; "" when it cannot be converted.
std::string timeText(int64_t seconds);
}  // namespace detail

}  // namespace desktop
