#pragma once
// Other programs: finding one on a search path and starting one that lives
// on its own. Nothing goes through a shell: a program gets its arguments as
// an argv array, exactly as given. Failures are a flag with the error number
// in platform::lastError() of the calling thread. Any thread.

// standard
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The absolute path of the program called name: an executable regular file
// in the first folder of searchPath (folders separated by ':', as in $PATH)
// that has one. A name holding a '/' is that path itself, made absolute, when
// it is an executable regular file. Empty folders of searchPath (which a
// shell reads as the current folder) are skipped. "" when none is found.
// Costs one stat per folder tried.
std::string findProgram(const std::string& name, const std::string& searchPath);

// Starts argv[0] (a path, as findProgram gives it) with argv as its
// arguments, in a session of its own, and returns without waiting for it.
// The program outlives this one and leaves no zombie behind (the child in
// between is reaped here). It inherits standard input, output and error but
// no other open file. True when the program was executed; false, with the
// error of the failed exec (or fork), otherwise.
bool startDetached(const std::vector<std::string>& argv);

// The effective user id of this program.
uint32_t userId();
// Names of a user and a group, "" when the system knows none.
std::string userName(uint32_t uid);
std::string groupName(uint32_t gid);

// A point in time, as the local time zone shows it.
struct LocalTime {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};
// False when the system cannot convert seconds (since 1970, UTC).
bool localTime(int64_t seconds, LocalTime& out);

}  // namespace platform
