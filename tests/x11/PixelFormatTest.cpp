/*
 * Checks how PixelFormat turns 32-bit surface pixels into the bytes of a visual and back. A format
 * is built from three channel masks, a depth, a pixel size and a byte order; EncodeRow and
 * DecodeRow then convert rows with it. One table of layouts feeds two tests: the first pins the
 * exact bytes of a known pixel, the second sends every channel value through both directions. The
 * remaining tests cover the shortcut for rows that need no conversion, the unused top byte, and
 * layouts the constructor must refuse.
 */
#include "backends/x11/PixelFormat.h"

#include "pixels/Surface.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace wipora::x11 {
namespace {

// One visual as the server would describe it: a mask for each channel, the significant bits
// (depth), the bits a pixel takes in memory, and the byte order. Depth and pixel size differ when
// there is padding, as with depth 24 in 32 bits.
struct LayoutCase {
    const char* name;
    std::uint32_t red, green, blue;
    int depth, bitsPerPixel;
    bool msbFirst;
    // How the pixel Bgr(0x12, 0x34, 0x56) lies in memory.
    std::vector<std::uint8_t> bytes;
};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

// The buffer is as long as BytesPerPixel says, and comparing vectors compares lengths too, so a
// packed 24-bit layout must report 3 bytes and not 4 to pass.
TEST_P(Layout, EncodesTheBytesTheVisualExpects)
{
    const LayoutCase& c = GetParam();
    const PixelFormat format(c.red, c.green, c.blue, c.depth, c.bitsPerPixel, c.msbFirst);
    const std::uint32_t pixel = Bgr(0x12, 0x34, 0x56);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(format.BytesPerPixel()));
    format.EncodeRow(&pixel, 1, bytes.data());
    EXPECT_EQ(bytes, c.bytes) << c.name;
}

TEST_P(Layout, EightBitChannelsSurviveTheRoundTripAndFewerBitsComeBackNearest)
{
    const LayoutCase& c = GetParam();
    const PixelFormat format(c.red, c.green, c.blue, c.depth, c.bitsPerPixel, c.msbFirst);
    // Every channel value, in every channel.
    std::vector<std::uint32_t> row;
    // Each of the three expressions runs through all of 0 to 255 once as v does, so 256 pixels
    // cover every value of every channel. They also differ from each other within a pixel, so
    // swapped channels show up.
    for (int v = 0; v < 256; ++v) row.push_back(Bgr(v, 255 - v, v ^ 0x5A));
    std::vector<std::uint8_t> image(row.size() * static_cast<std::size_t>(format.BytesPerPixel()));
    format.EncodeRow(row.data(), static_cast<int>(row.size()), image.data());
    std::vector<std::uint32_t> back(row.size());
    format.DecodeRow(image.data(), static_cast<int>(back.size()), back.data());
    // Exact with 8 bits or more; within half a step and rounding otherwise.
    const auto tolerance = [](std::uint32_t mask) {
        // For 5 bits there are 31 steps, each about 8 wide, which allows an error of 8 / 2 + 1 =
        // 5; for 6 bits, 63 steps allow 4 / 2 + 1 = 3. With 10 bits the 1023 steps are finer than
        // the 255 of a surface channel, so nothing may be lost.
        const int steps = (1 << std::popcount(mask)) - 1;
        return steps >= 255 ? 0 : 255 / steps / 2 + 1;
    };
    const int tolerances[3] = {tolerance(c.red), tolerance(c.green), tolerance(c.blue)};
    for (std::size_t i = 0; i < row.size(); ++i) {
        for (int channel = 0; channel < 3; ++channel) {
            // Channel 0 is red at bit 16, then green at 8 and blue at 0, the same order as in
            // tolerances.
            const int shift = 16 - 8 * channel;
            const int want = static_cast<int>(row[i] >> shift & 0xFF), got = static_cast<int>(back[i] >> shift & 0xFF);
            EXPECT_LE(std::abs(want - got), tolerances[channel]) << c.name << " value " << i << " channel " << channel;
        }
        // A decoded pixel has a zero top byte, even from the depth 32 layout, whose encoded pixels
        // carry 0xFF there.
        EXPECT_EQ(back[i] >> 24, 0u) << c.name;
    }
}

// The expected bytes are the rounded steps shifted to their masks. For 5-6-5 that is 2 << 11 | 13
// << 5 | 10 = 0x11AA, stored low byte first as AA 11. With 10 bits each the steps are 72, 209 and
// 345, which pack to 0x04834559.
INSTANTIATE_TEST_SUITE_P(
    Visuals, Layout,
    ::testing::Values(LayoutCase{"depth 24, 32 bits, LSB first", 0xFF0000, 0xFF00, 0xFF, 24, 32, false, {0x56, 0x34, 0x12, 0x00}},
                      LayoutCase{"depth 24, 32 bits, MSB first", 0xFF0000, 0xFF00, 0xFF, 24, 32, true, {0x00, 0x12, 0x34, 0x56}},
                      LayoutCase{"depth 24, 24 bits packed", 0xFF0000, 0xFF00, 0xFF, 24, 24, false, {0x56, 0x34, 0x12}},
                      LayoutCase{"depth 24, blue high", 0xFF, 0xFF00, 0xFF0000, 24, 32, false, {0x12, 0x34, 0x56, 0x00}},
                      LayoutCase{"depth 32 with alpha: opaque", 0xFF0000, 0xFF00, 0xFF, 32, 32, false, {0x56, 0x34, 0x12, 0xFF}},
                      // Rounded to the nearest step: 0x12 is 2 of 31, 0x34 13 of 63, 0x56 10 of 31.
                      LayoutCase{"depth 16, 5-6-5", 0xF800, 0x07E0, 0x001F, 16, 16, false, {0xAA, 0x11}},
                      LayoutCase{"depth 15, 5-5-5, MSB first", 0x7C00, 0x03E0, 0x001F, 15, 16, true, {0x08, 0xCA}},
                      LayoutCase{"depth 30, 10 bits each", 0x3FF00000, 0x000FFC00, 0x000003FF, 30, 32, false, {0x59, 0x45, 0x83, 0x04}}));

TEST(PixelFormat, OnlyTheSurfacesOwnLayoutCopiesRowsAsTheyAre)
{
    EXPECT_TRUE(PixelFormat(0xFF0000, 0xFF00, 0xFF, 24, 32, false).SameAsSurface());
    // Each refusal changes one property of the accepted layout: the byte order, the depth, whose
    // extra bits must be filled with 0xFF, or the places of red and blue.
    EXPECT_FALSE(PixelFormat(0xFF0000, 0xFF00, 0xFF, 24, 32, true).SameAsSurface());
    EXPECT_FALSE(PixelFormat(0xFF0000, 0xFF00, 0xFF, 32, 32, false).SameAsSurface());
    EXPECT_FALSE(PixelFormat(0xFF, 0xFF00, 0xFF0000, 24, 32, false).SameAsSurface());
}

TEST(PixelFormat, TheByteAboveTheColoursIsDroppedWhenRead)
{
    const PixelFormat format(0xFF0000, 0xFF00, 0xFF, 24, 32, false);
    // Two pixels with different junk in the fourth byte, 0xFF and 0x80. Neither may reach the
    // result, since the comparisons below expect a zero top byte.
    const std::array<std::uint8_t, 8> image{0x56, 0x34, 0x12, 0xFF, 0x01, 0x02, 0x03, 0x80};
    std::array<std::uint32_t, 2> pixels{};
    format.DecodeRow(image.data(), 2, pixels.data());
    EXPECT_EQ(pixels[0], Bgr(0x12, 0x34, 0x56));
    EXPECT_EQ(pixels[1], Bgr(0x03, 0x02, 0x01));
}

struct RefusedCase {
    std::uint32_t red, green, blue;
    int depth, bitsPerPixel;
};

class RefusedLayout : public ::testing::TestWithParam<RefusedCase> {};

// The constructor itself must throw, so that no format object exists for a layout it can't
// convert. Byte order plays no part in these cases and is fixed to LSB first.
TEST_P(RefusedLayout, RaisesInsteadOfWritingWrongPixels)
{
    const RefusedCase& c = GetParam();
    EXPECT_THROW(PixelFormat(c.red, c.green, c.blue, c.depth, c.bitsPerPixel, false), Exception);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RefusedLayout,
                         ::testing::Values(RefusedCase{0, 0, 0, 8, 8},                    // no channels: not TrueColor
                                           RefusedCase{0xF0F000, 0xFF00, 0xFF, 24, 32},   // a channel with a gap
                                           RefusedCase{0xFF0000, 0xFF00, 0xFF, 24, 4},    // pixels smaller than a byte
                                           RefusedCase{0xFF0000, 0xFF00, 0xFF, 24, 0},    // a depth the server has no pixel size for
                                           RefusedCase{0xFF0000, 0xFF00, 0xFF, 40, 32})); // a depth deeper than the pixel

} // namespace
} // namespace wipora::x11
