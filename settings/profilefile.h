#pragma once
// CProfileFile: the accessor through which the program reads and writes its
// profile file (global.ini). Each call takes the section first and the key
// second, names matched without regard to case. Every read looks at the file
// as it is now; every write reaches the file at once (rewritten through a
// temporary file renamed over it, see IniFile), keeping every other section,
// key and line. A missing or unreadable file reads as "every key missing";
// failed writes return false and are otherwise silent.
// UI thread only (no locking). Each call reads the whole file: O(file size),
// a few kilobytes.

// standard
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

class CProfileFile {
public:
    CProfileFile() = default;
    explicit CProfileFile(std::string path) : m_path(std::move(path)) {}

    const std::string& path() const { return m_path; }
    // Set once by the owner; an empty path reads nothing and writes nothing.
    void setPath(const std::string& path) { m_path = path; }

    // The key's text as a decimal 64-bit integer: blanks skipped, an optional
    // sign, the digits up to the first other character ("12abc" gives 12, a
    // text without digits gives 0; out-of-range values saturate). A missing or
    // empty key gives the default.
    int64_t GetInt(const std::string& section, const std::string& key, int32_t defaultValue) const;
    // Writes the value in decimal ("-5", "12").
    bool SetInt(const std::string& section, const std::string& key, int64_t value);

    // The key's text (empty when missing); returns its length in bytes.
    std::size_t GetString(const std::string& section, const std::string& key, std::string& out) const;
    std::string GetString(const std::string& section, const std::string& key) const;
    // Writes the text as it is (UTF-8). A text holding a line break is refused.
    bool SetString(const std::string& section, const std::string& key, const std::string& text);

    // Reads a block written by SetStruct of exactly size bytes. False, and
    // destination untouched, when the key is missing, the text has the wrong
    // length, is not hexadecimal, or its checksum does not match.
    bool GetStruct(const std::string& section, const std::string& key, void* destination, std::size_t size) const;
    // Writes each byte as two uppercase hexadecimal digits, then the low
    // 8 bits of the sum of all bytes as two more.
    bool SetStruct(const std::string& section, const std::string& key, const void* source, std::size_t size);

    // The text SetStruct writes for a block (exposed for tests and tools).
    static std::string structText(const void* source, std::size_t size);

private:
    bool read(const std::string& section, const std::string& key, std::string& out) const;
    bool write(const std::string& section, const std::string& key, const std::string& text);

    std::string m_path;
};
