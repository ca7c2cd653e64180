#include "saver/MonitorLayout.h"

#include <algorithm>

namespace wipora {
namespace {

// A size the system reports below zero counts as none.
Rect WithoutNegativeSize(const Rect& monitor) { return {monitor.x, monitor.y, std::max(0, monitor.w), std::max(0, monitor.h)}; }

// Adds a monitor to areas that do not overlap one another: it takes in every area it overlaps,
// again and again as it grows, and stands where the first of them stood.
void TakeIn(std::vector<Rect>& areas, Rect monitor)
{
    auto place = areas.size();
    for (;;) {
        const auto overlapping =
            std::find_if(areas.begin(), areas.end(), [&](const Rect& area) { return !Intersection(area, monitor).Empty(); });
        if (overlapping == areas.end()) break;
        monitor = BoundingBox(*overlapping, monitor);
        place = std::min(place, static_cast<std::size_t>(overlapping - areas.begin()));
        areas.erase(overlapping);
    }
    areas.insert(areas.begin() + static_cast<std::ptrdiff_t>(place), monitor);
}

} // namespace

MonitorLayout LayOutMonitors(std::span<const Rect> monitors)
{
    std::vector<Rect> areas;
    for (const Rect& monitor : monitors)
        if (const Rect sized = WithoutNegativeSize(monitor); !sized.Empty()) TakeIn(areas, sized);
    if (areas.empty() && !monitors.empty()) areas.push_back(WithoutNegativeSize(monitors.front()));
    if (areas.empty()) return {};

    Rect screen = areas.front();
    for (const Rect& area : areas) screen = BoundingBox(screen, area);
    for (Rect& area : areas) area = {area.x - screen.x, area.y - screen.y, area.w, area.h};
    return {screen, areas};
}

} // namespace wipora
