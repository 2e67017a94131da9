// own
#include "platform/blockdevices.h"
#include "platform/file.h"

// system
#include <blkid/blkid.h>
#include <sys/stat.h>

// standard
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

namespace {

// Every block device has one entry here; listBlockDevices() hands this folder and kMountInfo to
// detail::listBlockDevicesIn, which takes both as parameters so other folders and files can stand
// in for them.
constexpr const char* kClassFolder = "/sys/class/block";
constexpr const char* kMountInfo = "/proc/self/mountinfo";
// udev's symlinks named after volume labels, read by labelFromLinks when libblkid cannot open the
// device.
constexpr const char* kByLabelFolder = "/dev/disk/by-label";

// First line of a small sysfs file, without the line end; empty when unreadable.
std::string readAttribute(const fs::path& path)
{
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line))
        return std::string();
    // Trailing blanks and carriage returns are stripped because callers compare attributes
    // exactly, e.g. "removable" against "1".
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
        line.pop_back();
    return line;
}

// Returns 0 when the file is missing, empty or starts with a non-digit, which callers read as
// "unknown"; strtoll stops at the first non-digit, so "123abc" gives 123.
int64_t readNumber(const fs::path& path)
{
    const std::string text = readAttribute(path);
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0])))
        return 0;
    return std::strtoll(text.c_str(), nullptr, 10);
}

bool pathExists(const fs::path& path)
{
    // The error_code overload makes a permission or I/O error read as "absent" instead of
    // throwing.
    std::error_code error;
    return fs::exists(path, error);
}

bool isOctal(char c) { return c >= '0' && c <= '7'; }
bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Mount points and udev link names escape blanks and other bytes: "\040" in
// mountinfo (octal), "\x20" under /dev/disk (hexadecimal).
std::string unescapeOctal(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Needs three octal digits after the backslash, and i + 3 < size keeps index i + 3 in
        // range. Example "/mnt/my\040disk": "040" in base 8 is 32, a blank; i += 3 plus the loop's
        // ++i steps past the digits. Any other backslash is copied as it is.
        if (text[i] == '\\' && i + 3 < text.size() && isOctal(text[i + 1]) && isOctal(text[i + 2])
            && isOctal(text[i + 3])) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string unescapeHex(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Example "My\x20Disk": "\x" matches at i, the hex digits at i + 2 and i + 3 give 0x20 =
        // 32, a blank; i += 3 plus ++i skips the escape, giving "My Disk".
        if (text.compare(i, 2, "\\x") == 0 && i + 3 < text.size() && isHex(text[i + 2]) && isHex(text[i + 3])) {
            out += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Probes superblocks for the label only; blkid_do_safeprobe returns 0 only for one unambiguous
// result, so nothing found, an ambivalent result or an error all leave the label empty.
std::string probeLabel(const std::string& devicePath)
{
    blkid_probe probe = blkid_new_probe_from_filename(devicePath.c_str());
    if (probe == nullptr)
        return std::string();
    std::string label;
    blkid_probe_enable_superblocks(probe, 1);
    blkid_probe_set_superblocks_flags(probe, BLKID_SUBLKS_LABEL);
    const char* value = nullptr;
    if (blkid_do_safeprobe(probe) == 0 && blkid_probe_lookup_value(probe, "LABEL", &value, nullptr) == 0
        && value != nullptr)
        label = value;
    // Reached on every path once the probe exists, so the probe is always freed.
    blkid_free_probe(probe);
    return label;
}

// One safe probe of devicePath for the values of keys, with superblocks
// (file systems) or with partition entries: apart, so that a file system that
// also looks like a partition table does not make the file system's probe
// ambivalent.
std::vector<std::string> probeValues(const std::string& devicePath, bool partitions,
                                     const std::vector<const char*>& keys)
{
    // Sized to keys up front, so callers may index each key's slot even when the device cannot be
    // opened; those slots stay empty.
    std::vector<std::string> values(keys.size());
    blkid_probe probe = blkid_new_probe_from_filename(devicePath.c_str());
    if (probe == nullptr)
        return values;
    if (partitions) {
        blkid_probe_enable_superblocks(probe, 0);
        blkid_probe_enable_partitions(probe, 1);
        blkid_probe_set_partitions_flags(probe, BLKID_PARTS_ENTRY_DETAILS);
    } else {
        blkid_probe_enable_superblocks(probe, 1);
        blkid_probe_set_superblocks_flags(probe, BLKID_SUBLKS_LABEL | BLKID_SUBLKS_TYPE);
    }
    // Lookups run only after a successful safe probe; otherwise every value stays empty.
    if (blkid_do_safeprobe(probe) == 0) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const char* value = nullptr;
            if (blkid_probe_lookup_value(probe, keys[k], &value, nullptr) == 0 && value != nullptr)
                values[k] = value;
        }
    }
    blkid_free_probe(probe);
    return values;
}

VolumeFacts probeFacts(const std::string& devicePath, bool isPartition)
{
    VolumeFacts facts;
    // Index 0 is LABEL and index 1 is TYPE, in the order of the key list.
    const std::vector<std::string> superblock = probeValues(devicePath, false, {"LABEL", "TYPE"});
    facts.label = superblock[0];
    facts.fileSystem = superblock[1];
    // A partition's entry in its disk's table: libblkid reads the disk's table for it.
    if (isPartition)
        facts.partitionName = probeValues(devicePath, true, {"PART_ENTRY_NAME"})[0];
    return facts;
}

std::string labelFromLinks(const std::string& devicePath)
{
    std::error_code error;
    // Resolves symlinks so that a link and the device node it points to compare equal; on failure
    // the label is empty.
    const fs::path device = fs::weakly_canonical(devicePath, error);
    if (error)
        return std::string();
    // The loop stops at the first error, and a missing folder gives no iterations.
    for (fs::directory_iterator it(kByLabelFolder, error), end; !error && it != end; it.increment(error)) {
        std::error_code linkError;
        // The link's name, not its target, is the label, and udev escapes bytes in it, hence
        // unescapeHex.
        if (fs::canonical(it->path(), linkError) == device && !linkError)
            return unescapeHex(it->path().filename().string());
    }
    return std::string();
}

// The value of KEY=value among the lines of a sysfs uevent file.
std::string ueventValue(const fs::path& path, const std::string& key)
{
    // The first line starting with "KEY=" wins (rfind at 0 is a prefix test); a missing file or
    // key gives an empty string.
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    return std::string();
}

std::string trimmedCopy(std::string text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    // Trims all trailing whitespace but only leading blanks and tabs; an all-blank text becomes
    // empty.
    const size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first);
}

// Vendor and model as the disk's driver reports them; a loop device has
// neither and is known by the file behind it.
std::string diskModel(const fs::path& disk)
{
    // A loop device's backing file takes precedence over any vendor or model.
    const std::string backing = readAttribute(disk / "loop" / "backing_file");
    if (!backing.empty())
        return backing;
    // A virtio or other PCI-attached disk reports its bus's vendor number
    // ("0x1af4"), which names no make: left out.
    std::string vendor = trimmedCopy(readAttribute(disk / "device" / "vendor"));
    if (vendor.rfind("0x", 0) == 0)
        vendor.clear();
    const std::string model = trimmedCopy(readAttribute(disk / "device" / "model"));
    // The vendor is left out when empty or when the model already starts with it: vendor "ATA" and
    // model "Samsung SSD 860" give "ATA Samsung SSD 860", but vendor "WDC" and model "WDC WD10"
    // give "WDC WD10".
    if (vendor.empty() || model.rfind(vendor, 0) == 0)
        return model;
    return model.empty() ? vendor : vendor + " " + model;
}

BlockDevice describe(const fs::path& entry, const std::string& mountInfo)
{
    BlockDevice device;
    device.name = entry.filename().string();
    device.path = "/dev/" + device.name;
    device.majorMinor = readAttribute(entry / "dev");
    // sysfs has a "partition" attribute only in a partition's folder.
    device.isPartition = pathExists(entry / "partition");
    // A dm or md subfolder marks a volume; partitions are never counted as volumes.
    device.isVolume = !device.isPartition && (pathExists(entry / "dm") || pathExists(entry / "md"));
    // sysfs counts "size" in 512-byte units whatever the logical sector size: 1953525168 units
    // give 1000204886016 bytes.
    device.sizeBytes = readNumber(entry / "size") * 512;

    // A partition's removable flag and sector size are its disk's: the
    // partition sits in its disk's folder.
    std::error_code error;
    // The class entry is a symlink; resolving it gives the real folder, whose parent is the disk
    // for a partition. When resolving fails, the entry is used as it stands.
    fs::path own = fs::canonical(entry, error);
    if (error)
        own = entry;
    const fs::path disk = device.isPartition ? own.parent_path() : own;
    device.removable = readAttribute(disk / "removable") == "1";
    // A missing attribute reads as 0, meaning an unknown sector size.
    device.logicalSectorSize = static_cast<int>(readNumber(disk / "queue" / "logical_block_size"));
    // Both lookups search the same mountinfo text, read once per listing.
    device.mountPoint = detail::mountPointIn(mountInfo, device.majorMinor);
    device.mountedFileSystem = detail::mountedFileSystemIn(mountInfo, device.majorMinor);
    if (device.isPartition) {
        device.parentName = disk.filename().string();
        // PARTNAME appears in uevent only when the partition has a name; otherwise it stays empty.
        device.partitionName = ueventValue(entry / "uevent", "PARTNAME");
    }
    // Read from the disk's folder, so a partition shows its disk's model.
    device.model = diskModel(disk);
    return device;
}

bool listed(const fs::path& entry)
{
    // A "hidden" attribute of "1" keeps the device out of the list.
    if (readAttribute(entry / "hidden") == "1")
        return false;
    // A loop device without a backing file is no disk at all.
    const std::string name = entry.filename().string();
    // A "loop*" entry with neither a "partition" attribute nor a "loop" subfolder is dropped.
    if (name.rfind("loop", 0) == 0 && !pathExists(entry / "partition") && !pathExists(entry / "loop"))
        return false;
    return true;
}

std::string readWholeFile(const std::string& path)
{
    // A file that cannot be opened inserts no characters, so the result is empty text.
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

namespace detail {

// Both names are walked in step; digit runs are compared as numbers and other bytes as unsigned
// chars.
bool kernelNameLess(const std::string& first, const std::string& second)
{
    size_t i = 0, j = 0;
    while (i < first.size() && j < second.size()) {
        const bool digitA = std::isdigit(static_cast<unsigned char>(first[i]));
        const bool digitB = std::isdigit(static_cast<unsigned char>(second[j]));
        if (digitA && digitB) {
            size_t endA = i, endB = j;
            while (endA < first.size() && std::isdigit(static_cast<unsigned char>(first[endA])))
                ++endA;
            while (endB < second.size() && std::isdigit(static_cast<unsigned char>(second[endB])))
                ++endB;
            // Compare the runs as numbers: without leading zeros, the longer is larger.
            std::string a = first.substr(i, endA - i), b = second.substr(j, endB - j);
            // Leading zeros are erased but at least one character is kept: "007" becomes "7", and
            // "000" becomes "0" because npos is capped at size - 1.
            a.erase(0, std::min(a.find_first_not_of('0'), a.size() - 1));
            b.erase(0, std::min(b.find_first_not_of('0'), b.size() - 1));
            // Example "loop2" against "loop10": the runs "2" and "10" differ in length, so the
            // shorter, 2, is smaller.
            if (a.size() != b.size())
                return a.size() < b.size();
            // For runs of equal length, string order equals numeric order.
            if (a != b)
                return a < b;
            // Equal values such as "01" and "1" continue past their runs, which may differ in
            // length.
            i = endA;
            j = endB;
            continue;
        }
        if (first[i] != second[j])
            return static_cast<unsigned char>(first[i]) < static_cast<unsigned char>(second[j]);
        ++i;
        ++j;
    }
    // Once one name runs out, the one with less left over sorts first: "sda" before "sda1".
    if (first.size() - i != second.size() - j)
        return first.size() - i < second.size() - j;
    // Reached only when both names are used up; byte order breaks ties between equal values, so
    // "sda01" < "sda1" and the order stays strict.
    return first < second;
}

std::string udevProperty(const std::string& udevData, const std::string& key)
{
    std::istringstream lines(udevData);
    std::string line;
    // udev data lines read "E:KEY=value"; the first match wins and a missing key gives empty.
    const std::string prefix = "E:" + key + "=";
    while (std::getline(lines, line))
        if (line.rfind(prefix, 0) == 0)
            return line.substr(prefix.size());
    return std::string();
}

std::string mountPointIn(const std::string& mountInfo, const std::string& majorMinor)
{
    if (majorMinor.empty())
        return std::string();
    std::istringstream lines(mountInfo);
    std::string line, bindMount;
    // Fields: id, parent id, major:minor, root, mount point, options ...
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string id, parent, number, root, point;
        // Lines with fewer than five fields or another device number are skipped.
        if (!(fields >> id >> parent >> number >> root >> point) || number != majorMinor)
            continue;
        // A root of "/" means the whole file system is mounted there, so it is returned at once;
        // the first bind mount is only kept as a fallback.
        if (root == "/")
            return unescapeOctal(point);
        if (bindMount.empty())
            bindMount = unescapeOctal(point);
    }
    return bindMount;
}

std::string mountedFileSystemIn(const std::string& mountInfo, const std::string& majorMinor)
{
    if (majorMinor.empty())
        return std::string();
    std::istringstream lines(mountInfo);
    std::string line;
    // The optional fields end at " - ", which the file system type follows.
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string id, parent, number;
        // A line without the " - " separator is skipped, since the type cannot be located.
        const size_t separator = line.find(" - ");
        if (!(fields >> id >> parent >> number) || number != majorMinor || separator == std::string::npos)
            continue;
        // The first word after the separator is the file system type.
        std::istringstream rest(line.substr(separator + 3));
        std::string type;
        if (rest >> type)
            return type;
    }
    return std::string();
}

std::vector<BlockDevice> listBlockDevicesIn(const std::string& classFolder, const std::string& mountInfoPath)
{
    std::vector<BlockDevice> devices;
    const std::string mountInfo = readWholeFile(mountInfoPath);
    std::error_code error;
    // An error stops the listing with what was read so far; a missing class folder gives an empty
    // vector.
    for (fs::directory_iterator it(classFolder, error), end; !error && it != end; it.increment(error)) {
        if (listed(it->path()))
            devices.push_back(describe(it->path(), mountInfo));
    }
    std::sort(devices.begin(), devices.end(),
              [](const BlockDevice& a, const BlockDevice& b) { return kernelNameLess(a.name, b.name); });
    return devices;
}

}  // namespace detail

// Uses the live sysfs folder and this process's mountinfo.
std::vector<BlockDevice> listBlockDevices() { return detail::listBlockDevicesIn(kClassFolder, kMountInfo); }

std::string volumeLabel(const std::string& devicePath)
{
    std::string label = probeLabel(devicePath);
    // The probe needs read access; the by-label links are the fallback.
    return label.empty() ? labelFromLinks(devicePath) : label;
}

VolumeFacts probeVolume(const BlockDevice& device)
{
    VolumeFacts facts = probeFacts(device.path, device.isPartition);
    // udev is consulted only when the probe found no type and the device number is known, e.g.
    // "/run/udev/data/b8:1".
    if (facts.fileSystem.empty() && !device.majorMinor.empty()) {
        // Without the right to read the device, udev's record of its last probe.
        const std::string data = readWholeFile("/run/udev/data/b" + device.majorMinor);
        facts.fileSystem = detail::udevProperty(data, "ID_FS_TYPE");
        if (facts.label.empty())
            facts.label = detail::udevProperty(data, "ID_FS_LABEL");
        if (facts.partitionName.empty())
            facts.partitionName = detail::udevProperty(data, "ID_PART_ENTRY_NAME");
    }
    // The sysfs PARTNAME is the fallback for the name.
    if (facts.partitionName.empty())
        facts.partitionName = device.partitionName;
    if (facts.label.empty())
        facts.label = labelFromLinks(device.path);
    // A mounted device the probe could not read: the type it is mounted as.
    if (facts.fileSystem.empty())
        facts.fileSystem = device.mountedFileSystem;
    return facts;
}

std::vector<BlockDevice> mountedParts(const std::string& path)
{
    struct stat status {};
    // Returns nothing when stat fails or when path is not a block device.
    if (::stat(path.c_str(), &status) != 0 || !S_ISBLK(status.st_mode))
        return {};
    const std::vector<BlockDevice> devices = listBlockDevices();
    std::string name;
    // Matches by device number, so path may be any symlink to the node; when several devices
    // match, the last one wins.
    for (const BlockDevice& device : devices)
        if (sameDeviceOrFile(device.path, path))
            name = device.name;
    std::vector<BlockDevice> mounted;
    for (const BlockDevice& device : devices)
        if ((device.name == name || (!name.empty() && device.parentName == name)) && !device.mountPoint.empty())
            mounted.push_back(device);
    return mounted;
}

OpenCheck checkOpenForReading(const std::string& path)
{
    // The open's error number decides the outcome; anything unlisted counts as Failed.
    FileHandle handle = FileHandle::open(path, Access::Read);
    if (handle.valid())
        return OpenCheck::Opened;
    switch (handle.lastError()) {
    case EACCES:
    case EPERM: return OpenCheck::Denied;
    case ENOMEDIUM:
    case ENXIO: return OpenCheck::NoMedium;
    default: return OpenCheck::Failed;
    }
}

bool sameDeviceOrFile(const std::string& first, const std::string& second)
{
    struct stat a {}, b {};
    // When either path cannot be stat'ed, the two strings are compared as they are.
    if (::stat(first.c_str(), &a) != 0 || ::stat(second.c_str(), &b) != 0)
        return first == second;
    // Two device nodes are the same device when their st_rdev matches; any other pair must share
    // both device and inode.
    if (S_ISBLK(a.st_mode) && S_ISBLK(b.st_mode))
        return a.st_rdev == b.st_rdev;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace platform
