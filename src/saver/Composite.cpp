#include "saver/Composite.h"

#include "framework/Exceptions.h"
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

[[gnu::always_inline]] inline std::uint8_t PlainBlend(int colour, int background, int alpha)
{
    return static_cast<std::uint8_t>(static_cast<int>(colour * Weights.colour[alpha] + background * Weights.background[alpha]));
}

constexpr std::uint32_t ColourBits = 0x00FF'FFFF;
constexpr int Channels = 3;

[[gnu::always_inline]] inline std::uint32_t PlainBlendPixel(std::uint32_t colour, std::uint32_t background, int alpha)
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

// The vectors of a group of `Pixels` pixels: four on any machine, eight with AVX2.
// (The compiler takes a vector's size from no template parameter.)
template <int Pixels>
struct Group;
template <>
struct Group<4> {
    using U16 = std::uint16_t __attribute__((vector_size(16)));
    using U32 = std::uint32_t __attribute__((vector_size(16)));
    using U64 = std::uint64_t __attribute__((vector_size(16)));
};
template <>
struct Group<8> {
    using U16 = std::uint16_t __attribute__((vector_size(32)));
    using U32 = std::uint32_t __attribute__((vector_size(32)));
    using U64 = std::uint64_t __attribute__((vector_size(32)));
};

// The helpers of a group pass each other vectors, of AVX2's size in its code. All of them are
// always inlined, so no call passes one, and the warning that such calls pass them differently
// from code without AVX does not apply (it comes at the end of the file, hence for all of it).
#pragma GCC diagnostic ignored "-Wpsabi"

template <int Pixels>
[[gnu::always_inline]] inline bool AnyByte(typename Group<Pixels>::U32 v)
{
    const auto words = std::bit_cast<typename Group<Pixels>::U64>(v);
    std::uint64_t any = 0;
    for (int i = 0; i < Pixels / 2; ++i) any |= words[i];
    return any != 0;
}

// Bit i for each byte i of v that is 0xFF, the others 0.
template <int Pixels>
[[gnu::always_inline]] inline unsigned FullBytes(typename Group<Pixels>::U16 v)
{
    const auto words = std::bit_cast<typename Group<Pixels>::U64>(v);
    unsigned bits = 0;
    // Byte i of a word keeps bit i; the product gathers them in its top byte.
    for (int i = 0; i < Pixels / 2; ++i)
        bits |= static_cast<unsigned>((words[i] & 0x8040'2010'0804'0201) * 0x0101'0101'0101'0101 >> 56) << 8 * i;
    return bits;
}

// One channel of the blend in each 16-bit lane. n = c × (255 − a) + b × a is 255 times the
// exact blend and at most 255 × 255, so it fits. t = n + 1 + n / 256 holds n / 255, rounded
// down, in its high byte, and its low byte is 0 exactly when 255 divides n (n > 0): `whole`
// marks the lanes whose exact blend is whole.
template <class U16>
[[gnu::always_inline]] inline U16 BlendLanes(U16 colour, U16 background, U16 alpha, U16& whole)
{
    const U16 n = colour * (255 - alpha) + background * alpha;
    const U16 t = n + 1 + (n >> 8);
    whole = std::bit_cast<U16>((t & 0xFF) == 0);
    return t >> 8;
}

// The blended pixels with the formula's own answer for those with a channel that `formula`
// marks (bit 4 i + k for channel k of pixel i). Rare, so kept out of the loop; and compiled for
// the code that calls it, since on Intel processors SSE code run right after AVX2 code, with
// the registers' upper halves still in use, is many times slower.
[[gnu::always_inline]] inline void ApplyFormula(std::uint32_t* blended, int count, const std::uint32_t* sprite,
                                                const std::uint32_t* background, unsigned formula)
{
    for (int i = 0; i < count; ++i)
        if (formula >> 4 * i & 0xF) blended[i] = PlainBlendPixel(sprite[i], background[i], static_cast<int>(sprite[i] >> 24));
}

using FormulaPath = void (*)(std::uint32_t* blended, int count, const std::uint32_t* sprite, const std::uint32_t* background,
                             unsigned formula);

[[gnu::noinline]] void WithFormula(std::uint32_t* blended, int count, const std::uint32_t* sprite, const std::uint32_t* background,
                                   unsigned formula)
{
    ApplyFormula(blended, count, sprite, background, formula);
}

#if defined(__x86_64__)
// AVX2 alone, never FMA: a fused multiply-add would round the formula otherwise.
[[gnu::noinline, gnu::target("avx2")]] void WithFormulaInAvx2(std::uint32_t* blended, int count, const std::uint32_t* sprite,
                                                              const std::uint32_t* background, unsigned formula)
{
    ApplyFormula(blended, count, sprite, background, formula);
}
#endif

// A group of pixels of the blend, exact in integers, with the formula's own path for the
// channels that `checked` marks (bit 4 i + k for channel k of pixel i) where their exact value
// is whole. Blue and red go through the 16-bit lanes of one vector, green (with the cleared
// unused byte, which blends to 0) through those of another.
template <int Pixels, FormulaPath withFormula>
[[gnu::always_inline]] inline void BlendGroup(const std::uint32_t* sprite, unsigned checked, const std::uint32_t* background,
                                              std::uint32_t* into)
{
    using U16 = typename Group<Pixels>::U16;
    using U32 = typename Group<Pixels>::U32;
    // memcpy rather than the vector loads of the SSE2 code, which would be compiled for SSE2.
    U32 pixels, behind;
    std::memcpy(&pixels, sprite, sizeof pixels);
    const U32 alphas = pixels >> 24;
    const U32 colour = pixels & ColourBits;
    if (!AnyByte<Pixels>(alphas)) {
        std::memcpy(into, &colour, sizeof colour);
        return;
    }
    std::memcpy(&behind, background, sizeof behind);
    behind &= ColourBits;
    const U16 alpha = std::bit_cast<U16>(alphas | alphas << 16);
    U16 evenWhole, oddWhole;
    const U16 even = BlendLanes(std::bit_cast<U16>(colour & 0x00FF'00FF), std::bit_cast<U16>(behind & 0x00FF'00FF), alpha, evenWhole);
    const U16 odd =
        BlendLanes(std::bit_cast<U16>(colour >> 8 & 0x00FF'00FF), std::bit_cast<U16>(behind >> 8 & 0x00FF'00FF), alpha, oddWhole);
    const U32 blended = std::bit_cast<U32>(even | odd << 8);
    if (checked != 0) {
        const unsigned formula = checked & FullBytes<Pixels>((evenWhole & 0x00FF) | (oddWhole & 0xFF00));
        if (formula != 0) {
            std::array<std::uint32_t, Pixels> exact;
            std::memcpy(exact.data(), &blended, sizeof blended);
            withFormula(exact.data(), Pixels, sprite, background, formula);
            std::copy(exact.begin(), exact.end(), into);
            return;
        }
    }
    std::memcpy(into, &blended, sizeof blended);
}

// The blend four pixels at a time, on any processor.
void BlendInFours(const SpritePixels& sprite, std::size_t first, const std::uint32_t* background, std::uint32_t* into, int count)
{
    constexpr int group = 4;
    const std::uint32_t* pixels = sprite.From(first);
    int i = 0;
    for (; i + group <= count; i += group)
        BlendGroup<group, WithFormula>(pixels + i, sprite.CheckedFrom(first + i) & 0xFFFF, background + i, into + i);
    if (i == count) return;
    // The last one to three pixels, as a group padded with solid black.
    const int rest = count - i;
    std::array<std::uint32_t, group> lastPixels{}, lastBackground{}, blended{};
    std::copy_n(pixels + i, rest, lastPixels.begin());
    std::copy_n(background + i, rest, lastBackground.begin());
    BlendGroup<group, WithFormula>(lastPixels.data(), sprite.CheckedFrom(first + i) & ((1u << 4 * rest) - 1), lastBackground.data(),
                                   blended.data());
    std::copy_n(blended.begin(), rest, into + i);
}

#if defined(__x86_64__)
// The blend eight pixels at a time, the last one to seven four at a time. Compiled for AVX2
// alone, so that the program still runs on any x86-64; called only where the processor has it.
[[gnu::target("avx2")]] void BlendInEights(const SpritePixels& sprite, std::size_t first, const std::uint32_t* background,
                                           std::uint32_t* into, int count)
{
    constexpr int group = 8;
    const std::uint32_t* pixels = sprite.From(first);
    int i = 0;
    for (; i + group <= count; i += group)
        BlendGroup<group, WithFormulaInAvx2>(pixels + i, sprite.CheckedFrom(first + i), background + i, into + i);
    if (i < count) BlendInFours(sprite, first + i, background + i, into + i, count - i);
}
#endif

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

bool ProcessorHasAvx2()
{
#if defined(__x86_64__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

BlendCode BlendFor(bool avx2)
{
#if defined(__x86_64__)
    if (avx2) return BlendInEights;
#endif
    static_cast<void>(avx2);
    return BlendInFours;
}

void Blend(const SpritePixels& sprite, std::size_t first, const std::uint32_t* background, std::uint32_t* into, int count)
{
    static const BlendCode code = BlendFor(ProcessorHasAvx2());
    code(sprite, first, background, into, count);
}

} // namespace wipora
