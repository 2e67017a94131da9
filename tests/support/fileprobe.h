#pragma once
// What tests ask of the files a run left behind: their bytes as text, the
// names in a folder, the permission bits.

// own
#include "tests/support/tempdir.h"

// standard
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

// system
#include <sys/stat.h>

inline std::string contents(const std::string& path)
{
    std::vector<uint8_t> bytes = TempDir::read(path);
    return std::string(bytes.begin(), bytes.end());
}

inline std::set<std::string> namesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

inline uint32_t modeOf(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}
