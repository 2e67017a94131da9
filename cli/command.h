#pragma once
// A dravik-cli subcommand: its name, one-line summary, usage text and entry
// point. Entry points get the arguments after the subcommand's name and return
// the exit status: 0 success, 1 failed or found nothing, 2 bad usage or input.

// standard
#include <string>
#include <vector>

namespace cli {

enum ExitStatus : int { ExitSuccess = 0, ExitFailed = 1, ExitUsage = 2 };

using Arguments = std::vector<std::string>;

struct Command {
    const char* name;
    const char* summary;
    const char* usage;
    int (*run)(const Arguments& args);
};

// Every subcommand, in the order --help lists them (commandtable.cpp).
const std::vector<Command>& commands();

}  // namespace cli
