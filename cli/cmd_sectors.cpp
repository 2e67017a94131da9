// own
#include "cli/commands.h"
#include "cli/options.h"
#include "cli/samefile.h"
#include "core/datasource.h"
#include "disk/copysectors.h"
#include "disk/drivelist.h"
#include "disk/restoresectors.h"
#include "disk/savesectors.h"
#include "settings/showmessage.h"
#include "platform/filesystem.h"
#include "jobs/headlessjobrunner.h"
#include "resources/messageids.h"

// standard
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

namespace cli {

// Implements the sectors command with its save, restore and copy tools. runSectors picks the tool
// from the first argument and hands the remaining arguments to it as an OptionScanner. Each tool
// checks its options and sector numbers, resolves the device names and runs the acceptance checks
// the editor's dialogs use. Only if none of those checks refuses does it run the sector job
// through a headless job runner. Usage problems exit 2 through usageError, and dialog refusals
// exit 2 after showDiskMessage. finish prints the job's final status text and maps its success to
// exit 0 or 1.
const char* const sectorsUsage =
    "Usage: dravik-cli sectors save DEVICE --start N --end N -o FILE\n"
    "       dravik-cli sectors restore DEVICE --start N FILE --yes\n"
    "       dravik-cli sectors copy SOURCE DEST --start N --count N --to N --yes\n"
    "The sector tools with the checks and messages of the editor's dialogs.\n"
    "  save     sectors START..END (inclusive) of DEVICE into the image FILE\n"
    "  restore  the whole sectors of FILE onto DEVICE from sector START\n"
    "  copy     COUNT sectors of SOURCE from START onto DEST from sector --to\n"
    "DEVICE, SOURCE and DEST are device paths (/dev/sdb1), kernel names (sdb1)\n"
    "or image files (512-byte sectors). Writing to a device needs --yes.\n"
    "Every sector number is checked before anything is read or written: none may be\n"
    "negative, START may not lie after END, and the sectors must lie on the device;\n"
    "an output may not be the device it is read from.\n"
    "Output: the final status text of the job.\n"
    "Exit status: 0 success, 1 the job failed or was stopped, 2 bad usage or a\n"
    "request the dialog would refuse (the message says why, on stderr).\n";

namespace {

// A path as given (made absolute: a bare device name means /dev/<name>), or a
// kernel name when nothing of that name exists here.
std::string deviceName(const std::string& argument)
{
    // A path containing a slash, or a name that exists here, is made absolute. Any other word, for
    // example sdb1 when no such file exists in the current folder, is returned unchanged as a
    // kernel name.
    if (argument.find('/') != std::string::npos || platform::fileExists(argument))
        return platform::absolutePath(argument);
    return argument;
}

// A refusal of the dialog's checks: the editor's message, then exit status 2.
int refuse(const DiskMessage& message)
{
    showDiskMessage(message);
    return ExitUsage;
}

// The dialogs correct a number typed out of range into the disk, where the
// user sees the corrected value before anything happens. A script sees
// nothing: a number outside the disk is refused instead of quietly aiming
// the job at other sectors (a negative start would mean the boot area).
std::string negativeField(std::initializer_list<std::pair<const char*, int64_t>> fields)
{
    // Fields are checked in the order given and only the first negative one is reported; an empty
    // string means every value is 0 or more.
    for (const auto& [name, value] : fields) {
        if (value < 0)
            return std::string(name) + " " + std::to_string(value) + " is negative; sectors are numbered from 0";
    }
    return std::string();
}

std::string pastTheEnd(const char* name, int64_t sector, const std::string& device, const DiskGeometry& geometry)
{
    // The last valid sector is quoted as totalSectors - 1; for example, a disk of 2048 sectors
    // names 2047.
    return std::string(name) + " " + std::to_string(sector) + " lies past the last sector of " + device + " ("
        + std::to_string(geometry.totalSectors - 1) + "); nothing was written";
}

int finish(const SectorJobResult& result)
{
    // The status text is printed whether or not the job succeeded; only the exit status tells the
    // two apart.
    std::printf("%s\n", result.statusText.c_str());
    return result.succeeded() ? ExitSuccess : ExitFailed;
}

int runSave(OptionScanner& scanner)
{
    std::optional<int64_t> start = scanner.number("--start");
    std::optional<int64_t> end = scanner.number("--end");
    std::optional<std::string> output = scanner.value("-o");
    std::vector<std::string> devices = scanner.positional();
    if (!scanner.ok())
        return usageError(scanner.error());
    if (devices.size() != 1)
        return usageError("sectors save takes one DEVICE");
    // All three options are required, and a missing one is reported before any number is looked
    // at.
    if (!start || !end || !output)
        return usageError("sectors save needs --start, --end and -o FILE");

    // Negative numbers and a reversed range are refused before the device is looked up.
    if (const std::string negative = negativeField({{"--start", *start}, {"--end", *end}}); !negative.empty())
        return usageError(negative);
    if (*start > *end)
        return usageError("--start " + std::to_string(*start) + " lies after --end " + std::to_string(*end));

    // Resolves the name to a target with its geometry, and a refusal at this point exits 2 with
    // the editor's message.
    DriveChoice device = confirmDevice(deviceName(devices[0]), false);
    if (!device.accepted())
        return refuse(device.refusal);
    // END is inclusive, so it must be below totalSectors; with 1000 sectors, --end 999 passes and
    // --end 1000 is refused.
    if (*end >= device.geometry.totalSectors)
        return usageError(pastTheEnd("--end", *end, devices[0], device.geometry));
    // The image may not be the device itself, and the two are compared by file identity rather
    // than by spelling.
    if (isSameFile(devicePath(device.target.name), *output))
        return refuseOutputOnInput(devices[0], *output);
    SaveSectorsRequest request{device.target, device.geometry, *start, *end, *output};
    // The dialog's request check runs first, and the free-space check runs only if that check
    // accepts.
    DiskMessage refusal = acceptSaveRequest(request);
    if (refusal.empty())
        refusal = checkSaveSpace(request);
    if (!refusal.empty())
        return refuse(refusal);
    JobStatus status;
    HeadlessJobRunner runner(status);
    return finish(runSaveSectorsJob(runner, request));
}

int runRestore(OptionScanner& scanner)
{
    const bool yes = scanner.flag("--yes");
    std::optional<int64_t> start = scanner.number("--start");
    std::vector<std::string> names = scanner.positional();
    if (!scanner.ok())
        return usageError(scanner.error());
    if (names.size() != 2)
        return usageError("sectors restore takes DEVICE and FILE");
    if (!start)
        return usageError("sectors restore needs --start");
    // Restore writes to the device, so without --yes it is refused before any number or device is
    // examined.
    if (!yes)
        return usageError("sectors restore writes to " + names[0] + "; add --yes to write");

    // --start is the only sector number restore takes, so it is the only one checked here.
    if (const std::string negative = negativeField({{"--start", *start}}); !negative.empty())
        return usageError(negative);

    DriveChoice device = confirmDevice(deviceName(names[0]), false);
    if (!device.accepted())
        return refuse(device.refusal);
    // An image file that is the device itself is refused before the file is chosen.
    if (isSameFile(devicePath(device.target.name), names[1]))
        return refuseOutputOnInput(names[1], names[0]);
    RestoreSectorsRequest request;
    request.device = device.target;
    request.geometry = device.geometry;
    request.start = *start;
    // chooseRestoreFile fills the request from the image file, and its refusal, if any, means
    // acceptRestoreRequest is not run.
    DiskMessage refusal = chooseRestoreFile(request, names[1]);
    if (refusal.empty())
        refusal = acceptRestoreRequest(request);
    if (!refusal.empty())
        return refuse(refusal);
    // The dialog's confirmation question is answered yes in advance, since --yes already gave
    // consent; if confirmRestore still returns false, the command exits with 1.
    answerQuestion(msg::ConfirmRestore, MsgResultYes);
    if (!confirmRestore())
        return ExitFailed;
    JobStatus status;
    HeadlessJobRunner runner(status);
    return finish(runRestoreSectorsJob(runner, request));
}

int runCopy(OptionScanner& scanner)
{
    const bool yes = scanner.flag("--yes");
    std::optional<int64_t> start = scanner.number("--start");
    std::optional<int64_t> count = scanner.number("--count");
    std::optional<int64_t> to = scanner.number("--to");
    std::vector<std::string> names = scanner.positional();
    if (!scanner.ok())
        return usageError(scanner.error());
    if (names.size() != 2)
        return usageError("sectors copy takes SOURCE and DEST");
    if (!start || !count || !to)
        return usageError("sectors copy needs --start, --count and --to");
    if (!yes)
        return usageError("sectors copy writes to " + names[1] + "; add --yes to write");

    if (const std::string negative = negativeField({{"--start", *start}, {"--count", *count}, {"--to", *to}});
        !negative.empty())
        return usageError(negative);

    CopySectorsRequest request;
    // Neither target goes through confirmDevice; both are built from their names, and
    // acceptCopyRequest performs the dialog's checks on the request.
    request.source = DiskTarget{deviceName(names[0]), names[0], 0};
    request.destination = DiskTarget{deviceName(names[1]), names[1], 0};
    request.start = *start;
    request.count = *count;
    request.destinationStart = *to;
    // The dialog tells two names of one device apart by name only; here a
    // link or a second name to the source counts as the same device too.
    if (isSameFile(devicePath(request.source.name), devicePath(request.destination.name)))
        return refuse(DiskMessage::make(msg::SameDisk, 1));
    // Unlike save, no past-the-end test is made in this function, so range checking here rests on
    // acceptCopyRequest.
    DiskMessage refusal = acceptCopyRequest(request);
    if (!refusal.empty())
        return refuse(refusal);
    JobStatus status;
    HeadlessJobRunner runner(status);
    return finish(runCopySectorsJob(runner, request));
}

}  // namespace

int runSectors(const Arguments& args)
{
    if (args.empty())
        return usageError("sectors needs save, restore or copy");
    // The tool name is dropped so that each tool's scanner sees only its own options and
    // positional words.
    OptionScanner scanner(Arguments(args.begin() + 1, args.end()));
    if (args[0] == "save")
        return runSave(scanner);
    if (args[0] == "restore")
        return runRestore(scanner);
    if (args[0] == "copy")
        return runCopy(scanner);
    return usageError("unknown sectors tool '" + args[0] + "' (save, restore or copy)");
}

}  // namespace cli
