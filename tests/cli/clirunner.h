#pragma once
// Runs the dravik-cli program built with the tests and collects what it
// printed and its exit status. Arguments are passed as they are (no shell).

// standard
#include <string>
#include <vector>

struct CliResult {
    int status = -1;        // exit status, or -1 when it did not exit normally
    std::string out;        // stdout
    std::string err;        // stderr
};

// Runs dravik-cli with args; input (when not empty) is its stdin.
CliResult runCli(const std::vector<std::string>& args, const std::string& input = std::string());
// The same with the address space of dravik-cli limited to kilobytes (the
// shell's ulimit -v), so that allocations fail as when memory runs out.
CliResult runCliWithMemoryLimit(const std::vector<std::string>& args, long kilobytes);
