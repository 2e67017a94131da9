#pragma once
// A fixture for tests over loop devices: skips (with the reason) where loop
// devices cannot be attached, makes pattern images in a temporary folder and
// attaches them; every device is detached when the test ends.

// own
#include "tests/disk/support/diskimage.h"
#include "tests/disk/support/loopdevice.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <memory>
#include <vector>

class LoopTest {
protected:
    // Call first in the test (GTEST_SKIP returns from it only).
    static std::string skipReason() { return disktest::LoopDevice::unavailableReason(); }

    // An image of `sectors` sectors of pattern `tag`, attached with that
    // sector size. Null (with a test failure) when it cannot be attached.
    const disktest::LoopDevice* attach(const std::string& name, uint8_t tag, int64_t sectors, int sectorSize)
    {
        const std::string image = m_dir.file(std::string(disktest::kImagePrefix) + name);
        EXPECT_TRUE(disktest::writePatternImage(image, tag, sectors, sectorSize));
        m_devices.push_back(std::make_unique<disktest::LoopDevice>(image, sectorSize));
        EXPECT_TRUE(m_devices.back()->valid()) << m_devices.back()->error();
        return m_devices.back()->valid() ? m_devices.back().get() : nullptr;
    }
    const disktest::LoopDevice* attachImage(const std::string& image, int sectorSize, bool partitions)
    {
        m_devices.push_back(std::make_unique<disktest::LoopDevice>(image, sectorSize, partitions));
        EXPECT_TRUE(m_devices.back()->valid() && m_devices.back()->error().empty()) << m_devices.back()->error();
        return m_devices.back()->valid() ? m_devices.back().get() : nullptr;
    }

    TempDir m_dir;
    std::vector<std::unique_ptr<disktest::LoopDevice>> m_devices;
};

#define SKIP_WITHOUT_LOOP_DEVICES()                            \
    do {                                                       \
        const std::string reason = LoopTest::skipReason();     \
        if (!reason.empty())                                   \
            GTEST_SKIP() << reason;                            \
    } while (false)
