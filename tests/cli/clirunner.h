#pragma once
// Runs the dravik-cli program built with the tests and collects what it
// printed and its exit status. Arguments are passed as they are (no shell).
// The program speaks the language of its locale variables: every run sets
// them, Chinese unless a test asks for another locale, so the messages the
// tests compare are the same whatever the machine's locale.

// standard
#include <string>
#include <vector>

struct CliResult {
    int status = -1;        // exit status, or -1 when it did not exit normally
    std::string out;        // stdout
    std::string err;        // stderr
};

// The locale variables a run sees; an empty value leaves the variable unset.
// The rest of the environment is the test's.
struct CliLocale {
    std::string lcAll;
    std::string lcMessages;
    std::string lang;
};

// Runs dravik-cli with args, in Chinese (LC_ALL=zh_CN.UTF-8); input (when
// not empty) is its stdin.
CliResult runCli(const std::vector<std::string>& args, const std::string& input = std::string());
// The same with the given locale variables.
CliResult runCliInLocale(const std::vector<std::string>& args, const CliLocale& locale);
// The same with the address space of dravik-cli limited to kilobytes (the
// shell's ulimit -v), so that allocations fail as when memory runs out.
CliResult runCliWithMemoryLimit(const std::vector<std::string>& args, long kilobytes);

// Whether a limit on the address space means what it says in this build:
// the sanitizers reserve far more address space than any such limit.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kAddressSpaceLimitsWork = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
inline constexpr bool kAddressSpaceLimitsWork = false;
#else
inline constexpr bool kAddressSpaceLimitsWork = true;
#endif
#else
inline constexpr bool kAddressSpaceLimitsWork = true;
#endif
