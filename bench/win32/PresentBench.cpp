// Times presenting one tick through the real Windows backend: the character's old and new
// 320 x 180 rectangles put on the screen from a surface made as the saver makes imgMain. Run it
// under Wine on displays of different sizes (bench/present): the figure must not grow with the
// screen.
#include "backends/win32/Platform.h"

#include "NoSaverEvents.h"

#include <windows.h>

#include <cstdio>

namespace {

void Pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

} // namespace

int main()
{
    wipora::win32::Win32Platform platform;
    wipora::testing::NoSaverEvents events;
    const int width = platform.ScreenWidth(), height = platform.ScreenHeight();
    // Made as the saver makes imgMain.
    wipora::Surface image = platform.CreateShownSurface(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.SetPixel(x, y, wipora::Bgr(x & 255, y & 255, (x ^ y) & 255));

    auto window = platform.CreateSaverWindow(events, {});
    window->SetImage(image, image.Bounds());
    window->SetBounds(image.Bounds());
    window->Show();
    Pump();

    constexpr int ticks = 2000;
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    for (int tick = 0; tick < ticks; ++tick) {
        // A leftward pass: the old rectangle and the new one, 24 pixels apart, on row 100.
        const int x = width - 24 * (tick % (width / 24 + 14));
        window->Present({x, 100, 320, 180});
        window->Present({x - 24, 100, 320, 180});
        GdiFlush();
        Pump();
    }
    QueryPerformanceCounter(&end);
    const double microseconds = 1e6 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
    std::printf("%dx%d: %.1f us per tick (%d ticks)\n", width, height, microseconds / ticks, ticks);
    return 0;
}
