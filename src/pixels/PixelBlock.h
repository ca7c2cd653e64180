#pragma once
// A rectangle of pixels in plain memory: three bytes a pixel (blue, green, red), pixels of a row
// left to right, rows top down, no bytes between rows. The saver's blocks are 24 × 63 and
// 320 × 180; both rows are whole multiples of 4 bytes, so a block is also one flat run of
// pixels, which is how the compositing loops walk it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace wipora {

class PixelBlock {
public:
    // Room for the largest block the saver copies: one sprite cell.
    static constexpr int MaxPixels = 320 * 180;
    static constexpr int BytesPerPixel = 3;

    // The memory is taken once here; the copies and loops never allocate.
    PixelBlock() : bytes_(static_cast<std::size_t>(MaxPixels) * BytesPerPixel) {}

    // The first `pixels` pixels. Raises Exception when they do not fit.
    std::span<std::uint8_t> Pixels(std::int64_t pixels);
    std::span<const std::uint8_t> Pixels(std::int64_t pixels) const;

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace wipora
