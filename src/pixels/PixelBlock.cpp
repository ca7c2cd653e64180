/*
 * Hands out the front of a block's fixed memory as a span of bytes, both overloads passing their
 * count through one range check.
 */
#include "pixels/PixelBlock.h"

#include "framework/Exceptions.h"

#include <string>

namespace wipora {
namespace {

std::size_t CheckedBytes(std::int64_t pixels)
{
    // Tested while still signed: converted first, a negative count would turn into a huge size.
    // Zero gives an empty span.
    if (pixels < 0 || pixels > PixelBlock::MaxPixels)
        throw Exception("ピクセルブロックに " + std::to_string(pixels) + " ピクセルは入りません");
    return static_cast<std::size_t>(pixels) * PixelBlock::BytesPerPixel;
}

} // namespace

std::span<std::uint8_t> PixelBlock::Pixels(std::int64_t pixels) { return {bytes_.data(), CheckedBytes(pixels)}; }

std::span<const std::uint8_t> PixelBlock::Pixels(std::int64_t pixels) const { return {bytes_.data(), CheckedBytes(pixels)}; }

} // namespace wipora
