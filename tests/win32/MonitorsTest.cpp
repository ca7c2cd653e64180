// The saver on two monitors that Wine sees (./on-two-monitors, ../common/two-screens.bash):
// the primary, 800 x 600 at 0, 0, and a smaller one left of it and lower, 640 x 480 at -640, 120.
// The backend reports both and reads the screen at negative coordinates; the running saver
// covers both, wipes each monitor with a character of its own, and ends on input over either.
#include "backends/win32/Platform.h"

#include "../common/ExpectedTrail.h"
#include "EndingInput.h"
#include "Harness.h"

namespace wipora::win32test {
namespace {

constexpr std::wstring_view SaverClass = L"TfrmWipora";
// Slow ticks: the first passes take seconds (ExpectedTrail.h).
constexpr std::string_view SlowSettings = "[SPEED]\r\n0\r\n";
// As ../common/two-screens.bash lays them out.
constexpr Rect Primary{0, 0, 800, 600};
constexpr Rect Secondary{-640, 120, 640, 480};
constexpr RECT VirtualScreen{-640, 0, 800, 600};
// Over the secondary monitor, where the pointer rests while the saver starts: the window that
// appears under it is told of the pointer there, and that real move may arrive after moves
// posted at once, so the posted moves start from this point (SaverTest.cpp says more).
constexpr POINT OnTheSecondary{-300, 300};

TEST(Win32Platform, ReportsBothMonitorsThePrimaryFirst)
{
    win32::Win32Platform platform;
    EXPECT_EQ(platform.Monitors(), (std::vector<Rect>{Primary, Secondary}));
    EXPECT_EQ(platform.ScreenWidth(), Primary.w);
    EXPECT_EQ(platform.ScreenHeight(), Primary.h);
}

TEST(Win32Platform, CopiesTheScreenLeftOfThePrimary)
{
    const Surface picture = DistinctPicture(120, 90);
    const TestWindow shown({.rect = {-600, 200, -480, 290}, .content = picture});
    win32::Win32Platform platform;
    Surface copy(120, 90);
    EXPECT_TRUE(WaitUntil([&] { return platform.CopyScreen(copy, {-600, 200, 120, 90}) && Equal(copy, picture); }));
    EXPECT_TRUE(SamePixels(picture, copy));
}

class OnTwoMonitors : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(Corners(VirtualScreenRect()), Corners(VirtualScreen)) << "run through ./on-two-monitors";
        MoveMouse(OnTheSecondary);
        saver_.Start(L"/s");
        window_ = WaitForVisibleWindow(saver_.Id(), SaverClass);
        ASSERT_NE(window_, nullptr);
        EXPECT_TRUE(WaitForForeground(window_));
    }

    // A known desktop across both monitors, shown before the saver starts.
    DesktopPicture desktop_{VirtualScreen};
    ScrProcess saver_{SlowSettings};
    HWND window_ = nullptr;
};

TEST_F(OnTwoMonitors, TheSaverCoversBothAndWipesEachOnItsOwn)
{
    EXPECT_EQ(Corners(WindowRect(window_)), Corners(VirtualScreen));
    EXPECT_TRUE(ExStyle(window_) & WS_EX_TOPMOST);
    // Each monitor's first pass leaves the trail of the wipe formula in its own top rows.
    const Surface mask = ProgramPicture(saver_.Folder() / L"Wipora.scr", L"WIPORA");
    for (const Rect& monitor : {Primary, Secondary}) {
        const Rect band = expected::FirstTrailBand(monitor);
        const Rect inPicture{band.x - VirtualScreen.left, band.y - VirtualScreen.top, band.w, band.h};
        const Surface trail = WipedOnce(desktop_.Picture(), inPicture, mask, expected::FirstStripMaskRow, expected::DefaultPower);
        EXPECT_TRUE(SamePixelsWithin(
            trail, [&] { return CaptureScreen(band); }, 15s))
            << "the monitor at " << monitor.x << ", " << monitor.y;
    }
    EXPECT_TRUE(saver_.Running());
}

class EndsOnTheSecondary : public OnTwoMonitors, public ::testing::WithParamInterface<EndingInput> {};

TEST_P(EndsOnTheSecondary, WithStatusZero)
{
    GetParam().give(window_);
    EXPECT_EQ(saver_.WaitForExit(), 0u);
}

// The window's client area starts at the virtual screen's corner, so a client point is the
// screen point less that corner.
constexpr POINT InClient(POINT screen) { return {screen.x - VirtualScreen.left, screen.y - VirtualScreen.top}; }

INSTANTIATE_TEST_SUITE_P(
    Input, EndsOnTheSecondary,
    ::testing::Values(EndingInput{"Click", [](HWND) { Click(OnTheSecondary, MouseButton::Left); }},
                      EndingInput{"Key", [](HWND) { PressKey(VK_SPACE); }},
                      EndingInput{"MouseTwoRight",
                                  [](HWND w) {
                                      PostMouseMoves(w, {InClient(OnTheSecondary), InClient({OnTheSecondary.x + 2, OnTheSecondary.y})});
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wipora::win32test
