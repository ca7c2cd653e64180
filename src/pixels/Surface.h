#pragma once
// A picture in plain memory: 32 bits a pixel, blue, green, red and one unused byte (0x00RRGGBB
// on a little-endian machine), rows top down with no bytes between them. That is what a 32-bit
// top-down device-independent bitmap and an X11 image of depth 24 hold, so a backend presents
// it without conversion.
#include <algorithm>
#include <cstdint>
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

class Surface {
public:
    Surface() = default;
    Surface(int width, int height) : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rect Bounds() const { return {0, 0, width_, height_}; }

    std::uint32_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint32_t* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    std::uint32_t Pixel(int x, int y) const { return Row(y)[x]; }
    void SetPixel(int x, int y, std::uint32_t bgr) { Row(y)[x] = bgr; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

inline constexpr std::uint32_t Bgr(int red, int green, int blue)
{
    return static_cast<std::uint32_t>(red) << 16 | static_cast<std::uint32_t>(green) << 8 | static_cast<std::uint32_t>(blue);
}

} // namespace wipora
