// The saver window's painting and presenting, read back from the screen.
#include "platform/SaverWindow.h"
#include "backends/win32/Platform.h"

#include "Harness.h"
#include "NoSaverEvents.h"

namespace wipora::win32test {
namespace {

TEST(SaverWindow, PaintsItsImageExactlyAcrossTheScreen)
{
    win32::Win32Platform platform;
    testing::NoSaverEvents events;
    // As large as the screen and placed at its origin, so image, window and screen coordinates are
    // the same and the comparison needs no offset.
    const Surface image = DistinctPicture(platform.ScreenWidth(), platform.ScreenHeight());
    auto window = platform.CreateSaverWindow(events, {});
    window->SetImage(image, image.Bounds());
    window->SetBounds(image.Bounds());
    window->Show();
    PumpFor(300ms);
    EXPECT_TRUE(SamePixels(image, CaptureScreen(image.Bounds())));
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
    PumpFor(300ms);

    // A copy of what the screen shows now, since the next line replaces the pixels everywhere.
    const Surface before = image;
    // SetImage is not called again: the new pixels can reach the screen only through the Surface
    // the window was given before, which therefore has to outlive its use there.
    image = DistinctPicture(image.Width(), image.Height());
    // Partly off the right edge, as a character entering the screen is.
    const Rect changed{image.Width() - 100, 40, 320, 180};
    window->Present(changed);
    PumpFor(200ms);

    // Of the 320 columns only the first 100 lie on the screen; the rest cannot be read back.
    const Rect inside{changed.x, changed.y, 100, changed.h};
    EXPECT_TRUE(SamePixels(Crop(image, inside), CaptureScreen(inside)));
    // Above, left of and below the change. Nothing lies to its right, so with the inside part
    // these cover the whole screen.
    for (const Rect& outside : {Rect{0, 0, image.Width(), changed.y}, Rect{0, changed.y, changed.x, changed.h},
                                Rect{0, changed.y + changed.h, image.Width(), image.Height() - changed.y - changed.h}})
        EXPECT_TRUE(SamePixels(Crop(before, outside), CaptureScreen(outside)));
}

} // namespace
} // namespace wipora::win32test
