#pragma once
// The rectangle copy between surfaces, each through a view of a surface (a whole surface serves
// as its own view). A rectangle may stick out of its view on any side: nothing outside a view
// is read or written.
#include "pixels/SurfaceView.h"

namespace wipora {

// Copies the source rectangle of one view to (x, y) of another, clipped to both.
void CopyRect(ConstSurfaceView from, const Rect& source, SurfaceView into, int x, int y);

} // namespace wipora
