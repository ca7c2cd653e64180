#pragma once
// imgMain's memory on Wayland: two pictures of its size in shared memory that take turns. The
// form draws in one, and each output shows its part of that one through a buffer over the
// part (Framebuffer.h). Before a tick the other takes over, once the compositor holds none of
// its buffers, with what changed since it was last drawn in copied across: a buffer the
// compositor holds is never written, and after the first turn only changes are copied.
#include "pixels/Surface.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

struct wl_shm;

namespace wipora::wayland {

class SharedMemory;

inline constexpr char NoSharedMemory[] = "共有メモリーを確保できません (cannot make shared memory for the screen)";

class ShownPicture final : public PixelMemory {
public:
    // width × height pixels, all black; nullptr when the system gives no such memory.
    static std::unique_ptr<ShownPicture> Create(wl_shm* shm, int width, int height);
    ~ShownPicture() override;

    std::uint32_t* Pixels() override;
    Rect Bounds() const { return {0, 0, width_, height_}; }
    int Stride() const { return width_ * 4; }
    // Where the pixel (x, y) lies in either picture's memory.
    std::size_t Offset(int x, int y) const { return static_cast<std::size_t>(y) * Stride() + static_cast<std::size_t>(x) * 4; }
    // The memory of picture 0 or 1, for buffers over its parts.
    SharedMemory& Memory(int which) const { return *pictures_[which]; }
    // The one the form draws in.
    int Current() const { return current_; }

    // A rectangle the form changed in the current picture.
    void Changed(const Rect& rect);
    // What changed since the last turn: what the other picture lacks.
    const std::vector<Rect>& Changes() const { return changes_; }
    // The other picture takes over, with the changes copied into it.
    void Turn();

private:
    ShownPicture() = default;

    int width_ = 0;
    int height_ = 0;
    std::array<std::unique_ptr<SharedMemory>, 2> pictures_;
    int current_ = 0;
    std::vector<Rect> changes_;
};

} // namespace wipora::wayland
