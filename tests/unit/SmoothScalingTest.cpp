/*
 * Compares smooth scaling with a floating-point version of the same interpolation, byte by byte
 * over growing, shrinking and one-pixel pictures. Test pictures get their fourth byte filled in,
 * so that it is checked like the colours. Scaling to the same size must be exact, and sizes or
 * pictures with nothing in them must give an empty result. The last test covers a different
 * function, which turns one colour of a glyph clear.
 */
#include "pixels/SmoothScaling.h"

#include "TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <tuple>

namespace wipora {
namespace {

// The plain formula: the new pixel's centre in old pixels, clamped to the outermost centres,
// and the two old pixels on either side of it, weighted by nearness, along each axis.
double Reference(const Surface& picture, int width, int height, int x, int y, int shift)
{
    // From 16 to 32 pixels, i = 1 lies at 1.5 / 2 - 0.5 = 0.25, so pixel 0 weighs 0.75 and pixel 1
    // weighs 0.25. At i = 0 the result is -0.25 and is clamped to 0. When shrinking, still only
    // two pixels count per axis: from 13 to 5, i = 0 reads 0 and 1, i = 1 reads 3 and 4, and pixel
    // 2 is passed over.
    const auto along = [](int i, int oldLength, int newLength, int& first, int& second) {
        const double at = std::clamp((i + 0.5) * oldLength / newLength - 0.5, 0.0, oldLength - 1.0);
        first = static_cast<int>(std::floor(at));
        // At the last pixel both neighbours are the same one, which keeps the read inside the
        // picture.
        second = std::min(first + 1, oldLength - 1);
        return at - first;
    };
    int left = 0, right = 0, top = 0, bottom = 0;
    const double fx = along(x, picture.Width(), width, left, right), fy = along(y, picture.Height(), height, top, bottom);
    const auto channel = [&](int px, int py) { return static_cast<double>(picture.Pixel(px, py) >> shift & 0xFF); };
    return (channel(left, top) * (1 - fx) + channel(right, top) * fx) * (1 - fy) +
           (channel(left, bottom) * (1 - fx) + channel(right, bottom) * fx) * fy;
}

struct ScaleCase {
    const char* name;
    int oldWidth, oldHeight, width, height;
};

// GoogleTest prints a failing parameter through this, by its name.
std::ostream& operator<<(std::ostream& out, const ScaleCase& c) { return out << c.name; }

// Every byte, the fourth included, from pixels that differ in each of them.
Surface AllBytesDiffer(int width, int height)
{
    // The OR below touches only the top byte; the lower three stay as the numbered picture has
    // them.
    Surface picture = testing::NumberedPicture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y, picture.Pixel(x, y) | static_cast<std::uint32_t>((x * 37 + y * 91) & 0xFF) << 24);
    return picture;
}

class SmoothScaling : public ::testing::TestWithParam<ScaleCase> {};

// The bound of 0.5 lets 12.6 become only 13, while 12.5 may become 12 or 13. The added 1e-9
// absorbs the error of the doubles.
TEST_P(SmoothScaling, RoundsThePlainFormulaForEveryPixelAndByte)
{
    const ScaleCase& c = GetParam();
    const Surface picture = AllBytesDiffer(c.oldWidth, c.oldHeight);
    const Surface scaled = ScaledSmoothly(picture, c.width, c.height);
    ASSERT_EQ(scaled.Width(), c.width);
    ASSERT_EQ(scaled.Height(), c.height);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            for (int shift = 0; shift < 32; shift += 8) {
                const double exact = Reference(picture, c.width, c.height, x, y, shift);
                const int got = static_cast<int>(scaled.Pixel(x, y) >> shift & 0xFF);
                // Rounded to the nearest whole value; a tie may go either way.
                ASSERT_LE(std::abs(got - exact), 0.5 + 1e-9) << "pixel " << x << ", " << y << " byte " << shift / 8;
            }
}

// A single pixel spread to 5 x 3 must stay flat, as each position is clamped to centre 0. The last
// case grows along one axis while it shrinks along the other.
INSTANTIATE_TEST_SUITE_P(Sizes, SmoothScaling,
                         ::testing::Values(ScaleCase{"Double", 16, 16, 32, 32}, ScaleCase{"HalfAgain", 16, 16, 24, 24},
                                           ScaleCase{"AnimationFrameAt150", 89, 153, 134, 230}, ScaleCase{"OnePixelSpread", 1, 1, 5, 3},
                                           ScaleCase{"OneRowWider", 7, 1, 19, 2}, ScaleCase{"Smaller", 13, 11, 5, 4},
                                           ScaleCase{"WiderAndLower", 6, 10, 15, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// With equal lengths each centre falls on an old centre, (i + 0.5) - 0.5 = i, so no neighbour
// mixes in and equality can be exact.
TEST(SmoothScalingAtItsOwnSize, KeepsEveryPixel)
{
    const Surface picture = AllBytesDiffer(89, 153);
    const Surface same = ScaledSmoothly(picture, 89, 153);
    ASSERT_EQ(same.Width(), 89);
    ASSERT_EQ(same.Height(), 153);
    for (int y = 0; y < 153; ++y)
        for (int x = 0; x < 89; ++x) ASSERT_EQ(same.Pixel(x, y), picture.Pixel(x, y)) << x << ", " << y;
}

TEST(SmoothScalingOfNothing, GivesTheEmptyPicture)
{
    const Surface picture = AllBytesDiffer(4, 4), nothing;
    // The first entry names the tuple type and the others take it. One bad side is enough: 5 x 0
    // must come back as 0 x 0, not as 5 x 0.
    for (const auto& [from, width, height] : {std::tuple{&picture, 0, 5}, {&picture, 5, 0}, {&picture, -3, 5}, {&nothing, 5, 5}}) {
        const Surface scaled = ScaledSmoothly(*from, width, height);
        EXPECT_EQ(std::make_pair(scaled.Width(), scaled.Height()), std::make_pair(0, 0)) << width << " x " << height;
    }
}

TEST(ClearWhereBottomLeftColour, MakesThatColourClearAndTheRestOpaque)
{
    // Clear is 0 in all four bytes, while black that stays becomes 0xFF000000, so the two remain
    // distinct. The match is exact: 0x0000FE00 is one step from the green at (0, 1) and stays
    // opaque.
    constexpr std::uint32_t Green = 0x0000FF00, Clear = 0, Opaque = 0xFF000000;
    const std::uint32_t colours[2][3] = {{Green, 0x00000000, 0x00FFFFFF}, {Green, 0x0000FE00, 0x00123456}};
    const std::uint32_t expected[2][3] = {{Clear, Opaque, Opaque | 0x00FFFFFF}, {Clear, Opaque | 0x0000FE00, Opaque | 0x00123456}};
    Surface glyph(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) glyph.SetPixel(x, y, colours[y][x]);
    const Surface opacity = ClearWhereBottomLeftColour(glyph);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(opacity.Pixel(x, y), expected[y][x]) << x << ", " << y;
    // An empty picture has no bottom left pixel to read.
    EXPECT_EQ(ClearWhereBottomLeftColour(Surface()).Width(), 0);
}

} // namespace
} // namespace wipora
