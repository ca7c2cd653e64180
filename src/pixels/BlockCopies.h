#pragma once
// The copies between surfaces and pixel blocks, each through a view of a surface (a whole surface
// serves as its own view). Every rectangle may stick out of its view on any side: nothing
// outside a view is read or written.
#include "pixels/PixelBlock.h"
#include "pixels/SurfaceView.h"

namespace wipora {

// Copies the w × h rectangle of the view at (x, y) into the block. The block's pixels that
// lie outside the view are 0. Raises Exception when the block cannot hold w × h pixels.
void GetBlock(ConstSurfaceView surface, int x, int y, int w, int h, PixelBlock& block);

// Writes the block's w × h pixels onto the view with their top-left corner at (x, y); those
// that fall outside the view are dropped. Raises Exception as GetBlock does.
void PutBlock(SurfaceView surface, int x, int y, int w, int h, const PixelBlock& block);

// Copies the source rectangle of one view to (x, y) of another, clipped to both.
void CopyRect(ConstSurfaceView from, const Rect& source, SurfaceView into, int x, int y);

} // namespace wipora
