// The native saver where only Xinerama knows the monitors (./on-two-screens,
// ../common/two-screens.bash: no RandR, two screens side by side): it covers both and gives each
// its own character.
#include "../common/ExpectedSettings.h"
#include "../common/ExpectedTrail.h"
#include "Harness.h"

namespace wipora::x11test {
namespace {

// As ../common/two-screens.bash lays them out, the first screen first.
constexpr Rect Monitors[] = {{640, 0, 800, 600}, {0, 120, 640, 480}};
constexpr Rect Covered{0, 0, 1440, 600};

TEST(XineramaMonitors, TheSaverCoversBothAndWipesEachOnItsOwn)
{
    TestDisplay display;
    ASSERT_EQ((Rect{0, 0, display.Width(), display.Height()}), Covered) << "run through ./on-two-screens";
    // What lies between the monitors reads as nothing in particular: the desktop is shown, and
    // read, on the monitors alone.
    const Surface desktop = DistinctPicture(Covered.w, Covered.h);
    for (const Rect& monitor : Monitors) display.ShowPicture(Crop(desktop, monitor), monitor);
    WiporaProcess program(expected::FileOf(0, 0, 7, 1));
    program.Start({"/s"});
    const auto saver = display.WaitForSaverWindow();
    ASSERT_TRUE(saver) << program.Errors();
    EXPECT_EQ(display.Geometry(*saver), Covered);
    const Surface mask = AssetPicture("wipora.bmp");
    for (const Rect& monitor : Monitors) {
        const Rect band = expected::FirstTrailBand(monitor);
        const Surface trail = WipedOnce(desktop, band, mask, expected::FirstStripMaskRow, expected::DefaultPower);
        EXPECT_TRUE(SamePixelsWithin(
            trail, [&] { return display.Read(band); }, 15s))
            << "the monitor at " << monitor.x << ", " << monitor.y << program.Errors();
    }
    EXPECT_TRUE(program.Running());
}

} // namespace
} // namespace wipora::x11test
