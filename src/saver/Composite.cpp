#include "saver/Composite.h"

#include "framework/Exceptions.h"
#include "pixels/Vectors.h"
#include "settings/SaverOptions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>

namespace wipora {
namespace {

using vectors::Load;
using vectors::Store;
using vectors::U16x8;
using vectors::U64x2;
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
// 0 exactly when 255 divides n (n > 0): `whole` marks the lanes whose exact blend is whole.
U16x8 DividedBy255(U16x8 n, U16x8& whole)
{
    const U16x8 t = n + 1 + (n >> 8);
    whole = std::bit_cast<U16x8>((t & 0xFF) == 0);
    return t >> 8;
}

using U32x4 = std::uint32_t __attribute__((vector_size(16)));

constexpr std::uint32_t ColourBits = 0x00FF'FFFF;
constexpr int Channels = 3;
constexpr int Group = 4;

std::uint32_t PlainBlendPixel(std::uint32_t colour, std::uint32_t background, int alpha)
{
    std::uint32_t blended = 0;
    for (int shift = 0; shift < 8 * Channels; shift += 8)
        blended |= static_cast<std::uint32_t>(PlainBlend(colour >> shift & 0xFF, background >> shift & 0xFF, alpha)) << shift;
    return blended;
}

// The integer method gives exactly n / 255 rounded down. Where the exact value is no whole
// number it lies at least 1/255 from one, far beyond the formula's rounding error, so both
// truncate alike. Where it is whole, the formula may land just below it and truncate one lower.
// Since n = 255 c + a (b − c), 255 divides n just where b − c is a multiple of 255 / gcd(a, 255);
// so for each alpha and colour channel those few backgrounds tell whether any can be missed.
// Alpha 0 never is: c × 1 + b × 0 is exact in double.
const std::bitset<256 * 256>& MayMissTheFormula()
{
    static const std::unique_ptr<const std::bitset<256 * 256>> table = [] {
        auto mayMiss = std::make_unique<std::bitset<256 * 256>>();
        for (int alpha = 1; alpha < 256; ++alpha) {
            const int step = 255 / std::gcd(alpha, 255);
            for (int colour = 0; colour < 256; ++colour)
                for (int background = colour % step; background < 256; background += step)
                    if (PlainBlend(colour, background, alpha) != (colour * (255 - alpha) + background * alpha) / 255) {
                        mayMiss->set(256 * alpha + colour);
                        break;
                    }
        }
        return mayMiss;
    }();
    return *table;
}

// Bit i for each byte i of v that is 0xFF, the others 0.
unsigned FullBytes(U8x16 v)
{
    const auto halves = std::bit_cast<U64x2>(v);
    // Byte i keeps bit i; the product gathers them in its top byte.
    const auto gather = [](std::uint64_t half) {
        return static_cast<unsigned>((half & 0x8040'2010'0804'0201) * 0x0101'0101'0101'0101 >> 56);
    };
    return gather(halves[0]) | gather(halves[1]) << 8;
}

// The blended group with the formula's own answer for the pixels with a channel that `formula`
// marks (bit 4 i + k for channel k of pixel i). Rare, so kept out of the loop.
[[gnu::noinline]] U8x16 WithFormula(U8x16 blended, const std::uint32_t* sprite, const std::uint32_t* background, unsigned formula)
{
    auto pixels = std::bit_cast<U32x4>(blended);
    for (int i = 0; i < Group; ++i)
        if (formula >> 4 * i & 0xF) pixels[i] = PlainBlendPixel(sprite[i], background[i], static_cast<int>(sprite[i] >> 24));
    return std::bit_cast<U8x16>(pixels);
}

// Four pixels of the blend, exact in integers, with the formula's own path for the channels that
// `checked` marks (bit 4 i + k for channel k of pixel i) where their exact value is whole.
[[gnu::always_inline]] inline void BlendGroup(const std::uint32_t* sprite, unsigned checked, const std::uint32_t* background,
                                              std::uint32_t* into)
{
    const U32x4 pixels = Load<U32x4>(sprite);
    const U32x4 alphas = pixels >> 24;
    const U32x4 colour = pixels & ColourBits;
    if (!vectors::Any(std::bit_cast<U8x16>(alphas))) {
        Store(into, colour);
        return;
    }
    // The unused bytes are cleared: their lanes blend to 0.
    const U32x4 behind = Load<U32x4>(background) & ColourBits;
    U32x4 spread = alphas | alphas << 8;
    spread |= spread << 16;
    const auto alpha = std::bit_cast<U8x16>(spread), colours = std::bit_cast<U8x16>(colour), behinds = std::bit_cast<U8x16>(behind);
    const U16x8 lowAlpha = LowHalf(alpha), highAlpha = HighHalf(alpha);
    U16x8 lowWhole, highWhole;
    const U16x8 low = DividedBy255(LowHalf(colours) * (255 - lowAlpha) + LowHalf(behinds) * lowAlpha, lowWhole);
    const U16x8 high = DividedBy255(HighHalf(colours) * (255 - highAlpha) + HighHalf(behinds) * highAlpha, highWhole);
    U8x16 blended = Narrow(low, high);
    if (checked != 0) {
        const unsigned formula = checked & FullBytes(Narrow(lowWhole, highWhole));
        if (formula != 0) blended = WithFormula(blended, sprite, background, formula);
    }
    Store(into, blended);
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

void SpritePixels::Reserve(std::size_t pixels)
{
    pixels_.reserve(pixels);
    checked_.reserve(pixels / 2 + SpareBytes + 1);
}

void SpritePixels::Append(std::uint32_t colour, std::uint8_t alpha)
{
    const std::bitset<256 * 256>& mayMiss = MayMissTheFormula();
    unsigned checked = 0;
    for (int channel = 0; channel < Channels; ++channel) checked |= mayMiss[256 * alpha + (colour >> 8 * channel & 0xFF)] << channel;
    const std::size_t pixel = pixels_.size();
    pixels_.push_back((colour & ColourBits) | static_cast<std::uint32_t>(alpha) << 24);
    if (pixel % 2 == 0) checked_.insert(checked_.end() - SpareBytes, 0);
    checked_[pixel / 2] = static_cast<std::uint8_t>(checked_[pixel / 2] | checked << 4 * (pixel % 2));
}

void Blend(const SpritePixels& sprite, std::size_t first, const std::uint32_t* background, std::uint32_t* into, int count)
{
    const std::uint32_t* pixels = sprite.pixels_.data() + first;
    // The checked channels of the four pixels from `pixel` on.
    const auto checkedFrom = [&](std::size_t pixel) {
        const std::size_t at = first + pixel;
        std::uint32_t bytes;
        std::memcpy(&bytes, sprite.checked_.data() + at / 2, sizeof bytes);
        return bytes >> 4 * (at % 2) & 0xFFFFu;
    };
    int i = 0;
    for (; i + Group <= count; i += Group) BlendGroup(pixels + i, checkedFrom(i), background + i, into + i);
    if (i == count) return;
    // The last one to three pixels, as a group padded with solid black.
    const int rest = count - i;
    std::array<std::uint32_t, Group> lastPixels{}, lastBackground{}, blended{};
    std::copy_n(pixels + i, rest, lastPixels.begin());
    std::copy_n(background + i, rest, lastBackground.begin());
    BlendGroup(lastPixels.data(), checkedFrom(i) & ((1u << 4 * rest) - 1), lastBackground.data(), blended.data());
    std::copy_n(blended.begin(), rest, into + i);
}

} // namespace wipora
