// Shared memory: a memfd of the size asked, mapped here, its pool kept for the buffers made
// later; the file goes at once (the mapping and the pool keep the memory).
#include "backends/wayland/SharedMemory.h"

#include "backends/wayland/Protocols.h"

#include <sys/mman.h>
#include <unistd.h>

namespace wipora::wayland {

std::unique_ptr<SharedMemory> SharedMemory::Create(wl_shm* shm, std::size_t size)
{
    // A pool's size is a 32-bit number.
    if (size == 0 || size > static_cast<std::size_t>(INT32_MAX)) return nullptr;
    const int file = ::memfd_create("wipora", MFD_CLOEXEC);
    if (file < 0) return nullptr;
    void* memory = MAP_FAILED;
    if (::ftruncate(file, static_cast<off_t>(size)) == 0) memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    if (memory == MAP_FAILED) {
        ::close(file);
        return nullptr;
    }
    std::unique_ptr<SharedMemory> shared(new SharedMemory);
    shared->memory_ = memory;
    shared->size_ = size;
    shared->pool_ = wl_shm_create_pool(shm, file, static_cast<std::int32_t>(size));
    ::close(file);
    return shared;
}

SharedMemory::~SharedMemory()
{
    if (pool_) wl_shm_pool_destroy(pool_);
    if (memory_) ::munmap(memory_, size_);
}

} // namespace wipora::wayland
