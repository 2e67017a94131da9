// dravik-cli: Dravik's model from the command line, without a display.

// own
#include "cli/command.h"

// standard
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {

void printHelp()
{
    std::printf("Usage: dravik-cli COMMAND [ARGS...]\n"
                "       dravik-cli COMMAND --help\n\nCommands:\n");
    for (const cli::Command& command : cli::commands())
        std::printf("  %-18s %s\n", command.name, command.summary);
    std::printf("\nNumbers are decimal, or hexadecimal with a 0x prefix.\n"
                "Exit status: 0 success, 1 failed or found nothing, 2 bad usage or input.\n");
}

int dispatch(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        printHelp();
        return argc < 2 ? cli::ExitUsage : cli::ExitSuccess;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("dravik-cli %s\n", DRAVIK_VERSION);
        return cli::ExitSuccess;
    }
    for (const cli::Command& command : cli::commands()) {
        if (command.name != std::string(argv[1]))
            continue;
        cli::Arguments args(argv + 2, argv + argc);
        for (const std::string& arg : args) {
            if (arg == "--help" || arg == "-h") {
                std::printf("%s", command.usage);
                return cli::ExitSuccess;
            }
        }
        return command.run(args);
    }
    std::fprintf(stderr, "dravik-cli: unknown command '%s' (see dravik-cli --help)\n", argv[1]);
    return cli::ExitUsage;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        return dispatch(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "dravik-cli: out of memory\n");
        return cli::ExitFailed;
    }
}
