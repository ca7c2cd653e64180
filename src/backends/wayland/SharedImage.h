#pragma once
// One wl_buffer over memory of our own that the compositor maps too (a memfd shared through
// wl_shm), with whether the compositor still holds it: a buffer it holds is never written.
#include <cstddef>
#include <cstdint>
#include <memory>

struct wl_buffer;
struct wl_shm;

namespace wipora::wayland {

class SharedImage {
public:
    // width × height pixels of stride bytes a row, in the wl_shm format given, all zero; nullptr
    // when the system gives no such memory.
    static std::unique_ptr<SharedImage> Create(wl_shm* shm, int width, int height, int stride, std::uint32_t format);
    ~SharedImage();
    SharedImage(const SharedImage&) = delete;
    SharedImage& operator=(const SharedImage&) = delete;

    wl_buffer* Handle() const { return buffer_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Stride() const { return stride_; }
    std::uint8_t* Bytes() const { return static_cast<std::uint8_t*>(memory_); }
    std::uint32_t* Row(int y) const { return reinterpret_cast<std::uint32_t*>(Bytes() + static_cast<std::size_t>(y) * stride_); }

    // Held from an attach's commit until the compositor releases it.
    bool Held() const { return held_; }
    void MarkHeld() { held_ = true; }
    void Released() { held_ = false; }

private:
    SharedImage() = default;

    wl_buffer* buffer_ = nullptr;
    void* memory_ = nullptr;
    std::size_t size_ = 0;
    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
    bool held_ = false;
};

} // namespace wipora::wayland
