#pragma once
// What the interface tests of the drive commands share (tst_sectors,
// tst_devicewriting): images of the test's own attached as loop devices
// (every write of those tests goes to a device whose backing file, by the
// kernel's own record, is one of them), a device's entry in the drive list,
// and picking a device in the open-drive dialog by the path its first column
// shows, as a user does. Root only: the tests skip elsewhere with
// disktest::LoopDevice::unavailableReason().

// own
#include "disk/drivelist.h"
#include "tests/disk/support/diskimage.h"
#include "tests/disk/support/loopdevice.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

// standard
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace loopdrives {

// The file a loop device reads and writes, from the kernel's own record.
inline std::string backingFile(const disktest::LoopDevice& device)
{
    QFile file(QStringLiteral("/sys/block/%1/loop/backing_file").arg(QString::fromStdString(device.name())));
    if (!file.open(QIODevice::ReadOnly))
        return std::string();
    return file.readAll().trimmed().toStdString();
}

// The devices a test attached, detached by clear() or at the end.
class LoopImages {
public:
    LoopImages(const QTemporaryDir& dir, int sectorSize) : m_dir(dir), m_sectorSize(sectorSize) {}

    QString imagePath(const char* name) const
    {
        return m_dir.filePath(QString::fromUtf8(disktest::kImagePrefix) + QString::fromUtf8(name));
    }

    // An image of pattern tag attached as a loop device; the test ends when
    // it cannot be, or when the device is backed by anything else.
    const disktest::LoopDevice& attach(const char* name, uint8_t tag, int64_t sectors)
    {
        const std::string image = imagePath(name).toStdString();
        if (!disktest::writePatternImage(image, tag, sectors, m_sectorSize))
            qFatal("cannot write image %s", image.c_str());
        return keep(image, false);
    }

    // An image made by the caller (a partition table in it), attached with its partitions.
    const disktest::LoopDevice& attachPartitioned(const std::string& image) { return keep(image, true); }

    void clear() { m_devices.clear(); }

private:
    const disktest::LoopDevice& keep(const std::string& image, bool partitions)
    {
        m_devices.push_back(std::make_unique<disktest::LoopDevice>(image, m_sectorSize, partitions));
        const disktest::LoopDevice& device = *m_devices.back();
        if (!device.valid() || !device.error().empty())
            qFatal("cannot attach %s: %s", image.c_str(), device.error().c_str());
        if (backingFile(device) != image)
            qFatal("%s is not backed by this test's image", device.path().c_str());
        return device;
    }

    const QTemporaryDir& m_dir;
    int m_sectorSize;
    std::vector<std::unique_ptr<disktest::LoopDevice>> m_devices;
};

// The drive list's entry of a device (by its path), as the dialogs show it.
inline DriveItem entryOf(const std::string& devicePath)
{
    const DriveList drives = DriveList::discover();
    for (const DriveItem& item : drives.items())
        if (!item.isRoot() && item.devicePath == devicePath)
            return item;
    qFatal("%s is not in the drive list", devicePath.c_str());
    return DriveItem();
}

// The open-drive dialog's row of a device: its first column shows the path.
inline QTreeWidgetItem* rowOf(QDialog* dialog, const std::string& devicePath)
{
    QTreeWidget* tree = control<QTreeWidget>(dialog, 1124);
    const QList<QTreeWidgetItem*> found =
        tree->findItems(QString::fromStdString(devicePath), Qt::MatchExactly | Qt::MatchRecursive, 0);
    return found.size() == 1 ? found[0] : nullptr;
}

// Clicks the device's row and OK, or double-clicks the row. False when the
// dialog has no row for it.
inline bool pickDrive(QDialog* dialog, const std::string& devicePath, bool doubleClick)
{
    QTreeWidgetItem* row = rowOf(dialog, devicePath);
    if (row == nullptr)
        return false;
    QTreeWidget* tree = control<QTreeWidget>(dialog, 1124);
    tree->scrollToItem(row);
    const QPoint at = tree->visualItemRect(row).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    if (doubleClick)
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(control<QPushButton>(dialog, 1), Qt::LeftButton);
    return true;
}

}  // namespace loopdrives
