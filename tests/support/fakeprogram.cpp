// own
#include "tests/support/fakeprogram.h"

// standard
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

std::string writeScript(const std::string& folder, const std::string& name, const std::string& body, unsigned mode)
{
    const std::string path = folder + "/" + name;
    {
        // The inner scope closes the stream, which writes the body out, before the permissions
        // change, so the script is complete by the time the path is returned.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << body;
    }
    // The mode replaces every permission bit, so 0755 gives the owner read, write and execute and
    // everyone else read and execute.
    std::filesystem::permissions(path, static_cast<std::filesystem::perms>(mode));
    return path;
}

std::string writeRecordingProgram(const std::string& folder, const std::string& name, const std::string& record)
{
    // Written beside the record, then renamed: a reader never sees half of it.
    const std::string body = "#!/bin/sh\n"
                             "for argument in \"$@\"; do printf '%s\\0' \"$argument\"; done > '" + record + ".part'\n"
                             "mv '" + record + ".part' '" + record + "'\n";
    // 0755 makes the script executable so it can be started as a program.
    return writeScript(folder, name, body, 0755);
}

bool waitForFile(const std::string& path)
{
    // 1000 tries, each followed by a 10 ms sleep, give the ten seconds of patience.
    for (int tries = 0; tries < 1000; ++tries) {
        if (std::filesystem::exists(path))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::vector<std::string> recordedArguments(const std::string& record)
{
    std::vector<std::string> arguments;
    std::ifstream in(record, std::ios::binary);
    std::string argument;
    // Each NUL ends one argument; a missing record opens nothing and gives an empty vector.
    while (std::getline(in, argument, '\0'))
        arguments.push_back(argument);
    return arguments;
}
