/*
 * Converts pixels between the surface's 0x00RRGGBB and the layout a visual's masks, depth and byte
 * order describe. The constructor rejects layouts it cannot handle and decides once whether rows
 * can be copied whole; otherwise each pixel is scaled channel by channel and its bytes are placed
 * one at a time.
 */
#include "backends/x11/PixelFormat.h"

#include "pixels/Surface.h"

#include <bit>
#include <cstring>

namespace wipora::x11 {

Exception UnsupportedVisual() { return Exception("この画面の色の形式には対応していません (unsupported X visual)"); }

namespace {

// Shifting a 32-bit value by 32 is undefined, hence the separate case.
std::uint32_t DepthMask(int depth) { return depth >= 32 ? 0xFFFFFFFFu : (1u << depth) - 1; }

} // namespace

PixelFormat::Channel PixelFormat::ChannelOf(std::uint32_t mask)
{
    if (mask == 0) throw UnsupportedVisual();
    // For mask 0xF800 the shift is 11 and the maximum 31.
    const int shift = std::countr_zero(mask);
    const std::uint32_t max = mask >> shift;
    // Adding one to an unbroken run of ones clears them all, so a shared bit means a gap: 5 & 6 is
    // 4. The 16-bit limit keeps the products in Encode and Decode within 32 bits.
    if ((max & (max + 1)) != 0 || max > 0xFFFF) throw UnsupportedVisual();
    return {shift, max};
}

PixelFormat::PixelFormat(std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask, int depth, int bitsPerPixel,
                         bool mostSignificantByteFirst)
    : red_(ChannelOf(redMask)),
      green_(ChannelOf(greenMask)),
      blue_(ChannelOf(blueMask)),
      opaque_(DepthMask(depth) & ~(redMask | greenMask | blueMask)),
      bytesPerPixel_(bitsPerPixel / 8),
      mostSignificantByteFirst_(mostSignificantByteFirst)
{
    // The remainder is tested too, because 12 bits would otherwise pass as one byte.
    if (bitsPerPixel % 8 != 0 || bytesPerPixel_ < 1 || bytesPerPixel_ > 4 || depth < 1 || depth > bitsPerPixel) throw UnsupportedVisual();
    const bool hostOrder = mostSignificantByteFirst == (std::endian::native == std::endian::big);
    // With opaque bits to set, a plain copy would leave them zero, so such a visual takes the slow
    // path.
    sameAsSurface_ = bytesPerPixel_ == 4 && hostOrder && redMask == 0xFF0000 && greenMask == 0xFF00 && blueMask == 0xFF && opaque_ == 0;
}

std::uint32_t PixelFormat::Encode(std::uint32_t bgr) const
{
    // Adding 127 rounds to the nearest step: 128 in a five-bit channel is (128 * 31 + 127) / 255 =
    // 16.
    const auto scale = [](std::uint32_t value, const Channel& channel) { return (value * channel.max + 127) / 255 << channel.shift; };
    return scale(bgr >> 16 & 0xFF, red_) | scale(bgr >> 8 & 0xFF, green_) | scale(bgr & 0xFF, blue_) | opaque_;
}

std::uint32_t PixelFormat::Decode(std::uint32_t pixel) const
{
    const auto scale = [&](const Channel& channel) {
        const std::uint32_t value = pixel >> channel.shift & channel.max;
        // The same rounding backwards: 16 of 31 gives (4080 + 15) / 31 = 132, so narrow channels
        // don't return the exact value.
        return (value * 255 + channel.max / 2) / channel.max;
    };
    return Bgr(scale(red_), scale(green_), scale(blue_));
}

void PixelFormat::EncodeRow(const std::uint32_t* from, int count, std::uint8_t* to) const
{
    if (sameAsSurface_) {
        std::memcpy(to, from, static_cast<std::size_t>(count) * 4);
        return;
    }
    for (int i = 0; i < count; ++i, to += bytesPerPixel_) {
        const std::uint32_t pixel = Encode(from[i]);
        for (int b = 0; b < bytesPerPixel_; ++b) {
            // With three bytes, most significant first, b = 0 takes byte 2 of the pixel.
            const int byte = mostSignificantByteFirst_ ? bytesPerPixel_ - 1 - b : b;
            to[b] = static_cast<std::uint8_t>(pixel >> 8 * byte);
        }
    }
}

void PixelFormat::ClearUnusedBytes(std::uint32_t* pixels, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) pixels[i] &= 0x00FFFFFF;
}

void PixelFormat::DecodeRow(const std::uint8_t* from, int count, std::uint32_t* to) const
{
    if (sameAsSurface_) {
        std::memcpy(to, from, static_cast<std::size_t>(count) * 4);
        ClearUnusedBytes(to, static_cast<std::size_t>(count));
        return;
    }
    for (int i = 0; i < count; ++i, from += bytesPerPixel_) {
        std::uint32_t pixel = 0;
        for (int b = 0; b < bytesPerPixel_; ++b) {
            const int byte = mostSignificantByteFirst_ ? bytesPerPixel_ - 1 - b : b;
            pixel |= static_cast<std::uint32_t>(from[b]) << 8 * byte;
        }
        to[i] = Decode(pixel);
    }
}

} // namespace wipora::x11
