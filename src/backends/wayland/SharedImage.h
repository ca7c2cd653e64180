#pragma once
// One wl_buffer over a part of shared memory (SharedMemory.h), with whether the compositor
// still holds it: a buffer it holds is never written.
#include <cstddef>
#include <cstdint>
#include <memory>

struct wl_buffer;

namespace wipora::wayland {

class SharedMemory;

class SharedImage {
public:
    // width × height pixels of stride bytes a row from `offset` on, in the wl_shm format given;
    // nullptr when they (the last row's whole stride too) do not lie
    // inside the memory. The memory outlives the image.
    static std::unique_ptr<SharedImage> Create(SharedMemory& memory, std::size_t offset, int width, int height, int stride,
                                               std::uint32_t format);
    ~SharedImage();
    SharedImage(const SharedImage&) = delete;
    SharedImage& operator=(const SharedImage&) = delete;

    wl_buffer* Handle() const { return buffer_; }
    std::uint32_t* Row(int y) const { return reinterpret_cast<std::uint32_t*>(bytes_ + static_cast<std::size_t>(y) * stride_); }

    // Held from an attach's commit until the compositor releases it.
    bool Held() const { return held_; }
    void MarkHeld() { held_ = true; }
    void Released() { held_ = false; }

private:
    SharedImage() = default;

    wl_buffer* buffer_ = nullptr;
    std::uint8_t* bytes_ = nullptr;
    int stride_ = 0;
    bool held_ = false;
};

} // namespace wipora::wayland
