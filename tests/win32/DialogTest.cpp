// The settings dialog as the user sees it under Wine: the dialog's shared cases
// (tests/common/DialogCases.cpp) over the Windows driver (HarnessDialog.h), and what only the
// Windows dialog shows: its controls, their stacking and tab stops, how a pressed speed button
// is drawn, the read-only file beside the program, its boxes, the home-page button, and all of
// it at the display's scale.
#include "../common/DialogCases.h"
#include "../common/ExpectedDialog.h"
#include "../common/ExpectedMessages.h"
#include "../common/ExpectedSettings.h"
#include "../common/ScaledPictures.h"
#include "DialogLayout.h"
#include "Harness.h"
#include "HarnessDialog.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <utility>

namespace wipora::win32test {
namespace {

using expected::FileOf;
using expected::Kind;

bool Checked(HWND control) { return Ask(control, BM_GETCHECK) == BST_CHECKED; }

Rgb SystemColour(int index)
{
    const COLORREF c = GetSysColor(index);
    return static_cast<Rgb>(GetRValue(c)) << 16 | static_cast<Rgb>(GetGValue(c)) << 8 | GetBValue(c);
}

// The dialog of a fresh program, started with the pointer out of its way (HarnessDialog.h).
class DialogTest : public ::testing::Test {
protected:
    void Open(const std::optional<std::string>& settings = std::nullopt)
    {
        ASSERT_TRUE(dialog_.Open(settings));
        ASSERT_NE(Dialog(), nullptr) << "no dialog";
    }
    HWND Dialog() const { return dialog_.Dialog(); }
    ScrProcess& Program() const { return dialog_.Program(); }
    HWND Control(std::string_view name) const { return dialog_.Control(name); }
    std::wstring Status() const { return ControlText(Control("StatusBar1")); }
    void ClickOn(std::string_view name) { dialog_.Click(name); }

    Win32DialogDriver dialog_;
};

// Whether the window is made as that kind of control is on Windows: of its class and, where the
// kind has one, of its style.
::testing::AssertionResult MadeAs(HWND control, Kind kind)
{
    struct Making {
        std::wstring_view className;
        LONG_PTR styleMask = 0, style = 0;
    };
    const auto making = [](Kind kind) -> Making {
        switch (kind) {
        case Kind::Image:
            return {L"Static"};
        case Kind::GroupBox:
            return {L"Button", BS_TYPEMASK, BS_GROUPBOX};
        case Kind::SpeedButton:
            return {L"WiporaSpeedButton"};
        case Kind::Slider:
            return {TRACKBAR_CLASSW, TBS_VERT | TBS_BOTTOM | TBS_AUTOTICKS | TBS_FIXEDLENGTH, TBS_BOTTOM | TBS_AUTOTICKS | TBS_FIXEDLENGTH};
        case Kind::Number:
            return {L"Static", SS_TYPEMASK | SS_SUNKEN, SS_CENTER | SS_SUNKEN};
        case Kind::Label:
            return {L"Static"};
        case Kind::Button:
            return {L"Button"};
        case Kind::StatusBar:
            return {STATUSCLASSNAMEW, SBARS_SIZEGRIP, 0};
        case Kind::CheckBox:
            return {L"Button", BS_TYPEMASK, BS_AUTOCHECKBOX};
        }
        return {};
    }(kind);
    if (ClassName(control) != making.className)
        return ::testing::AssertionFailure() << "of class " << ::testing::PrintToString(ClassName(control));
    if ((Style(control) & making.styleMask) != making.style)
        return ::testing::AssertionFailure() << "of style 0x" << std::hex << Style(control);
    return ::testing::AssertionSuccess();
}

RECT InClientArea(const expected::ClientRect& rect) { return {rect.x, rect.y, rect.x + rect.w, rect.y + rect.h}; }

// A label is as wide as its text in the dialog's font, but never narrower than designed.
int LabelWidth(std::wstring_view text, int designed) { return std::max<int>(designed, DialogFont(12).TextWidth(text)); }

TEST_F(DialogTest, HasEveryControlWhereItIsDesigned)
{
    Open();
    EXPECT_EQ(WindowText(Dialog()), Wide(expected::DialogCaption));
    const RECT client = ClientRectOnScreen(Dialog());
    EXPECT_EQ(Width(client), expected::DialogClientWidth);
    EXPECT_EQ(Height(client), expected::DialogClientHeight);
    const RECT frame = WindowRect(Dialog()), screen = ScreenRect();
    EXPECT_EQ(frame.left, (Width(screen) - Width(frame)) / 2);
    EXPECT_EQ(frame.top, (Height(screen) - Height(frame)) / 2);
    const LONG_PTR style = Style(Dialog());
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);

    for (const expected::Control& control : expected::DialogControls) {
        SCOPED_TRACE(control.name);
        HWND child = Control(control.name);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(GetParent(child), Dialog());
        EXPECT_TRUE(MadeAs(child, control.kind));
        const std::wstring caption = Wide(control.caption);
        EXPECT_EQ(ControlText(child), caption);
        RECT designed = InClientArea(control.rect);
        if (control.kind == Kind::Label) designed.right = designed.left + LabelWidth(caption, control.rect.w);
        EXPECT_EQ(Corners(InClient(Dialog(), child)), Corners(designed));
    }

    HWND track = Control("TrackBar1");
    EXPECT_EQ(Ask(track, TBM_GETRANGEMIN), 0);
    EXPECT_EQ(Ask(track, TBM_GETRANGEMAX), 10);
    EXPECT_EQ(Ask(track, TBM_GETLINESIZE), 1);
    EXPECT_EQ(Ask(track, TBM_GETPAGESIZE), 1);
    EXPECT_EQ(Ask(track, TBM_GETTHUMBLENGTH), 20);
    EXPECT_EQ(Ask(track, TBM_GETNUMTICS), 11);
    EXPECT_EQ(Ask(Control("StatusBar1"), SB_GETPARTS), 1);

    // StaticText1 shows its number on white.
    const RECT number = ClientRectOnScreen(Control("StaticText1"));
    EXPECT_TRUE(SamePixels(Filled(2, 2, 0xFFFFFF), CaptureScreen(RECT{number.left + 1, number.top + 1, number.left + 3, number.top + 3})));

    // The tab order as the windows hold it, from the top of the stack; the rest lie below or
    // beside these. (The shared cases tab through it.)
    const std::vector<std::string_view> layered{"Button1",   "Button2",   "GroupBox1",   "GroupBox2",
                                                "GroupBox3", "TrackBar1", "StaticText1", "CheckBox1"};
    std::vector<std::string_view> stacked, stops;
    for (HWND child = GetWindow(Dialog(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::string_view name = NameOf(GetDlgCtrlID(child));
        if (std::find(layered.begin(), layered.end(), name) != layered.end()) stacked.push_back(name);
        if (Style(child) & WS_TABSTOP) stops.push_back(name);
    }
    EXPECT_EQ(stacked, layered);
    EXPECT_EQ(stops, std::vector<std::string_view>(expected::TabOrder.begin(), expected::TabOrder.end()));
}

TEST_F(DialogTest, ThePressedButtonStaysDownAndIsDrawnSunken)
{
    Open();
    ClickOn("SpeedButton1");
    MoveMouse(AwayFromTheDialog);
    EXPECT_TRUE(Checked(Control("SpeedButton1")));
    EXPECT_FALSE(Checked(Control("SpeedButton2")));
    const Rgb face = SystemColour(COLOR_BTNFACE), shadow = SystemColour(COLOR_BTNSHADOW), light = SystemColour(COLOR_BTNHIGHLIGHT);
    const Rgb transparent = [&] {
        const Surface glyph = dialog_.ProgramPicture("GLYPH1");
        return glyph.Pixel(0, glyph.Height() - 1);
    }();
    ASSERT_TRUE(WaitUntil([&] {
        const Surface down = CaptureScreen(ClientRectOnScreen(Control("SpeedButton1")));
        const Surface up = CaptureScreen(ClientRectOnScreen(Control("SpeedButton2")));
        // Sunken: a shadow on the left and top; dithered inside. Flat: face to the edge.
        const bool sunken = down.Pixel(0, 12) == shadow && down.Pixel(5, 0) == shadow &&
                            std::set<Rgb>{down.Pixel(2, 2), down.Pixel(3, 2)} == std::set<Rgb>{face, light};
        const bool flat = up.Pixel(0, 12) == face && up.Pixel(5, 0) == face && up.Pixel(2, 2) == face && up.Pixel(3, 2) == face;
        bool glyphsTransparent = true;
        for (const Surface* button : {&down, &up})
            for (int y = 0; y < button->Height(); ++y)
                for (int x = 0; x < button->Width(); ++x) glyphsTransparent = glyphsTransparent && button->Pixel(x, y) != transparent;
        return sunken && flat && glyphsTransparent;
    })) << "the buttons are not drawn as expected";
}

// A Wipora.ini beside the program that the user made read-only keeps the settings there: the
// dialog shows its values and says at once that it cannot save them, the file stays as it was,
// and nothing goes to the application data.
TEST_F(DialogTest, AReadOnlyFileBesideTheProgramIsShownAndKept)
{
    const std::string settings = "[SPEED]\r\n0\r\n[POWER]\r\n3\r\n";
    dialog_.Prepare(settings);
    const wchar_t* appData = _wgetenv(L"APPDATA");
    ASSERT_NE(appData, nullptr);
    const std::string path = dialog_.MakeTheFileUnwritable();
    dialog_.Start();
    const auto box = WaitForMessageBox(Program().Id());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Text(), Wide(expected::CannotCreate(path)));
    box->PressOk();
    ASSERT_TRUE(dialog_.WaitForDialog());
    EXPECT_TRUE(Checked(Control("SpeedButton3")));
    EXPECT_EQ(Ask(Control("TrackBar1"), TBM_GETPOS), 3);
    EXPECT_EQ(Program().SettingsBytes(), settings);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(appData) / L"Wipora"));
}

// The box of a failed save is the dialog's: the dialog is disabled under it, and its OK, clicked
// for real beside the box, raises no second box.
TEST_F(DialogTest, TheBoxOfAFailedSaveIsModalToTheDialog)
{
    Open();
    dialog_.MakeTheFileUnwritable();
    ClickOn("Button1");
    const auto box = WaitForMessageBox(Program().Id());
    ASSERT_TRUE(box);
    EXPECT_FALSE(IsWindowEnabled(Dialog()));
    // Out of the way of the dialog's OK.
    SetWindowPos(box->Handle(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(WaitUntil([&] { return WindowRect(box->Handle()).left == 0; }));
    ClickOn("Button1");
    Sleep(static_cast<DWORD>(QuietWait.count()));
    const auto windows = VisibleTopLevelWindows(Program().Id());
    EXPECT_EQ(std::count_if(windows.begin(), windows.end(), [](HWND w) { return ClassName(w) == L"#32770"; }), 1);
    box->PressOk();
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(Dialog()) != FALSE; }));
    EXPECT_TRUE(Program().Running());
}

// A conversion error quoting a 1 MB line without blanks: its box shows the text capped and broken
// into lines, within the screen with its OK button.
TEST_F(DialogTest, TheBoxOfAHugeLineStaysWithinTheScreen)
{
    dialog_.Prepare("[POWER]\r\n" + std::string(1000000, '1') + "\r\n");
    dialog_.Start();
    const auto box = WaitForMessageBox(Program().Id());
    ASSERT_TRUE(box);
    EXPECT_NE(box->Text().find(L"（全 1000014 文字）"), std::wstring::npos);
    const RECT screen = ScreenRect();
    for (const RECT& part : {WindowRect(box->Handle()), WindowRect(ChildById(box->Handle(), IDOK))}) {
        EXPECT_GT(Width(part), 0);
        EXPECT_GE(part.left, screen.left);
        EXPECT_GE(part.top, screen.top);
        EXPECT_LE(part.right, screen.right);
        EXPECT_LE(part.bottom, screen.bottom);
    }
    box->PressOk();
}

TEST_F(DialogTest, TheHomePageButtonReportsNothingWhereNoBrowserOpensIt)
{
    Open();
    ClickOn("SpeedButton5");
    ASSERT_TRUE(WaitUntil([&] { return Status() == Wide(expected::HomePageStatus); }));
    Sleep(static_cast<DWORD>(QuietWait.count()));
    EXPECT_EQ(VisibleTopLevelWindows(Program().Id()), std::vector<HWND>{Dialog()});
    EXPECT_TRUE(Program().Running());
    EXPECT_EQ(Program().SettingsBytes(), FileOf(0, 1, 7, 1));
}

// The dialog on a display of a resolution, in dots per inch: 96 is 100 %.
class DialogAtScale : public DialogTest, public ::testing::WithParamInterface<int> {
protected:
    void OpenAtScale()
    {
        SetDisplayDotsPerInch(GetParam());
        Open();
    }
    double Scale() const { return expected::Scale(GetParam()); }
    int Scaled(int designed) const { return static_cast<int>(std::lround(designed * Scale())); }
};

std::string PercentName(const ::testing::TestParamInfo<int>& info) { return "Percent" + std::to_string(info.param * 100 / 96); }

TEST_P(DialogAtScale, HasEveryControlAtItsDesignedPlaceTimesTheScale)
{
    OpenAtScale();
    const double scale = Scale();
    const RECT client = ClientRectOnScreen(Dialog());
    EXPECT_TRUE(WithinAPixel({0, 0, Width(client), Height(client)},
                             ScaledEdges({0, 0, expected::DialogClientWidth, expected::DialogClientHeight}, scale)));
    const RECT frame = WindowRect(Dialog()), screen = ScreenRect();
    EXPECT_EQ(frame.left, (Width(screen) - Width(frame)) / 2);
    EXPECT_EQ(frame.top, (Height(screen) - Height(frame)) / 2);

    const DialogFont font(Scaled(expected::FontPixelHeight));
    for (const expected::Control& control : expected::DialogControls) {
        SCOPED_TRACE(control.name);
        HWND child = Control(control.name);
        ASSERT_NE(child, nullptr);
        const std::wstring caption = Wide(control.caption);
        EXPECT_EQ(ControlText(child), caption);
        EXPECT_TRUE(WithinAPixel(InClient(Dialog(), child), DesignedEdges(control, scale, font)));
    }
    EXPECT_NEAR(Ask(Control("TrackBar1"), TBM_GETTHUMBLENGTH), expected::ThumbLength * scale, 1);
}

// The ink of each text is that of the same text in the font at the scale: neither the designed
// 12 pixels nor a stretched picture of them.
TEST_P(DialogAtScale, DrawsItsTextInTheFontOfTheScale)
{
    OpenAtScale();
    const Rgb face = SystemColour(COLOR_BTNFACE);
    const DialogFont font(Scaled(expected::FontPixelHeight));
    struct Text {
        std::string_view name, text;
        RECT area;
    };
    std::vector<Text> texts;
    for (const expected::Control& control : expected::DialogControls) {
        const RECT area = ClientRectOnScreen(Control(control.name));
        if (control.kind == Kind::Label && area.left < ClientRectOnScreen(Dialog()).right)
            texts.push_back({control.name, control.caption, area});
    }
    // Inside the panel's sunken edge.
    const RECT bar = ClientRectOnScreen(Control("StatusBar1"));
    texts.push_back({"StatusBar1", expected::OpeningStatus, {bar.left + 3, bar.top + 3, bar.right - 3, bar.bottom - 2}});
    // Until the dialog has drawn them all.
    WaitUntil([&] {
        return std::all_of(texts.begin(), texts.end(), [&](const Text& t) {
            const Surface shown = CaptureScreen(t.area);
            return testing::MostFrequentColour(shown) == face && !testing::InkBounds(shown, face).Empty();
        });
    });
    for (const Text& t : texts) {
        SCOPED_TRACE(t.name);
        const Rect ink = testing::InkBounds(CaptureScreen(t.area), face), reference = font.Ink(Wide(t.text), face);
        ASSERT_FALSE(reference.Empty());
        EXPECT_NEAR(ink.w, reference.w, 1);
        EXPECT_NEAR(ink.h, reference.h, 1);
    }
}

// As designed pixel for pixel; grown, blending their pixels rather than repeating them.
TEST_P(DialogAtScale, ScalesTheAnimationAndTheGlyphsSmoothly)
{
    OpenAtScale();
    const Surface strip = dialog_.ProgramPicture("ANIM");
    const RECT shown = ClientRectOnScreen(Control("imgDisp"));
    EXPECT_TRUE(WaitUntil([&] { return testing::ShowsAFrameScaled(strip, expected::AnimationFrameWidth, CaptureScreen(shown)); }))
        << "imgDisp shows no frame of the strip smoothly scaled";

    const Rgb face = SystemColour(COLOR_BTNFACE);
    for (const auto& [button, name] : {std::pair{"SpeedButton2", "GLYPH2"}, {"SpeedButton3", "GLYPH3"}}) {
        SCOPED_TRACE(button);
        const Surface glyph = dialog_.ProgramPicture(name);
        const Rgb transparent = glyph.Pixel(0, glyph.Height() - 1);
        const Surface drawn = CaptureScreen(ClientRectOnScreen(Control(button)));
        const int size = Scaled(expected::GlyphSize);
        EXPECT_TRUE(testing::FindSmoothlyScaled(testing::OverFace(glyph, face), size, size, drawn))
            << "no smoothly scaled glyph of " << size << " pixels";
        bool transparentShows = false;
        for (int y = 0; y < drawn.Height(); ++y)
            for (int x = 0; x < drawn.Width(); ++x) transparentShows = transparentShows || drawn.Pixel(x, y) == transparent;
        EXPECT_FALSE(transparentShows);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, DialogAtScale, ::testing::Values(96, 144, 192), PercentName);

} // namespace
} // namespace wipora::win32test

// The shared cases (tests/common/DialogScenarios.cpp) drive the Windows dialog.
std::unique_ptr<wipora::testing::DialogDriver> wipora::testing::MakeDialogDriver()
{
    return std::make_unique<win32test::Win32DialogDriver>();
}
