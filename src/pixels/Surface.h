#pragma once
// A picture in memory: 32 bits a pixel, blue, green, red and one unused byte (0x00RRGGBB
// on a little-endian machine), rows top down with no bytes between them. That is what a 32-bit
// top-down device-independent bitmap and an X11 image of depth 24 hold, so a backend presents
// it without conversion.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace wipora {

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool operator==(const Rect&) const = default;

    bool Empty() const { return w <= 0 || h <= 0; }
};

// The part two rectangles share; the empty rectangle {} when they share nothing.
inline Rect Intersection(const Rect& a, const Rect& b)
{
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

// The smallest rectangle holding both.
inline Rect BoundingBox(const Rect& a, const Rect& b)
{
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    return {left, top, right - left, bottom - top};
}

// Memory that a backend made for a surface's pixels so that the system can show them without
// a copy (a segment shared with the display server, a device-independent bitmap). It holds
// width * height pixels, rows top down with no bytes between them, and lives as long as the
// surface that holds it. A backend knows its own kind again by its type.
class PixelMemory {
public:
    virtual ~PixelMemory() = default;
    virtual std::uint32_t* Pixels() = 0;

protected:
    // The pixels now lie at Pixels(), the same picture in another buffer (one the system does not
    // read meanwhile): the surface holding this memory uses them there from now on.
    void Moved()
    {
        if (holder_) *holder_ = Pixels();
    }

private:
    friend class Surface;
    std::uint32_t** holder_ = nullptr;
};

class Surface {
public:
    Surface() = default;
    // In plain memory, all black.
    Surface(int width, int height) : width_(width), height_(height), own_(static_cast<std::size_t>(width) * height), pixels_(own_.data()) {}
    // In memory a backend provides, as that memory holds it.
    Surface(int width, int height, std::unique_ptr<PixelMemory> memory)
        : width_(width),
          height_(height),
          lent_(std::move(memory)),
          pixels_(lent_->Pixels())
    {
        lent_->holder_ = &pixels_;
    }
    // A copy holds its pixels in plain memory: only the one surface a backend made is shown from
    // its memory.
    Surface(const Surface& other) : width_(other.width_), height_(other.height_), own_(other.pixels_, other.pixels_ + other.PixelCount())
    {
        pixels_ = own_.data();
    }
    Surface(Surface&& other) noexcept { Swap(other); }
    Surface& operator=(Surface other) noexcept
    {
        Swap(other);
        return *this;
    }
    ~Surface() = default;

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rect Bounds() const { return {0, 0, width_, height_}; }

    std::uint32_t* Row(int y) { return pixels_ + static_cast<std::size_t>(y) * width_; }
    const std::uint32_t* Row(int y) const { return pixels_ + static_cast<std::size_t>(y) * width_; }
    std::uint32_t Pixel(int x, int y) const { return Row(y)[x]; }
    void SetPixel(int x, int y, std::uint32_t bgr) { Row(y)[x] = bgr; }
    void Fill(std::uint32_t bgr) { std::fill(pixels_, pixels_ + PixelCount(), bgr); }

    // The backend's memory the pixels live in; nullptr for plain memory.
    const PixelMemory* Memory() const { return lent_.get(); }

private:
    std::size_t PixelCount() const { return static_cast<std::size_t>(width_) * height_; }
    void Swap(Surface& other) noexcept
    {
        std::swap(width_, other.width_);
        std::swap(height_, other.height_);
        own_.swap(other.own_);
        lent_.swap(other.lent_);
        std::swap(pixels_, other.pixels_);
        if (lent_) lent_->holder_ = &pixels_;
        if (other.lent_) other.lent_->holder_ = &other.pixels_;
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> own_;
    std::unique_ptr<PixelMemory> lent_;
    std::uint32_t* pixels_ = nullptr;
};

inline constexpr std::uint32_t Bgr(int red, int green, int blue)
{
    return static_cast<std::uint32_t>(red) << 16 | static_cast<std::uint32_t>(green) << 8 | static_cast<std::uint32_t>(blue);
}

} // namespace wipora
