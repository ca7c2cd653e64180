#pragma once
// Where the saver draws when it covers every monitor: one surface over the rectangle that holds
// them all, and on it one area per character. Monitors that overlap (mirrored displays) share a
// character: one inside another, or equal to it, adds none; monitors that partly overlap walk
// the rectangle that holds them both.
#include "pixels/Surface.h"

#include <span>
#include <vector>

namespace wipora {

struct MonitorLayout {
    // The rectangle that holds every area, in screen coordinates.
    Rect screen;
    // The areas the characters walk, in screen's own coordinates (its top-left is (0, 0)), in
    // the order of the monitors, the place of a shared area being that of its first monitor.
    std::vector<Rect> areas;

    bool operator==(const MonitorLayout&) const = default;
};

// For monitors in screen coordinates, the primary first. Monitors without pixels walk nowhere,
// unless no monitor has any: then the first one walks as a screen without pixels does.
MonitorLayout LayOutMonitors(std::span<const Rect> monitors);

} // namespace wipora
