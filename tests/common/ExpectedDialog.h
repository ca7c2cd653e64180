#pragma once
// The settings dialog as the user must see it on both systems, written down from how it looks
// rather than taken from the program's own design table, so that a wrong row there fails: its
// caption and client area, each control's name, kind, place and caption, the status texts the
// pointer brings up, and the animation.
#include <array>
#include <string_view>

namespace wipora::expected {

inline constexpr std::string_view DialogCaption = "ワイポラの設定";
inline constexpr int DialogClientWidth = 330;
inline constexpr int DialogClientHeight = 212;

// As drawn on a display of 96 dots an inch. On one of more, every edge, the text and the
// pictures grow with the resolution, each edge to within a pixel of its designed place times
// the scale.
inline constexpr int DesignDotsPerInch = 96;
inline constexpr int FontPixelHeight = 12; // 9 points
inline constexpr int GlyphSize = 16;       // the speed buttons' pictures, square
inline constexpr int ThumbLength = 20;     // the slider's
constexpr double Scale(int dotsPerInch) { return dotsPerInch / static_cast<double>(DesignDotsPerInch); }

// What the user sees a control as; each system's test knows what its toolkit makes of each.
enum class Kind {
    Image,
    GroupBox,
    SpeedButton,
    Slider,
    Number,
    Label,
    Button,
    StatusBar,
    CheckBox
};

// A rectangle in the dialog's client area.
struct ClientRect {
    int x, y, w, h;
};

struct Control {
    std::string_view name; // the form's name for it, which both systems give the control
    Kind kind;
    ClientRect rect; // a label is as wide as its text in the face in use, never narrower
    std::string_view caption;
};

inline constexpr std::string_view OpeningStatus = "　ワイポラの設定をします.";
inline constexpr std::string_view PowerStatus = "　ワイポラの力の設定をします.";
inline constexpr std::string_view HomePageStatus = "　ホームページを開きます.";

namespace dialog {

constexpr ClientRect At(int x, int y, int w, int h) { return {x, y, w, h}; }
// Grouped controls are placed from their group box's corner.
constexpr ClientRect Within(const ClientRect& box, int x, int y, int w, int h) { return {box.x + x, box.y + y, w, h}; }

inline constexpr ClientRect Box1 = At(104, 8, 129, 49), Box2 = At(104, 64, 129, 49), Box3 = At(104, 120, 129, 65);

} // namespace dialog

// The check box and imgAnim lie right of the client area: they exist, out of sight.
inline constexpr std::array<Control, 22> DialogControls{{
    {"imgDisp", Kind::Image, dialog::At(8, 16, 89, 153), ""},
    {"GroupBox1", Kind::GroupBox, dialog::Box1, "行動"},
    {"SpeedButton1", Kind::SpeedButton, dialog::Within(dialog::Box1, 8, 16, 57, 25), "標準"},
    {"SpeedButton2", Kind::SpeedButton, dialog::Within(dialog::Box1, 64, 16, 57, 25), "任意"},
    {"GroupBox2", Kind::GroupBox, dialog::Box2, "速さ"},
    {"SpeedButton3", Kind::SpeedButton, dialog::Within(dialog::Box2, 8, 16, 57, 25), "遅い"},
    {"SpeedButton4", Kind::SpeedButton, dialog::Within(dialog::Box2, 64, 16, 57, 25), "速い"},
    {"GroupBox3", Kind::GroupBox, dialog::Box3, "力"},
    {"TrackBar1", Kind::Slider, dialog::Within(dialog::Box3, 2, 16, 95, 28), ""},
    {"StaticText1", Kind::Number, dialog::Within(dialog::Box3, 96, 19, 25, 14), "7"},
    {"Label4", Kind::Label, dialog::Within(dialog::Box3, 9, 45, 12, 12), "弱"},
    {"Label7", Kind::Label, dialog::Within(dialog::Box3, 38, 45, 24, 12), "普通"},
    {"Label5", Kind::Label, dialog::Within(dialog::Box3, 81, 45, 12, 12), "強"},
    {"Button1", Kind::Button, dialog::At(240, 16, 81, 25), "OK"},
    {"Button2", Kind::Button, dialog::At(240, 48, 81, 25), "キャンセル"},
    {"Label6", Kind::Label, dialog::At(240, 112, 80, 12), "ワイポラ Saver"},
    {"Label3", Kind::Label, dialog::At(240, 128, 40, 12), "Ver.1.00"},
    {"Label1", Kind::Label, dialog::At(240, 152, 77, 12), "© 2026"},
    {"SpeedButton5", Kind::SpeedButton, dialog::At(240, 165, 81, 15), "Q.Vantor"},
    {"StatusBar1", Kind::StatusBar, dialog::At(0, 193, 330, 19), OpeningStatus},
    {"CheckBox1", Kind::CheckBox, dialog::At(360, 24, 81, 17), "ロゴの表示"},
    {"imgAnim", Kind::Image, dialog::At(496, 24, 105, 105), ""},
}};

// The tab stops, from the one that has the focus when the dialog opens.
inline constexpr std::array<std::string_view, 4> TabOrder{"Button1", "Button2", "TrackBar1", "CheckBox1"};

// The pointer taken over these controls in turn, and what the status bar shows then; an empty
// status: that control leaves the text as it was.
struct Hover {
    std::string_view control;
    std::string_view status;
};
inline constexpr std::array<Hover, 14> Hovers{{
    {"SpeedButton1", "　上から下へ順にワイポラをします."},
    {"GroupBox1", ""},
    {"SpeedButton2", "　ランダムな位置でワイポラをします."},
    {"TrackBar1", ""},
    {"SpeedButton3", "　ゆっくりワイポラをします."},
    {"Label7", ""},
    {"SpeedButton4", "　急いでワイポラをします."},
    {"StaticText1", ""},
    {"Button1", "　設定を保存して終了します."},
    {"Label6", ""},
    {"Button2", "　設定を保存しないで終了します."},
    {"StatusBar1", ""},
    {"imgDisp", OpeningStatus},
    {"SpeedButton5", HomePageStatus},
}};

// imgDisp shows the animation strip's frames, each of its size, one after the other, wrapping.
inline constexpr int AnimationFrames = 16;
inline constexpr int AnimationFrameWidth = 89;
inline constexpr int AnimationFrameHeight = 153;

} // namespace wipora::expected
