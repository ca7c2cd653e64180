#pragma once
// The two per-pixel loops of drawing the character, on 32-bit pixels (blue, green, red and an
// unused byte, which both loops write as 0): the wipe darkens the background under the rag, the
// blend lays a sprite frame's pixels over the background. Each gives, for every input, exactly
// what its plain double formula gives, truncated toward zero.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace wipora {

// One pass of the rag at a given wiping power.
class WipeTable {
public:
    // power is the wiping strength, 0 to 10; raises Exception for anything else.
    explicit WipeTable(int power);

    // Each channel c of the `count` pixels becomes c × f truncated, with
    // f = 1 − (255 − m) × (power × 0.1) / 255 and m the pixel's value in `masks`.
    void Apply(const std::uint8_t* masks, std::uint32_t* pixels, int count) const;

private:
    // wiped_[256 × m + c]: channel c after one pass under mask value m.
    std::vector<std::uint8_t> wiped_;
};

// A sprite's pixels in the form the blend reads: colour in the low three bytes and alpha in the
// fourth, and for each channel a bit that tells whether the blend's integer method can miss the
// formula for some background, so that the formula's own path is taken only there.
class SpritePixels {
public:
    void Reserve(std::size_t pixels);
    // Appends a pixel; colour's fourth byte is ignored.
    void Append(std::uint32_t colour, std::uint8_t alpha);

    std::size_t Size() const { return pixels_.size(); }
    std::uint32_t Colour(std::size_t pixel) const { return pixels_[pixel] & 0x00FF'FFFF; }
    std::uint8_t Alpha(std::size_t pixel) const { return static_cast<std::uint8_t>(pixels_[pixel] >> 24); }

    // The pixels from `pixel` on, as the blend reads them.
    const std::uint32_t* From(std::size_t pixel) const { return pixels_.data() + pixel; }
    // The checked channels of the eight pixels from `pixel` on: bit 4 i + k for channel k of
    // pixel `pixel` + i; pixels past the last read as unchecked.
    std::uint32_t CheckedFrom(std::size_t pixel) const
    {
        std::uint64_t bytes;
        std::memcpy(&bytes, checked_.data() + pixel / 2, sizeof bytes);
        return static_cast<std::uint32_t>(bytes >> 4 * (pixel % 2));
    }

private:
    std::vector<std::uint32_t> pixels_;
    // Bit 4 (p % 2) + k of byte p / 2 for channel k of pixel p, and spare bytes after them for
    // reads of eight bytes at a time.
    static constexpr int SpareBytes = 7;
    std::vector<std::uint8_t> checked_ = std::vector<std::uint8_t>(SpareBytes);
};

// Each channel of the `count` pixels of `into` becomes c × g + b × h truncated: c the channel of
// pixel `first` on of `sprite`, b the background's, h = a / 255 and g = 1 − h, a that sprite
// pixel's alpha. So alpha 0 shows the colour, 255 the background. `background` and `into` may be
// the same pixels. Runs the fastest code this processor has.
void Blend(const SpritePixels& sprite, std::size_t first, const std::uint32_t* background, std::uint32_t* into, int count);

// The same blend in code for a given processor: with `avx2` true, eight pixels at a time where
// the processor has AVX2 (and the build targets x86); with false, code that runs on any.
using BlendCode = void (*)(const SpritePixels& sprite, std::size_t first, const std::uint32_t* background, std::uint32_t* into, int count);
BlendCode BlendFor(bool avx2);
// Whether this processor runs AVX2 code: what Blend passes BlendFor.
bool ProcessorHasAvx2();

} // namespace wipora
