#pragma once
// The two per-pixel loops of drawing the character, on 32-bit pixels (blue, green, red and an
// unused byte, which both loops write as 0): the wipe darkens the background under the rag, the
// blend lays a sprite frame's pixels over the background. Each gives, for every input, exactly
// what its plain double formula gives, truncated toward zero.
#include <cstdint>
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

// Each channel of the `count` pixels of `into` becomes c × g + b × h truncated: c the colour's
// channel, b the background's, h = a / 255 and g = 1 − h, a the pixel's value in `alphas`. So
// alpha 0 shows the colour, 255 the background. `background` and `into` may be the same pixels.
void Blend(const std::uint32_t* colours, const std::uint8_t* alphas, const std::uint32_t* background, std::uint32_t* into, int count);

} // namespace wipora
