#pragma once
// MountGuard: a test's loop device mounted read-only on a fresh folder of a
// temporary folder for one test, unmounted again whatever happens
// (destructor). Where mounting is not possible here (no such file system in
// the kernel, no privilege), mounted() is false and reason() says why: the
// test skips the part that needs it.

// standard
#include <string>

namespace disktest {

class MountGuard {
public:
    // devicePath: a loop device (or its partition) of the test's own image.
    MountGuard(const std::string& devicePath, const std::string& folder);
    ~MountGuard();
    MountGuard(const MountGuard&) = delete;
    MountGuard& operator=(const MountGuard&) = delete;

    bool mounted() const { return m_mounted; }
    const std::string& folder() const { return m_folder; }
    const std::string& reason() const { return m_reason; }

private:
    std::string m_folder;
    std::string m_reason;
    bool m_mounted = false;
};

// Writes an image of sectors512 sectors with a GPT table of two named
// partitions ("DravikData": sectors 2048-6143, "Second": 6144-10239) and an
// ext2 file system labelled "DRAVIKFS" in the first; false (reason set) when
// sfdisk or mke2fs is missing or fails. The image has 16384 sectors.
bool writePartitionedImage(const std::string& image, std::string& reason);

}  // namespace disktest
