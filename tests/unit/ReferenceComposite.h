#pragma once
// The wipe and the blend as plain formulas, in double and in the order written: the reference
// the product loops must equal for every input. Shared with the benchmarks.
#include "pixels/PixelBlock.h"

#include <cstdint>

namespace wipora::testing {

inline std::uint8_t Truncated(double value) { return static_cast<std::uint8_t>(static_cast<int>(value)); }

inline double WipeFactor(int mask, int power) { return 1 - (255 - mask) * (power * 0.1) / 255; }

inline std::uint8_t ReferenceWipe(int channel, int mask, int power) { return Truncated(channel * WipeFactor(mask, power)); }

// h = a / 255 and g = 1 − h.
struct BlendWeights {
    explicit BlendWeights(int alpha) : h(alpha / 255.0), g(1 - h) {}
    std::uint8_t Of(int colour, int background) const { return Truncated(colour * g + background * h); }
    double h;
    double g;
};

inline std::uint8_t ReferenceBlend(int colour, int background, int alpha) { return BlendWeights(alpha).Of(colour, background); }

// The loops as written plainly: each pixel's factor once, then its three channels.
inline void ReferenceWipe(const PixelBlock& mask, PixelBlock& colour, int pixels, int power)
{
    const auto masks = mask.Pixels(pixels);
    const auto colours = colour.Pixels(pixels);
    for (std::size_t at = 0; at < colours.size(); at += 3) {
        const double f = WipeFactor(masks[at], power);
        for (std::size_t i = at; i < at + 3; ++i) colours[i] = Truncated(colours[i] * f);
    }
}

inline void ReferenceBlend(const PixelBlock& colour, const PixelBlock& alpha, PixelBlock& background, int pixels)
{
    const auto colours = colour.Pixels(pixels);
    const auto alphas = alpha.Pixels(pixels);
    const auto backgrounds = background.Pixels(pixels);
    for (std::size_t at = 0; at < backgrounds.size(); at += 3) {
        const BlendWeights weights(alphas[at]);
        for (std::size_t i = at; i < at + 3; ++i) backgrounds[i] = weights.Of(colours[i], backgrounds[i]);
    }
}

} // namespace wipora::testing
