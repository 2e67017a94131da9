#pragma once
// Shared by the fuzz targets outside the structure readers: a check that
// stops the run with the failed condition (libFuzzer keeps the input as a
// crash), a reader that deals the input out to the choices a target makes,
// and a private scratch folder for targets whose reader takes a file.

// standard
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

// An assertion that holds in every build type: a fuzz target's checks are its
// whole point, so NDEBUG must not drop them.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);    \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

// Takes the input from the front: single choices first, the rest as text.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    uint8_t byte()
    {
        if (m_at >= m_size)
            return 0;
        return m_data[m_at++];
    }
    bool flag() { return (byte() & 1) != 0; }
    int pick(int count) { return count <= 0 ? 0 : byte() % count; }
    // Up to the next zero byte (or the end), without it.
    std::string part()
    {
        std::string out;
        while (m_at < m_size && m_data[m_at] != 0)
            out.push_back(static_cast<char>(m_data[m_at++]));
        if (m_at < m_size)
            ++m_at;
        return out;
    }
    std::string rest()
    {
        std::string out(reinterpret_cast<const char*>(m_data) + m_at, m_size - m_at);
        m_at = m_size;
        return out;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// A folder of this process's own, made on first use, that also serves as
// DRAVIK_HOME: nothing a target does reaches the user's real settings. On a
// memory file system when there is one: the writers flush every file, which
// would otherwise make the disk, not the code, the measure of a run.
inline const std::string& fuzzFolder()
{
    // Removed with everything in it when the process ends normally.
    static const struct Folder {
        std::string path;
        Folder()
        {
            std::error_code error;
            const std::filesystem::path parent = std::filesystem::is_directory("/dev/shm", error)
                                                     ? std::filesystem::path("/dev/shm")
                                                     : std::filesystem::temp_directory_path();
            path = (parent / ("dravik-fuzz-" + std::to_string(::getpid()))).string();
            std::filesystem::create_directories(path);
            ::setenv("DRAVIK_HOME", path.c_str(), 1);
        }
        ~Folder()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } folder;
    return folder.path;
}

// Writes bytes to name in the scratch folder and returns its path.
inline std::string fuzzFile(const std::string& name, std::string_view bytes)
{
    const std::string path = fuzzFolder() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

inline std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
