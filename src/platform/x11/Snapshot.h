#pragma once
// The desktop snapshot: the screen as it was before our window showed.
#include "platform/x11/Connection.h"
#include "saver/Surface.h"

namespace wipora::x11 {

// Copies the screen into the surface's top-left corner: the picture that a screen-saver daemon
// leaves in the root window's _SCREENSAVER_SCREENSHOT property when there is one (the daemon
// has covered the screen by then), else the root window with every window on it. False when
// the picture cannot be read; the surface is then left as it was.
bool CopyScreen(Connection& connection, Surface& into);

} // namespace wipora::x11
