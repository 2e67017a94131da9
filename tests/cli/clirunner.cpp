// own
#include "tests/cli/clirunner.h"
#include "tests/support/tempdir.h"

// system
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// standard
#include <fstream>

// The process environment, walked by environmentFor so that the child gets the test's own
// variables apart from the locale ones.
extern char** environ;

namespace {

// Reads the whole file through TempDir::read and turns it into a string byte for byte, so binary
// output comes back unchanged.
std::string readAll(const std::string& path)
{
    std::vector<uint8_t> bytes = TempDir::read(path);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

namespace {

// The default locale for runCli and runCliWithMemoryLimit; only LC_ALL is set, since
// environmentFor skips the two empty fields and so leaves LC_MESSAGES and LANG unset.
const CliLocale kChinese{"zh_CN.UTF-8", "", ""};

// Declared here because the public runners below call it before its definition.
CliResult spawn(const std::vector<std::string>& all, const std::string& input, const CliLocale& locale);

std::vector<std::string> withProgram(const std::vector<std::string>& args)
{
    // Element 0 is both argv[0] and the path that spawn hands to posix_spawn.
    std::vector<std::string> all = {DRAVIK_CLI_PATH};
    all.insert(all.end(), args.begin(), args.end());
    return all;
}

// The test's environment with the locale variables replaced.
std::vector<std::string> environmentFor(const CliLocale& locale)
{
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable(*entry);
        // The text up to the first '='; an entry with no '=' keeps the whole string as its name,
        // because find returns npos.
        const std::string name = variable.substr(0, variable.find('='));
        // All three are dropped even when the locale leaves one empty, so an empty field means
        // unset in the child, not inherited from the test.
        if (name != "LC_ALL" && name != "LC_MESSAGES" && name != "LANG")
            result.push_back(variable);
    }
    auto set = [&result](const char* name, const std::string& value) {
        if (!value.empty())
            result.push_back(name + ("=" + value));
    };
    set("LC_ALL", locale.lcAll);
    set("LC_MESSAGES", locale.lcMessages);
    set("LANG", locale.lang);
    return result;
}

}  // namespace

CliResult runCli(const std::vector<std::string>& args, const std::string& input)
{
    return spawn(withProgram(args), input, kChinese);
}

CliResult runCliInLocale(const std::vector<std::string>& args, const CliLocale& locale)
{
    return spawn(withProgram(args), std::string(), locale);
}

CliResult runCliWithMemoryLimit(const std::vector<std::string>& args, long kilobytes)
{
    // sh -c SCRIPT NAME ARGS...: the script sees the program as $0.
    std::vector<std::string> all = {"/bin/sh", "-c", "ulimit -v " + std::to_string(kilobytes) + " && exec \"$0\" \"$@\"",
                                    DRAVIK_CLI_PATH};
    all.insert(all.end(), args.begin(), args.end());
    return spawn(all, std::string(), kChinese);
}

namespace {

CliResult spawn(const std::vector<std::string>& given, const std::string& input, const CliLocale& locale)
{
    TempDir dir;
    // Stdin is always a file, empty when input is empty, so the program reads end of file and not
    // the test's own stdin.
    std::string inPath = dir.write("stdin", input);
    std::string outPath = dir.file("stdout");
    std::string errPath = dir.file("stderr");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These opens happen in the child before it executes, replacing descriptors 0, 1 and 2.
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    // A mutable copy, because argv needs char* pointers from data() of non-const strings; these
    // vectors must outlive the posix_spawn call.
    std::vector<std::string> all = given;
    std::vector<char*> argv;
    for (std::string& arg : all)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = environmentFor(locale);
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    CliResult result;
    pid_t pid = 0;
    // posix_spawn, unlike posix_spawnp, does not search PATH, so all[0] must be a path to the
    // program or to /bin/sh.
    int rc = posix_spawn(&pid, all[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // When the spawn fails, the result keeps status -1 with empty out and err.
    if (rc != 0)
        return result;
    int status = 0;
    // Retried until waitpid reports the child, for example after a signal interrupts it.
    while (waitpid(pid, &status, 0) < 0) {
    }
    // A child killed by a signal leaves status at -1.
    if (WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    // Read only after the child has exited, so both files are complete.
    result.out = readAll(outPath);
    result.err = readAll(errPath);
    return result;
}

}  // namespace
