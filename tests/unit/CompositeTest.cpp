#include "saver/Composite.h"

#include "ReferenceComposite.h"
#include "framework/Exceptions.h"
#include "pixels/Surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace wipora {
namespace {

using testing::ReferenceBlendPixel;
using testing::ReferenceWipePixel;

// The unused byte of an input pixel: the loops must write 0 there whatever it holds.
constexpr std::uint32_t UnusedByte = 0xA5'00'00'00;

template <class Colours, class Alphas>
SpritePixels SpriteOf(const Colours& colours, const Alphas& alphas)
{
    SpritePixels sprite;
    for (std::size_t p = 0; p < colours.size(); ++p) sprite.Append(colours[p], alphas[p]);
    return sprite;
}

struct WipeCase {
    int power;
    int mask;
    std::uint32_t background;
    std::uint32_t wiped;
};

class WipeExample : public ::testing::TestWithParam<WipeCase> {};

TEST_P(WipeExample, GivesThePlainFormulasResult)
{
    const WipeCase& c = GetParam();
    const std::uint8_t mask = static_cast<std::uint8_t>(c.mask);
    std::uint32_t pixel = c.background | UnusedByte;
    WipeTable(c.power).Apply(&mask, &pixel, 1);
    EXPECT_EQ(pixel, c.wiped);
}

INSTANTIATE_TEST_SUITE_P(Examples, WipeExample,
                         ::testing::Values(WipeCase{10, 0, Bgr(50, 100, 200), Bgr(0, 0, 0)},        // full strength: black
                                           WipeCase{10, 255, Bgr(50, 100, 200), Bgr(50, 100, 200)}, // mask 255: no wiping
                                           WipeCase{10, 99, Bgr(50, 100, 200), Bgr(19, 38, 77)},    // factor 1 − 156 / 255
                                           WipeCase{7, 0, Bgr(200, 200, 200), Bgr(59, 59, 59)},     // 200 × 0.3 is just below 60
                                           WipeCase{7, 0, Bgr(255, 255, 255), Bgr(76, 76, 76)},     // 255 × 0.3 gives 76, not 77
                                           WipeCase{0, 0, Bgr(50, 100, 200), Bgr(50, 100, 200)}));  // power 0 leaves no trail

TEST(Wipe, PassesMultiplyTruncatingEachTime)
{
    // Two passes at power 7 keep about 9 %: 200 → 59 → 17.
    const std::uint8_t mask = 0;
    std::uint32_t pixel = Bgr(200, 200, 200);
    const WipeTable wipe(7);
    wipe.Apply(&mask, &pixel, 1);
    wipe.Apply(&mask, &pixel, 1);
    EXPECT_EQ(pixel, Bgr(17, 17, 17));
}

TEST(Wipe, APowerOutsideZeroToTenIsRefused)
{
    EXPECT_THROW(WipeTable(-1), Exception);
    EXPECT_THROW(WipeTable(11), Exception);
}

TEST(Wipe, EqualsThePlainFormulaForEveryPowerMaskAndChannel)
{
    // Under each mask value its 256 channel values fill 86 pixels (two channels to spare), each
    // pixel's values in its blue, green and red bytes.
    constexpr int pixelsPerMask = 86;
    constexpr int pixels = 256 * pixelsPerMask;
    std::vector<std::uint8_t> masks(pixels);
    std::vector<std::uint32_t> colours(pixels), expected(pixels);
    for (int power = 0; power <= 10; ++power) {
        SCOPED_TRACE(power);
        for (int m = 0; m < 256; ++m)
            for (int p = 0; p < pixelsPerMask; ++p) {
                const int at = pixelsPerMask * m + p;
                masks[at] = static_cast<std::uint8_t>(m);
                colours[at] = Bgr((3 * p + 2) & 0xFF, (3 * p + 1) & 0xFF, 3 * p & 0xFF) | UnusedByte;
                expected[at] = ReferenceWipePixel(colours[at], m, power);
            }
        WipeTable(power).Apply(masks.data(), colours.data(), pixels);
        ASSERT_EQ(colours, expected);
    }
}

// Each blend test runs the code for processors without AVX2 and, where this one has it, the
// code for AVX2.
class BlendCodeTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        if (GetParam() && !ProcessorHasAvx2()) GTEST_SKIP() << "this processor has no AVX2";
    }
    void Blend(const SpritePixels& sprite, std::size_t first, const std::uint32_t* background, std::uint32_t* into, int count) const
    {
        BlendFor(GetParam())(sprite, first, background, into, count);
    }
};

INSTANTIATE_TEST_SUITE_P(Blend, BlendCodeTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Avx2" : "AnyProcessor"; });

#if defined(__x86_64__)
// Else the tests of the AVX2 code would test the other code twice.
TEST(Blend, HasCodeOfItsOwnForAvx2OnX86) { EXPECT_NE(BlendFor(true), BlendFor(false)); }
#endif

TEST_P(BlendCodeTest, WeighsColourAndBackgroundByAlpha)
{
    const struct {
        int alpha;
        std::uint32_t colour, background, blended;
    } cases[] = {
        {166, Bgr(30, 20, 10), Bgr(200, 200, 200), Bgr(140, 137, 133)}, // colour × 89/255 + background × 166/255
        {0, Bgr(30, 20, 10), Bgr(200, 200, 200), Bgr(30, 20, 10)},      // solid: the character's pixel
        {255, Bgr(30, 20, 10), Bgr(200, 200, 200), Bgr(200, 200, 200)}, // clear: the background's pixel
    };
    for (const auto& c : cases) {
        // Thirteen alike, so groups of eight and of four and the padded end all see the case.
        std::array<std::uint8_t, 13> alphas;
        alphas.fill(static_cast<std::uint8_t>(c.alpha));
        std::array<std::uint32_t, 13> colours, background, into;
        colours.fill(c.colour | UnusedByte);
        background.fill(c.background | UnusedByte);
        Blend(SpriteOf(colours, alphas), 0, background.data(), into.data(), static_cast<int>(into.size()));
        for (std::uint32_t pixel : into) EXPECT_EQ(pixel, c.blended) << "alpha " << c.alpha;
    }
}

// What lets the frames leave their clear pixels out: alpha 255 gives the background exactly,
// for every colour.
TEST(Blend, AClearPixelShowsTheBackgroundExactly)
{
    for (int b = 0; b < 256; ++b)
        for (int c = 0; c < 256; ++c) ASSERT_EQ(testing::ReferenceBlend(c, b, 255), b) << "colour " << c << " background " << b;
}

// The (c, b) pairs of each alpha's 65,536 lie three to a pixel: pixel k of an alpha holds pairs
// 3k, 3k + 1 and 3k + 2 in its three channels.
constexpr int PixelsPerAlpha = (256 * 256 + 2) / 3;

// Every alpha × colour × background once, as pixel numbers a × PixelsPerAlpha + k. Each alpha's
// even pixels lie side by side, so that whole groups share one alpha (and the solid ones take
// their shortcut); the odd ones of every alpha are shuffled together, so that there alpha
// changes from pixel to pixel.
std::vector<int> EveryTripleOnce()
{
    std::vector<int> order, shuffled;
    for (int a = 0; a < 256; ++a)
        for (int k = 0; k < PixelsPerAlpha; ++k) (k % 2 == 0 ? order : shuffled).push_back(a * PixelsPerAlpha + k);
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(20240601));
    order.insert(order.end(), shuffled.begin(), shuffled.end());
    return order;
}

// Blends the pixels in the given order, in runs of a cell's size, and compares each with the
// plain formula. The runs start alternately at an even and an odd pixel of the sprite, whose
// checked channels share a byte with the one before.
void ExpectEveryTripleBlendsAsThePlainFormula(BlendCode blend, const std::vector<int>& order)
{
    constexpr std::size_t run = 320 * 180;
    std::vector<std::uint32_t> colours(run), background(run), into(run), expected(run);
    std::vector<std::uint8_t> alphas(run);
    for (std::size_t start = 0; start < order.size(); start += run) {
        const int pixels = static_cast<int>(std::min(run, order.size() - start));
        for (int p = 0; p < pixels; ++p) {
            const int a = order[start + p] / PixelsPerAlpha, k = order[start + p] % PixelsPerAlpha;
            std::uint32_t colour = UnusedByte, behind = UnusedByte;
            for (int channel = 0; channel < 3; ++channel) {
                const int pair = (3 * k + channel) % (256 * 256);
                colour |= static_cast<std::uint32_t>(pair >> 8) << 8 * channel;
                behind |= static_cast<std::uint32_t>(pair & 0xFF) << 8 * channel;
            }
            colours[p] = colour;
            background[p] = behind;
            alphas[p] = static_cast<std::uint8_t>(a);
            expected[p] = ReferenceBlendPixel(colour, behind, a);
        }
        // The pixels before `first` are solid white.
        const std::size_t first = start / run % 2;
        SpritePixels sprite;
        for (std::size_t p = 0; p < first; ++p) sprite.Append(0xFF'FFFF, 0);
        for (int p = 0; p < pixels; ++p) sprite.Append(colours[p], alphas[p]);
        blend(sprite, first, background.data(), into.data(), pixels);
        ASSERT_TRUE(std::equal(into.begin(), into.begin() + pixels, expected.begin())) << "pixels from " << start;
    }
}

TEST_P(BlendCodeTest, EqualsThePlainFormulaForEveryAlphaColourAndBackground)
{
    ExpectEveryTripleBlendsAsThePlainFormula(BlendFor(GetParam()), EveryTripleOnce());
}

TEST_P(BlendCodeTest, EveryPixelCountEndsRightAndBlendsInPlace)
{
    // Counts around the loops' groups of four and eight, over mixed alphas, solid ones among them; the
    // pixels after the count stay as they were.
    std::mt19937 engine(7);
    constexpr int most = 50;
    std::vector<std::uint32_t> colours(most + 1), background(most + 1);
    std::vector<std::uint8_t> alphas(most + 1);
    for (int p = 0; p <= most; ++p) {
        colours[p] = engine();
        background[p] = engine();
        alphas[p] = static_cast<std::uint8_t>(p % 7 < 3 ? 0 : engine());
    }
    for (int pixels = 0; pixels <= most; ++pixels) {
        SCOPED_TRACE(::testing::Message() << pixels << " pixels");
        std::vector<std::uint32_t> into = background, inPlace = background;
        const SpritePixels sprite = SpriteOf(colours, alphas);
        Blend(sprite, 0, background.data(), into.data(), pixels);
        Blend(sprite, 0, inPlace.data(), inPlace.data(), pixels);
        for (int p = 0; p <= most; ++p) {
            const std::uint32_t expected = p < pixels ? ReferenceBlendPixel(colours[p], background[p], alphas[p]) : background[p];
            ASSERT_EQ(into[p], expected) << "pixel " << p;
            ASSERT_EQ(inPlace[p], expected) << "pixel " << p << " in place";
        }
    }
}

} // namespace
} // namespace wipora
