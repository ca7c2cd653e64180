// The saver's window on Windows:
// - class "TfrmWipora", caption "frmWipora"; a topmost borderless pop-up, or a child of the
//   preview host
// - paints imgMain from memory (one SetDIBitsToDevice per rectangle), the rest in button face;
//   no background erase, so nothing flickers
// - Present draws the changed rectangle at once through the class's own DC
// - key-down (WM_SYSKEYDOWN too, so Alt and F10 count), any button, mouse moves, the timer
// - the main window: its destruction ends the message loop
#include "backends/win32/SaverWindow.h"

#include "framework/Dispatch.h"
#include "framework/Exceptions.h"
#include "platform/Platform.h"

#include <windowsx.h>

namespace wipora::win32 {
namespace {

constexpr UINT_PTR TimerId = 1;
// The size the window is made with, before the form sizes it.
constexpr int DesignWidth = 400;
constexpr int DesignHeight = 300;

} // namespace

Win32SaverWindow::Win32SaverWindow(Platform& platform, SaverWindowEvents& events, const WindowParams& params)
    : platform_(platform), events_(events), child_(params.child)
{
    WNDCLASSEXW windowClass{};
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = &Procedure;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    windowClass.lpszClassName = SaverWindowClass;
    RegisterClassOnce(windowClass);
    const DWORD style = (child_ ? WS_CHILD : WS_POPUP) | WS_CLIPCHILDREN;
    const DWORD extendedStyle = child_ ? 0 : WS_EX_TOPMOST;
    const HWND parent = reinterpret_cast<HWND>(static_cast<INT_PTR>(params.parent));
    CreateWindowExW(extendedStyle, SaverWindowClass, L"frmWipora", style, 0, 0, DesignWidth, DesignHeight, parent, nullptr,
                    GetModuleHandleW(nullptr), this);
    if (!hwnd_) throw Exception(std::string(CannotCreateWindowText));
}

Win32SaverWindow::~Win32SaverWindow() = default;

void Win32SaverWindow::SetBounds(const Rect& bounds)
{
    SetWindowPos(hwnd_, nullptr, bounds.x, bounds.y, bounds.w, bounds.h, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32SaverWindow::SetImage(const Surface& image, const Rect& placement)
{
    image_ = &image;
    placement_ = placement;
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void Win32SaverWindow::Present(const Rect& changed)
{
    if (!IsWindowVisible(hwnd_)) return;
    const RECT area{changed.x + placement_.x, changed.y + placement_.y, changed.x + placement_.x + changed.w,
                    changed.y + placement_.y + changed.h};
    // CS_OWNDC: the window keeps this context for its life; no release needed.
    Paint(GetDC(hwnd_), area);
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

void Win32SaverWindow::Paint(HDC dc, const RECT& area)
{
    const Rect wanted{area.left, area.top, area.right - area.left, area.bottom - area.top};
    const Rect shown = image_ ? Intersection(Intersection(wanted, placement_), {placement_.x, placement_.y, image_->Width(), image_->Height()}) : Rect{};
    if (!shown.Empty()) {
        // A DIB header over just the rows shown: top-down, as wide as the surface, so the
        // source rectangle never depends on how bottom-up row numbering is counted.
        const int firstRow = shown.y - placement_.y;
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), image_->Width(), -shown.h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        SetDIBitsToDevice(dc, shown.x, shown.y, static_cast<DWORD>(shown.w), static_cast<DWORD>(shown.h),
                          shown.x - placement_.x, 0, 0, static_cast<UINT>(shown.h), image_->Row(firstRow), &info, DIB_RGB_COLORS);
        ExcludeClipRect(dc, shown.x, shown.y, shown.x + shown.w, shown.y + shown.h);
    }
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    SelectClipRgn(dc, nullptr);
}

bool Win32SaverWindow::OverImage(int x, int y) const
{
    return image_ && x >= placement_.x && y >= placement_.y && x < placement_.x + image_->Width() &&
           y < placement_.y + image_->Height();
}

LRESULT Win32SaverWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd_, &ps);
        Paint(dc, ps.rcPaint);
        EndPaint(hwnd_, &ps);
        return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        Dispatch(platform_, [&] { events_.FormKeyDown(static_cast<int>(wParam)); });
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN: {
        const bool overImage = OverImage(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        Dispatch(platform_, [&] { overImage ? events_.imgMainClick() : events_.FormClick(); });
        return 0;
    }
    case WM_MOUSEMOVE: {
        const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
        Dispatch(platform_, [&] {
            if (OverImage(x, y)) events_.imgMainMouseMove(x - placement_.x, y - placement_.y);
            else events_.FormMouseMove(x, y);
        });
        return 0;
    }
    case WM_TIMER:
        if (wParam == TimerId) Dispatch(platform_, [&] { events_.Timer1Timer(); });
        return 0;
    case WM_DESTROY:
        Dispatch(platform_, [&] { events_.FormDestroy(); });
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

} // namespace wipora::win32
