// The settings dialog as the user sees it: its controls, what OK, Cancel and the close button
// leave in the settings file, the status texts under the pointer, the failures, the animation
// on the screen, and all of it at the display's scale.
#include "../common/ExpectedDialog.h"
#include "../common/ExpectedMessages.h"
#include "../common/ExpectedSettings.h"
#include "../common/ScaledPictures.h"
#include "DialogLayout.h"
#include "Harness.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <set>
#include <utility>

namespace wipora::win32test {
namespace {

using expected::FileOf;
using expected::Kind;

constexpr std::wstring_view DialogClass = L"TfrmOption";

LRESULT Ask(HWND control, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutW(control, message, wParam, lParam, SMTO_ABORTIFHUNG, 2000, &result);
    return static_cast<LRESULT>(result);
}

bool Checked(HWND control) { return Ask(control, BM_GETCHECK) == BST_CHECKED; }

HWND FocusOf(HWND window)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

Rgb SystemColour(int index)
{
    const COLORREF c = GetSysColor(index);
    return static_cast<Rgb>(GetRValue(c)) << 16 | static_cast<Rgb>(GetGValue(c)) << 8 | GetBValue(c);
}

// Off the centred dialog. (Under Wine a move to 0, 0 leaves the pointer where it was.)
constexpr POINT Away{5, 5};

// The dialog of a fresh program, started with the pointer out of its way.
class DialogTest : public ::testing::Test {
protected:
    void Open(std::optional<std::string_view> settings = std::nullopt)
    {
        Start(settings);
        dialog_ = WaitForVisibleWindow(program_->Id(), DialogClass);
        ASSERT_NE(dialog_, nullptr) << "no dialog";
    }
    void Start(std::optional<std::string_view> settings)
    {
        Prepare(settings);
        program_->Start(L"/c");
    }
    // The program in its folder, not started yet, and the pointer out of its way.
    void Prepare(std::optional<std::string_view> settings)
    {
        MoveMouse(Away);
        ASSERT_TRUE(WaitUntil([] {
            POINT pointer{};
            return GetCursorPos(&pointer) && pointer.x == Away.x && pointer.y == Away.y;
        }));
        program_ = std::make_unique<ScrProcess>(settings);
    }
    HWND Control(std::string_view name) const { return ChildById(dialog_, IdOf(name)); }
    std::wstring Status() const { return ControlText(Control("StatusBar1")); }
    void ClickOn(std::string_view name) const { Click(Centre(WindowRect(Control(name)))); }
    // Clicks on the slider's channel beside the thumb move it one step a click.
    void SlideTo(int position) const
    {
        HWND slider = Control("TrackBar1");
        const RECT track = WindowRect(slider);
        for (int i = 0; i < 12 && Ask(slider, TBM_GETPOS) != position; ++i) {
            const LRESULT before = Ask(slider, TBM_GETPOS);
            Click({before < position ? track.right - 12 : track.left + 12, track.top + 10});
            WaitUntil([&] { return Ask(slider, TBM_GETPOS) != before; });
        }
    }
    bool ExitsWithZero() const { return program_->WaitForExit() == std::optional<DWORD>(0); }

    std::unique_ptr<ScrProcess> program_;
    HWND dialog_ = nullptr;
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
    EXPECT_EQ(WindowText(dialog_), Wide(expected::DialogCaption));
    const RECT client = ClientRectOnScreen(dialog_);
    EXPECT_EQ(Width(client), expected::DialogClientWidth);
    EXPECT_EQ(Height(client), expected::DialogClientHeight);
    const RECT frame = WindowRect(dialog_), screen = ScreenRect();
    EXPECT_EQ(frame.left, (Width(screen) - Width(frame)) / 2);
    EXPECT_EQ(frame.top, (Height(screen) - Height(frame)) / 2);
    const LONG_PTR style = Style(dialog_);
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);

    for (const expected::Control& control : expected::DialogControls) {
        SCOPED_TRACE(control.name);
        HWND child = Control(control.name);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(GetParent(child), dialog_);
        EXPECT_TRUE(MadeAs(child, control.kind));
        const std::wstring caption = Wide(control.caption);
        EXPECT_EQ(ControlText(child), caption);
        RECT designed = InClientArea(control.rect);
        if (control.kind == Kind::Label) designed.right = designed.left + LabelWidth(caption, control.rect.w);
        EXPECT_EQ(Corners(InClient(dialog_, child)), Corners(designed));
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
}

TEST_F(DialogTest, TabsThroughTheControlsInTheDesignedOrder)
{
    Open();
    // From the top of the stack; the rest lie below or beside these.
    const std::vector<std::string_view> layered{"Button1",   "Button2",   "GroupBox1",   "GroupBox2",
                                                "GroupBox3", "TrackBar1", "StaticText1", "CheckBox1"};
    std::vector<std::string_view> stacked, stops;
    for (HWND child = GetWindow(dialog_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::string_view name = NameOf(GetDlgCtrlID(child));
        if (std::find(layered.begin(), layered.end(), name) != layered.end()) stacked.push_back(name);
        if (Style(child) & WS_TABSTOP) stops.push_back(name);
    }
    EXPECT_EQ(stacked, layered);
    EXPECT_EQ(stops, std::vector<std::string_view>(expected::TabOrder.begin(), expected::TabOrder.end()));

    const auto& order = expected::TabOrder;
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == dialog_ && FocusOf(dialog_) == Control(order.front()); }));
    for (std::size_t i = 1; i <= order.size(); ++i) {
        const std::string_view next = order[i % order.size()];
        PressKey(VK_TAB);
        EXPECT_TRUE(WaitUntil([&] { return FocusOf(dialog_) == Control(next); })) << "to " << next;
    }
}

TEST_F(DialogTest, OkWritesTheChosenValuesAndCloses)
{
    const std::string noLogo = FileOf(0, 1, 7, 0);
    Open(noLogo);
    ASSERT_EQ(program_->SettingsBytes(), noLogo);
    EXPECT_TRUE(Checked(Control("SpeedButton1")) && Checked(Control("SpeedButton4")) && !Checked(Control("CheckBox1")));
    ClickOn("SpeedButton2"); // 任意
    ClickOn("SpeedButton3"); // 遅い
    SlideTo(10);
    ASSERT_TRUE(WaitUntil([&] { return ControlText(Control("StaticText1")) == L"10"; }));
    EXPECT_EQ(Status(), Wide(expected::PowerStatus));
    EXPECT_TRUE(Checked(Control("SpeedButton2")) && !Checked(Control("SpeedButton1")));
    EXPECT_TRUE(Checked(Control("SpeedButton3")) && !Checked(Control("SpeedButton4")));
    EXPECT_EQ(program_->SettingsBytes(), noLogo) << "nothing is saved before OK";
    ClickOn("Button1");
    EXPECT_TRUE(ExitsWithZero());
    EXPECT_EQ(program_->SettingsBytes(), "[ACTION]\r\n1\r\n[SPEED]\r\n0\r\n[POWER]\r\n10\r\n[ROGO]\r\n0\r\n");
}

TEST_F(DialogTest, ThePressedButtonStaysDownAndIsDrawnSunken)
{
    Open();
    ClickOn("SpeedButton1");
    MoveMouse(Away);
    EXPECT_TRUE(Checked(Control("SpeedButton1")));
    EXPECT_FALSE(Checked(Control("SpeedButton2")));
    const Rgb face = SystemColour(COLOR_BTNFACE), shadow = SystemColour(COLOR_BTNSHADOW), light = SystemColour(COLOR_BTNHIGHLIGHT);
    const Rgb transparent = [&] {
        const Surface glyph = ProgramPicture(program_->Folder() / L"Wipora.scr", L"GLYPH1");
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

// Where the frame's close button is: the point the window reports as HTCLOSE.
std::optional<POINT> CloseButton(HWND window)
{
    const RECT frame = WindowRect(window);
    for (int y = frame.top; y < frame.top + 40; ++y)
        for (int x = frame.right - 1; x > frame.right - 60; --x)
            if (Ask(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) return POINT{x, y};
    return std::nullopt;
}

class DialogLeaving : public DialogTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DialogLeaving, WithoutOkLeavesTheFileAsTheOpeningWroteIt)
{
    Open("junk\r\n[SPEED]\r\n0\r\n");
    const auto opened = program_->SettingsBytes();
    ASSERT_EQ(opened, FileOf(0, 0, 7, 1));
    ClickOn("SpeedButton2");
    ClickOn("SpeedButton4");
    SlideTo(9);
    ASSERT_TRUE(WaitUntil([&] { return ControlText(Control("StaticText1")) == L"9"; }));
    const std::string_view way = GetParam();
    if (way == "Cancel") ClickOn("Button2");
    if (way == "Escape") PressKey(VK_ESCAPE);
    if (way == "CloseButton") {
        const auto close = CloseButton(dialog_);
        ASSERT_TRUE(close) << "no close button on the frame";
        Click(*close);
    }
    EXPECT_TRUE(ExitsWithZero());
    EXPECT_EQ(program_->SettingsBytes(), opened);
}

INSTANTIATE_TEST_SUITE_P(Ways, DialogLeaving, ::testing::Values("Cancel", "Escape", "CloseButton"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(DialogTest, ThePointerExplainsEachControlThatHasAText)
{
    Open();
    std::wstring shown = Wide(expected::OpeningStatus);
    EXPECT_EQ(Status(), shown);
    for (const expected::Hover& hover : expected::Hovers) {
        SCOPED_TRACE(hover.control);
        const RECT area = WindowRect(Control(hover.control));
        // A group box is hollow: the pointer goes onto its frame's caption row.
        MoveMouse(hover.control == "GroupBox1" ? POINT{area.left + 3, area.top + 6} : Centre(area));
        if (hover.status.empty()) {
            Sleep(static_cast<DWORD>(QuietWait.count()));
            EXPECT_EQ(Status(), shown);
        } else {
            const std::wstring status = Wide(hover.status);
            EXPECT_TRUE(WaitUntil([&] { return Status() == status; })) << "shows " << ::testing::PrintToString(Status());
            shown = status;
        }
    }
}

TEST_F(DialogTest, AMalformedFileShowsTheErrorThenTheDesignedStatesAndStays)
{
    const std::string malformed = "[SPEED]\r\n0\r\n[POWER]\r\nx\r\n";
    Start(malformed);
    const auto box = WaitForMessageBox(program_->Id());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Text(), Wide(expected::NotAnInteger("x")));
    EXPECT_EQ(box->Caption(), Wide(expected::ProgramTitle));
    EXPECT_EQ(box->Icon(), BoxIcon::Error);
    box->PressOk();
    dialog_ = WaitForVisibleWindow(program_->Id(), DialogClass);
    ASSERT_NE(dialog_, nullptr);
    EXPECT_TRUE(Checked(Control("SpeedButton1")));
    EXPECT_FALSE(Checked(Control("SpeedButton2")));
    EXPECT_FALSE(Checked(Control("SpeedButton3")));
    EXPECT_TRUE(Checked(Control("SpeedButton4")));
    EXPECT_EQ(Ask(Control("TrackBar1"), TBM_GETPOS), 7);
    EXPECT_EQ(ControlText(Control("StaticText1")), L"7");
    EXPECT_FALSE(Checked(Control("CheckBox1")));
    EXPECT_EQ(Status(), Wide(expected::OpeningStatus));
    EXPECT_EQ(program_->SettingsBytes(), malformed);
}

TEST_F(DialogTest, AFileThatCannotBeWrittenIsReportedAndTheDialogStaysOpen)
{
    Open();
    ClickOn("SpeedButton2");
    // The program keeps its settings in a file made read-only, and cannot replace it.
    ASSERT_TRUE(SetFileAttributesW(program_->SettingsPath().c_str(), FILE_ATTRIBUTE_READONLY));
    ClickOn("Button1");
    const auto box = WaitForMessageBox(program_->Id());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Text(), L"ファイル " + program_->SettingsPath().wstring() + L" を作成できません.");
    EXPECT_EQ(box->Icon(), BoxIcon::Error);
    box->PressOk();
    ASSERT_TRUE(WaitUntil([&] { return VisibleTopLevelWindows(program_->Id()) == std::vector<HWND>{dialog_}; }));
    EXPECT_EQ(program_->SettingsBytes(), FileOf(0, 1, 7, 1));

    SetFileAttributesW(program_->SettingsPath().c_str(), FILE_ATTRIBUTE_NORMAL);
    ClickOn("Button1");
    EXPECT_TRUE(ExitsWithZero());
    EXPECT_EQ(program_->SettingsBytes(), FileOf(1, 1, 7, 1));
}

// A Wipora.ini beside the program that the user made read-only keeps the settings there: the
// dialog shows its values and says at once that it cannot save them, the file stays as it was,
// and nothing goes to the application data.
TEST_F(DialogTest, AReadOnlyFileBesideTheProgramIsShownAndKept)
{
    const std::string settings = "[SPEED]\r\n0\r\n[POWER]\r\n3\r\n";
    Prepare(settings);
    const wchar_t* appData = _wgetenv(L"APPDATA");
    ASSERT_NE(appData, nullptr);
    ASSERT_TRUE(SetFileAttributesW(program_->SettingsPath().c_str(), FILE_ATTRIBUTE_READONLY));
    program_->Start(L"/c");
    const auto box = WaitForMessageBox(program_->Id());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Text(), L"ファイル " + program_->SettingsPath().wstring() + L" を作成できません.");
    box->PressOk();
    dialog_ = WaitForVisibleWindow(program_->Id(), DialogClass);
    ASSERT_NE(dialog_, nullptr);
    EXPECT_TRUE(Checked(Control("SpeedButton3")));
    EXPECT_EQ(Ask(Control("TrackBar1"), TBM_GETPOS), 3);
    EXPECT_EQ(program_->SettingsBytes(), settings);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(appData) / L"Wipora"));
    // The folder goes when the test ends, and a read-only file would stay in it.
    SetFileAttributesW(program_->SettingsPath().c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The box of a failed save is the dialog's: the dialog is disabled under it, and its OK, clicked
// for real beside the box, raises no second box.
TEST_F(DialogTest, TheBoxOfAFailedSaveIsModalToTheDialog)
{
    Open();
    ASSERT_TRUE(SetFileAttributesW(program_->SettingsPath().c_str(), FILE_ATTRIBUTE_READONLY));
    ClickOn("Button1");
    const auto box = WaitForMessageBox(program_->Id());
    ASSERT_TRUE(box);
    EXPECT_FALSE(IsWindowEnabled(dialog_));
    // Out of the way of the dialog's OK.
    SetWindowPos(box->Handle(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(WaitUntil([&] { return WindowRect(box->Handle()).left == 0; }));
    ClickOn("Button1");
    Sleep(static_cast<DWORD>(QuietWait.count()));
    const auto windows = VisibleTopLevelWindows(program_->Id());
    EXPECT_EQ(std::count_if(windows.begin(), windows.end(), [](HWND w) { return ClassName(w) == L"#32770"; }), 1);
    box->PressOk();
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(dialog_) != FALSE; }));
    EXPECT_TRUE(program_->Running());
    SetFileAttributesW(program_->SettingsPath().c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A conversion error quoting a 1 MB line without blanks: its box shows the text capped and broken
// into lines, within the screen with its OK button.
TEST_F(DialogTest, TheBoxOfAHugeLineStaysWithinTheScreen)
{
    Start("[POWER]\r\n" + std::string(1000000, '1') + "\r\n");
    const auto box = WaitForMessageBox(program_->Id());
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
    EXPECT_EQ(VisibleTopLevelWindows(program_->Id()), std::vector<HWND>{dialog_});
    EXPECT_TRUE(program_->Running());
    EXPECT_EQ(program_->SettingsBytes(), FileOf(0, 1, 7, 1));
}

TEST_F(DialogTest, TheAnimationShowsTheStripsFramesInTurn)
{
    using expected::AnimationFrames, expected::AnimationFrameWidth, expected::AnimationFrameHeight;
    Open();
    const Surface strip = ProgramPicture(program_->Folder() / L"Wipora.scr", L"ANIM");
    ASSERT_EQ(strip.Width(), AnimationFrames * AnimationFrameWidth);
    ASSERT_EQ(strip.Height(), AnimationFrameHeight);
    std::array<Surface, AnimationFrames> frames;
    for (int k = 0; k < AnimationFrames; ++k)
        frames[k] = Crop(strip, {AnimationFrameWidth * k, 0, AnimationFrameWidth, AnimationFrameHeight});
    const RECT shown = ClientRectOnScreen(Control("imgDisp"));
    const auto frameShown = [&]() -> int {
        const Surface now = CaptureScreen(shown);
        for (int k = 0; k < AnimationFrames; ++k)
            if (Equal(frames[k], now)) return k;
        return -1;
    };
    // 2.5 loops of 1.6 s: every frame, each followed by the next.
    std::vector<int> seen;
    const auto until = std::chrono::steady_clock::now() + 4s;
    while (std::chrono::steady_clock::now() < until) {
        const int k = frameShown();
        if (k >= 0 && (seen.empty() || seen.back() != k)) seen.push_back(k);
        Sleep(10);
    }
    ASSERT_GE(seen.size(), 2u * AnimationFrames) << "frames seen: " << ::testing::PrintToString(seen);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], (seen[i - 1] + 1) % AnimationFrames) << "after " << seen[i - 1];
    EXPECT_EQ(std::set<int>(seen.begin(), seen.end()).size(), static_cast<std::size_t>(AnimationFrames));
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
    const RECT client = ClientRectOnScreen(dialog_);
    EXPECT_TRUE(WithinAPixel({0, 0, Width(client), Height(client)},
                             ScaledEdges({0, 0, expected::DialogClientWidth, expected::DialogClientHeight}, scale)));
    const RECT frame = WindowRect(dialog_), screen = ScreenRect();
    EXPECT_EQ(frame.left, (Width(screen) - Width(frame)) / 2);
    EXPECT_EQ(frame.top, (Height(screen) - Height(frame)) / 2);

    const DialogFont font(Scaled(expected::FontPixelHeight));
    for (const expected::Control& control : expected::DialogControls) {
        SCOPED_TRACE(control.name);
        HWND child = Control(control.name);
        ASSERT_NE(child, nullptr);
        const std::wstring caption = Wide(control.caption);
        EXPECT_EQ(ControlText(child), caption);
        EXPECT_TRUE(WithinAPixel(InClient(dialog_, child), DesignedEdges(control, scale, font)));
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
        if (control.kind == Kind::Label && area.left < ClientRectOnScreen(dialog_).right)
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
    const std::filesystem::path program = program_->Folder() / L"Wipora.scr";
    const Surface strip = ProgramPicture(program, L"ANIM");
    const RECT shown = ClientRectOnScreen(Control("imgDisp"));
    EXPECT_TRUE(WaitUntil([&] { return testing::ShowsAFrameScaled(strip, expected::AnimationFrameWidth, CaptureScreen(shown)); }))
        << "imgDisp shows no frame of the strip smoothly scaled";

    const Rgb face = SystemColour(COLOR_BTNFACE);
    for (const auto& [button, name] : {std::pair{"SpeedButton2", L"GLYPH2"}, {"SpeedButton3", L"GLYPH3"}}) {
        SCOPED_TRACE(button);
        const Surface glyph = ProgramPicture(program, name);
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
