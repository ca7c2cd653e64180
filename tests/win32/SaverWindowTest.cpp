#include "platform/SaverWindow.h"
#include "backends/win32/Platform.h"

#include "NoSaverEvents.h"
#include "ScreenReader.h"

#include <gtest/gtest.h>

namespace wipora {
namespace {

std::uint32_t Pattern(int x, int y) { return Bgr((x * 7) & 255, (y * 3) & 255, (x + y) & 255); }

// The number of pixels of the area that differ from what the surface holds there.
int Mismatches(const Surface& expected, const Rect& area)
{
    const Surface shown = testing::ReadScreen(area);
    int wrong = 0;
    for (int y = 0; y < area.h; ++y)
        for (int x = 0; x < area.w; ++x) wrong += shown.Pixel(x, y) != expected.Pixel(area.x + x, area.y + y);
    return wrong;
}

TEST(SaverWindow, PaintsItsImageExactlyAcrossTheScreen)
{
    win32::Win32Platform platform;
    testing::NoSaverEvents events;
    Surface image(platform.ScreenWidth(), platform.ScreenHeight());
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) image.SetPixel(x, y, Pattern(x, y));
    auto window = platform.CreateSaverWindow(events, {});
    window->SetImage(image, image.Bounds());
    window->SetBounds(image.Bounds());
    window->Show();
    testing::PumpFor(300);
    EXPECT_EQ(Mismatches(image, image.Bounds()), 0);
}

TEST(SaverWindow, PresentPutsOnlyTheChangedRectangleOnTheScreen)
{
    win32::Win32Platform platform;
    testing::NoSaverEvents events;
    Surface image(platform.ScreenWidth(), platform.ScreenHeight());
    auto window = platform.CreateSaverWindow(events, {});
    window->SetImage(image, image.Bounds());
    window->SetBounds(image.Bounds());
    window->Show();
    testing::PumpFor(300);

    const Surface before = image;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) image.SetPixel(x, y, Pattern(x, y));
    // Partly off the right edge, as a character entering the screen is.
    const Rect changed{image.Width() - 100, 40, 320, 180};
    window->Present(changed);
    testing::PumpFor(200);

    const Rect inside{changed.x, changed.y, 100, changed.h};
    EXPECT_EQ(Mismatches(image, inside), 0);
    EXPECT_EQ(Mismatches(before, {0, 0, image.Width(), changed.y}), 0);
    EXPECT_EQ(Mismatches(before, {0, changed.y, changed.x, changed.h}), 0);
    EXPECT_EQ(Mismatches(before, {0, changed.y + changed.h, image.Width(), image.Height() - changed.y - changed.h}), 0);
}

} // namespace
} // namespace wipora
