// The preview's painting inside a host of this process, read back from the screen.
#include "backends/win32/Platform.h"
#include "pixels/Dib.h"
#include "saver/TfrmWipora.h"

#include "Harness.h"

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

    const Surface picture = DecodeDib(platform.Picture("PREV"));
    const Surface expected = Drawn(
        width, height, [&](int x, int y) { return x < picture.Width() && y < picture.Height() ? picture.Pixel(x, y) : Bgr(0, 0, 0); });
    EXPECT_TRUE(SamePixels(expected, CaptureScreen(Rect{Host::Left, Host::Top, width, height})));
}

INSTANTIATE_TEST_SUITE_P(Hosts, PreviewPixels, ::testing::Values(HostSize{152, 112}, HostSize{400, 300}));

} // namespace
} // namespace wipora::win32test
