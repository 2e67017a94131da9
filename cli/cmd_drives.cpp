// own
#include "cli/commands.h"
#include "cli/options.h"
#include "cli/printedname.h"
#include "disk/drivelist.h"

// standard
#include <cstdio>

namespace cli {

const char* const drivesUsage =
    "Usage: dravik-cli drives\n"
    "Prints the open-drive list, one line per item: the item data, a tab, the\n"
    "item's text, a tab, the device path (empty for the two roots). Item data:\n"
    "256 + i logical drive i (partitions and volumes) under \"Logical Drives\";\n"
    "4096 + n physical disk n (whole disks) under \"Physical Disks\"; 0 a root.\n"
    "Exit status: 0 success, 2 bad usage.\n";

// The command takes no arguments, and any positional argument is a usage error. The drive list is
// read once per run.
int runDrives(const Arguments& args)
{
    OptionScanner scanner(args);
    std::vector<std::string> rest = scanner.positional();
    if (!scanner.ok())
        return usageError(scanner.error());
    if (!rest.empty())
        return usageError("drives takes no arguments");
    const DriveList list = DriveList::discover();
    // Fields are tab-separated: item data, item text, device path. Both strings pass through
    // printedName first. Lines follow the order in which discover returns the items.
    for (const DriveItem& item : list.items())
        std::printf("%d\t%s\t%s\n", item.itemData, printedName(item.text).c_str(), printedName(item.devicePath).c_str());
    return ExitSuccess;
}

}  // namespace cli
