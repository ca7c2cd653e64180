#pragma once
// Window properties that name another resource (a window, a pixmap).
#include <X11/Xlib.h>

#include <optional>

namespace wipora::x11 {

// The one id held in the named property of the window, when the property exists with that type.
std::optional<XID> IdProperty(Display* display, ::Window window, const char* name, Atom type);

} // namespace wipora::x11
