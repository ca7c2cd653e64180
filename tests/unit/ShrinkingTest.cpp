/*
 * Checks a picture-shrinking routine against a block average worked out here. A synthetic picture
 * is shrunk whole, then in part, then again after some of its pixels were inverted, and the
 * results are compared pixel by pixel. The rectangle said to hold a change's effect must agree
 * with the same block borders. Fitting a picture into a box is checked apart, with fixed numbers.
 */
#include "pixels/Shrinking.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace wipora {
namespace {

// A picture whose every pixel differs from its neighbours in all four bytes.
Surface Varied(int width, int height)
{
    Surface picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y,
                             static_cast<std::uint32_t>((x * 37 + y * 11) & 0xFF) |
                                 static_cast<std::uint32_t>((x * 5 + y * 91) & 0xFF) << 8 |
                                 static_cast<std::uint32_t>((x * y) & 0xFF) << 16 | static_cast<std::uint32_t>((x + y) & 0xFF) << 24);
    return picture;
}

// The miniature's pixel straight from the formula: the rounded average of its block.
std::uint32_t Averaged(const Surface& picture, int width, int height, int x, int y)
{
    // One block's right border is the next one's left, so the blocks tile the picture without
    // gaps. From 1000 to 333 columns, pixel 1 runs from 1000 / 333 = 3 up to 2000 / 333 = 6,
    // columns 3 to 5. A picture smaller than the miniature would leave empty blocks and a division
    // by zero below.
    const int left = x * picture.Width() / width, right = (x + 1) * picture.Width() / width;
    const int top = y * picture.Height() / height, bottom = (y + 1) * picture.Height() / height;
    std::uint32_t pixel = 0;
    for (int channel = 0; channel < 32; channel += 8) {
        std::uint64_t sum = 0, count = 0;
        for (int row = top; row < bottom; ++row)
            for (int column = left; column < right; ++column, ++count) sum += picture.Pixel(column, row) >> channel & 0xFF;
        // Adding half the count rounds to the nearest, halves up: a sum of 10 over 4 pixels gives
        // 12 / 4 = 3.
        pixel |= static_cast<std::uint32_t>((sum + count / 2) / count) << channel;
    }
    return pixel;
}

struct ShrinkCase {
    int width, height; // the picture's
    int toWidth, toHeight;
};

class Shrinking : public ::testing::TestWithParam<ShrinkCase> {};

// Every part of the miniature is the formula's, whatever part is asked for, and a change of the
// picture reaches exactly the miniature's pixels whose blocks it meets.
TEST_P(Shrinking, EachPartIsTheAverageOfItsBlocks)
{
    const ShrinkCase& c = GetParam();
    const Surface picture = Varied(c.width, c.height);
    const Surface whole = ShrunkPart(picture, c.toWidth, c.toHeight, {0, 0, c.toWidth, c.toHeight});
    ASSERT_EQ(whole.Width(), c.toWidth);
    ASSERT_EQ(whole.Height(), c.toHeight);
    for (int y = 0; y < c.toHeight; ++y)
        for (int x = 0; x < c.toWidth; ++x) ASSERT_EQ(whole.Pixel(x, y), Averaged(picture, c.toWidth, c.toHeight, x, y)) << x << ", " << y;
    // For 400 x 300 this starts at (133, 75), so blocks counted from the part's own corner instead
    // of the miniature's would fail.
    const Rect part{c.toWidth / 3, c.toHeight / 4, c.toWidth / 2, c.toHeight / 2};
    const Surface piece = ShrunkPart(picture, c.toWidth, c.toHeight, part);
    for (int y = 0; y < part.h; ++y)
        for (int x = 0; x < part.w; ++x) ASSERT_EQ(piece.Pixel(x, y), whole.Pixel(part.x + x, part.y + y));

    for (const Rect changed : {Rect{0, 0, 1, 1}, Rect{c.width - 7, c.height - 3, 7, 3}, Rect{c.width / 2, c.height / 3, 320, 180}}) {
        Surface touched = picture;
        const Rect inside = Intersection(changed, touched.Bounds());
        // Inverting turns a byte b into 255 - b, which never equals b, so each touched pixel
        // really changes.
        for (int y = inside.y; y < inside.y + inside.h; ++y)
            for (int x = inside.x; x < inside.x + inside.w; ++x) touched.SetPixel(x, y, picture.Pixel(x, y) ^ 0xFFFFFFFF);
        const Surface after = ShrunkPart(touched, c.toWidth, c.toHeight, {0, 0, c.toWidth, c.toHeight});
        const Rect reached = ShrunkRect(changed, c.width, c.height, c.toWidth, c.toHeight);
        for (int y = 0; y < c.toHeight; ++y) {
            for (int x = 0; x < c.toWidth; ++x) {
                const bool inReach = x >= reached.x && x < reached.x + reached.w && y >= reached.y && y < reached.y + reached.h;
                const int left = x * c.width / c.toWidth, right = (x + 1) * c.width / c.toWidth;
                const int top = y * c.height / c.toHeight, bottom = (y + 1) * c.height / c.toHeight;
                const bool meets = left < inside.x + inside.w && right > inside.x && top < inside.y + inside.h && bottom > inside.y;
                ASSERT_EQ(inReach, meets) << x << ", " << y << " for a change at " << changed.x << ", " << changed.y;
                // A pixel that does meet the change is not compared, since rounding may hide it:
                // 127 turned into 128 adds only 1 to the block's sum.
                if (!meets) {
                    ASSERT_EQ(after.Pixel(x, y), whole.Pixel(x, y));
                }
            }
        }
    }
}

// 1024 to 400 gives blocks of uneven width, 2 columns and then 3; 1920 to 320 gives even blocks of
// 6; equal sizes give blocks of one pixel, where the miniature is the picture itself.
INSTANTIATE_TEST_SUITE_P(Sizes, Shrinking,
                         ::testing::Values(ShrinkCase{1024, 768, 400, 300}, ShrinkCase{1920, 1080, 320, 180},
                                           ShrinkCase{1000, 700, 333, 229}, ShrinkCase{640, 480, 640, 480}));

TEST(Shrinking, FitsThePictureKeepingItsProportions)
{
    EXPECT_EQ(FittedInto(1024, 768, 400, 300), (Rect{0, 0, 400, 300}));
    // The width limits this one: 400 * 1080 / 1920 = 225 high, and (300 - 225) / 2 drops its half
    // to 37. The next is limited by height: 187 wide, at (400 - 187) / 2 = 106.
    EXPECT_EQ(FittedInto(1920, 1080, 400, 300), (Rect{0, 37, 400, 225}));
    EXPECT_EQ(FittedInto(800, 1280, 400, 300), (Rect{106, 0, 187, 300}));
    EXPECT_EQ(FittedInto(320, 240, 640, 480), (Rect{160, 120, 320, 240})) << "never larger than the picture";
    EXPECT_EQ(FittedInto(0, 768, 400, 300), Rect{});
}

} // namespace
} // namespace wipora
