#pragma once
// The Wayland backend's message loop.
#include "backends/wayland/DisplayContext.h"
#include "platform/DialogToolkit.h"

namespace wipora::wayland {

// The settings dialog's loop (the toolkit's) until it closes, where there is one; else the saver's
// until its window is gone; returns at once when there is neither. False when the compositor
// went away under the saver.
bool RunMessageLoop(DisplayContext& context, DialogToolkit& toolkit);

} // namespace wipora::wayland
