// The harness's pixel part (Harness.h): the screen and the program's pictures, read by the
// system's own drawing.
#include "Harness.h"

#include "Canvas.h"

namespace wipora::win32test {

// Measures the screen and copies pixels into Surfaces that can be compared. The rectangle
// functions ask the system at each call and keep nothing. Both picture functions let GDI fill a
// Canvas of the right size, give back the handles they took and read the canvas last.
RECT ScreenRect() { return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

std::vector<RECT> MonitorRects()
{
    std::vector<RECT> monitors;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR monitor, HDC, LPRECT, LPARAM found) -> BOOL {
            MONITORINFO info{};
            info.cbSize = sizeof info;
            GetMonitorInfoW(monitor, &info);
            auto& list = *reinterpret_cast<std::vector<RECT>*>(found);
            // The primary goes to the front and the others keep their order: a left monitor
            // reported before the primary still ends up second.
            list.insert(info.dwFlags & MONITORINFOF_PRIMARY ? list.begin() : list.end(), info.rcMonitor);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

RECT VirtualScreenRect()
{
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

Surface CaptureScreen(const RECT& area)
{
    Canvas canvas(Width(area), Height(area));
    HDC screen = GetDC(nullptr);
    // CAPTUREBLT brings in layered windows too. The source corner may be negative, as on a monitor
    // left of the primary.
    BitBlt(canvas.Dc(), 0, 0, Width(area), Height(area), screen, area.left, area.top, SRCCOPY | CAPTUREBLT);
    ReleaseDC(nullptr, screen);
    return canvas.Read();
}

Surface ProgramPicture(const std::filesystem::path& program, const wchar_t* name)
{
    // Loaded as data, so none of the program's code runs.
    HMODULE module = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    auto bitmap = static_cast<HBITMAP>(LoadImageW(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    BITMAP size{};
    GetObjectW(bitmap, sizeof size, &size);
    Canvas canvas(size.bmWidth, size.bmHeight);
    BITMAPINFO info = TopDown32(size.bmWidth, size.bmHeight);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, static_cast<UINT>(size.bmHeight), canvas.Bits(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(bitmap);
    FreeLibrary(module);
    return canvas.Read();
}

} // namespace wipora::win32test
