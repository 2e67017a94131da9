#pragma once
// POSIX shared memory by name (shm_open + mmap): the hand-over block between
// the file-manager helper and the running editor.

// standard
#include <cstddef>
#include <string>

namespace platform {

class SharedMemory {
public:
    SharedMemory() = default;
    ~SharedMemory();
    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;

    // Creates (or opens) the named block with the given size, read-write.
    bool create(const std::string& name, std::size_t size);
    // Opens an existing block; fails when it does not exist.
    bool open(const std::string& name, std::size_t size);
    void close();
    // Removes the name; the memory goes when the last user closes it.
    static bool remove(const std::string& name);

    void* data() const { return m_data; }
    std::size_t size() const { return m_size; }

private:
    enum class Opening { CreateOrGrow, ExistingOnly };
    bool attach(const std::string& name, std::size_t size, Opening opening);

    void* m_data = nullptr;
    std::size_t m_size = 0;
};

}  // namespace platform
