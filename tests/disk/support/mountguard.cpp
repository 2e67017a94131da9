// own
#include "tests/disk/support/mountguard.h"
#include "tests/disk/support/loopdevice.h"

// standard
#include <filesystem>

namespace disktest {

// The error_code overload keeps create_directories from throwing; a folder that cannot be made
// shows up as a mount failure instead.
MountGuard::MountGuard(const std::string& devicePath, const std::string& folder) : m_folder(folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::string output;
    // Mounted read-only with "-o ro". On failure m_mounted stays false and the reason carries the
    // output of mount.
    if (runCommand("mount -o ro '" + devicePath + "' '" + folder + "'", &output) != 0) {
        m_reason = "cannot mount " + devicePath + " here: " + output;
        return;
    }
    m_mounted = true;
}

// Unmounts only what this guard mounted.
MountGuard::~MountGuard()
{
    if (m_mounted)
        runCommand("umount '" + m_folder + "'");
}

// The || chain stops at the first step that fails, and `output` then holds that step's text.
// truncate makes an 8388608-byte file, 16384 × 512. The file system is written at byte offset
// 1048576, 2048 × 512, where the first partition starts. The trailing 2048 is the block count
// passed to mke2fs.
bool writePartitionedImage(const std::string& image, std::string& reason)
{
    if (runCommand("sfdisk --version") != 0 || runCommand("mke2fs -V") != 0) {
        reason = "sfdisk (fdisk) or mke2fs (e2fsprogs) is not installed";
        return false;
    }
    std::string output;
    if (runCommand("truncate -s " + std::to_string(16384 * 512) + " '" + image + "'", &output) != 0
        || runCommand("printf 'label: gpt\\nstart=2048, size=4096, name=\"DravikData\"\\n"
                      "start=6144, size=4096, name=\"Second\"\\n' | sfdisk -q '" + image + "'", &output) != 0
        // The file system goes into the image at the partition's offset, before any device exists.
        || runCommand("mke2fs -q -F -t ext2 -L DRAVIKFS -E offset=" + std::to_string(2048 * 512) + " '" + image
                          + "' 2048", &output) != 0) {
        reason = "cannot make the partitioned image: " + output;
        return false;
    }
    return true;
}

}  // namespace disktest
