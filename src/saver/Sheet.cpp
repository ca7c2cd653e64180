/*
 * Builds the right-facing sheet by reversing each frame inside its own cell, so frame n keeps cell
 * n.
 */
#include "saver/Sheet.h"

#include <algorithm>

namespace wipora {

void MirrorCells(const Surface& sheet, Surface& mirrored)
{
    for (int frame = 0; frame < FrameCount; ++frame) {
        const Rect cell = CellOf(frame);
        const Rect readable = Intersection(cell, sheet.Bounds());
        const int bottom = std::min(readable.y + readable.h, mirrored.Height());
        for (int y = readable.y; y < bottom; ++y)
            for (int x = readable.x; x < readable.x + readable.w; ++x) {
                // Cell 1 starts at x 320, so column 320 goes to 2 × 320 + 319 − 320 = 639, its
                // last.
                const int mirroredX = 2 * cell.x + CellWidth - 1 - x;
                if (mirroredX < mirrored.Width()) mirrored.SetPixel(mirroredX, y, sheet.Pixel(x, y));
            }
    }
}

} // namespace wipora
