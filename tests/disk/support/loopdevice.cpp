// own
#include "tests/disk/support/loopdevice.h"

// system
#include <unistd.h>

// standard
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace disktest {

// "2>&1" sends standard error into the same pipe, so the output holds both streams. Trailing
// newlines and spaces are removed. The result is the exit code, or -1 when popen fails or the
// command did not exit normally.
int runCommand(const std::string& command, std::string* output)
{
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return -1;
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        text += buffer;
    const int status = ::pclose(pipe);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    if (output != nullptr)
        *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The checks run in order, and the first one that fails gives the reason. An empty string means
// all three passed.
std::string LoopDevice::unavailableReason()
{
    if (::geteuid() != 0)
        return "loop devices need root";
    if (!std::filesystem::exists("/dev/loop-control"))
        return "no /dev/loop-control here";
    if (runCommand("losetup --version") != 0)
        return "losetup is not installed";
    return std::string();
}

// On failure only m_error is set, m_path stays empty and valid() is false. The image path is
// wrapped in single quotes for the shell.
LoopDevice::LoopDevice(const std::string& image, int sectorSize, bool partitions)
{
    std::string command = "losetup -f --show";
    if (sectorSize != 512)
        command += " --sector-size " + std::to_string(sectorSize);
    if (partitions)
        command += " -P";
    std::string output;
    // The printed device path must start with "/dev/loop"; any other output is treated as failure,
    // and the output itself becomes the error text.
    if (runCommand(command + " '" + image + "'", &output) != 0 || output.rfind("/dev/loop", 0) != 0) {
        m_error = "losetup failed: " + output;
        return;
    }
    m_path = output;
    if (!partitions)
        return;
    // The kernel's own scan may be off here; partx adds the partitions then.
    const std::string first = "/sys/class/block/" + name() + "p1";
    // Waits up to 20 × 10 ms for the kernel's sysfs entry of the first partition before asking
    // partx to add the partitions.
    for (int i = 0; i < 20 && !std::filesystem::exists(first); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!std::filesystem::exists(first))
        runCommand("partx -a " + m_path);
    // Waits up to 100 × 10 ms, one second, for the device node itself, which can appear after the
    // sysfs entry.
    for (int i = 0; i < 100 && !std::filesystem::exists(partitionPath(1)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!std::filesystem::exists(partitionPath(1)))
        m_error = "the partitions of " + m_path + " did not appear";
}

// Detaches only a device that was attached; a failed constructor leaves m_path empty, so nothing
// is run.
LoopDevice::~LoopDevice()
{
    if (!m_path.empty())
        runCommand("losetup -d " + m_path);
}

// Everything after the last slash, so "/dev/loop3" gives "loop3".
std::string LoopDevice::name() const { return m_path.substr(m_path.rfind('/') + 1); }

std::string LoopDevice::partitionPath(int n) const { return m_path + "p" + std::to_string(n); }

}  // namespace disktest
