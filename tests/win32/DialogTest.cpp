// The settings dialog as the user sees it: its controls, what OK, Cancel and the close button
// leave in the settings file, the status texts under the pointer, the failures, and the
// animation on the screen.
#include "../common/ExpectedSettings.h"
#include "Canvas.h"
#include "Harness.h"

#include <commctrl.h>

#include <array>
#include <ostream>
#include <set>

namespace wipora::win32test {
namespace {

constexpr std::wstring_view DialogClass = L"TfrmOption";
constexpr std::wstring_view SpeedButtonClass = L"WiporaSpeedButton";
constexpr std::wstring_view OpeningStatus = L"　ワイポラの設定をします.";
constexpr std::wstring_view PowerStatus = L"　ワイポラの力の設定をします.";

// The control ids that the program documents (src/backends/win32/ControlIds.h).
enum ControlId : int {
    imgDisp = 100, GroupBox1 = 101, SpeedButton1 = 102, SpeedButton2 = 103, GroupBox2 = 104, SpeedButton3 = 105,
    SpeedButton4 = 106, GroupBox3 = 107, TrackBar1 = 108, StaticText1 = 109, Label4 = 110, Label7 = 111, Label5 = 112,
    Button1 = 113, Button2 = 114, Label6 = 115, Label3 = 116, Label1 = 117, SpeedButton5 = 118, StatusBar1 = 119,
    CheckBox1 = 120, imgAnim = 121,
};

using expected::FileOf;

RECT InClient(HWND dialog, HWND control)
{
    RECT rect = WindowRect(control);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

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

// A bitmap resource of the program, read from its file.
Picture ProgramPicture(const std::filesystem::path& program, const wchar_t* name)
{
    HMODULE module = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    auto bitmap = static_cast<HBITMAP>(LoadImageW(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    BITMAP size{};
    GetObjectW(bitmap, sizeof size, &size);
    Picture picture(size.bmWidth, size.bmHeight);
    BITMAPINFO info = TopDown32(size.bmWidth, size.bmHeight);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, static_cast<UINT>(size.bmHeight), picture.Data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(bitmap);
    FreeLibrary(module);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) picture.At(x, y) &= 0x00FFFFFF;
    return picture;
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
        MoveMouse(Away);
        ASSERT_TRUE(WaitUntil([] {
            POINT pointer{};
            return GetCursorPos(&pointer) && pointer.x == Away.x && pointer.y == Away.y;
        }));
        program_ = std::make_unique<ScrProcess>(settings);
        program_->Start(L"/c");
    }
    HWND Control(int id) const { return ChildById(dialog_, id); }
    std::wstring Status() const { return ControlText(Control(StatusBar1)); }
    void ClickOn(int id) const { Click(Centre(WindowRect(Control(id)))); }
    // Clicks on the slider's channel beside the thumb move it one step a click.
    void SlideTo(int position) const
    {
        const RECT track = WindowRect(Control(TrackBar1));
        for (int i = 0; i < 12 && Ask(Control(TrackBar1), TBM_GETPOS) != position; ++i) {
            const LRESULT before = Ask(Control(TrackBar1), TBM_GETPOS);
            Click({before < position ? track.right - 12 : track.left + 12, track.top + 10});
            WaitUntil([&] { return Ask(Control(TrackBar1), TBM_GETPOS) != before; });
        }
    }
    bool ExitsWithZero() const { return program_->WaitForExit() == std::optional<DWORD>(0); }

    std::unique_ptr<ScrProcess> program_;
    HWND dialog_ = nullptr;
};

struct Expected {
    const char* name;
    int id;
    std::wstring_view className;
    std::wstring_view text;
    RECT rect; // in the client area
};

constexpr RECT At(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }
constexpr RECT Within(const RECT& box, int x, int y, int w, int h) { return At(box.left + x, box.top + y, w, h); }

constexpr RECT Box1 = At(104, 8, 129, 49), Box2 = At(104, 64, 129, 49), Box3 = At(104, 120, 129, 65);
const std::array<Expected, 22> Design{{
    {"imgDisp", imgDisp, L"Static", L"", At(8, 16, 89, 153)},
    {"GroupBox1", GroupBox1, L"Button", L"行動", Box1},
    {"SpeedButton1", SpeedButton1, SpeedButtonClass, L"標準", Within(Box1, 8, 16, 57, 25)},
    {"SpeedButton2", SpeedButton2, SpeedButtonClass, L"任意", Within(Box1, 64, 16, 57, 25)},
    {"GroupBox2", GroupBox2, L"Button", L"速さ", Box2},
    {"SpeedButton3", SpeedButton3, SpeedButtonClass, L"遅い", Within(Box2, 8, 16, 57, 25)},
    {"SpeedButton4", SpeedButton4, SpeedButtonClass, L"速い", Within(Box2, 64, 16, 57, 25)},
    {"GroupBox3", GroupBox3, L"Button", L"力", Box3},
    {"TrackBar1", TrackBar1, TRACKBAR_CLASSW, L"", Within(Box3, 2, 16, 95, 28)},
    {"StaticText1", StaticText1, L"Static", L"7", Within(Box3, 96, 19, 25, 14)},
    {"Label4", Label4, L"Static", L"弱", Within(Box3, 9, 45, 12, 12)},
    {"Label7", Label7, L"Static", L"普通", Within(Box3, 38, 45, 24, 12)},
    {"Label5", Label5, L"Static", L"強", Within(Box3, 81, 45, 12, 12)},
    {"Button1", Button1, L"Button", L"OK", At(240, 16, 81, 25)},
    {"Button2", Button2, L"Button", L"キャンセル", At(240, 48, 81, 25)},
    {"Label6", Label6, L"Static", L"ワイポラ Saver", At(240, 112, 80, 12)},
    {"Label3", Label3, L"Static", L"Ver.1.00", At(240, 128, 40, 12)},
    {"Label1", Label1, L"Static", L"© 2026", At(240, 152, 77, 12)},
    {"SpeedButton5", SpeedButton5, SpeedButtonClass, L"Q.Vantor", At(240, 165, 81, 15)},
    {"StatusBar1", StatusBar1, STATUSCLASSNAMEW, OpeningStatus, At(0, 193, 330, 19)},
    {"CheckBox1", CheckBox1, L"Button", L"ロゴの表示", At(360, 24, 81, 17)},
    {"imgAnim", imgAnim, L"Static", L"", At(496, 24, 105, 105)},
}};

// A label is as wide as its text in the dialog's font, but never narrower than designed.
int LabelWidth(std::wstring_view text, int designed)
{
    HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"ＭＳ Ｐゴシック");
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    SIZE size{};
    GetTextExtentPoint32W(screen, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    return std::max<int>(designed, size.cx);
}

TEST_F(DialogTest, HasEveryControlWhereItIsDesigned)
{
    Open();
    EXPECT_EQ(WindowText(dialog_), L"ワイポラの設定");
    const RECT client = ClientRectOnScreen(dialog_);
    EXPECT_EQ(Width(client), 330);
    EXPECT_EQ(Height(client), 212);
    const RECT frame = WindowRect(dialog_), screen = ScreenRect();
    EXPECT_EQ(frame.left, (Width(screen) - Width(frame)) / 2);
    EXPECT_EQ(frame.top, (Height(screen) - Height(frame)) / 2);
    const LONG_PTR style = Style(dialog_);
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);

    for (const Expected& control : Design) {
        SCOPED_TRACE(control.name);
        HWND child = Control(control.id);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(GetParent(child), dialog_);
        EXPECT_EQ(ClassName(child), control.className);
        EXPECT_EQ(ControlText(child), control.text);
        RECT expected = control.rect;
        if (control.className == L"Static" && !control.text.empty() && control.id != StaticText1)
            expected.right = expected.left + LabelWidth(control.text, Width(control.rect));
        const RECT actual = InClient(dialog_, child);
        EXPECT_EQ(std::make_tuple(actual.left, actual.top, actual.right, actual.bottom),
                  std::make_tuple(expected.left, expected.top, expected.right, expected.bottom));
    }

    HWND track = Control(TrackBar1);
    EXPECT_EQ(Ask(track, TBM_GETRANGEMIN), 0);
    EXPECT_EQ(Ask(track, TBM_GETRANGEMAX), 10);
    EXPECT_EQ(Ask(track, TBM_GETLINESIZE), 1);
    EXPECT_EQ(Ask(track, TBM_GETPAGESIZE), 1);
    EXPECT_EQ(Ask(track, TBM_GETTHUMBLENGTH), 20);
    EXPECT_EQ(Ask(track, TBM_GETNUMTICS), 11);
    EXPECT_EQ(Style(track) & (TBS_VERT | TBS_BOTTOM | TBS_AUTOTICKS | TBS_FIXEDLENGTH), TBS_BOTTOM | TBS_AUTOTICKS | TBS_FIXEDLENGTH);
    EXPECT_EQ(Style(Control(StaticText1)) & (SS_TYPEMASK | SS_SUNKEN), SS_CENTER | SS_SUNKEN);
    EXPECT_EQ(Style(Control(StatusBar1)) & SBARS_SIZEGRIP, 0);
    EXPECT_EQ(Ask(Control(StatusBar1), SB_GETPARTS), 1);
    EXPECT_EQ(Style(Control(GroupBox1)) & BS_TYPEMASK, BS_GROUPBOX);
    EXPECT_EQ(Style(Control(CheckBox1)) & BS_TYPEMASK, BS_AUTOCHECKBOX);

    // StaticText1 shows its number on white.
    const RECT number = ClientRectOnScreen(Control(StaticText1));
    EXPECT_EQ(CaptureScreen({number.left + 1, number.top + 1, number.left + 3, number.top + 3}), Picture(2, 2, 0xFFFFFF));
}

TEST_F(DialogTest, TabsThroughTheControlsInTheDesignedOrder)
{
    Open();
    std::vector<int> stacked, stops;
    for (HWND child = GetWindow(dialog_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const int id = GetDlgCtrlID(child);
        if (std::set<int>{Button1, Button2, GroupBox1, GroupBox2, GroupBox3, TrackBar1, StaticText1, CheckBox1}.contains(id))
            stacked.push_back(id);
        if (Style(child) & WS_TABSTOP) stops.push_back(id);
    }
    EXPECT_EQ(stacked, (std::vector<int>{Button1, Button2, GroupBox1, GroupBox2, GroupBox3, TrackBar1, StaticText1, CheckBox1}));
    EXPECT_EQ(stops, (std::vector<int>{Button1, Button2, TrackBar1, CheckBox1}));

    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == dialog_ && FocusOf(dialog_) == Control(Button1); }));
    for (int next : {Button2, TrackBar1, CheckBox1, Button1}) {
        PressKey(VK_TAB);
        EXPECT_TRUE(WaitUntil([&] { return FocusOf(dialog_) == Control(next); })) << "to " << next;
    }
}

TEST_F(DialogTest, OkWritesTheChosenValuesAndCloses)
{
    const std::string noLogo = FileOf(0, 1, 7, 0);
    Open(noLogo);
    ASSERT_EQ(program_->SettingsBytes(), noLogo);
    EXPECT_TRUE(Checked(Control(SpeedButton1)) && Checked(Control(SpeedButton4)) && !Checked(Control(CheckBox1)));
    ClickOn(SpeedButton2); // 任意
    ClickOn(SpeedButton3); // 遅い
    SlideTo(10);
    ASSERT_TRUE(WaitUntil([&] { return ControlText(Control(StaticText1)) == L"10"; }));
    EXPECT_EQ(Status(), PowerStatus);
    EXPECT_TRUE(Checked(Control(SpeedButton2)) && !Checked(Control(SpeedButton1)));
    EXPECT_TRUE(Checked(Control(SpeedButton3)) && !Checked(Control(SpeedButton4)));
    EXPECT_EQ(program_->SettingsBytes(), noLogo) << "nothing is saved before OK";
    ClickOn(Button1);
    EXPECT_TRUE(ExitsWithZero());
    EXPECT_EQ(program_->SettingsBytes(), "[ACTION]\r\n1\r\n[SPEED]\r\n0\r\n[POWER]\r\n10\r\n[ROGO]\r\n0\r\n");
}

TEST_F(DialogTest, ThePressedButtonStaysDownAndIsDrawnSunken)
{
    Open();
    ClickOn(SpeedButton1);
    MoveMouse(Away);
    EXPECT_TRUE(Checked(Control(SpeedButton1)));
    EXPECT_FALSE(Checked(Control(SpeedButton2)));
    const Rgb face = SystemColour(COLOR_BTNFACE), shadow = SystemColour(COLOR_BTNSHADOW), light = SystemColour(COLOR_BTNHIGHLIGHT);
    const Rgb transparent = [&] {
        const Picture glyph = ProgramPicture(program_->Folder() / L"Wipora.scr", L"GLYPH1");
        return glyph.At(0, glyph.Height() - 1);
    }();
    ASSERT_TRUE(WaitUntil([&] {
        const Picture down = CaptureScreen(ClientRectOnScreen(Control(SpeedButton1)));
        const Picture up = CaptureScreen(ClientRectOnScreen(Control(SpeedButton2)));
        // Sunken: a shadow on the left and top; dithered inside. Flat: face to the edge.
        const bool sunken = down.At(0, 12) == shadow && down.At(5, 0) == shadow &&
                            std::set<Rgb>{down.At(2, 2), down.At(3, 2)} == std::set<Rgb>{face, light};
        const bool flat = up.At(0, 12) == face && up.At(5, 0) == face && up.At(2, 2) == face && up.At(3, 2) == face;
        bool glyphsTransparent = true;
        for (const Picture* button : {&down, &up})
            for (int y = 0; y < button->Height(); ++y)
                for (int x = 0; x < button->Width(); ++x) glyphsTransparent = glyphsTransparent && button->At(x, y) != transparent;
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
    ClickOn(SpeedButton2);
    ClickOn(SpeedButton4);
    SlideTo(9);
    ASSERT_TRUE(WaitUntil([&] { return ControlText(Control(StaticText1)) == L"9"; }));
    const std::string_view way = GetParam();
    if (way == "Cancel") ClickOn(Button2);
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
    EXPECT_EQ(Status(), OpeningStatus);
    struct Hover {
        int id;
        std::wstring_view status; // empty: the control leaves the text alone
    };
    constexpr std::array<Hover, 14> hovers{{
        {SpeedButton1, L"　上から下へ順にワイポラをします."},
        {GroupBox1, L""},
        {SpeedButton2, L"　ランダムな位置でワイポラをします."},
        {TrackBar1, L""},
        {SpeedButton3, L"　ゆっくりワイポラをします."},
        {Label7, L""},
        {SpeedButton4, L"　急いでワイポラをします."},
        {StaticText1, L""},
        {Button1, L"　設定を保存して終了します."},
        {Label6, L""},
        {Button2, L"　設定を保存しないで終了します."},
        {StatusBar1, L""},
        {imgDisp, OpeningStatus},
        {SpeedButton5, L"　ホームページを開きます."},
    }};
    std::wstring shown(OpeningStatus);
    for (const Hover& hover : hovers) {
        SCOPED_TRACE(hover.id);
        const RECT area = WindowRect(Control(hover.id));
        // A group box is hollow: the pointer goes onto its frame's caption row.
        MoveMouse(hover.id == GroupBox1 ? POINT{area.left + 3, area.top + 6} : Centre(area));
        if (hover.status.empty()) {
            Sleep(static_cast<DWORD>(QuietWait.count()));
            EXPECT_EQ(Status(), shown);
        } else {
            EXPECT_TRUE(WaitUntil([&] { return Status() == hover.status; })) << "shows " << ::testing::PrintToString(Status());
            shown = hover.status;
        }
    }
}

TEST_F(DialogTest, AMalformedFileShowsTheErrorThenTheDesignedStatesAndStays)
{
    const std::string malformed = "[SPEED]\r\n0\r\n[POWER]\r\nx\r\n";
    Start(malformed);
    const auto box = WaitForMessageBox(program_->Id());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Text(), L"'x' は整数ではありません.");
    EXPECT_EQ(box->Caption(), L"Wipora Saver");
    EXPECT_EQ(box->Icon(), BoxIcon::Error);
    box->PressOk();
    dialog_ = WaitForVisibleWindow(program_->Id(), DialogClass);
    ASSERT_NE(dialog_, nullptr);
    EXPECT_TRUE(Checked(Control(SpeedButton1)));
    EXPECT_FALSE(Checked(Control(SpeedButton2)));
    EXPECT_FALSE(Checked(Control(SpeedButton3)));
    EXPECT_TRUE(Checked(Control(SpeedButton4)));
    EXPECT_EQ(Ask(Control(TrackBar1), TBM_GETPOS), 7);
    EXPECT_EQ(ControlText(Control(StaticText1)), L"7");
    EXPECT_FALSE(Checked(Control(CheckBox1)));
    EXPECT_EQ(Status(), OpeningStatus);
    EXPECT_EQ(program_->SettingsBytes(), malformed);
}

TEST_F(DialogTest, AFileThatCannotBeWrittenIsReportedAndTheDialogStaysOpen)
{
    Open();
    ClickOn(SpeedButton2);
    // The program writes a new file beside the old one first; a folder of that name stops it.
    std::filesystem::create_directory(program_->Folder() / L"Wipora.ini.new");
    ClickOn(Button1);
    const auto box = WaitForMessageBox(program_->Id());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Text(), L"ファイル " + program_->SettingsPath().wstring() + L" を作成できません.");
    EXPECT_EQ(box->Icon(), BoxIcon::Error);
    box->PressOk();
    ASSERT_TRUE(WaitUntil([&] { return VisibleTopLevelWindows(program_->Id()) == std::vector<HWND>{dialog_}; }));
    EXPECT_EQ(program_->SettingsBytes(), FileOf(0, 1, 7, 1));

    std::filesystem::remove(program_->Folder() / L"Wipora.ini.new");
    ClickOn(Button1);
    EXPECT_TRUE(ExitsWithZero());
    EXPECT_EQ(program_->SettingsBytes(), FileOf(1, 1, 7, 1));
}

TEST_F(DialogTest, TheHomePageButtonReportsNothingWhereNoBrowserOpensIt)
{
    Open();
    ClickOn(SpeedButton5);
    ASSERT_TRUE(WaitUntil([&] { return Status() == L"　ホームページを開きます."; }));
    Sleep(static_cast<DWORD>(QuietWait.count()));
    EXPECT_EQ(VisibleTopLevelWindows(program_->Id()), std::vector<HWND>{dialog_});
    EXPECT_TRUE(program_->Running());
    EXPECT_EQ(program_->SettingsBytes(), FileOf(0, 1, 7, 1));
}

TEST_F(DialogTest, TheAnimationShowsTheStripsFramesInTurn)
{
    Open();
    const Picture strip = ProgramPicture(program_->Folder() / L"Wipora.scr", L"ANIM");
    ASSERT_EQ(strip.Width(), 1424);
    ASSERT_EQ(strip.Height(), 153);
    std::array<Picture, 16> frames;
    for (int k = 0; k < 16; ++k) frames[k] = strip.Crop({89 * k, 0, 89 * k + 89, 153});
    const RECT shown = ClientRectOnScreen(Control(imgDisp));
    const auto frameShown = [&]() -> int {
        const Picture now = CaptureScreen(shown);
        for (int k = 0; k < 16; ++k)
            if (now == frames[k]) return k;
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
    ASSERT_GE(seen.size(), 32u) << "frames seen: " << ::testing::PrintToString(seen);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], (seen[i - 1] + 1) % 16) << "after " << seen[i - 1];
    EXPECT_EQ(std::set<int>(seen.begin(), seen.end()).size(), 16u);
}

} // namespace
} // namespace wipora::win32test
