// own
#include "disk/drivelist.h"
#include "core/datasource.h"
#include "disk/devicegeometry.h"
#include "disk/formatsize.h"
#include "resources/stringtable.h"

// standard
#include <algorithm>

namespace {

// A whole disk that carries a mounted file system directly is a volume too.
bool isLogicalDrive(const platform::BlockDevice& device)
{
    // A whole disk with a mount point counts as logical here, while isPhysicalDisk ignores
    // mountPoint. Such a disk is therefore listed in both sections.
    return device.isPartition || device.isVolume || !device.mountPoint.empty();
}

bool isPhysicalDisk(const platform::BlockDevice& device) { return !device.isPartition && !device.isVolume; }

std::string displayName(const platform::BlockDevice& device)
{
    // For example, sda1 mounted at /boot gives "sda1 /boot", and an unmounted sda1 stays "sda1".
    return device.mountPoint.empty() ? device.name : device.name + " " + device.mountPoint;
}

DriveItem rootItem(int itemData, const char* text)
{
    DriveItem root;
    root.itemData = itemData;
    root.text = text;
    root.root = true;
    return root;
}

// The columns of the open-drive dialog, the same for both kinds.
void describeDevice(DriveItem& item, const platform::BlockDevice& device, const platform::VolumeFacts& facts)
{
    item.devicePath = device.path;
    item.sizeBytes = device.sizeBytes;
    item.model = device.model;
    // The partition name from the device list wins; the probed facts fill it only when the device
    // has none.
    item.partitionName = device.partitionName.empty() ? facts.partitionName : device.partitionName;
    item.label = facts.label;
    item.fileSystem = facts.fileSystem;
    item.mountPoint = device.mountPoint;
}

DriveItem logicalItem(const platform::BlockDevice& device, int i, const platform::VolumeFacts& facts)
{
    const std::string& label = facts.label;
    DriveItem item;
    describeDevice(item, device, facts);
    item.itemData = kLogicalDriveRoot + i;
    // The third field is 1 for a logical drive and 0 in physicalItem, the same flag confirmDevice
    // sets from isLogicalDrive.
    item.target = DiskTarget{device.name, displayName(device), 1};
    // For example, label "DATA" on sda1 mounted at /mnt with 2,000,000,000 bytes gives "DATA (sda1
    // /mnt) 2.00 GB". A size of 0 adds no size text.
    item.text = formatString("%s (%s) ", label.c_str(), item.target.secondName.c_str())
        + FormatSize(device.sizeBytes, true);
    return item;
}

DriveItem physicalItem(const platform::BlockDevice& device, int n, const platform::VolumeFacts& facts)
{
    DriveItem item;
    describeDevice(item, device, facts);
    item.itemData = kPhysicalDiskRoot + n;
    // The name stays the kernel name that is opened; only the display name is "PhysicalDisk<n>".
    item.target = DiskTarget{device.name, formatString("PhysicalDisk%d", n), 0};
    item.text = formatString("PhysicalDisk%d ", n) + FormatSize(device.sizeBytes, true);
    return item;
}

DiskMessage accessDenied(const std::string& path)
{
    return DiskMessage::withText(msg::DiskAccessDenied, 1, path);
}

}  // namespace

DriveList DriveList::discover()
{
    return fromDevicesWithFacts(platform::listBlockDevices(),
                                [](const platform::BlockDevice& device) { return platform::probeVolume(device); });
}

DriveList DriveList::fromDevices(std::vector<platform::BlockDevice> devices, const LabelLookup& labelOf)
{
    // labelOf is captured by reference because the lambda runs only inside fromDevicesWithFacts,
    // before this call returns. A null labelOf leaves every label empty.
    return fromDevicesWithFacts(std::move(devices), [&labelOf](const platform::BlockDevice& device) {
        platform::VolumeFacts facts;
        if (labelOf)
            facts.label = labelOf(device);
        return facts;
    });
}

DriveList DriveList::fromDevicesWithFacts(std::vector<platform::BlockDevice> devices, const FactsLookup& factsOf)
{
    // Sorting by kernel name makes the numbers i and n independent of the input order; devices
    // that compare equal keep their given order.
    std::stable_sort(devices.begin(), devices.end(), [](const auto& a, const auto& b) {
        return platform::detail::kernelNameLess(a.name, b.name);
    });
    DriveList list;
    list.m_items.push_back(rootItem(kRootItemData, kLogicalDrivesText));
    // A whole disk holding a file system directly is listed twice: probe it once.
    std::vector<platform::VolumeFacts> facts;
    // Facts are taken once per device, in a vector parallel to devices, and both loops below read
    // them by index k. A mounted whole disk listed twice is therefore probed once.
    facts.reserve(devices.size());
    for (const auto& device : devices)
        facts.push_back(factsOf ? factsOf(device) : platform::VolumeFacts());
    int i = 0;
    for (size_t k = 0; k < devices.size(); ++k) {
        // i and n advance only for listed devices. Capping each kind at 256 keeps 256 + i and 4096
        // + n within the ranges that isLogical tells apart by bit 8.
        if (isLogicalDrive(devices[k]) && i < kMaxDrivesPerKind)
            list.m_items.push_back(logicalItem(devices[k], i++, facts[k]));
    }
    list.m_items.push_back(rootItem(kRootItemData, kPhysicalDisksText));
    int n = 0;
    for (size_t k = 0; k < devices.size(); ++k) {
        if (isPhysicalDisk(devices[k]) && n < kMaxDrivesPerKind)
            list.m_items.push_back(physicalItem(devices[k], n++, facts[k]));
    }
    return list;
}

std::vector<DriveItem> DriveList::copyListItems() const
{
    std::vector<DriveItem> entries;
    for (const auto& item : m_items) {
        // Two passes put the physical disks before the logical drives, each kind keeping its order
        // in m_items.
        if (!item.isRoot() && !item.isLogical())
            entries.push_back(item);
    }
    for (const auto& item : m_items) {
        if (!item.isRoot() && item.isLogical())
            entries.push_back(item);
    }
    return entries;
}

const DriveItem* DriveList::find(int itemData) const
{
    auto it = std::find_if(m_items.begin(), m_items.end(),
                           [itemData](const DriveItem& item) { return !item.root && item.itemData == itemData; });
    return it == m_items.end() ? nullptr : &*it;
}

DriveChoice DriveList::confirm(int row) const
{
    // A row out of range, including -1 for no selection, is treated like a root.
    const DriveItem* item = row >= 0 && row < static_cast<int>(m_items.size()) ? &m_items[row] : nullptr;
    if (item == nullptr || item->isRoot()) {
        DriveChoice choice;
        choice.refusal = DiskMessage::make(msg::ChooseDrive, 1);
        return choice;
    }
    // On acceptance, the item's own target replaces the one confirmDevice built from the bare
    // name. This brings back the display name, such as "PhysicalDisk0" or "sda1 /boot".
    DriveChoice choice = confirmDevice(item->target.name, item->isLogical());
    if (choice.accepted())
        choice.target = item->target;
    return choice;
}

DriveChoice confirmDevice(const std::string& deviceName, bool isLogicalDrive)
{
    DriveChoice choice;
    choice.target = DiskTarget{deviceName, deviceName, isLogicalDrive ? 1u : 0u};
    const std::string path = devicePath(deviceName);
    // The open check comes first so that a denied device gets a message naming the path, while a
    // missing medium and other failures both report an empty drive.
    switch (platform::checkOpenForReading(path)) {
    case platform::OpenCheck::Opened: break;
    case platform::OpenCheck::Denied: choice.refusal = accessDenied(path); return choice;
    case platform::OpenCheck::NoMedium:
    case platform::OpenCheck::Failed: choice.refusal = DiskMessage::make(msg::DriveEmpty, 1); return choice;
    }
    // A device that opens but measures zero bytes is refused like an empty drive.
    if (!QueryDiskGeometry(deviceName, choice.geometry, isLogicalDrive) || choice.geometry.totalBytes == 0)
        choice.refusal = DiskMessage::make(msg::DriveEmpty, 1);
    return choice;
}
