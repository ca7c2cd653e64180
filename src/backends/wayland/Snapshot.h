#pragma once
// The desktop snapshot: each output's pixels, read through screencopy before our surfaces show.
#include "backends/wayland/Connection.h"
#include "pixels/Surface.h"

namespace wipora::wayland {

// Copies what every output shows into its place in the surface, whose top-left corner stands
// at `area`'s (both in the saver's buffer pixels). An output whose pixels come at another size
// than its place (a fractional scale) is scaled to it. Refused when the compositor refuses a
// capture or has not given one within a few seconds, NoMemory when the system gives no memory
// for one; the outputs copied before stay copied.
enum class CopyResult {
    Copied,
    Refused,
    NoMemory
};
CopyResult CopyScreen(Connection& connection, const Rect& area, Surface& into);

} // namespace wipora::wayland
