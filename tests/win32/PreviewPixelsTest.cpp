#include "backends/win32/Platform.h"
#include "pixels/Dib.h"
#include "saver/TfrmWipora.h"

#include "ScreenReader.h"

#include <gtest/gtest.h>

namespace wipora {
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
        hwnd_ = CreateWindowExW(0, L"PreviewHost", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, Left, Top, width, height, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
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
    testing::PumpFor(300);

    const Surface picture = DecodeDib(platform.Picture("PREV"));
    const Surface shown = testing::ReadScreen({Host::Left, Host::Top, width, height});
    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool inPicture = x < picture.Width() && y < picture.Height();
            wrong += shown.Pixel(x, y) != (inPicture ? picture.Pixel(x, y) : Bgr(0, 0, 0));
        }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Hosts, PreviewPixels, ::testing::Values(HostSize{152, 112}, HostSize{400, 300}));

} // namespace
} // namespace wipora
