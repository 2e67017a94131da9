// own
#include "disk/mountedwarning.h"
#include "platform/blockdevices.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"

// standard
#include <vector>

std::string mountedDeviceQuestion(const std::string& path)
{
    // An empty result means nothing of path is mounted, and then no question is asked.
    const std::vector<platform::BlockDevice> mounted = platform::mountedParts(path);
    if (mounted.empty())
        return std::string();
    std::string places;
    for (const platform::BlockDevice& part : mounted) {
        if (!places.empty())
            places += ", ";
        places += part.mountPoint;
        // Name the partition when the device asked about is its disk.
        if (!platform::sameDeviceOrFile(part.path, path))
            places += " (" + part.path + ")";
    }
    return formatStringId(msg::MountedDeviceWriteQuestion, path.c_str(), places.c_str());
}
