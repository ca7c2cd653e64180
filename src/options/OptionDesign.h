#pragma once
// The design of frmOption: its frame, and each control's kind, place, caption, state and
// handlers, as data that every backend builds the dialog from.
#include "pixels/Surface.h"
#include "platform/OptionWindow.h"
#include "settings/SaverOptions.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace wipora {

inline constexpr std::string_view DialogCaption = "ワイポラの設定";
inline constexpr int DialogClientWidth = 330;
inline constexpr int DialogClientHeight = 212;
inline constexpr std::string_view DialogFontFace = "ＭＳ Ｐゴシック";
inline constexpr int DialogFontPixelHeight = 12; // 9 points at 96 dots an inch

// The design's pixels are those of a display of 96 dots an inch; on another, every length grows
// with the resolution, rounded to the nearest pixel (a half away from zero).
inline constexpr int DesignDotsPerInch = 96;
constexpr int AtDotsPerInch(int designed, int dotsPerInch)
{
    const long long scaled = static_cast<long long>(designed) * dotsPerInch;
    const long long rounded = (scaled < 0 ? scaled - DesignDotsPerInch / 2 : scaled + DesignDotsPerInch / 2) / DesignDotsPerInch;
    return static_cast<int>(rounded);
}
// The edges are scaled, not the sizes, so that controls that meet as designed still meet.
constexpr Rect AtDotsPerInch(const Rect& designed, int dotsPerInch)
{
    const int left = AtDotsPerInch(designed.x, dotsPerInch), top = AtDotsPerInch(designed.y, dotsPerInch);
    return {left, top, AtDotsPerInch(designed.x + designed.w, dotsPerInch) - left,
            AtDotsPerInch(designed.y + designed.h, dotsPerInch) - top};
}

// The status bar's text as designed, which the pointer over the animation brings back.
inline constexpr std::string_view DialogStatusText = "　ワイポラの設定をします.";

// What the controls show until the settings are read: standard, fast, power 7, box clear.
inline constexpr SaverOptions DesignedSettings{0, 1, 7, 0};

// TrackBar1 spans the power setting's range (PowerField), one step a value.
inline constexpr int TrackBarStep = 1;
inline constexpr int TrackBarThumbLength = 20;

inline constexpr int Timer1Interval = 100;

enum class ControlKind {
    Image,
    GroupBox,
    SpeedButton,
    TrackBar,
    StaticText,
    Label,
    Button,
    StatusBar,
    CheckBox
};

struct ControlDesign {
    OptionControl control;
    // The control's name in the form, which a backend gives its native control where it can.
    std::string_view name;
    ControlKind kind;
    Rect bounds; // in the client area
    std::string_view caption = {};
    // Speed buttons: the picture drawn left of the caption, and the group within which they
    // behave as radio buttons (0: none).
    std::string_view glyph = {};
    int group = 0;
    // The designed state: a speed button 1 when down, a check box 1 when checked, the track
    // bar its position.
    int value = 0;
    bool tabStop = false;
    void (OptionWindowEvents::*click)() = nullptr;
    void (OptionWindowEvents::*mouseMove)() = nullptr;
};

namespace design {

// Grouped controls are placed by their offset within their group box.
constexpr Rect Within(const Rect& groupBox, int x, int y, int w, int h) { return {groupBox.x + x, groupBox.y + y, w, h}; }

inline constexpr Rect GroupBox1{104, 8, 129, 49};
inline constexpr Rect GroupBox2{104, 64, 129, 49};
inline constexpr Rect GroupBox3{104, 120, 129, 65};

} // namespace design

// In creation order, which is also the tab order and, drawn first to last, the stacking order
// from the top.
inline constexpr std::array<ControlDesign, 22> OptionDesign{{
    {.control = OptionControl::Button1,
     .name = "Button1",
     .kind = ControlKind::Button,
     .bounds = {240, 16, 81, 25},
     .caption = "OK",
     .tabStop = true,
     .click = &OptionWindowEvents::Button1Click,
     .mouseMove = &OptionWindowEvents::Button1MouseMove},
    {.control = OptionControl::Button2,
     .name = "Button2",
     .kind = ControlKind::Button,
     .bounds = {240, 48, 81, 25},
     .caption = "キャンセル",
     .tabStop = true,
     .click = &OptionWindowEvents::Button2Click,
     .mouseMove = &OptionWindowEvents::Button2MouseMove},
    {.control = OptionControl::GroupBox1,
     .name = "GroupBox1",
     .kind = ControlKind::GroupBox,
     .bounds = design::GroupBox1,
     .caption = "行動"},
    {.control = OptionControl::SpeedButton1,
     .name = "SpeedButton1",
     .kind = ControlKind::SpeedButton,
     .bounds = design::Within(design::GroupBox1, 8, 16, 57, 25),
     .caption = "標準",
     .glyph = "GLYPH1",
     .group = 1,
     .value = DesignedSettings.Action == 0,
     .click = &OptionWindowEvents::SpeedButton1Click,
     .mouseMove = &OptionWindowEvents::SpeedButton1MouseMove},
    {.control = OptionControl::SpeedButton2,
     .name = "SpeedButton2",
     .kind = ControlKind::SpeedButton,
     .bounds = design::Within(design::GroupBox1, 64, 16, 57, 25),
     .caption = "任意",
     .glyph = "GLYPH2",
     .group = 1,
     .value = DesignedSettings.Action == 1,
     .click = &OptionWindowEvents::SpeedButton2Click,
     .mouseMove = &OptionWindowEvents::SpeedButton2MouseMove},
    {.control = OptionControl::GroupBox2,
     .name = "GroupBox2",
     .kind = ControlKind::GroupBox,
     .bounds = design::GroupBox2,
     .caption = "速さ"},
    {.control = OptionControl::SpeedButton3,
     .name = "SpeedButton3",
     .kind = ControlKind::SpeedButton,
     .bounds = design::Within(design::GroupBox2, 8, 16, 57, 25),
     .caption = "遅い",
     .glyph = "GLYPH3",
     .group = 2,
     .value = DesignedSettings.Speed == 0,
     .click = &OptionWindowEvents::SpeedButton3Click,
     .mouseMove = &OptionWindowEvents::SpeedButton3MouseMove},
    {.control = OptionControl::SpeedButton4,
     .name = "SpeedButton4",
     .kind = ControlKind::SpeedButton,
     .bounds = design::Within(design::GroupBox2, 64, 16, 57, 25),
     .caption = "速い",
     .glyph = "GLYPH4",
     .group = 2,
     .value = DesignedSettings.Speed == 1,
     .click = &OptionWindowEvents::SpeedButton4Click,
     .mouseMove = &OptionWindowEvents::SpeedButton4MouseMove},
    {.control = OptionControl::GroupBox3, .name = "GroupBox3", .kind = ControlKind::GroupBox, .bounds = design::GroupBox3, .caption = "力"},
    {.control = OptionControl::TrackBar1,
     .name = "TrackBar1",
     .kind = ControlKind::TrackBar,
     .bounds = design::Within(design::GroupBox3, 2, 16, 95, 28),
     .value = DesignedSettings.Power,
     .tabStop = true},
    {.control = OptionControl::StaticText1,
     .name = "StaticText1",
     .kind = ControlKind::StaticText,
     .bounds = design::Within(design::GroupBox3, 96, 19, 25, 14),
     .caption = "7"},
    {.control = OptionControl::Label4,
     .name = "Label4",
     .kind = ControlKind::Label,
     .bounds = design::Within(design::GroupBox3, 9, 45, 12, 12),
     .caption = "弱"},
    {.control = OptionControl::Label7,
     .name = "Label7",
     .kind = ControlKind::Label,
     .bounds = design::Within(design::GroupBox3, 38, 45, 24, 12),
     .caption = "普通"},
    {.control = OptionControl::Label5,
     .name = "Label5",
     .kind = ControlKind::Label,
     .bounds = design::Within(design::GroupBox3, 81, 45, 12, 12),
     .caption = "強"},
    {.control = OptionControl::CheckBox1,
     .name = "CheckBox1",
     .kind = ControlKind::CheckBox,
     .bounds = {360, 24, 81, 17},
     .caption = "ロゴの表示",
     .value = DesignedSettings.Rogo,
     .tabStop = true},
    {.control = OptionControl::imgDisp,
     .name = "imgDisp",
     .kind = ControlKind::Image,
     .bounds = {8, 16, 89, 153},
     .mouseMove = &OptionWindowEvents::imgDispMouseMove},
    {.control = OptionControl::Label6,
     .name = "Label6",
     .kind = ControlKind::Label,
     .bounds = {240, 112, 80, 12},
     .caption = "ワイポラ Saver"},
    {.control = OptionControl::Label3, .name = "Label3", .kind = ControlKind::Label, .bounds = {240, 128, 40, 12}, .caption = "Ver.1.00"},
    {.control = OptionControl::Label1, .name = "Label1", .kind = ControlKind::Label, .bounds = {240, 152, 77, 12}, .caption = "© 2026"},
    {.control = OptionControl::SpeedButton5,
     .name = "SpeedButton5",
     .kind = ControlKind::SpeedButton,
     .bounds = {240, 165, 81, 15},
     .caption = "Q.Vantor",
     .click = &OptionWindowEvents::SpeedButton5Click,
     .mouseMove = &OptionWindowEvents::SpeedButton5MouseMove},
    {.control = OptionControl::StatusBar1,
     .name = "StatusBar1",
     .kind = ControlKind::StatusBar,
     .bounds = {0, 193, 330, 19},
     .caption = DialogStatusText},
    {.control = OptionControl::imgAnim, .name = "imgAnim", .kind = ControlKind::Image, .bounds = {496, 24, 105, 105}},
}};

constexpr bool EachControlHasOneRow()
{
    for (int control = 0; control <= static_cast<int>(OptionControl::imgAnim); ++control) {
        int rows = 0;
        for (const ControlDesign& row : OptionDesign) rows += static_cast<int>(row.control) == control;
        if (rows != 1) return false;
    }
    return true;
}
static_assert(EachControlHasOneRow() && OptionDesign.size() == static_cast<std::size_t>(OptionControl::imgAnim) + 1);

constexpr const ControlDesign& DesignOf(OptionControl control)
{
    return *std::find_if(OptionDesign.begin(), OptionDesign.end(), [&](const ControlDesign& row) { return row.control == control; });
}

} // namespace wipora
