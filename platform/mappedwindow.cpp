// own
#include "platform/mappedwindow.h"
#include "platform/file.h"

// system
#include <csignal>
#include <sys/mman.h>
#include <unistd.h>

// standard
#include <atomic>
#include <cstddef>
#include <mutex>
#include <utility>

namespace platform {

namespace {

// The mappings the SIGBUS handler may repair. Plain atomics: the handler
// reads them at any moment, on any thread, and takes no lock.
struct GuardSlot {
    std::atomic<uintptr_t> begin{0};
    std::atomic<uintptr_t> end{0};
    std::atomic<bool> taken{false};
    std::atomic<bool> lost{false};
};

constexpr int kSlots = 64;
GuardSlot g_slots[kSlots];
struct sigaction g_previous {};
std::once_flag g_installed;

uintptr_t pageSize()
{
    static const uintptr_t size = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

// A touch of a page past the end of a file that shrank: when it is one of
// our windows, the rest of the window becomes zero pages (the touch then
// succeeds) and the window is marked lost. Anything else goes to whoever
// handled SIGBUS before, or ends the process as it would have.
void onBusError(int signal, siginfo_t* info, void* context)
{
    const auto address = reinterpret_cast<uintptr_t>(info->si_addr);
    for (GuardSlot& slot : g_slots) {
        const uintptr_t begin = slot.begin.load(std::memory_order_acquire);
        const uintptr_t end = slot.end.load(std::memory_order_acquire);
        if (begin == 0 || address < begin || address >= end)
            continue;
        const uintptr_t page = address & ~(pageSize() - 1);
        void* zeros = ::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros != MAP_FAILED) {
            slot.lost.store(true, std::memory_order_release);
            return;
        }
        break;
    }
    if ((g_previous.sa_flags & SA_SIGINFO) != 0 && g_previous.sa_sigaction != nullptr) {
        g_previous.sa_sigaction(signal, info, context);
        return;
    }
    if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN && g_previous.sa_handler != nullptr) {
        g_previous.sa_handler(signal);
        return;
    }
    // Returning re-runs the touch, which now meets the default action.
    ::signal(SIGBUS, SIG_DFL);
}

void installGuard()
{
    struct sigaction action {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &g_previous);
}

int takeSlot()
{
    for (int i = 0; i < kSlots; ++i) {
        bool expected = false;
        if (g_slots[i].taken.compare_exchange_strong(expected, true))
            return i;
    }
    return -1;
}

}  // namespace

MappedWindow::~MappedWindow() { release(); }

MappedWindow::MappedWindow(MappedWindow&& other) noexcept { *this = std::move(other); }

MappedWindow& MappedWindow::operator=(MappedWindow&& other) noexcept
{
    if (this != &other) {
        release();
        m_bytes = std::exchange(other.m_bytes, nullptr);
        m_offset = std::exchange(other.m_offset, 0);
        m_length = std::exchange(other.m_length, 0);
        m_base = std::exchange(other.m_base, nullptr);
        m_mappedLength = std::exchange(other.m_mappedLength, 0);
        m_slot = std::exchange(other.m_slot, -1);
    }
    return *this;
}

bool MappedWindow::map(const FileHandle& file, int64_t offset, int64_t length)
{
    release();
    if (!file.valid() || offset < 0 || length <= 0)
        return false;
    std::call_once(g_installed, installGuard);
    const int slot = takeSlot();
    if (slot < 0)
        return false;
    const auto page = static_cast<int64_t>(pageSize());
    const int64_t start = offset - offset % page;
    const int64_t mappedLength = offset - start + length;
    void* base = ::mmap(nullptr, static_cast<size_t>(mappedLength), PROT_READ, MAP_SHARED | MAP_POPULATE,
                        file.descriptor(), start);
    if (base == MAP_FAILED) {
        g_slots[slot].taken.store(false);
        return false;
    }
    GuardSlot& guard = g_slots[slot];
    guard.lost.store(false);
    guard.end.store(reinterpret_cast<uintptr_t>(base) + static_cast<uintptr_t>(mappedLength));
    guard.begin.store(reinterpret_cast<uintptr_t>(base), std::memory_order_release);
    // Reading from start to end: the kernel may drop pages behind the reader sooner.
    ::madvise(base, static_cast<size_t>(mappedLength), MADV_SEQUENTIAL);
    m_base = base;
    m_mappedLength = mappedLength;
    m_bytes = static_cast<const uint8_t*>(base) + (offset - start);
    m_offset = offset;
    m_length = length;
    m_slot = slot;
    return true;
}

bool MappedWindow::lost() const { return m_slot >= 0 && g_slots[m_slot].lost.load(std::memory_order_acquire); }

void MappedWindow::unmap() { release(); }

void MappedWindow::release()
{
    if (m_base == nullptr)
        return;
    GuardSlot& guard = g_slots[m_slot];
    guard.begin.store(0, std::memory_order_release);
    guard.end.store(0);
    ::munmap(m_base, static_cast<size_t>(m_mappedLength));
    guard.lost.store(false);
    guard.taken.store(false, std::memory_order_release);
    m_base = nullptr;
    m_bytes = nullptr;
    m_offset = m_length = m_mappedLength = 0;
    m_slot = -1;
}

}  // namespace platform
