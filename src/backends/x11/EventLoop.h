#pragma once
// The X11 backend's waits on the connection: the message loop, and the wait for a window to be
// mapped.
#include "backends/x11/DisplayContext.h"
#include "platform/DialogToolkit.h"

#include <X11/Xlib.h>

#include <chrono>

namespace wipora::x11 {

// The settings dialog's loop (the toolkit's) until it closes, where there is one; else the
// saver's until its window is gone; returns at once when there is neither.
void RunMessageLoop(DisplayContext& context, DialogToolkit& toolkit);

// Waits for the window's MapNotify, which the caller selected, until the deadline.
void WaitForMapNotify(Display* display, ::Window window, std::chrono::steady_clock::time_point deadline);

} // namespace wipora::x11
