#pragma once
// The two per-pixel loops of drawing the character, over pixel blocks walked as flat runs of
// pixels: the wipe darkens the background under the rag, the blend lays a sprite frame over
// the background. Each gives, for every input, exactly what its plain double formula gives,
// truncated toward zero.
#include "pixels/PixelBlock.h"

#include <cstdint>
#include <vector>

namespace wipora {

// One pass of the rag at a given wiping power.
class WipeTable {
public:
    // power is the wiping strength, 0 to 10; raises Exception for anything else.
    explicit WipeTable(int power);

    // Each channel c of the first `pixels` pixels of `colour` becomes c × f truncated, with
    // f = 1 − (255 − m) × (power × 0.1) / 255 and m the blue byte of the same pixel of `mask`.
    void Apply(const PixelBlock& mask, PixelBlock& colour, int pixels) const;

private:
    // wiped_[256 × m + c]: channel c after one pass under mask value m.
    std::vector<std::uint8_t> wiped_;
};

// Each channel of the first `pixels` pixels of `background` becomes c × g + b × h truncated:
// c the colour block's channel, b the background's, h = a / 255 and g = 1 − h, a the blue byte
// of the same pixel of `alpha`. So alpha 0 shows the colour, 255 the background.
void Blend(const PixelBlock& colour, const PixelBlock& alpha, PixelBlock& background, int pixels);

} // namespace wipora
