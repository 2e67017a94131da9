#pragma once
// Entry points and usage texts of the subcommands (one cmd_<name>.cpp each).

// own
#include "cli/command.h"

namespace cli {

extern const char* const infoUsage;
int runInfo(const Arguments& args);

extern const char* const checksumUsage;
int runChecksum(const Arguments& args);

}  // namespace cli
