#pragma once
// The copies between surfaces and pixel blocks. Every rectangle may stick out of its surface on
// any side: nothing outside a surface is read or written.
#include "pixels/PixelBlock.h"
#include "pixels/Surface.h"

namespace wipora {

// Copies the w × h rectangle of the surface at (x, y) into the block. The block's pixels that
// lie outside the surface are 0. Raises Exception when the block cannot hold w × h pixels.
void GetBlock(const Surface& surface, int x, int y, int w, int h, PixelBlock& block);

// Writes the block's w × h pixels onto the surface with their top-left corner at (x, y);
// those that fall outside the surface are dropped. Raises Exception as GetBlock does.
void PutBlock(Surface& surface, int x, int y, int w, int h, const PixelBlock& block);

// Copies the source rectangle of one surface to (x, y) of another, clipped to both.
void CopyRect(const Surface& from, const Rect& source, Surface& into, int x, int y);

} // namespace wipora
