#pragma once
// Stand-ins for the desktop's programs: small shell scripts that record how
// they were started, so a test can check exactly what a program received
// without running a real one.

// own
#include "tests/support/tempdir.h"

// standard
#include <string>
#include <vector>

// Writes an executable script folder/name that writes its arguments, each
// ended by a NUL byte, to record (the file appears whole, once the script is
// done). Returns the script's path.
std::string writeRecordingProgram(const std::string& folder, const std::string& name, const std::string& record);

// Writes folder/name with body (a whole script) and the given permission bits.
std::string writeScript(const std::string& folder, const std::string& name, const std::string& body, unsigned mode);

// Waits up to ten seconds for path to exist; true when it does.
bool waitForFile(const std::string& path);

// The NUL-ended arguments a recording program wrote.
std::vector<std::string> recordedArguments(const std::string& record);
