#include "saver/Composite.h"

#include "framework/Exceptions.h"
#include "pixels/Vectors.h"
#include "settings/SaverOptions.h"

#include <array>
#include <bit>
#include <cstring>
#include <string>

namespace wipora {
namespace {

using vectors::Load;
using vectors::Store;
using vectors::U16x8;
using vectors::U8x16;

std::uint8_t PlainWipe(int channel, int mask, int power)
{
    const double factor = 1 - (255 - mask) * (power * 0.1) / 255;
    return static_cast<std::uint8_t>(static_cast<int>(channel * factor));
}

// h = a / 255 and g = 1 − h of the blend, formed once for every alpha exactly as the formula
// forms them.
struct BlendWeights {
    std::array<double, 256> background{};
    std::array<double, 256> colour{};
};
constexpr BlendWeights Weights = [] {
    BlendWeights weights;
    for (int alpha = 0; alpha < 256; ++alpha) {
        weights.background[alpha] = alpha / 255.0;
        weights.colour[alpha] = 1 - weights.background[alpha];
    }
    return weights;
}();

std::uint8_t PlainBlend(int colour, int background, int alpha)
{
    return static_cast<std::uint8_t>(static_cast<int>(colour * Weights.colour[alpha] + background * Weights.background[alpha]));
}

U16x8 LowHalf(U8x16 v)
{
    return std::bit_cast<U16x8>(__builtin_shufflevector(v, U8x16{}, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
}

U16x8 HighHalf(U8x16 v)
{
    return std::bit_cast<U16x8>(__builtin_shufflevector(v, U8x16{}, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31));
}

// The low byte of every 16-bit lane.
U8x16 Narrow(U16x8 low, U16x8 high)
{
    return __builtin_shufflevector(std::bit_cast<U8x16>(low), std::bit_cast<U8x16>(high), 0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26,
                                   28, 30);
}

// n = c × (255 − a) + b × a is 255 times the exact blend and at most 255 × 255, so it fits 16
// bits. t = n + 1 + n / 256 holds n / 255, rounded down, in its high byte, and its low byte is
// 0 exactly when 255 divides n (n > 0). `divisible` marks those lanes.
U16x8 DividedBy255(U16x8 n, U16x8& divisible)
{
    const U16x8 t = n + 1 + (n >> 8);
    divisible = std::bit_cast<U16x8>((t & 0xFF) == 0);
    return t >> 8;
}

// Sixteen channels of the blend, exact in integers, into `blended`. Where the exact value is no
// whole number it lies at least 1/255 from one, far beyond the double formula's rounding error,
// so both truncate alike. Where it is whole, the formula may land just below it and truncate
// one lower, so such a lane is left to the formula itself and the answer is false; alpha 0 and
// 255 need not be, since c × 1 + b × 0 and c × 0 + b × 1 are exact in double.
bool BlendChannels(U8x16 colour, U8x16 background, U8x16 alpha, U8x16& blended)
{
    const U16x8 lowAlpha = LowHalf(alpha), highAlpha = HighHalf(alpha);
    U16x8 lowDivisible, highDivisible;
    const U16x8 low = DividedBy255(LowHalf(colour) * (255 - lowAlpha) + LowHalf(background) * lowAlpha, lowDivisible);
    const U16x8 high = DividedBy255(HighHalf(colour) * (255 - highAlpha) + HighHalf(background) * highAlpha, highDivisible);
    const auto partial = [](U16x8 a) { return std::bit_cast<U16x8>((a != 0) & (a != 255)); };
    const U16x8 needFormula = (lowDivisible & partial(lowAlpha)) | (highDivisible & partial(highAlpha));
    blended = Narrow(low, high);
    return !vectors::Any(std::bit_cast<U8x16>(needFormula));
}

using U32x4 = std::uint32_t __attribute__((vector_size(16)));

constexpr std::uint32_t ColourBits = 0x00FF'FFFF;
constexpr int Channels = 3;

std::uint32_t PlainBlendPixel(std::uint32_t colour, std::uint32_t background, int alpha)
{
    std::uint32_t blended = 0;
    for (int shift = 0; shift < 8 * Channels; shift += 8)
        blended |= static_cast<std::uint32_t>(PlainBlend(colour >> shift & 0xFF, background >> shift & 0xFF, alpha)) << shift;
    return blended;
}

// Four pixels' alphas, each under all four bytes of its pixel: two interleaves of the vector
// with itself, which SSE2 does in one instruction each, unlike a general byte shuffle.
U8x16 SpreadAlphas(const std::uint8_t* alphas)
{
    U8x16 four{};
    std::memcpy(&four, alphas, 4);
    const auto twice = std::bit_cast<U16x8>(__builtin_shufflevector(four, four, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
    return std::bit_cast<U8x16>(__builtin_shufflevector(twice, twice, 0, 8, 1, 9, 2, 10, 3, 11));
}

} // namespace

WipeTable::WipeTable(int power) : wiped_(256 * 256)
{
    if (power < PowerField.low || power > PowerField.high) throw Exception("ワイポラの力 " + std::to_string(power) + " は範囲外です");
    for (int mask = 0; mask < 256; ++mask)
        for (int channel = 0; channel < 256; ++channel) wiped_[256 * mask + channel] = PlainWipe(channel, mask, power);
}

void WipeTable::Apply(const std::uint8_t* masks, std::uint32_t* pixels, int count) const
{
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* underMask = wiped_.data() + 256 * masks[i];
        const std::uint32_t pixel = pixels[i];
        pixels[i] =
            underMask[pixel & 0xFF] | underMask[pixel >> 8 & 0xFF] << 8 | static_cast<std::uint32_t>(underMask[pixel >> 16 & 0xFF]) << 16;
    }
}

void Blend(const std::uint32_t* colours, const std::uint8_t* alphas, const std::uint32_t* background, std::uint32_t* into, int count)
{
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        // The unused bytes are cleared first: their lanes then blend to 0, and never need the
        // formula's own path.
        const U32x4 colour = Load<U32x4>(colours + i) & ColourBits;
        std::uint32_t fourAlphas;
        std::memcpy(&fourAlphas, alphas + i, 4);
        if (fourAlphas == 0) {
            Store(into + i, colour);
            continue;
        }
        const U32x4 behind = Load<U32x4>(background + i) & ColourBits;
        U8x16 blended;
        if (BlendChannels(std::bit_cast<U8x16>(colour), std::bit_cast<U8x16>(behind), SpreadAlphas(alphas + i), blended)) {
            Store(into + i, blended);
            continue;
        }
        for (int pixel = i; pixel < i + 4; ++pixel) into[pixel] = PlainBlendPixel(colours[pixel], background[pixel], alphas[pixel]);
    }
    for (; i < count; ++i) into[i] = PlainBlendPixel(colours[i], background[i], alphas[i]);
}

} // namespace wipora
