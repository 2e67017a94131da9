#pragma once
// FormatSize: the size texts of drives, disks and sector ranges. Units are
// powers of 1000, as the drive list and the sector dialogs show them.

// standard
#include <cstdint>
#include <string>

// With shortForm clear: always "<n> Bytes". With it set: "" for 0, "<n> Bytes"
// for negative counts and 1..999, else "%.2f KB", "%.2f MB" or "%.2f GB".
std::string FormatSize(int64_t bytes, bool shortForm);
