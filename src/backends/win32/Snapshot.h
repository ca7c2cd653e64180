#pragma once
// The desktop snapshot: the screen as it was before our window showed.
#include "pixels/Surface.h"

namespace wipora::win32 {

// Copies the primary screen's top-left corner into the surface. False when the system
// refuses; the surface is then left as it was.
bool CopyScreen(Surface& into);

} // namespace wipora::win32
