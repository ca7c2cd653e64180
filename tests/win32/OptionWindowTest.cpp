// The settings dialog's window when the system moves it to a monitor of another resolution, in
// this process: the system's message is sent to it as the system would send it. (Wine gives
// every monitor one resolution and never sends it.)
#include "platform/OptionWindow.h"
#include "backends/win32/Platform.h"
#include "pixels/Dib.h"

#include "../common/ExpectedDialog.h"
#include "../common/ScaledPictures.h"
#include "DialogLayout.h"
#include "Harness.h"

#include <commctrl.h>

namespace wipora::win32test {
namespace {

class NoOptionEvents final : public OptionWindowEvents {
public:
    void SpeedButton1Click() override {}
    void SpeedButton2Click() override {}
    void SpeedButton3Click() override {}
    void SpeedButton4Click() override {}
    void SpeedButton5Click() override {}
    void TrackBar1Change(int) override {}
    void CheckBox1Click(bool) override {}
    void Button1Click() override {}
    void Button2Click() override {}
    void Timer1Timer() override {}
    void SpeedButton1MouseMove() override {}
    void SpeedButton2MouseMove() override {}
    void SpeedButton3MouseMove() override {}
    void SpeedButton4MouseMove() override {}
    void SpeedButton5MouseMove() override {}
    void Button1MouseMove() override {}
    void Button2MouseMove() override {}
    void imgDispMouseMove() override {}
};

// What the system sends a window of a program aware of each monitor's resolution when it is
// dragged onto a monitor of another: first it asks the size the window wants there, then it
// tells the window the new resolution and the rectangle to take, at the size given.
RECT MoveToResolution(HWND dialog, int dotsPerInch, POINT corner)
{
    SIZE size{};
    SendMessageW(dialog, WM_GETDPISCALEDSIZE, static_cast<WPARAM>(dotsPerInch), reinterpret_cast<LPARAM>(&size));
    RECT suggested{corner.x, corner.y, corner.x + size.cx, corner.y + size.cy};
    SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(dotsPerInch, dotsPerInch), reinterpret_cast<LPARAM>(&suggested));
    PumpFor(300ms);
    return suggested;
}

TEST(OptionWindow, LaysItselfOutAgainOnAMonitorOfAnotherResolution)
{
    win32::Win32Platform platform;
    NoOptionEvents events;
    const auto window = platform.CreateOptionWindow(events);
    const HWND dialog = FindWindowW(L"TfrmOption", nullptr);
    ASSERT_NE(dialog, nullptr);
    MoveMouse({5, 5});
    window->Show();
    PumpFor(300ms);
    const RECT opened = WindowRect(dialog);
    const Surface asOpened = CaptureScreen(opened);

    constexpr int Doubled = 192;
    const RECT suggested = MoveToResolution(dialog, Doubled, {40, 30});
    EXPECT_EQ(Corners(WindowRect(dialog)), Corners(suggested));
    // The size asked for is the frame at that resolution around the designed client area doubled.
    RECT frame{0, 0, 2 * expected::DialogClientWidth, 2 * expected::DialogClientHeight};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(Style(dialog)), FALSE, static_cast<DWORD>(ExStyle(dialog)), Doubled);
    EXPECT_EQ(Width(suggested), Width(frame));
    EXPECT_EQ(Height(suggested), Height(frame));

    const DialogFont font(2 * expected::FontPixelHeight);
    for (const expected::Control& control : expected::DialogControls) {
        SCOPED_TRACE(control.name);
        const HWND child = GetDlgItem(dialog, IdOf(control.name));
        ASSERT_NE(child, nullptr);
        EXPECT_TRUE(WithinAPixel(InClient(dialog, child), DesignedEdges(control, 2, font)));
        // The speed buttons are ours, drawn in the dialog's font too; a slider and a picture show
        // no text.
        if (control.kind == expected::Kind::SpeedButton || control.caption.empty()) continue;
        LOGFONTW shown{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)), sizeof shown, &shown);
        EXPECT_EQ(shown.lfHeight, -2 * expected::FontPixelHeight);
    }
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, IdOf("TrackBar1")), TBM_GETTHUMBLENGTH, 0, 0), 2 * expected::ThumbLength);
    // The glyphs grow with it.
    const Surface glyph = DecodeDib(platform.Picture("GLYPH2"));
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const Surface onFace = testing::OverFace(glyph, Bgr(GetRValue(face), GetGValue(face), GetBValue(face)));
    const Surface button = CaptureScreen(ClientRectOnScreen(GetDlgItem(dialog, IdOf("SpeedButton2"))));
    EXPECT_TRUE(testing::FindSmoothlyScaled(onFace, 2 * expected::GlyphSize, 2 * expected::GlyphSize, button));

    // Back where it opened, as it opened.
    MoveToResolution(dialog, expected::DesignDotsPerInch, {opened.left, opened.top});
    EXPECT_EQ(Corners(WindowRect(dialog)), Corners(opened));
    EXPECT_TRUE(SamePixels(asOpened, CaptureScreen(opened)));
}

} // namespace
} // namespace wipora::win32test
