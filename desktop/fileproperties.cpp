// own
#include "desktop/fileproperties.h"
#include "platform/file.h"
#include "platform/filesystem.h"
#include "platform/process.h"
#include "settings/fileerrortext.h"
#include "settings/showmessage.h"
#include "resources/stringtable.h"
#include "resources/uilanguage.h"

// standard
#include <cstdio>

namespace desktop {

namespace detail {

namespace {

std::string grouped(uint64_t value)
{
    // Puts a comma before each digit whose remaining count is a multiple of three, so 1234567
    // becomes "1,234,567".
    const std::string digits = std::to_string(value);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}

// Three significant figures: 1.21 KB, 12.1 MB, 121 GB.
std::string unitText(int64_t bytes)
{
    static const char* const units[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    // The value starts already divided once, so units[0] is KB. The loop stops at EB (index 5)
    // however large the value is. For example, 1239 bytes gives 1.2099, which prints as "1.21 KB".
    double value = static_cast<double>(bytes) / 1024.0;
    int unit = 0;
    while (value >= 1024.0 && unit < 5) {
        value /= 1024.0;
        ++unit;
    }
    char text[32];
    // Two decimals below 10, one below 100 and none otherwise keep three significant figures.
    const int decimals = value < 10.0 ? 2 : value < 100.0 ? 1 : 0;
    std::snprintf(text, sizeof text, "%.*f %s", decimals, value, units[unit]);
    return text;
}

}  // namespace

std::string sizeText(int64_t bytes)
{
    // A status never has a negative size; 0 stands in should one appear.
    bytes = bytes < 0 ? 0 : bytes;
    std::string text = grouped(static_cast<uint64_t>(bytes)) + localized(" 字节", " bytes");
    // Only sizes of 1024 bytes and up get the unit part, so 1023 stays "1,023 bytes".
    if (bytes >= 1024)
        text += " (" + unitText(bytes) + ")";
    return text;
}

std::string permissionsText(uint32_t mode)
{
    std::string letters = "---------";
    const char rwx[] = {'r', 'w', 'x'};
    // The mask 0400 >> bit walks from the owner's r (0400) down to the others' x (01), and rwx[bit
    // % 3] gives the letter of each position.
    for (int bit = 0; bit < 9; ++bit)
        if (mode & (0400u >> bit))
            letters[static_cast<std::size_t>(bit)] = rwx[bit % 3];
    // A set-id or sticky bit takes the place of its x: lower case when x is set too.
    auto special = [&letters](std::size_t at, bool on, char letter) {
        if (on)
            letters[at] = letters[at] == 'x' ? letter : static_cast<char>(letter - 'a' + 'A');
    };
    // For example, mode 04755 gives "rwsr-xr-x (4755)", while 04644, whose owner x is clear, gives
    // "rwSr--r-- (4644)".
    special(2, mode & 04000u, 's');
    special(5, mode & 02000u, 's');
    special(8, mode & 01000u, 't');
    char octal[8];
    // Only the permission and special bits are kept, zero-padded to four octal digits: 0644
    // becomes "0644".
    std::snprintf(octal, sizeof octal, "%04o", mode & 07777u);
    return letters + " (" + octal + ")";
}

std::string idText(const std::string& name, uint32_t id)
{
    return name.empty() ? std::to_string(id) : name + " (" + std::to_string(id) + ")";
}

std::string timeText(int64_t seconds)
{
    platform::LocalTime time;
    // A time the platform cannot convert leaves the field empty rather than showing a wrong date.
    if (!platform::localTime(seconds, time))
        return std::string();
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month, time.day, time.hour,
                  time.minute, time.second);
    return text;
}

}  // namespace detail

bool collectFileProperties(const std::string& path, FileProperties& out)
{
    platform::FileStatus status;
    // lastError is read right after the failed status call. out is left untouched on this path.
    if (!platform::fileStatus(path, status)) {
        ShowMessage(formatString(localized("无法读取 \"%s\" 的属性: %s.", "Cannot read the properties of \"%s\": %s."),
                                 path, fileErrorText(platform::lastError())),
                    MessageError);
        return false;
    }
    // Every field comes from the one status read above, so they all describe the same moment of
    // the file.
    out.path = platform::absolutePath(path);
    out.size = detail::sizeText(status.size);
    out.modified = detail::timeText(status.modifiedSeconds);
    out.accessed = detail::timeText(status.accessedSeconds);
    out.changed = detail::timeText(status.changedSeconds);
    out.permissions = detail::permissionsText(status.mode);
    out.owner = detail::idText(platform::userName(status.uid), status.uid);
    out.group = detail::idText(platform::groupName(status.gid), status.gid);
    return true;
}

}  // namespace desktop
