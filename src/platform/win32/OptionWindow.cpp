// The settings dialog's window on Windows:
// - class "TfrmOption", caption "ワイポラの設定", a fixed frame with only the close button,
//   client area 330 x 212, centred on the screen
// - closing it (close button, Alt+F4, Esc) ends the message loop
// Not yet: the controls.
#include "platform/win32/OptionWindow.h"

#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/win32/Platform.h"
#include "platform/win32/Utf16.h"

namespace wipora::win32 {
namespace {

constexpr int ClientWidth = 330;
constexpr int ClientHeight = 212;
// Without WS_VISIBLE the window stays hidden until Show.
constexpr DWORD Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
// WS_EX_CONTROLPARENT lets Tab move among the child windows.
constexpr DWORD ExtendedStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

void RegisterClassOnce(WNDPROC procedure)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // Registering the same class name twice in one program fails, so an existing class is kept.
    if (GetClassInfoExW(GetModuleHandleW(nullptr), OptionWindowClass, &windowClass)) return;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system brush belongs to the system and must not be deleted.
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    windowClass.lpszClassName = OptionWindowClass;
    RegisterClassExW(&windowClass);
}

} // namespace

Win32OptionWindow::Win32OptionWindow(Win32Platform& platform, OptionWindowEvents& events) : platform_(platform), events_(events)
{
    RegisterClassOnce(&Procedure);
    RECT frame{0, 0, ClientWidth, ClientHeight};
    // Grows the client rectangle to the outer frame. Left and top turn negative, so the size is
    // taken from differences.
    AdjustWindowRectEx(&frame, Style, FALSE, ExtendedStyle);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    // The object travels as the creation parameter, which messages sent during creation can read.
    CreateWindowExW(ExtendedStyle, OptionWindowClass, Widen("ワイポラの設定").c_str(), Style, x, y, width, height, nullptr, nullptr,
                    GetModuleHandleW(nullptr), this);
    if (!hwnd_) throw Exception("ウィンドウを作成できません");
    platform_.SetDialog(hwnd_);
}

// Takes back the handle the constructor gave, so the platform does not keep one for a window that
// is gone.
Win32OptionWindow::~Win32OptionWindow() { platform_.SetDialog(nullptr); }

void Win32OptionWindow::Show()
{
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
}

// Posted, not sent: a handler that calls Close finishes before the window is destroyed.
void Win32OptionWindow::Close() { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }

LRESULT Win32OptionWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL) Close();
        return 0;
    case WM_CLOSE:
        // Runs before DestroyWindow, while hwnd_ is still valid. DestroyWindow then sends
        // WM_DESTROY, whose quit message ends the loop.
        Dispatch(platform_, [&] { events_.FormClose(); });
        DestroyWindow(hwnd_);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

} // namespace wipora::win32
