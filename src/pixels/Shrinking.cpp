/*
 * Maps between a picture and its miniature with whole-number arithmetic, so that a miniature made
 * in parts matches one made at once. FittedInto chooses the size and place, ShrunkRect turns a
 * changed area of the picture into the miniature's pixels it touches, and ShrunkPart computes such
 * pixels. The last two agree only when given the same miniature size, since both derive their
 * blocks from it.
 */
#include "pixels/Shrinking.h"

#include <algorithm>
#include <cstdint>

namespace wipora {
namespace {

// The first of the picture's pixels that the miniature's pixel i stands for along one axis.
int BlockStart(int i, int oldLength, int newLength) { return static_cast<int>(static_cast<std::int64_t>(i) * oldLength / newLength); }

// The miniature's pixel whose block holds the picture's pixel `at`: the last i whose block
// begins at or before it, since block i begins at floor(i · old / new).
int HoldingBlock(int at, int oldLength, int newLength)
{
    // floor(i · old / new) <= at holds just when i · old < (at + 1) · new, so the last i is that
    // quotient rounded up, less one. With old 10 and new 4 the blocks begin at 0, 2, 5 and 7; for
    // pixel 4, (20 + 9) / 10 - 1 = 1.
    return static_cast<int>(((static_cast<std::int64_t>(at) + 1) * newLength + oldLength - 1) / oldLength) - 1;
}

// How many of the miniature's pixels have blocks that begin before the picture's pixel `end`.
int BlocksBefore(int end, int oldLength, int newLength)
{
    return static_cast<int>((static_cast<std::int64_t>(end) * newLength + oldLength - 1) / oldLength);
}

} // namespace

Rect FittedInto(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) return {};
    int width = std::min(pictureWidth, areaWidth);
    // Full width is tried first, then full height if that is too tall: 400 × 300 in 200 × 100
    // gives 200 × 150, then 133 × 100, placed at (33, 0).
    int height = static_cast<int>(static_cast<std::int64_t>(pictureHeight) * width / pictureWidth);
    if (height > areaHeight) {
        height = std::min(pictureHeight, areaHeight);
        width = static_cast<int>(static_cast<std::int64_t>(pictureWidth) * height / pictureHeight);
    }
    // Division can round a very thin picture's short side down to 0; it keeps one pixel.
    width = std::max(width, 1), height = std::max(height, 1);
    return {(areaWidth - width) / 2, (areaHeight - height) / 2, width, height};
}

Surface ShrunkPart(const Surface& picture, int width, int height, const Rect& part)
{
    // With the miniature no larger than the picture, every block holds at least one pixel, so
    // count below is never 0.
    width = std::min(width, picture.Width()), height = std::min(height, picture.Height());
    const Rect inside = Intersection(part, {0, 0, width, height});
    if (inside.Empty()) return {};
    Surface shrunk(inside.w, inside.h);
    for (int y = 0; y < inside.h; ++y) {
        const int top = BlockStart(inside.y + y, picture.Height(), height);
        // A block ends where the next begins, so blocks neither overlap nor leave gaps, though
        // their sizes may differ by one.
        const int bottom = BlockStart(inside.y + y + 1, picture.Height(), height);
        std::uint32_t* out = shrunk.Row(y);
        for (int x = 0; x < inside.w; ++x) {
            const int left = BlockStart(inside.x + x, picture.Width(), width);
            const int right = BlockStart(inside.x + x + 1, picture.Width(), width);
            std::uint64_t sums[4] = {};
            for (int row = top; row < bottom; ++row) {
                const std::uint32_t* in = picture.Row(row);
                for (int column = left; column < right; ++column)
                    for (int channel = 0; channel < 4; ++channel) sums[channel] += in[column] >> (8 * channel) & 0xFF;
            }
            const auto count = static_cast<std::uint64_t>(bottom - top) * static_cast<std::uint64_t>(right - left);
            std::uint32_t pixel = 0;
            // Adding half the count rounds to the nearest: a sum of 7 over 4 pixels gives (7 + 2)
            // / 4 = 2.
            for (int channel = 0; channel < 4; ++channel)
                pixel |= static_cast<std::uint32_t>((sums[channel] + count / 2) / count) << (8 * channel);
            out[x] = pixel;
        }
    }
    return shrunk;
}

Rect ShrunkRect(const Rect& changed, int pictureWidth, int pictureHeight, int width, int height)
{
    width = std::min(width, pictureWidth), height = std::min(height, pictureHeight);
    const Rect inside = Intersection(changed, {0, 0, pictureWidth, pictureHeight});
    if (inside.Empty() || width <= 0 || height <= 0) return {};
    // With 10 columns shown as 4, a change to columns 3 to 5 gives left 1 and right 3: miniature
    // columns 1 and 2.
    const int left = HoldingBlock(inside.x, pictureWidth, width), top = HoldingBlock(inside.y, pictureHeight, height);
    const int right = std::min(width, BlocksBefore(inside.x + inside.w, pictureWidth, width));
    const int bottom = std::min(height, BlocksBefore(inside.y + inside.h, pictureHeight, height));
    return {left, top, right - left, bottom - top};
}

} // namespace wipora
