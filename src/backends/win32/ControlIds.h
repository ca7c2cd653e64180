#pragma once
// How the settings dialog's controls are found from outside the program: each child window
// carries a fixed control id, 100 onwards in the order OptionControl lists them (imgDisp 100,
// GroupBox1 101, SpeedButton1 102, SpeedButton2 103, GroupBox2 104, SpeedButton3 105,
// SpeedButton4 106, GroupBox3 107, TrackBar1 108, StaticText1 109, Label4 110, Label7 111,
// Label5 112, Button1 113, Button2 114, Label6 115, Label3 116, Label1 117, SpeedButton5 118,
// StatusBar1 119, CheckBox1 120, imgAnim 121), so that GetDlgItem finds it.
#include "platform/OptionWindow.h"

namespace wipora::win32 {

inline constexpr int FirstOptionControlId = 100;

constexpr int ControlId(OptionControl control) { return FirstOptionControlId + static_cast<int>(control); }
static_assert(ControlId(OptionControl::Button1) == 113 && ControlId(OptionControl::imgAnim) == 121);

} // namespace wipora::win32
