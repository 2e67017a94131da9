// own
#include "cli/command.h"
#include "cli/commands.h"

namespace cli {

const std::vector<Command>& commands()
{
    // One line per subcommand; each lives in cmd_<name>.cpp.
    static const std::vector<Command> table = {
        {"info", "size of a file or device", infoUsage, runInfo},
        {"checksum", "checksums and digests of a file or range", checksumUsage, runChecksum},
        {"export", "a file or range as a text dump, C or Java source", exportUsage, runExport},
        {"drives", "the drives and disks of the open-drive list", drivesUsage, runDrives},
        {"sectors", "save, restore or copy disk sectors", sectorsUsage, runSectors},
        {"struct", "structure definitions: load, import, show, lay over a file, save", structUsage, runStruct},
    };
    return table;
}

}  // namespace cli
