// own
#include "platform/process.h"
#include "platform/filesystem.h"

// system
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// standard
#include <csignal>
#include <ctime>
#include <vector>

namespace platform {

namespace {

bool isExecutableFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The child's start: signals as a new program expects them (the parent may
// ignore SIGPIPE or block signals for its threads), and every inherited file
// but the standard three closed on exec. Only async-signal-safe calls: the
// parent has threads.
void resetInheritance()
{
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal)
        ::sigaction(signal, &standard, nullptr);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
#ifdef SYS_close_range
    // CLOSE_RANGE_CLOEXEC (4): marks them rather than closing, so the pipe
    // that reports a failed exec stays open until the exec.
    ::syscall(SYS_close_range, 3U, ~0U, 4U);
#endif
}

// Reports error through the pipe and ends the child.
[[noreturn]] void failChild(int pipeEnd, int error)
{
    ssize_t written = ::write(pipeEnd, &error, sizeof error);
    (void)written;
    ::_exit(127);
}

}  // namespace

std::string findProgram(const std::string& name, const std::string& searchPath)
{
    if (name.empty())
        return std::string();
    if (name.find('/') != std::string::npos) {
        std::string path = absolutePath(name);
        if (isExecutableFile(path))
            return path;
        setLastError(ENOENT);
        return std::string();
    }
    std::string::size_type start = 0;
    for (;;) {
        std::string::size_type end = searchPath.find(':', start);
        std::string folder = searchPath.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!folder.empty()) {
            std::string path = absolutePath(joinPath(folder, name));
            if (isExecutableFile(path))
                return path;
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    setLastError(ENOENT);
    return std::string();
}

bool startDetached(const std::vector<std::string>& argv)
{
    if (argv.empty() || argv.front().empty()) {
        setLastError(EINVAL);
        return false;
    }
    // Everything the child needs is made before the fork.
    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    // The pipe stays silent when the exec succeeds (it closes on exec) and
    // carries the error number when it or the second fork fails.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        setLastError(errno);
        return false;
    }
    pid_t child = ::fork();
    if (child < 0) {
        int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        setLastError(error);
        return false;
    }
    if (child == 0) {
        // The child in between makes a session and leaves at once, so the
        // program is nobody's child here and init reaps it when it ends.
        ::close(report[0]);
        ::setsid();
        pid_t program = ::fork();
        if (program < 0)
            failChild(report[1], errno);
        if (program > 0)
            ::_exit(0);
        resetInheritance();
        ::execv(arguments.front(), arguments.data());
        failChild(report[1], errno);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got == static_cast<ssize_t>(sizeof error)) {
        setLastError(error);
        return false;
    }
    return true;
}

std::string userName(uint32_t uid)
{
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(static_cast<uid_t>(uid), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
        return std::string();
    return found->pw_name;
}

std::string groupName(uint32_t gid)
{
    std::vector<char> buffer(16384);
    struct group entry {};
    struct group* found = nullptr;
    if (::getgrgid_r(static_cast<gid_t>(gid), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
        return std::string();
    return found->gr_name;
}

bool localTime(int64_t seconds, LocalTime& out)
{
    const time_t time = static_cast<time_t>(seconds);
    struct tm parts {};
    if (::localtime_r(&time, &parts) == nullptr) {
        setLastError(errno);
        return false;
    }
    out.year = parts.tm_year + 1900;
    out.month = parts.tm_mon + 1;
    out.day = parts.tm_mday;
    out.hour = parts.tm_hour;
    out.minute = parts.tm_min;
    out.second = parts.tm_sec;
    return true;
}

uint32_t userId() { return static_cast<uint32_t>(::geteuid()); }

}  // namespace platform
