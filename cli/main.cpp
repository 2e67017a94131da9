// dravik-cli: Dravik's model from the command line, without a display.

// own
#include "cli/command.h"
#include "cli/options.h"
#include "app/frame/globalcfg.h"
#include "platform/filesystem.h"
#include "jobs/headlessjobrunner.h"
#include "settings/globalsettings.h"
#include "settings/interfacelanguage.h"

// standard
#include <cstdio>
#include <new>
#include <string>

namespace {

void printHelp(std::FILE* out)
{
    std::fprintf(out, "Usage: dravik-cli [--config FILE] COMMAND [ARGS...]\n"
                      "       dravik-cli COMMAND --help\n"
                      "       dravik-cli --version\n\nCommands:\n");
    for (const cli::Command& command : cli::commands())
        std::fprintf(out, "  %-18s %s\n", command.name, command.summary);
    std::fprintf(out, "\nNumbers are decimal, or hexadecimal with a 0x prefix.\n"
                      "Settings are the editor's defaults; --config FILE reads them from a\n"
                      "global.ini instead (the file is never written).\n"
                      "Messages follow that file's Language setting, or else the locale (the\n"
                      "first set of LC_ALL, LC_MESSAGES, LANG: zh* Chinese, otherwise English).\n"
                      "Exit status: 0 success, 1 failed or found nothing, 2 bad usage or input.\n");
}

// Takes "--config FILE" out of the arguments, wherever it stands. Returns
// false (after reporting) when it is malformed or names no readable file.
bool takeConfigOption(cli::Arguments& args, std::string& configPath)
{
    for (auto it = args.begin(); it != args.end(); ++it) {
        if (*it != "--config")
            continue;
        if (it + 1 == args.end()) {
            cli::usageError("--config needs a value");
            return false;
        }
        configPath = *(it + 1);
        args.erase(it, it + 2);
        platform::FileStatus status;
        if (!platform::fileStatus(configPath, status) || !status.isRegular) {
            cli::usageError("cannot read the settings file " + configPath);
            return false;
        }
        return true;
    }
    return true;
}

int dispatch(cli::Arguments args)
{
    if (args.empty()) {
        printHelp(stderr);
        return cli::ExitUsage;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        printHelp(stdout);
        return cli::ExitSuccess;
    }
    if (args[0] == "--version") {
        std::printf("dravik-cli %s\n", DRAVIK_VERSION);
        return cli::ExitSuccess;
    }

    std::string configPath;
    if (!takeConfigOption(args, configPath))
        return cli::ExitUsage;
    if (args.empty())
        return cli::usageError("no command given (see dravik-cli --help)");

    for (const cli::Command& command : cli::commands()) {
        if (command.name != args[0])
            continue;
        cli::Arguments rest(args.begin() + 1, args.end());
        for (const std::string& arg : rest) {
            if (arg == "--help" || arg == "-h") {
                std::printf("%s", command.usage);
                return cli::ExitSuccess;
            }
        }
        // The one application-wide object, with the editor's defaults (or
        // the given file's settings); dravik-cli never writes a settings file.
        configureGlobalCfg(configPath, false);
        globalCfg();
        // Messages speak the program's language: the setting of a --config
        // file, else the locale. Before the message sink, whose scripted
        // answers are keyed by the texts.
        applyStartupLanguage(globalSettings().language);
        cli::installMessageSink();
        const int status = command.run(rest);
        // A job whose worker ended by an exception has told why; its partial
        // result is no success.
        return status == cli::ExitSuccess && HeadlessJobRunner::failedJobs() > 0 ? cli::ExitFailed : status;
    }
    return cli::usageError("unknown command '" + args[0] + "' (see dravik-cli --help)");
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        return dispatch(cli::Arguments(argv + 1, argv + argc));
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "dravik-cli: out of memory\n");
        return cli::ExitFailed;
    }
}
