// own
#include "cli/command.h"
#include "cli/commands.h"

namespace cli {

// Built once on first call as a function-local static and returned by reference, so every caller
// shares one table for the program's lifetime. dispatch takes the first entry whose name equals
// the command word, so of two entries with the same name only the first can run. printHelp lists
// the entries in this order.
const std::vector<Command>& commands()
{
    // One line per subcommand; each lives in cmd_<name>.cpp.
    static const std::vector<Command> table = {
        {"info", "size of a file or device", infoUsage, runInfo},
        {"checksum", "checksums and digests of a file or range", checksumUsage, runChecksum},
        {"find", "the next match or every match of a pattern in a file", findUsage, runFind},
        {"replace", "replace the first or every match in a file and save it", replaceUsage, runReplace},
        {"compare", "the bytes in which two files differ, or the list of differences", compareUsage, runCompare},
        {"stats", "entropy and byte counts of a file or range, whole or by block", statsUsage, runStats},
        {"find-in-files", "every match of a pattern in the files of a folder", findInFilesUsage, runFindInFiles},
        {"replace-in-files", "replace every match in the files of a folder, on disk", replaceInFilesUsage,
         runReplaceInFiles},
        {"edit", "run an edit script over a file and save or print the result", editUsage, runEdit},
        {"export", "a file or range as a text dump, C or Java source", exportUsage, runExport},
        {"drives", "the drives and disks of the open-drive list", drivesUsage, runDrives},
        {"sectors", "save, restore or copy disk sectors", sectorsUsage, runSectors},
        {"struct", "structure definitions: load, import, show, lay over a file, save", structUsage, runStruct},
    };
    // The reference stays valid after return because the table is static, not a temporary.
    return table;
}

}  // namespace cli
