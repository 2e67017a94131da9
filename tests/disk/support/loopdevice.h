#pragma once
// LoopDevice: an image file attached as a loop device for one test, detached
// again whatever happens (destructor). Tests that need one first ask
// unavailableReason() and skip with it when loop devices cannot be used here
// (not root, no losetup, no loop control). Nothing here touches a real disk.

// standard
#include <string>

namespace disktest {

class LoopDevice {
public:
    // Empty when loop devices can be attached; else why not.
    static std::string unavailableReason();

    // Attaches image (losetup -f --show), with the given logical sector size;
    // with partitions, the image's partition table is read (partition devices
    // "<loop>p1", ...).
    explicit LoopDevice(const std::string& image, int sectorSize = 512, bool partitions = false);
    ~LoopDevice();
    LoopDevice(const LoopDevice&) = delete;
    LoopDevice& operator=(const LoopDevice&) = delete;

    bool valid() const { return !m_path.empty(); }
    const std::string& path() const { return m_path; }     // "/dev/loop3"
    std::string name() const;                                 // "loop3"
    std::string partitionPath(int n) const;                   // "/dev/loop3p1"
    const std::string& error() const { return m_error; }

private:
    std::string m_path;
    std::string m_error;
};

// Runs a shell command; its standard output (trimmed) and exit status.
int runCommand(const std::string& command, std::string* output = nullptr);

}  // namespace disktest
