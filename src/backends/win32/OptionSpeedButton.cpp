// The settings dialog's speed buttons on Windows:
// - a window class of our own (SpeedButtonClass), painted by hand: flat, raised under the
//   pointer (TrackMouseEvent), sunken and on a dithered face while down, sunken while held
// - the glyph left of the caption, centred together, 4 pixels apart at 96 dots an inch; its
//   bottom-left colour is transparent; at a higher resolution it is smoothly scaled, its edges
//   blended into the face (GdiAlphaBlend of premultiplied opacity)
// - the click on release over the button, with the mouse captured in between
// - BM_GETCHECK tells whether it is down
// Missing: keyboard use (the buttons take no focus, as intended), a disabled look.
#include "backends/win32/OptionSpeedButton.h"

#include "backends/win32/Window.h"
#include "framework/Exceptions.h"
#include "options/OptionDesign.h"
#include "pixels/SmoothScaling.h"
#include "platform/Platform.h"

#include <windowsx.h>

#include <algorithm>

namespace wipora::win32 {
namespace {

constexpr int GlyphSpacing = 4;

// The glyph as a 32-bit bitmap, whose pixels are laid out as a Surface's are.
UniqueGdiObject GlyphBitmap(const Surface& glyph)
{
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), glyph.Width(), -glyph.Height(), 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    UniqueGdiObject bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) throw Exception("ビットマップを作成できません");
    for (int y = 0; y < glyph.Height(); ++y)
        std::copy_n(glyph.Row(y), glyph.Width(), static_cast<std::uint32_t*>(bits) + static_cast<std::size_t>(y) * glyph.Width());
    return bitmap;
}

// The face of a button that is down: button face and highlight in a checkerboard.
UniqueGdiObject DitherBrush()
{
    static constexpr WORD checker[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    UniqueGdiObject pattern(CreateBitmap(8, 8, 1, 1, checker));
    return UniqueGdiObject(CreatePatternBrush(static_cast<HBITMAP>(pattern.get())));
}

} // namespace

Win32SpeedButton::Win32SpeedButton(HWND parent, int id, std::wstring_view caption, const Surface& glyph)
    : caption_(caption),
      glyph_(ClearWhereBottomLeftColour(glyph))
{
    WNDCLASSEXW windowClass{};
    windowClass.lpfnWndProc = &Procedure;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = SpeedButtonClass;
    RegisterClassOnce(windowClass);
    // Speed buttons side by side share a column (one ends where the next begins). Clipped by
    // the siblings above it, each is put above those made before it, so that the later one shows
    // that column whichever paints last, as a form paints its later controls over earlier ones.
    CreateWindowExW(0, SpeedButtonClass, caption_.c_str(), WS_CHILD | WS_VISIBLE | WS_GROUP | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), this);
    if (!hwnd_) throw Exception(std::string(CannotCreateWindowText));
    SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32SpeedButton::SetScale(HFONT font, int dotsPerInch)
{
    font_ = font;
    spacing_ = AtDotsPerInch(GlyphSpacing, dotsPerInch);
    const Surface glyph = ScaledSmoothly(glyph_, AtDotsPerInch(glyph_.Width(), dotsPerInch), AtDotsPerInch(glyph_.Height(), dotsPerInch));
    glyphBitmap_ = glyph.Width() > 0 ? GlyphBitmap(glyph) : UniqueGdiObject();
    glyphWidth_ = glyph.Width();
    glyphHeight_ = glyph.Height();
    Refresh();
}

void Win32SpeedButton::SetDown(bool down)
{
    if (down == down_) return;
    down_ = down;
    Refresh();
}

void Win32SpeedButton::Refresh() { InvalidateRect(hwnd_, nullptr, FALSE); }

void Win32SpeedButton::Paint(HDC dc) const
{
    RECT area;
    GetClientRect(hwnd_, &area);
    const bool sunken = down_ || pressing_;
    if (down_ && !pressing_) {
        const UniqueGdiObject dither = DitherBrush();
        SetTextColor(dc, GetSysColor(COLOR_BTNFACE));
        SetBkColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        FillRect(dc, &area, static_cast<HBRUSH>(dither.get()));
    } else {
        FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    }
    if (sunken) DrawEdge(dc, &area, BDR_SUNKENOUTER, BF_RECT);
    else if (hot_) DrawEdge(dc, &area, BDR_RAISEDINNER, BF_RECT);

    const HGDIOBJ oldFont = SelectObject(dc, font_);
    SIZE text{};
    if (!caption_.empty()) GetTextExtentPoint32W(dc, caption_.c_str(), static_cast<int>(caption_.size()), &text);
    const int spacing = glyphBitmap_ && !caption_.empty() ? spacing_ : 0;
    // Held or down, the content moves a pixel right and down, as into the button.
    const int shift = sunken ? 1 : 0;
    const int width = area.right - area.left, height = area.bottom - area.top;
    const int left = (width - (glyphWidth_ + spacing + text.cx)) / 2 + shift;
    if (glyphBitmap_) DrawGlyph(dc, left, (height - glyphHeight_) / 2 + shift);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    TextOutW(dc, left + glyphWidth_ + spacing, (height - text.cy) / 2 + shift, caption_.c_str(), static_cast<int>(caption_.size()));
    SelectObject(dc, oldFont);
}

void Win32SpeedButton::DrawGlyph(HDC dc, int x, int y) const
{
    UniqueMemoryDc memory(CreateCompatibleDC(dc));
    const HGDIOBJ old = SelectObject(memory.get(), glyphBitmap_.get());
    const BLENDFUNCTION premultiplied{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GdiAlphaBlend(dc, x, y, glyphWidth_, glyphHeight_, memory.get(), 0, 0, glyphWidth_, glyphHeight_, premultiplied);
    SelectObject(memory.get(), old);
}

LRESULT Win32SpeedButton::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto pointerInside = [&] {
        RECT area;
        GetClientRect(hwnd_, &area);
        return PtInRect(&area, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE;
    };
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd_, &ps);
        Paint(dc);
        EndPaint(hwnd_, &ps);
        return 0;
    }
    case WM_MOUSEMOVE: {
        if (!hot_) {
            hot_ = true;
            TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, hwnd_, 0};
            TrackMouseEvent(&leave);
            Refresh();
        }
        const bool pressing = GetCapture() == hwnd_ && pointerInside();
        if (pressing != pressing_) {
            pressing_ = pressing;
            Refresh();
        }
        return 0;
    }
    case WM_MOUSELEAVE:
        hot_ = false;
        Refresh();
        return 0;
    case WM_LBUTTONDOWN:
        SetCapture(hwnd_);
        pressing_ = true;
        Refresh();
        return 0;
    case WM_LBUTTONUP: {
        if (GetCapture() != hwnd_) return 0;
        const bool clicked = pointerInside();
        ReleaseCapture();
        if (clicked)
            SendMessageW(GetParent(hwnd_), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd_), BN_CLICKED), reinterpret_cast<LPARAM>(hwnd_));
        return 0;
    }
    case BM_GETCHECK:
        // Down reads as checked, as for the system's toggle buttons, so tools can tell.
        return down_ ? BST_CHECKED : BST_UNCHECKED;
    case WM_CAPTURECHANGED:
        pressing_ = false;
        Refresh();
        return 0;
    default:
        return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

} // namespace wipora::win32
