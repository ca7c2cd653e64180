#pragma once
// Memory of our own that the compositor maps too: a memfd, mapped here and shared through one
// wl_shm pool, out of which buffers are made (SharedImage.h).
#include <cstddef>
#include <cstdint>
#include <memory>

struct wl_shm;
struct wl_shm_pool;

namespace wipora::wayland {

class SharedMemory {
public:
    // size bytes, all zero; nullptr when the system gives no such memory or the size is more
    // than a pool can hold.
    static std::unique_ptr<SharedMemory> Create(wl_shm* shm, std::size_t size);
    ~SharedMemory();
    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;

    std::uint8_t* Bytes() const { return static_cast<std::uint8_t*>(memory_); }
    std::size_t Size() const { return size_; }
    wl_shm_pool* Pool() const { return pool_; }

private:
    SharedMemory() = default;

    wl_shm_pool* pool_ = nullptr;
    void* memory_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace wipora::wayland
