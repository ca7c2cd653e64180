/*
 * Checks the runs of visible pixels that sprite frames are cut into from a colour sheet and an
 * alpha sheet. Each row of runs is spread back into a full row and compared with what the sheets
 * give at that place, for both facings. Sheets smaller than the grid, the separate rag mask and
 * indices out of range are covered as well.
 */
#include "saver/SpriteFrames.h"

#include "TestPictures.h"
#include "framework/Exceptions.h"

#include "ReferenceComposite.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace wipora {
namespace {

using testing::StripedAlphas;

// No two pixels alike over a sheet, and the unused byte set, which the frames must not keep.
Surface DistinctColours(int width, int height)
{
    // The third argument holds the high bits: (639, 180) gives 127, 180 and 2. Pixels stay
    // distinct while x is below 4096, because x >> 8 then fits under the shifted y bits.
    Surface picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.SetPixel(x, y, Bgr(x & 0xFF, y & 0xFF, (x >> 8) | (y >> 8) << 4) | 0xFF00'0000);
    return picture;
}

// An empty optional stands for a clear pixel, so a run that holds a pixel of alpha 255 fails the
// comparison even though it would show nothing.
struct Taken {
    std::uint32_t colour;
    int alpha;
    bool operator==(const Taken&) const = default;
};

// A frame's row as its runs give it: nothing where no run holds a pixel.
std::vector<std::optional<Taken>> RowOf(const SpriteFrames& frames, Facing direction, int frame, int row)
{
    std::vector<std::optional<Taken>> pixels(CellWidth);
    // The end of the previous run. Runs may touch but not overlap or go back.
    int end = 0;
    for (const SpriteRun& run : frames.Row(direction, frame, row)) {
        EXPECT_GT(run.length, 0);
        EXPECT_GE(run.x, end) << "runs left to right, apart";
        end = run.x + run.length;
        EXPECT_LE(end, CellWidth);
        // The second bound protects the vector from an overlong run, since the EXPECT above
        // reports it and goes on. GoogleTest's ASSERT needs a void function and cannot be used
        // here.
        for (int i = 0; i < run.length && run.x + i < CellWidth; ++i)
            pixels[run.x + i] = Taken{frames.Pixels().Colour(run.offset + i), frames.Pixels().Alpha(run.offset + i)};
    }
    return pixels;
}

// What a sheet's cell gives at (i, row): a clear pixel nothing, beyond the sheets solid black.
std::optional<Taken> Expected(const Surface& color, const Surface& alpha, int frame, Facing direction, int i, int row)
{
    const Rect cell = CellOf(frame);
    // Facing right, i = 0 reads the cell's last column and i = CellWidth - 1 its first.
    const int x = cell.x + (direction == Facing::Left ? i : CellWidth - 1 - i), y = cell.y + row;
    const auto inside = [&](const Surface& s) { return x < s.Width() && y < s.Height(); };
    // The two sheets end independently: beyond the alpha sheet a pixel is solid, beyond the colour
    // sheet it is black, yet alpha 255 leaves it clear either way.
    const int a = inside(alpha) ? static_cast<int>(alpha.Pixel(x, y) & 0xFF) : 0;
    if (a == 255) return std::nullopt;
    return Taken{inside(color) ? color.Pixel(x, y) & 0x00FF'FFFF : 0, a};
}

void ExpectFramesOf(const Surface& color, const Surface& alpha)
{
    const SpriteFrames frames(color, alpha, Surface(25, 63));
    for (const Facing direction : {Facing::Left, Facing::Right})
        for (int frame = 0; frame < FrameCount; ++frame)
            for (int row = 0; row < CellHeight; ++row) {
                const auto pixels = RowOf(frames, direction, frame, row);
                for (int i = 0; i < CellWidth; ++i)
                    ASSERT_EQ(pixels[i], Expected(color, alpha, frame, direction, i, row))
                        << direction << " frame " << frame << " row " << row << " column " << i;
            }
}

// The left-facing frames are the cells, the right-facing ones the cells reversed: pixel (0, 0)
// of right-facing frame 5 is pixel (639, 180) of the sheet.
TEST(SpriteFrames, HoldEachCellsPixelsThatAreNotClearInBothDirections)
{
    const Surface color = DistinctColours(1280, 360), alpha = StripedAlphas(1280, 360);
    ExpectFramesOf(color, alpha);
    // No alpha is set here, so the row must be one unbroken run, whose offset then leads to its
    // first column.
    Surface solid(1280, 360);
    const SpriteFrames frames(color, solid, Surface(25, 63));
    ASSERT_EQ(frames.Row(Facing::Right, 5, 0).size(), 1u);
    EXPECT_EQ(frames.Pixels().Colour(frames.Row(Facing::Right, 5, 0)[0].offset), color.Pixel(639, 180) & 0x00FF'FFFF);
}

TEST(SpriteFrames, ASheetSmallerThanTheGridIsSolidBlackBeyondItsEdge)
{
    // First the colours run out while the stripes go on, then the alphas run out while the colours
    // go on.
    ExpectFramesOf(DistinctColours(500, 200), StripedAlphas(1280, 360));
    ExpectFramesOf(DistinctColours(1280, 360), StripedAlphas(700, 100));
}

TEST(SpriteFrames, TakeTheRagMasksBlueBytesAndFullStrengthBeyondItsEdge)
{
    Surface mask(25, 63);
    // The mask values run from 0 to 24 * 7 + 62 = 230 and the first argument from 231 to 255, so
    // taking that byte instead would fail at each pixel.
    for (int y = 0; y < 63; ++y)
        for (int x = 0; x < 25; ++x) mask.SetPixel(x, y, Bgr(255 - x, 255 - y, (x * 7 + y) & 0xFF));
    const SpriteFrames frames(Surface(8, 4), Surface(8, 4), mask);
    const SpriteFrames small(Surface(8, 4), Surface(8, 4), Surface(4, 4));
    for (int y = 0; y < RagHeight; ++y)
        for (int x = 0; x < RagWidth; ++x) {
            ASSERT_EQ(frames.RagMask(y)[x], (x * 7 + y) & 0xFF) << x << ", " << y;
            ASSERT_EQ(small.RagMask(y)[x], 0) << x << ", " << y;
        }
}

TEST(SpriteFrames, EachFacingHasItsOwnRowsAndAFrameOrRowOffTheSheetIsRefused)
{
    const SpriteFrames frames(DistinctColours(1280, 360), StripedAlphas(1280, 360), Surface(25, 63));
    EXPECT_NE(frames.Row(Facing::Left, 3, 10).data(), frames.Row(Facing::Right, 3, 10).data());
    // Each index is tried just past its end and just below zero.
    EXPECT_THROW(frames.Row(Facing::Left, FrameCount, 0), Exception);
    EXPECT_THROW(frames.Row(Facing::Right, -1, 0), Exception);
    EXPECT_THROW(frames.Row(Facing::Left, 0, CellHeight), Exception);
    EXPECT_THROW(frames.Row(Facing::Left, 0, -1), Exception);
    EXPECT_THROW(frames.Bounds(Facing::Right, FrameCount), Exception);
}

} // namespace
} // namespace wipora
