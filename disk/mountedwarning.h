#pragma once
// The warning before writing to a device that is mounted: the kernel keeps
// its own picture of a mounted file system, so bytes written beside it can
// be overwritten by it or corrupt it, and the system does not see them.
// A whole disk counts as mounted while any of its partitions is.
//
// Threads: any. Reads sysfs and the mount table (a few ms).

// standard
#include <string>

// The question (Yes / No) naming the device and where it or its partitions
// are mounted ("/mnt/data", or "/boot (/dev/sda1), / (/dev/sda2)"); empty
// when nothing of it is mounted or path is no block device.
std::string mountedDeviceQuestion(const std::string& path);
