#include "pixels/BlockCopies.h"

#include "pixels/Vectors.h"

#include <cstring>

namespace wipora {
namespace {

using vectors::U64x2;

// Two 32-bit pixels a 64-bit lane: the 24 colour bits of each, side by side, are the lane's
// low six bytes.
constexpr std::uint64_t FirstPixel = 0x0000'0000'00FF'FFFF;
constexpr std::uint64_t SecondPixelPacked = 0x0000'FFFF'FF00'0000;
constexpr std::uint64_t SecondPixelSpread = 0x00FF'FFFF'0000'0000;

// 32-bit pixels to packed triples. Four pixels a step, written as two overlapping 8-byte
// stores whose last two bytes the next step overwrites; the last pixels go one by one, so
// nothing is written past the row's end.
void PackRow(const std::uint32_t* from, std::uint8_t* into, int pixels)
{
    int i = 0;
    for (; i + 4 < pixels; i += 4) {
        U64x2 lanes = vectors::Load<U64x2>(from + i);
        lanes = (lanes & FirstPixel) | ((lanes >> 8) & SecondPixelPacked);
        const std::uint64_t low = lanes[0], high = lanes[1];
        std::memcpy(into + 3 * i, &low, 8);
        std::memcpy(into + 3 * i + 6, &high, 8);
    }
    for (; i < pixels; ++i) {
        const std::uint32_t pixel = from[i];
        into[3 * i] = static_cast<std::uint8_t>(pixel);
        into[3 * i + 1] = static_cast<std::uint8_t>(pixel >> 8);
        into[3 * i + 2] = static_cast<std::uint8_t>(pixel >> 16);
    }
}

// Packed triples to 32-bit pixels, four a step from two 8-byte loads that stay inside the row.
void UnpackRow(const std::uint8_t* from, std::uint32_t* into, int pixels)
{
    int i = 0;
    for (; i + 4 < pixels; i += 4) {
        std::uint64_t low, high;
        std::memcpy(&low, from + 3 * i, 8);
        std::memcpy(&high, from + 3 * i + 6, 8);
        U64x2 lanes{low, high};
        lanes = (lanes & FirstPixel) | ((lanes << 8) & SecondPixelSpread);
        vectors::Store(into + i, lanes);
    }
    for (; i < pixels; ++i) into[i] = from[3 * i] | from[3 * i + 1] << 8 | static_cast<std::uint32_t>(from[3 * i + 2]) << 16;
}

// Where the row of the rectangle at (x, y), w wide, starts in the block.
std::size_t BlockOffset(int row, int column, int x, int y, int w)
{
    return (static_cast<std::size_t>(row - y) * w + (column - x)) * PixelBlock::BytesPerPixel;
}

} // namespace

void GetBlock(ConstSurfaceView surface, int x, int y, int w, int h, PixelBlock& block)
{
    const Rect wanted{x, y, w, h};
    const auto bytes = block.Pixels(wanted.Empty() ? 0 : static_cast<std::int64_t>(w) * h);
    const Rect inside = Intersection(wanted, surface.Bounds());
    if (inside != wanted) std::memset(bytes.data(), 0, bytes.size());
    for (int row = inside.y; row < inside.y + inside.h; ++row)
        PackRow(surface.At(inside.x, row), bytes.data() + BlockOffset(row, inside.x, x, y, w), inside.w);
}

void PutBlock(SurfaceView surface, int x, int y, int w, int h, const PixelBlock& block)
{
    const Rect wanted{x, y, w, h};
    const auto bytes = block.Pixels(wanted.Empty() ? 0 : static_cast<std::int64_t>(w) * h);
    const Rect inside = Intersection(wanted, surface.Bounds());
    for (int row = inside.y; row < inside.y + inside.h; ++row)
        UnpackRow(bytes.data() + BlockOffset(row, inside.x, x, y, w), surface.At(inside.x, row), inside.w);
}

void CopyRect(ConstSurfaceView from, const Rect& source, SurfaceView into, int x, int y)
{
    // Clip the source to its surface, then the same rectangle, moved, to the destination.
    const Rect readable = Intersection(source, from.Bounds());
    const int dx = x - source.x, dy = y - source.y;
    const Rect written = Intersection({readable.x + dx, readable.y + dy, readable.w, readable.h}, into.Bounds());
    for (int row = written.y; row < written.y + written.h; ++row)
        std::memcpy(into.At(written.x, row), from.At(written.x - dx, row - dy),
                    static_cast<std::size_t>(written.w) * sizeof(std::uint32_t));
}

} // namespace wipora
