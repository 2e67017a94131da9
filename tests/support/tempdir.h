#pragma once
// A temporary folder for one test, removed with everything in it when the
// object goes. Files are written with plain standard I/O so tests do not
// depend on the code they check.

// standard
#include <cstdint>
#include <string>
#include <vector>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    // Writes bytes to a file in the folder; returns its path.
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) const;
    std::string write(const std::string& name, const std::string& text) const;
    static std::vector<uint8_t> read(const std::string& path);

private:
    std::string m_path;
};
