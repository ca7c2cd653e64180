#include "saver/Composite.h"

#include "ReferenceComposite.h"
#include "framework/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>

namespace wipora {
namespace {

using testing::ReferenceBlend;
using testing::ReferenceWipe;

using Bgr3 = std::array<int, 3>;

void SetPixel(PixelBlock& block, int pixel, const Bgr3& value)
{
    const auto bytes = block.Pixels(pixel + 1);
    for (int channel = 0; channel < 3; ++channel) bytes[3 * pixel + channel] = static_cast<std::uint8_t>(value[channel]);
}

Bgr3 PixelOf(const PixelBlock& block, int pixel)
{
    const auto bytes = block.Pixels(pixel + 1);
    return {bytes[3 * pixel], bytes[3 * pixel + 1], bytes[3 * pixel + 2]};
}

Bgr3 Grey(int value) { return {value, value, value}; }

struct WipeCase {
    int power;
    int mask;
    Bgr3 background;
    Bgr3 wiped;
};

class WipeExample : public ::testing::TestWithParam<WipeCase> {};

TEST_P(WipeExample, GivesThePlainFormulasResult)
{
    const WipeCase& c = GetParam();
    PixelBlock mask, colour;
    SetPixel(mask, 0, Grey(c.mask));
    SetPixel(colour, 0, c.background);
    WipeTable(c.power).Apply(mask, colour, 1);
    EXPECT_EQ(PixelOf(colour, 0), c.wiped);
}

INSTANTIATE_TEST_SUITE_P(Examples, WipeExample,
                         ::testing::Values(WipeCase{10, 0, {200, 100, 50}, {0, 0, 0}},        // full strength turns the middle rows black
                                           WipeCase{10, 255, {200, 100, 50}, {200, 100, 50}}, // mask 255: no wiping
                                           WipeCase{10, 99, {200, 100, 50}, {77, 38, 19}},    // factor 1 − 156 / 255
                                           WipeCase{7, 0, {200, 200, 200}, {59, 59, 59}},     // 200 × 0.3, as a double just below 60
                                           WipeCase{7, 0, {255, 255, 255}, {76, 76, 76}},     // 255 × 0.3 truncates to 76, not 77
                                           WipeCase{0, 0, {200, 100, 50}, {200, 100, 50}}));  // power 0 leaves no trail

TEST(Wipe, OnlyTheMasksBlueByteCounts)
{
    PixelBlock mask, colour;
    SetPixel(mask, 0, {255, 0, 0});
    SetPixel(colour, 0, {200, 100, 50});
    WipeTable(10).Apply(mask, colour, 1);
    EXPECT_EQ(PixelOf(colour, 0), (Bgr3{200, 100, 50}));
}

TEST(Wipe, PassesMultiplyTruncatingEachTime)
{
    // Two passes at power 7 keep about 9 %: 200 → 59 → 17.
    PixelBlock mask, colour;
    SetPixel(mask, 0, Grey(0));
    SetPixel(colour, 0, Grey(200));
    const WipeTable wipe(7);
    wipe.Apply(mask, colour, 1);
    wipe.Apply(mask, colour, 1);
    EXPECT_EQ(PixelOf(colour, 0), Grey(17));
}

TEST(Wipe, APowerOutsideZeroToTenIsRefused)
{
    EXPECT_THROW(WipeTable(-1), Exception);
    EXPECT_THROW(WipeTable(11), Exception);
}

TEST(Wipe, EqualsThePlainFormulaForEveryPowerMaskAndChannel)
{
    // Under each mask value its 256 channel values fill 86 pixels (two bytes to spare). The
    // mask pixels' green and red bytes hold other values: only blue counts.
    constexpr int pixelsPerMask = 86;
    constexpr int pixels = 256 * pixelsPerMask;
    PixelBlock mask, colour, expected;
    const auto masks = mask.Pixels(pixels);
    const auto colours = colour.Pixels(pixels);
    std::ranges::fill(masks, 0x5A);
    for (int power = 0; power <= 10; ++power) {
        SCOPED_TRACE(power);
        for (int m = 0; m < 256; ++m)
            for (int c = 0; c < 256; ++c) {
                const int at = 3 * pixelsPerMask * m + c;
                colours[at] = static_cast<std::uint8_t>(c);
                masks[at - at % 3] = static_cast<std::uint8_t>(m);
            }
        std::ranges::copy(colours, expected.Pixels(pixels).begin());
        ReferenceWipe(mask, expected, pixels, power);
        WipeTable(power).Apply(mask, colour, pixels);
        ASSERT_TRUE(std::ranges::equal(colours, expected.Pixels(pixels)));
    }
}

TEST(Blend, WeighsColourAndBackgroundByAlpha)
{
    PixelBlock colour, alpha, background;
    const struct {
        int alpha;
        Bgr3 colour, background, blended;
    } cases[] = {
        {166, {10, 20, 30}, {200, 200, 200}, {133, 137, 140}}, // colour × 89/255 + background × 166/255
        {0, {10, 20, 30}, {200, 200, 200}, {10, 20, 30}},      // solid: the character's pixel
        {255, {10, 20, 30}, {200, 200, 200}, {200, 200, 200}}, // clear: the background's pixel
    };
    for (const auto& c : cases) {
        SetPixel(colour, 0, c.colour);
        SetPixel(alpha, 0, Grey(c.alpha));
        SetPixel(background, 0, c.background);
        Blend(colour, alpha, background, 1);
        EXPECT_EQ(PixelOf(background, 0), c.blended) << "alpha " << c.alpha;
    }
}

// Blends the pixels in the given order, a cell's worth at a time, and compares each channel
// with the plain formula. Pixel p of the order holds (c, b) pairs 3k, 3k + 1, 3k + 2 of one
// alpha's 65,536, so the whole order covers every alpha × colour × background.
void ExpectEveryTripleBlendsAsThePlainFormula(const std::vector<int>& order)
{
    constexpr int perAlpha = (256 * 256 + 2) / 3;
    PixelBlock colour, alpha, background, expected;
    for (std::size_t start = 0; start < order.size(); start += PixelBlock::MaxPixels) {
        const int pixels = static_cast<int>(std::min<std::size_t>(PixelBlock::MaxPixels, order.size() - start));
        const auto colours = colour.Pixels(pixels), alphas = alpha.Pixels(pixels), backgrounds = background.Pixels(pixels);
        for (int p = 0; p < pixels; ++p) {
            const int a = order[start + p] / perAlpha, k = order[start + p] % perAlpha;
            for (int channel = 0; channel < 3; ++channel) {
                const int pair = (3 * k + channel) % (256 * 256);
                colours[3 * p + channel] = static_cast<std::uint8_t>(pair >> 8);
                backgrounds[3 * p + channel] = static_cast<std::uint8_t>(pair & 0xFF);
                // Green and red of the alpha pixel differ from its blue byte: only blue counts.
                alphas[3 * p + channel] = static_cast<std::uint8_t>(channel == 0 ? a : 255 - a);
            }
        }
        std::ranges::copy(backgrounds, expected.Pixels(pixels).begin());
        ReferenceBlend(colour, alpha, expected, pixels);
        Blend(colour, alpha, background, pixels);
        ASSERT_TRUE(std::ranges::equal(backgrounds, expected.Pixels(pixels))) << "pixels from " << start;
    }
}

std::vector<int> AllTriplePixels()
{
    std::vector<int> order(256 * ((256 * 256 + 2) / 3));
    std::iota(order.begin(), order.end(), 0);
    return order;
}

TEST(Blend, EqualsThePlainFormulaForEveryAlphaColourAndBackground)
{
    // In order: long runs of one alpha, so whole groups of clear and of solid pixels occur.
    ExpectEveryTripleBlendsAsThePlainFormula(AllTriplePixels());
}

TEST(Blend, EqualsThePlainFormulaWithAlphaChangingFromPixelToPixel)
{
    std::vector<int> order = AllTriplePixels();
    std::shuffle(order.begin(), order.end(), std::mt19937(20240601));
    ExpectEveryTripleBlendsAsThePlainFormula(order);
}

TEST(Blend, EveryPixelCountEndsRight)
{
    // Counts around the loop's 16-pixel groups, over mixed alphas.
    std::mt19937 engine(7);
    PixelBlock colour, alpha, background, expected;
    for (auto* block : {&colour, &alpha, &background})
        for (auto& byte : block->Pixels(PixelBlock::MaxPixels)) byte = static_cast<std::uint8_t>(engine());
    for (int pixels = 0; pixels <= 50; ++pixels) {
        std::ranges::copy(background.Pixels(PixelBlock::MaxPixels), expected.Pixels(PixelBlock::MaxPixels).begin());
        ReferenceBlend(colour, alpha, expected, pixels);
        Blend(colour, alpha, background, pixels);
        ASSERT_TRUE(std::ranges::equal(background.Pixels(PixelBlock::MaxPixels), expected.Pixels(PixelBlock::MaxPixels)))
            << pixels << " pixels";
    }
}

TEST(Blend, MoreThanABlockHoldsIsRefused)
{
    PixelBlock colour, alpha, background;
    EXPECT_THROW(Blend(colour, alpha, background, PixelBlock::MaxPixels + 1), Exception);
    EXPECT_THROW(WipeTable(7).Apply(alpha, background, -1), Exception);
}

} // namespace
} // namespace wipora
