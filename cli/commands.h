#pragma once
// Entry points and usage texts of the subcommands (one cmd_<name>.cpp each).

// own
#include "cli/command.h"

namespace cli {

extern const char* const infoUsage;
int runInfo(const Arguments& args);

extern const char* const checksumUsage;
int runChecksum(const Arguments& args);

extern const char* const exportUsage;
int runExport(const Arguments& args);

extern const char* const drivesUsage;
int runDrives(const Arguments& args);

extern const char* const sectorsUsage;
int runSectors(const Arguments& args);

extern const char* const structUsage;
int runStruct(const Arguments& args);

}  // namespace cli
