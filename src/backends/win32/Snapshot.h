#pragma once
// The desktop snapshot: the screen as it was before our window showed.
#include "pixels/Surface.h"

namespace wipora::win32 {

// Copies the rectangle `area` of the virtual screen (screen coordinates, every monitor) into the
// surface's top-left corner. False when the system refuses; the surface is then left as it was,
// but for the bands copied before a refusal part way.
bool CopyScreen(Surface& into, const Rect& area);

} // namespace wipora::win32
