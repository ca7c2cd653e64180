// The saver over several monitors: our own full-screen runs ("/s", and "--root" with no daemon's
// window) take the monitors RandR reports, made here with xrandr on a 1824 × 768 screen, and
// give each its own character, which wipes its own monitor's rows and nothing beyond it.
#include "../common/ExpectedSettings.h"
#include "../common/ExpectedTrail.h"
#include "Harness.h"

#include <X11/Xatom.h>

#include <cstdlib>
#include <ostream>
#include <string>

namespace wipora::x11test {
namespace {

using expected::SlowStandard;

// Makes these the monitors RandR 1.5 reports, the first one primary. The first takes over the
// screen's own output, so that no monitor of the whole screen is left beside them.
::testing::AssertionResult SetMonitors(const std::vector<Rect>& monitors)
{
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const Rect& m = monitors[i];
        // Millimetres at 96 pixels an inch; RandR wants some.
        const std::string command = "xrandr --setmonitor " + std::string(i == 0 ? "'*M0'" : "M" + std::to_string(i)) + " " +
                                    std::to_string(m.w) + "/" + std::to_string(m.w * 254 / 960) + "x" + std::to_string(m.h) + "/" +
                                    std::to_string(m.h * 254 / 960) + "+" + std::to_string(m.x) + "+" + std::to_string(m.y) + " " +
                                    (i == 0 ? "screen" : "none") + " >/dev/null";
        if (std::system(command.c_str()) != 0) return ::testing::AssertionFailure() << command;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult DeleteMonitors(std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const std::string command = "xrandr --delmonitor M" + std::to_string(i) + " >/dev/null";
        if (std::system(command.c_str()) != 0) return ::testing::AssertionFailure() << command;
    }
    return ::testing::AssertionSuccess();
}

struct MonitorsCase {
    const char* name;
    std::vector<Rect> monitors; // the primary first
    Rect covered;               // the saver window's place: the rectangle that holds them all
    std::vector<Rect> gaps;     // the parts of the screen that no monitor shows
};

std::ostream& operator<<(std::ostream& out, const MonitorsCase& c) { return out << c.name; }

class OnMonitors : public ::testing::TestWithParam<MonitorsCase> {
protected:
    void SetUp() override
    {
        desktop_ = DistinctPicture(display_.Width(), display_.Height());
        desktopWindow_ = display_.ShowPicture(desktop_, {0, 0, display_.Width(), display_.Height()});
        ASSERT_TRUE(SetMonitors(GetParam().monitors));
    }

    // The next case of the same program finds the screen's one monitor again.
    void TearDown() override { EXPECT_TRUE(DeleteMonitors(GetParam().monitors.size())); }

    // Each monitor's first pass leaves the trail of the wipe formula in its own top rows.
    void ExpectEachMonitorsFirstTrail()
    {
        const Surface mask = AssetPicture("wipora.bmp");
        for (const Rect& monitor : GetParam().monitors) {
            const Rect band = expected::FirstTrailBand(monitor);
            const Surface trail = WipedOnce(desktop_, band, mask, expected::FirstStripMaskRow, expected::DefaultPower);
            EXPECT_TRUE(SamePixelsWithin(
                trail, [&] { return display_.Read(band); }, 15s))
                << "the monitor at " << monitor.x << ", " << monitor.y << program_.Errors();
        }
    }

    // Once every first pass is over, what no monitor shows is still the desktop: no character
    // walked or wiped there.
    void ExpectTheGapsUntouched()
    {
        for (const Rect& gap : GetParam().gaps)
            EXPECT_TRUE(SamePixels(Crop(desktop_, gap), display_.Read(gap))) << "the gap at " << gap.x << ", " << gap.y;
    }

    TestDisplay display_;
    Surface desktop_;
    ::Window desktopWindow_ = 0;
    WiporaProcess program_{SlowStandard};
};

// Two monitors of different sizes, the smaller lower, so that the rows above it are no
// monitor's; and a primary that is not the screen's top-left one.
const MonitorsCase SideBySide{
    "SideBySideOfDifferentSizes", {{0, 0, 1024, 768}, {1024, 168, 800, 600}}, {0, 0, 1824, 768}, {{1024, 0, 800, 168}}};
const MonitorsCase PrimaryOnTheRight{
    "ThePrimaryRightOfTheOther", {{800, 0, 1024, 600}, {0, 0, 800, 768}}, {0, 0, 1824, 768}, {{800, 600, 1024, 168}}};

class SaverOnMonitors : public OnMonitors {};

TEST_P(SaverOnMonitors, CoversThemAllAndWipesEachOnItsOwn)
{
    program_.Start({"/s"});
    const auto saver = display_.WaitForSaverWindow();
    ASSERT_TRUE(saver) << program_.Errors();
    EXPECT_EQ(display_.Geometry(*saver), GetParam().covered);
    ExpectEachMonitorsFirstTrail();
    ExpectTheGapsUntouched();
    EXPECT_TRUE(program_.Running());
}

INSTANTIATE_TEST_SUITE_P(Layouts, SaverOnMonitors,
                         ::testing::Values(SideBySide, PrimaryOnTheRight,
                                           // The bottom rows are no monitor's: the window leaves them to the desktop.
                                           MonitorsCase{"LeavingTheBottomUncovered",
                                                        {{0, 0, 1024, 600}, {1024, 0, 800, 600}},
                                                        {0, 0, 1824, 600},
                                                        {{0, 600, 1824, 168}}},
                                           // Mirrored monitors share one character: their rows are wiped once a pass.
                                           MonitorsCase{"MirroredBesideAnother",
                                                        {{0, 0, 1024, 768}, {0, 0, 1024, 768}, {1024, 168, 800, 600}},
                                                        {0, 0, 1824, 768},
                                                        {{1024, 0, 800, 168}}}),
                         [](const auto& info) { return std::string(info.param.name); });

class RootOnMonitors : public OnMonitors {};

TEST_P(RootOnMonitors, WipesEachMonitorOnItsOwn)
{
    // A hosted run shows the host's screenshot of the desktop, as a daemon leaves one, and takes
    // its settings from its command line alone.
    const Pixmap screenshot = display_.MakePixmap(desktop_);
    const Atom property = XInternAtom(display_.Get(), "_SCREENSAVER_SCREENSHOT", False);
    XChangeProperty(display_.Get(), display_.Root(), property, XA_PIXMAP, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&screenshot), 1);
    XSync(display_.Get(), False);
    program_.Start({"--root", "--slow"}, {program_.HomeAllowingDesktopImages()});
    // Our desktop window hides the root; once it is gone, the root shows what the program draws.
    EXPECT_FALSE(program_.WaitForExit(QuietWait)) << program_.Errors();
    display_.Destroy(desktopWindow_);
    ExpectEachMonitorsFirstTrail();
    ExpectTheGapsUntouched();
    EXPECT_TRUE(program_.Running());
}

INSTANTIATE_TEST_SUITE_P(Layouts, RootOnMonitors, ::testing::Values(SideBySide, PrimaryOnTheRight),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wipora::x11test
