/*
 * Copies the sheets' cells and the rag mask into blocks once, so that Colour and Alpha only look
 * up an index. Both arrays hold the eight left-facing frames first, then the eight right-facing
 * ones.
 */
#include "saver/SpriteCells.h"

#include "framework/Exceptions.h"
#include "pixels/BlockCopies.h"

#include <string>

namespace wipora {

void SpriteCells::Take(const Surface& color, const Surface& alpha, const Surface& colorR, const Surface& alphaR, const Surface& ragMask)
{
    for (int frame = 0; frame < FrameCount; ++frame) {
        const Rect cell = CellOf(frame);
        GetBlock(color, cell.x, cell.y, cell.w, cell.h, colour_[Index(0, frame)]);
        GetBlock(alpha, cell.x, cell.y, cell.w, cell.h, alpha_[Index(0, frame)]);
        GetBlock(colorR, cell.x, cell.y, cell.w, cell.h, colour_[Index(1, frame)]);
        GetBlock(alphaR, cell.x, cell.y, cell.w, cell.h, alpha_[Index(1, frame)]);
    }
    GetBlock(ragMask, 0, 0, RagWidth, RagHeight, ragMask_);
}

int SpriteCells::Index(int direction, int frame)
{
    // Without this check frame 8 facing left would pass as index 8, the first right-facing frame.
    if (frame < 0 || frame >= FrameCount) throw Exception("コマ " + std::to_string(frame) + " の絵はありません");
    return (direction == 0 ? 0 : FrameCount) + frame;
}

} // namespace wipora
