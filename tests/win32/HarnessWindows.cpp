// The harness's own windows (Harness.h): test windows pumped on threads of their own, the known
// desktop picture, and the in-process tests' pumping.
#include "Harness.h"

#include "Canvas.h"

#include <future>
#include <stdexcept>
#include <thread>

namespace wipora::win32test {
namespace {

// Asks a test window's own thread to destroy it: only that thread may.
constexpr UINT DestroyRequest = WM_APP;

} // namespace

// Shared by two threads: setup is filled before the thread starts and only read after that. The
// window keeps a raw pointer to this object, so it must outlive the thread.
struct TestWindow::Pump {
    TestWindowSetup setup;
    std::thread thread;

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // The creation parameter is the Pump that Run passed. Messages that come before this one
        // find a null pointer, hence the checks on self below.
        if (message == WM_NCCREATE)
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        auto* self = reinterpret_cast<Pump*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        switch (message) {
        case WM_ERASEBKGND:
            return 1; // WM_PAINT covers every pixel
        case WM_PAINT:
            if (self) self->Paint(window);
            return 0;
        case WM_SHOWWINDOW:
            if (wParam && self && self->setup.rectWhenShown) {
                const RECT& r = *self->setup.rectWhenShown;
                SetWindowPos(window, nullptr, r.left, r.top, Width(r), Height(r), SWP_NOZORDER | SWP_NOACTIVATE);
            }
            return 0;
        case DestroyRequest:
            // This sends WM_DESTROY before it returns; the quit message posted there ends the loop
            // in Run, and with it the thread that Destroy joins.
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
        }
    }

    void Paint(HWND window) const
    {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        const Surface& content = setup.content;
        if (content.Width() > 0 && content.Height() > 0) {
            const BITMAPINFO info = TopDown32(content.Width(), content.Height());
            SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(content.Width()), static_cast<DWORD>(content.Height()), 0, 0, 0,
                              static_cast<UINT>(content.Height()), content.Row(0), &info, DIB_RGB_COLORS);
            // Keeps the white fill off the picture just drawn, so only the area beyond it turns
            // white. With empty content the whole window does.
            ExcludeClipRect(dc, 0, 0, content.Width(), content.Height());
        }
        FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        EndPaint(window, &ps);
    }

    // Creates the window on the thread that pumps it, since a window's messages go to the thread
    // that created it.
    void Run(std::promise<HWND>& created)
    {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = setup.className.c_str();
        RegisterClassExW(&windowClass); // fails harmlessly when another test window registered it
        const RECT& r = setup.rect;
        // A popup without a border has a client area equal to its rectangle, so the content's
        // first pixel lands exactly at r.left, r.top.
        HWND window =
            CreateWindowExW(setup.topmost ? WS_EX_TOPMOST : 0, setup.className.c_str(), setup.title.c_str(), WS_POPUP | WS_CLIPCHILDREN,
                            r.left, r.top, Width(r), Height(r), nullptr, nullptr, GetModuleHandleW(nullptr), this);
        // Shown without taking the activation from another window, and painted at once, before the
        // constructor gets the handle.
        if (window && setup.visible) {
            ShowWindow(window, SW_SHOWNOACTIVATE);
            UpdateWindow(window);
        }
        // Set on failure too, with null, because the constructor blocks until a value arrives.
        created.set_value(window);
        if (!window) return;
        MSG message;
        // Stops at WM_QUIT, which gives 0, and also at an error, which gives -1.
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
};

TestWindow::TestWindow(TestWindowSetup setup) : pump_(std::make_unique<Pump>())
{
    pump_->setup = std::move(setup);
    std::promise<HWND> created;
    // The future has to be taken before the promise moves into the thread.
    auto window = created.get_future();
    pump_->thread = std::thread([pump = pump_.get(), created = std::move(created)]() mutable { pump->Run(created); });
    handle_ = window.get();
    if (!handle_) {
        // The destructor does not run when a constructor throws, and destroying a thread that was
        // not joined would end the whole test program.
        pump_->thread.join();
        throw std::runtime_error("the test window could not be created");
    }
}

TestWindow::~TestWindow() { Destroy(); }

std::wstring TestWindow::HandleText() const { return std::to_wstring(reinterpret_cast<INT_PTR>(handle_)); }

bool TestWindow::Visible() const { return handle_ && IsWindowVisible(handle_); }

void TestWindow::Destroy()
{
    // Makes a second call harmless, so a test may destroy the window early and leave the rest to
    // the destructor.
    if (!handle_) return;
    PostMessageW(handle_, DestroyRequest, 0, 0);
    // Once this returns the window is gone and its handle names nothing.
    pump_->thread.join();
    handle_ = nullptr;
}

::testing::AssertionResult Untouched(const TestWindow& hiddenHost)
{
    if (hiddenHost.Visible()) return ::testing::AssertionFailure() << "the host was shown";
    if (HWND child = GetWindow(hiddenHost.Handle(), GW_CHILD))
        return ::testing::AssertionFailure() << "the host holds a window of class " << ::testing::PrintToString(ClassName(child));
    return ::testing::AssertionSuccess();
}

// ---- In process

void PumpFor(Milliseconds time)
{
    // The queue is emptied at least once, even for a time of zero, and the last sleep may overrun
    // the time slightly.
    const auto until = std::chrono::steady_clock::now() + time;
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(10);
    } while (std::chrono::steady_clock::now() < until);
}

// ---- DesktopPicture

DesktopPicture::DesktopPicture(const RECT& area)
    : picture_(DistinctPicture(Width(area), Height(area))),
      window_({.className = L"WiporaE2eDesktop", .rect = area, .content = picture_})
{
    // Wine hands a window's pixels to X a little after painting; the saver must find them there.
    // Only monitors show anything: what lies between them reads as nothing in particular.
    const auto shown = [&] {
        for (const RECT& monitor : MonitorRects()) {
            RECT part{};
            if (!IntersectRect(&part, &monitor, &area)) continue;
            // From screen to picture coordinates: with an area starting at -640, 0, a monitor at
            // -640, 120 is compared from 0, 120 and the primary from 640, 0.
            const Rect inPicture{part.left - area.left, part.top - area.top, Width(part), Height(part)};
            if (!Equal(Crop(picture_, inPicture), CaptureScreen(part))) return false;
        }
        return true;
    };
    if (!WaitUntil(shown)) throw std::runtime_error("the desktop picture did not reach the screen");
}

} // namespace wipora::win32test
