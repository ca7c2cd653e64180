#pragma once
// How the settings dialog's controls are found from outside the program: each child window
// carries a fixed control id, 100 plus its place in OptionControl's order (the design's rows,
// which also name them: imgDisp 100 to imgAnim 121), so that GetDlgItem finds it.
#include "platform/OptionWindow.h"

namespace wipora::win32 {

inline constexpr int FirstOptionControlId = 100;

constexpr int ControlId(OptionControl control) { return FirstOptionControlId + static_cast<int>(control); }
static_assert(ControlId(OptionControl::Button1) == 113 && ControlId(OptionControl::imgAnim) == 121);

} // namespace wipora::win32
