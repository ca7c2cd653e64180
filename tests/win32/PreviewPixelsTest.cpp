// The preview's painting inside a host of this process, read back from the screen.
#include "backends/win32/Platform.h"
#include "backends/win32/Utf16.h"
#include "launch/Launch.h"
#include "pixels/Dib.h"
#include "saver/TfrmWipora.h"

#include "Harness.h"

#include <string>
#include <thread>
#include <vector>

namespace wipora::win32test {
namespace {

// A preview host as the screen saver settings show one: a plain window of this process.
class Host {
public:
    Host(int width, int height)
    {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        windowClass.lpszClassName = L"PreviewHost";
        RegisterClassExW(&windowClass);
        hwnd_ = CreateWindowExW(0, L"PreviewHost", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, Left, Top, width, height, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    }
    ~Host() { DestroyWindow(hwnd_); }

    WindowId Id() const { return static_cast<WindowId>(reinterpret_cast<INT_PTR>(hwnd_)); }
    static constexpr int Left = 100;
    static constexpr int Top = 80;

private:
    HWND hwnd_;
};

// What a preview of the size shows: the title picture in the top-left corner, black beyond it.
Surface PreviewSeen(const Surface& picture, int width, int height)
{
    return Drawn(width, height,
                 [&](int x, int y) { return x < picture.Width() && y < picture.Height() ? picture.Pixel(x, y) : Bgr(0, 0, 0); });
}

struct HostSize {
    int width;
    int height;
};

class PreviewPixels : public ::testing::TestWithParam<HostSize> {};

// The host shows the title picture in its top-left corner and black beyond it.
TEST_P(PreviewPixels, ShowTheTitlePictureInTheTopLeftCorner)
{
    const auto [width, height] = GetParam();
    win32::Win32Platform platform;
    Host host(width, height);
    TfrmWipora form(platform, host.Id());
    form.SetBounds({0, 0, width, height});
    form.Show();
    PumpFor(300ms);

    const Surface expected = PreviewSeen(DecodeDib(platform.Picture("PREV")), width, height);
    EXPECT_TRUE(SamePixels(expected, CaptureScreen(Rect{Host::Left, Host::Top, width, height})));
}

INSTANTIATE_TEST_SUITE_P(Hosts, PreviewPixels, ::testing::Values(HostSize{152, 112}, HostSize{400, 300}));

// The program's preview face in this process, whose painting reaches the screen, in a host that
// is hidden and small until it is shown and then takes a larger size: the preview covers all of
// it, as the host has become.
TEST(PreviewFace, CoversAHostAtTheSizeItTakesAsItIsShown)
{
    const RECT grown{Host::Left, Host::Top, Host::Left + 400, Host::Top + 300};
    TestWindow host({.rect = {Host::Left, Host::Top, Host::Left + 152, Host::Top + 112}, .visible = false, .rectWhenShown = grown});
    std::thread preview([handle = host.HandleText()] {
        win32::Win32Platform platform;
        const std::vector<std::string> args{"/p", win32::Narrow(handle)};
        EXPECT_EQ(Launch(platform, args), 0);
    });
    win32::Win32Platform platform;
    const Surface expected = PreviewSeen(DecodeDib(platform.Picture("PREV")), Width(grown), Height(grown));
    EXPECT_TRUE(SamePixelsWithin(expected, [&] { return CaptureScreen(grown); }));
    // The preview ends with its host.
    host.Destroy();
    preview.join();
}

} // namespace
} // namespace wipora::win32test
