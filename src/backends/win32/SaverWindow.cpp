// The saver's window on Windows:
// - class "TfrmWipora", caption "frmWipora"; a topmost borderless pop-up, or a child of the
//   preview host
// - paints imgMain from memory through Framebuffer, the rest in button face; no background
//   erase, so nothing flickers
// - Present draws the changed rectangle at once through the class's own DC; imgMain's DIB
//   section is flushed out of GDI's batch before a tick writes it again
// - key-down (WM_SYSKEYDOWN too, so Alt and F10 count), any button, mouse moves, the timer
// - the main window: its destruction ends the message loop
// - a saver window covers the virtual screen, every monitor, at the bounds the form gives it in
//   physical pixels (the manifest's per-monitor awareness); the parts of it that no monitor
//   shows are drawn and never seen
// Missing: the monitors as they were at the start stay covered; a monitor added, removed or moved
// while the saver runs is not followed.
#include "backends/win32/SaverWindow.h"

#include "backends/win32/Framebuffer.h"
#include "backends/win32/Utf16.h"
#include "framework/Exceptions.h"
#include "platform/Platform.h"

#include <windowsx.h>

namespace wipora::win32 {
namespace {

constexpr UINT_PTR TimerId = 1;

} // namespace

Win32SaverWindow::Win32SaverWindow(Platform& platform, SaverWindowEvents& events, const WindowParams& params)
    : SaverWindowBase(platform, events),
      child_(params.child)
{
    const std::wstring className = Widen(SaverWindowClass);
    WNDCLASSEXW windowClass{};
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = &Procedure;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    windowClass.lpszClassName = className.c_str();
    RegisterClassOnce(windowClass);
    const DWORD style = (child_ ? WS_CHILD : WS_POPUP) | WS_CLIPCHILDREN;
    const DWORD extendedStyle = child_ ? 0 : WS_EX_TOPMOST;
    const HWND parent = reinterpret_cast<HWND>(static_cast<INT_PTR>(params.parent));
    const Rect& design = SaverWindowDesignBounds;
    CreateWindowExW(extendedStyle, className.c_str(), Widen(SaverWindowCaption).c_str(), style, design.x, design.y, design.w, design.h,
                    parent, nullptr, GetModuleHandleW(nullptr), this);
    if (!hwnd_) throw Exception(std::string(CannotCreateWindowText));
}

Win32SaverWindow::~Win32SaverWindow() = default;

void Win32SaverWindow::SetBounds(const Rect& bounds)
{
    SetWindowPos(hwnd_, nullptr, bounds.x, bounds.y, bounds.w, bounds.h, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32SaverWindow::ImagePlaced() { InvalidateRect(hwnd_, nullptr, FALSE); }

void Win32SaverWindow::Present(const Rect& changed)
{
    if (!IsWindowVisible(hwnd_)) return;
    // CS_OWNDC: the window keeps this context for its life; no release needed.
    Paint(GetDC(hwnd_), InWindow(changed));
}

void Win32SaverWindow::SetTimer(int intervalMs)
{
    if (intervalMs > 0) ::SetTimer(hwnd_, TimerId, static_cast<UINT>(intervalMs), nullptr);
    else KillTimer(hwnd_, TimerId);
}

void Win32SaverWindow::Show()
{
    ShowWindow(hwnd_, child_ ? SW_SHOWNA : SW_SHOW);
    if (!child_) SetForegroundWindow(hwnd_);
    UpdateWindow(hwnd_);
}

void Win32SaverWindow::Paint(HDC dc, const Rect& area) { Draw(dc, Image(), Parts(area)); }

LRESULT Win32SaverWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd_, &ps);
        const RECT& r = ps.rcPaint;
        Paint(dc, {r.left, r.top, r.right - r.left, r.bottom - r.top});
        EndPaint(hwnd_, &ps);
        return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        KeyDown(static_cast<int>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
        Click(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_MOUSEMOVE:
        MouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_TIMER:
        if (wParam != TimerId) return 0;
        // The tick writes imgMain's bits, which a batched copy may not have read yet.
        GdiFlush();
        Tick();
        return 0;
    case WM_DESTROY:
        Destroyed();
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

} // namespace wipora::win32
