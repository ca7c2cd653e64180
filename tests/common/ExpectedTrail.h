#pragma once
// Where the standard route's first pass wipes a window of the saver's, on either system: the
// character walks left along the window's rows -70 to 109, its rag strip covering rows -12 to
// 50, so rows 0 to 50 are each wiped once, under the rag mask's rows 12 to 62, and nothing from
// row 110 down changes before the first pass has ended.
#include "ExpectedSettings.h"
#include "pixels/Surface.h"

#include <string>

namespace wipora::expected {

// The settings of the standard route at the slow speed, whose first pass takes seconds.
inline const std::string SlowStandard = FileOf(0, 0, 7, 1);

inline constexpr int FirstStripRows = 51;
inline constexpr int FirstStripMaskRow = 12; // the mask's row over the window's first row
inline constexpr int FirstRowBottom = 110;

// Where a monitor (or a window) shows the first pass's trail for good: the right half of those
// rows, which the character leaves after a third of the pass and comes back to only seconds
// after the pass has ended, at the slow speed.
inline constexpr Rect FirstTrailBand(const Rect& monitor)
{
    return {monitor.x + monitor.w / 2, monitor.y, monitor.w - monitor.w / 2, FirstStripRows};
}

// The power when the settings name none.
inline constexpr int DefaultPower = 7;

} // namespace wipora::expected
