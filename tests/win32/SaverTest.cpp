// The running saver seen from outside: a topmost borderless window over the whole screen that
// shows the desktop as it was, wipes it as the formula says, and ends with status 0 on a key, a
// click or the mouse rule.
#include "../common/ExpectedMessages.h"
#include "../common/ExpectedTrail.h"
#include "EndingInput.h"
#include "Harness.h"

namespace wipora::win32test {
namespace {

constexpr std::wstring_view SaverClass = L"TfrmWipora";
// Slow ticks (100 ms) give the scenarios time before the character reaches the left part.
constexpr std::string_view SlowSettings = "[SPEED]\r\n0\r\n";
// Where the pointer rests while the saver starts. The window that appears under it is told of
// the pointer there, and that real move may arrive after moves posted at once (posted messages
// come first), so each posted sequence is laid out so that a real move at the resting point,
// wherever it falls in between, cannot change its outcome.
constexpr POINT RestingPointer{100, 300};

class SaverTest : public ::testing::Test {
protected:
    // Starts "/s" and waits until its window shows and has the keyboard.
    HWND StartSaver(POINT restingPointer = RestingPointer)
    {
        MoveMouse(restingPointer);
        saver_.Start(L"/s");
        HWND window = WaitForVisibleWindow(saver_.Id(), SaverClass);
        if (window) {
            EXPECT_TRUE(WaitForForeground(window)) << "the saver must take the keyboard";
        }
        return window;
    }

    ScrProcess saver_{SlowSettings};
};

TEST_F(SaverTest, CoversTheScreenTopmostWithoutFrame)
{
    HWND window = StartSaver();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Corners(WindowRect(window)), Corners(ScreenRect()));
    EXPECT_TRUE(ExStyle(window) & WS_EX_TOPMOST);
    EXPECT_TRUE(Style(window) & WS_POPUP);
    EXPECT_FALSE(Style(window) & (WS_CAPTION | WS_BORDER | WS_THICKFRAME));
    EXPECT_EQ(VisibleTopLevelWindows(saver_.Id()), std::vector<HWND>{window});
}

TEST_F(SaverTest, ShowsTheDesktopAsItWas)
{
    const DesktopPicture desktop;
    ASSERT_NE(StartSaver(), nullptr);
    // The character enters at the right edge and moves 24 pixels a tick: for 13 slow ticks
    // (1.3 s) everything left of 424 pixels from that edge is the bare snapshot. A topmost
    // curtain over it, taken away again, makes the saver paint that part anew from its own
    // memory, so what is seen afterwards cannot be the desktop window left behind.
    const RECT screen = ScreenRect();
    const RECT left{0, 0, screen.right - 424, screen.bottom};
    {
        constexpr Rgb magenta = 0xFF00FF;
        const TestWindow curtain({.rect = left, .topmost = true, .content = Filled(Width(left), Height(left), magenta)});
        const POINT middle = Centre(left);
        ASSERT_TRUE(WaitUntil([&] { return CaptureScreen(left).Pixel(middle.x, middle.y) == magenta; })) << "the curtain stayed behind";
    }
    EXPECT_TRUE(SamePixelsWithin(
        Crop(desktop.Picture(), AsRect(left)), [&] { return CaptureScreen(left); }, 1s));
    EXPECT_TRUE(saver_.Running());
}

TEST_F(SaverTest, TheFirstPassLeavesTheTrailOfTheWipeFormula)
{
    const DesktopPicture desktop;
    ASSERT_NE(StartSaver(), nullptr);
    // The first pass's strip, in the right half: the character has left it after a third of the
    // pass, and the second pass reaches it only seconds after the first has ended.
    const int width = Width(ScreenRect());
    const Rect band{width / 2, 0, width - width / 2, expected::FirstStripRows};
    const Surface mask = ProgramPicture(saver_.Folder() / L"Wipora.scr", L"WIPORA");
    const Surface trail = WipedOnce(desktop.Picture(), band, mask, expected::FirstStripMaskRow, expected::DefaultPower);
    EXPECT_TRUE(SamePixelsWithin(
        trail, [&] { return CaptureScreen(band); }, 15s));
    EXPECT_TRUE(saver_.Running());
}

// At 150 % the saver still works in physical pixels: its window covers every pixel of the
// display and its snapshot shows the desktop pixel for pixel, neither scaled nor shifted. The
// prefix's LogPixels holds for the programs started after it is written: the saver, not this
// one.
TEST_F(SaverTest, AtOneHundredAndFiftyPercentWorksInPhysicalPixels)
{
    constexpr DWORD dpi = 144;
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels", REG_DWORD, &dpi, sizeof dpi), ERROR_SUCCESS);
    const DesktopPicture desktop;
    HWND window = StartSaver();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Corners(WindowRect(window)), Corners(ScreenRect()));
    const RECT screen = ScreenRect();
    const RECT left{0, 0, screen.right - 424, screen.bottom};
    EXPECT_TRUE(SamePixelsWithin(
        Crop(desktop.Picture(), AsRect(left)), [&] { return CaptureScreen(left); }, 1s));
}

class SaverEnds : public SaverTest, public ::testing::WithParamInterface<EndingInput> {};

TEST_P(SaverEnds, WithStatusZero)
{
    HWND window = StartSaver();
    ASSERT_NE(window, nullptr);
    GetParam().give(window);
    EXPECT_EQ(saver_.WaitForExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(OnInput, SaverEnds,
                         ::testing::Values(EndingInput{"ShiftAlone", [](HWND) { PressKey(VK_SHIFT); }},
                                           EndingInput{"Space", [](HWND) { PressKey(VK_SPACE); }},
                                           EndingInput{"LeftClick", [](HWND) { Click(Centre(ScreenRect()), MouseButton::Left); }},
                                           EndingInput{"RightClick", [](HWND) { Click(Centre(ScreenRect()), MouseButton::Right); }},
                                           EndingInput{"MouseTwoRight",
                                                       [](HWND w) {
                                                           PostMouseMoves(w, {{100, 300}, {102, 300}});
                                                       }},
                                           EndingInput{"MouseTwoLeft",
                                                       [](HWND w) {
                                                           PostMouseMoves(w, {{100, 300}, {98, 300}});
                                                       }},
                                           EndingInput{"MouseTwoDown",
                                                       [](HWND w) {
                                                           PostMouseMoves(w, {{100, 300}, {100, 302}});
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaverTest, MouseStepsOtherThanTwoOnlyMoveTheMark)
{
    HWND window = StartSaver({104, 300});
    ASSERT_NE(window, nullptr);
    PostMouseMoves(window, {{100, 300}, {101, 300}, {104, 300}});
    EXPECT_FALSE(saver_.WaitForExit(QuietWait)) << "steps of 1 and 3 must not end the saver";
    // 104 was remembered: two more ends it.
    PostMouseMoves(window, {{106, 300}});
    EXPECT_EQ(saver_.WaitForExit(), 0u);
}

TEST(MalformedSettings, ShowTheErrorBeforeTheWindowAndAKeyStillEnds)
{
    MoveMouse(RestingPointer);
    ScrProcess saver("[POWER]\r\n3 \r\n");
    saver.Start(L"/s");
    const auto box = WaitForMessageBox(saver.Id());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Text(), Wide(expected::NotAnInteger("3 ")));
    EXPECT_EQ(box->Caption(), Wide(expected::ProgramTitle));
    EXPECT_EQ(box->Icon(), BoxIcon::Error);
    HWND window = FindTopLevelWindow(saver.Id(), SaverClass);
    EXPECT_FALSE(window && IsWindowVisible(window)) << "the error comes before the saver window shows";
    box->PressOk();
    window = WaitForVisibleWindow(saver.Id(), SaverClass);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(WaitForForeground(window));
    PressKey(VK_SHIFT);
    EXPECT_EQ(saver.WaitForExit(), 0u);
}

// A read-only Wipora.ini beside the program is the one the saver reads: its error shows.
TEST(ReadOnlySettings, AreTheOnesTheSaverReads)
{
    MoveMouse(RestingPointer);
    ScrProcess saver("[POWER]\r\n3 \r\n");
    ASSERT_TRUE(SetFileAttributesW(saver.SettingsPath().c_str(), FILE_ATTRIBUTE_READONLY));
    saver.Start(L"/s");
    const auto box = WaitForMessageBox(saver.Id());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Text(), Wide(expected::NotAnInteger("3 ")));
    box->PressOk();
    // The folder goes when the test ends, and a read-only file would stay in it.
    SetFileAttributesW(saver.SettingsPath().c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(SaverTest, FurtherStartsExitWithOneWhileItRuns)
{
    ASSERT_NE(StartSaver(), nullptr);
    for (const std::wstring_view arguments : {L"/s", L"/c"}) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(arguments)));
        ScrProcess second;
        second.Start(arguments);
        EXPECT_EQ(second.WaitForExit(), 1u);
    }
    EXPECT_TRUE(saver_.Running());
}

} // namespace
} // namespace wipora::win32test
