#pragma once
// The sprite sheets' layout: eight frames of one crawling cycle, 320 × 180 each, in four columns
// and two rows, drawn facing left. The rag under the character's hands covers the same strip of
// every frame.
#include "pixels/Surface.h"

namespace wipora {

inline constexpr int CellWidth = 320;
inline constexpr int CellHeight = 180;
inline constexpr int CellColumns = 4;
inline constexpr int CellRows = 2;
inline constexpr int FrameCount = CellColumns * CellRows;

// The rag strip within a cell: where the wipe darkens the background.
inline constexpr int RagWidth = 24;
inline constexpr int RagHeight = 63;
inline constexpr int RagTop = 58;
inline constexpr int RagLeftFacingLeft = 50;
// In a mirrored frame the rag covers columns 246 to 269; the strip is wiped from 245, one
// column further left, as the saver always has.
inline constexpr int RagLeftFacingRight = 245;

// Frame n's cell (0 ≤ n < FrameCount).
inline constexpr Rect CellOf(int frame)
{
    return {CellWidth * (frame % CellColumns), CellHeight * (frame / CellColumns), CellWidth, CellHeight};
}

// Which way the character faces, and crawls: the sheets' frames face left, their mirror images
// right.
enum class Facing {
    Left,
    Right
};

// Where a frame is drawn: its cell's top-left corner (CharX, CharY), the way it faces and the
// frame (0 ≤ Frame < FrameCount).
struct Placement {
    int CharX = 0;
    int CharY = 0;
    Facing Direction = Facing::Left;
    int Frame = 0;

    constexpr Rect Bounds() const { return {CharX, CharY, CellWidth, CellHeight}; }
    // The rag strip under the character's hands: where the wipe darkens the background.
    constexpr Rect RagStrip() const
    {
        return {CharX + (Direction == Facing::Left ? RagLeftFacingLeft : RagLeftFacingRight), CharY + RagTop, RagWidth, RagHeight};
    }
};

} // namespace wipora
