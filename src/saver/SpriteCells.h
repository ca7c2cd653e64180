#pragma once
// The sprite sheets' cells and the rag mask as ready pixel blocks. The sheets never change
// once mirrored and the mask never does, so a tick blends from these instead of reading the
// same cells out of the surfaces again: 33 blocks, about 5.7 MB, bought once at start.
#include "pixels/PixelBlock.h"
#include "pixels/Surface.h"
#include "saver/Sheet.h"

#include <array>

namespace wipora {

class SpriteCells {
public:
    // Reads every cell of the four sheets (left-facing colour and alpha, then the mirrored
    // pair) and the 24 × 63 strip at (0, 0) of the rag mask, as GetBlock reads them.
    void Take(const Surface& color, const Surface& alpha, const Surface& colorR, const Surface& alphaR, const Surface& ragMask);

    // direction 0 faces left, any other right, as PutCharacter takes it; frame 0 to
    // FrameCount − 1.
    const PixelBlock& Colour(int direction, int frame) const { return colour_[Index(direction, frame)]; }
    const PixelBlock& Alpha(int direction, int frame) const { return alpha_[Index(direction, frame)]; }
    const PixelBlock& RagMask() const { return ragMask_; }

private:
    static constexpr int Directions = 2;
    // Raises Exception for a frame out of range.
    static int Index(int direction, int frame);

    std::array<PixelBlock, Directions * FrameCount> colour_;
    std::array<PixelBlock, Directions * FrameCount> alpha_;
    PixelBlock ragMask_;
};

} // namespace wipora
