// own
#include "tests/support/tempdir.h"

// standard
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

TempDir::TempDir()
{
    // mkdtemp replaces the six X characters in place with a unique suffix and creates the folder,
    // so the pattern must be a writable array rather than a string literal.
    char pattern[] = "/tmp/dravik-case-XXXXXX";
    // When mkdtemp fails it returns null and m_path keeps its default empty value.
    if (char* made = ::mkdtemp(pattern))
        m_path = made;
}

TempDir::~TempDir()
{
    // The error_code overload keeps the destructor from throwing; any removal error is dropped.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempDir::write(const std::string& name, const std::vector<uint8_t>& bytes) const
{
    std::string full = file(name);
    // trunc replaces any earlier contents of a file with the same name.
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return full;
}

std::string TempDir::write(const std::string& name, const std::string& text) const
{
    // The text's chars are copied byte for byte, with no encoding conversion.
    return write(name, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> TempDir::read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // istreambuf_iterator reads raw bytes, whitespace included; a file that cannot be opened gives
    // an empty vector.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
