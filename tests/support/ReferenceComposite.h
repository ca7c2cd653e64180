#pragma once
// The wipe and the blend as plain formulas, in double and in the order written, and the
// character's drawing as the whole-rectangle steps: restore the rectangle, wipe the strip read
// from the rag mask, blend every pixel of the cell read from the sheets. The reference the
// product must equal for every input. Shared with the benchmarks.
#include "pixels/SurfaceView.h"
#include "saver/Sheet.h"

#include <cstdint>
#include <ostream>

namespace wipora {

inline std::ostream& operator<<(std::ostream& out, Facing facing)
{
    return out << (facing == Facing::Left ? "facing left" : "facing right");
}

} // namespace wipora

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

inline int ChannelOf(std::uint32_t pixel, int channel) { return pixel >> 8 * channel & 0xFF; }

// A pixel's three channels as the formulas give them; the unused byte is 0.
inline std::uint32_t ReferenceWipePixel(std::uint32_t pixel, int mask, int power)
{
    const double f = WipeFactor(mask, power);
    std::uint32_t wiped = 0;
    for (int channel = 0; channel < 3; ++channel)
        wiped |= static_cast<std::uint32_t>(Truncated(ChannelOf(pixel, channel) * f)) << 8 * channel;
    return wiped;
}

inline std::uint32_t ReferenceBlendPixel(std::uint32_t colour, std::uint32_t background, int alpha)
{
    const BlendWeights weights(alpha);
    std::uint32_t blended = 0;
    for (int channel = 0; channel < 3; ++channel)
        blended |= static_cast<std::uint32_t>(weights.Of(ChannelOf(colour, channel), ChannelOf(background, channel))) << 8 * channel;
    return blended;
}

// What the character is drawn from: the left-facing sheets, the rag mask and the power.
struct ReferencePictures {
    const Surface& color;
    const Surface& alpha;
    const Surface& ragMask;
    int power;
};

// A picture's pixel, 0 beyond its edge, as a block read from it holds.
inline std::uint32_t PixelOrZero(const Surface& picture, int x, int y)
{
    return x >= 0 && y >= 0 && x < picture.Width() && y < picture.Height() ? picture.Pixel(x, y) : 0;
}

inline bool InView(const Rect& bounds, int x, int y)
{
    return x >= bounds.x && y >= bounds.y && x < bounds.x + bounds.w && y < bounds.y + bounds.h;
}

inline void ReferenceDeleteCharacter(ConstSurfaceView back, SurfaceView main, int x, int y)
{
    for (int j = 0; j < CellHeight; ++j)
        for (int i = 0; i < CellWidth; ++i)
            if (InView(main.Bounds(), x + i, y + j)) *main.At(x + i, y + j) = *back.At(x + i, y + j);
}

inline void ReferencePutCharacter(SurfaceView back, SurfaceView main, const ReferencePictures& pictures, int x, int y, Facing direction,
                                  int frame)
{
    const int stripX = x + (direction == Facing::Left ? RagLeftFacingLeft : RagLeftFacingRight), stripY = y + RagTop;
    for (int j = 0; j < RagHeight; ++j)
        for (int i = 0; i < RagWidth; ++i)
            if (InView(back.Bounds(), stripX + i, stripY + j)) {
                std::uint32_t* pixel = back.At(stripX + i, stripY + j);
                *pixel = ReferenceWipePixel(*pixel, ChannelOf(PixelOrZero(pictures.ragMask, i, j), 0), pictures.power);
            }
    const Rect cell = CellOf(frame);
    for (int j = 0; j < CellHeight; ++j)
        for (int i = 0; i < CellWidth; ++i) {
            if (!InView(main.Bounds(), x + i, y + j)) continue;
            // The right-facing cell is the left-facing one reversed.
            const int sheetX = cell.x + (direction == Facing::Left ? i : CellWidth - 1 - i), sheetY = cell.y + j;
            const int alpha = ChannelOf(PixelOrZero(pictures.alpha, sheetX, sheetY), 0);
            *main.At(x + i, y + j) = ReferenceBlendPixel(PixelOrZero(pictures.color, sheetX, sheetY), *back.At(x + i, y + j), alpha);
        }
}

} // namespace wipora::testing
